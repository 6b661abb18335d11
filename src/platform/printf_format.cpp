/*
 * Parses a format once into the literal text before and after its single fixed-point conversion,
 * plus that conversion's flags, width and precision, then renders each value from that parse. The
 * constructor sets valid_ only when it reaches the end of the format, so any early return leaves
 * the format malformed.
 */
#include "platform/printf_format.h"

#include <cmath>

namespace kvs {

namespace {
constexpr int kMaxWidth = 64;
constexpr int kMaxPrecision = 20;

// Reads a run of digits at `i`; false when it is longer than `maxValue` allows.
bool readNumber(const QString& s, qsizetype& i, int maxValue, int& out) {
    out = 0;
    // Only ASCII digits count; any other Unicode digit ends the run.
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        out = out * 10 + (s[i].unicode() - '0');
        // The limit is checked after each digit, so a long run stops before int overflow: against
        // 64, "65" fails at its second digit.
        if (out > maxValue) return false;
        ++i;
    }
    return true;
}
}  // namespace

NumberFormat::NumberFormat(const QString& format) : format_(format) {
    // Literal text goes into before_ until the number has been read, and into after_ from then on.
    QString* literal = &before_;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i++];
        if (c != QLatin1Char('%')) {
            literal->append(c);
            continue;
        }
        if (i < format.size() && format[i] == QLatin1Char('%')) {
            literal->append(QLatin1Char('%'));
            ++i;
            continue;
        }
        if (hasNumber_) return;  // one number at most
        for (; i < format.size(); ++i) {
            const char16_t f = format[i].unicode();
            if (f == u'-') left_ = true;
            else if (f == u'+') plus_ = true;
            else if (f == u' ') space_ = true;
            else if (f == u'0') zeros_ = true;
            else if (f == u'#') point_ = true;
            else break;
        }
        if (!readNumber(format, i, kMaxWidth, width_)) return;
        // Without digits the width stays 0, and a precision after "." becomes 0, so "%.f" shows no
        // decimals while "%f" keeps the default 6.
        if (i < format.size() && format[i] == QLatin1Char('.')) {
            ++i;
            if (!readNumber(format, i, kMaxPrecision, precision_)) return;
        }
        if (i < format.size() && format[i] == QLatin1Char('l')) ++i;  // no effect on a double
        if (i >= format.size() || (format[i] != QLatin1Char('f') && format[i] != QLatin1Char('F'))) return;
        ++i;
        hasNumber_ = true;
        literal = &after_;
    }
    valid_ = true;
}

QString NumberFormat::text(double value) const {
    if (!valid_) return format_;
    if (!hasNumber_) return before_;
    QString digits;
    // signbit also reports -0.0 as negative, and such a value is then handled by the all-zero
    // check below.
    bool negative = std::signbit(value);
    if (std::isnan(value)) {
        digits = QStringLiteral("nan");
        negative = false;
    } else if (std::isinf(value)) {
        digits = QStringLiteral("inf");
    } else {
        digits = QString::number(std::abs(value), 'f', precision_);
        if (point_ && precision_ == 0) digits.append(QLatin1Char('.'));
        // A value that rounds to zero shows no sign of its own.
        bool allZero = true;
        for (QChar d : digits)
            if (d.isDigit() && d != QLatin1Char('0')) allZero = false;
        // For example, -0.004 at precision 2 gives "0.00" with no minus sign.
        if (allZero) negative = false;
    }
    const QString sign = negative ? QStringLiteral("-") : plus_ ? QStringLiteral("+") : space_ ? QStringLiteral(" ") : QString();
    QString number = sign + digits;
    const qsizetype pad = width_ - number.size();
    // A left flag wins over zeros, and zero padding goes between the sign and the digits but never
    // pads inf or nan: -3.5 by "%08.2f" gives "-0003.50".
    if (pad > 0) {
        if (left_) number.append(QString(pad, QLatin1Char(' ')));
        else if (zeros_ && std::isfinite(value)) number = sign + QString(pad, QLatin1Char('0')) + digits;
        else number.prepend(QString(pad, QLatin1Char(' ')));
    }
    return before_ + number + after_;
}

QString formatNumberLabel(const QString& format, double value) { return NumberFormat(format).text(value); }

}  // namespace kvs
