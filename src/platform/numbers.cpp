/*
 * Converts between text and numbers. numericValue removes blanks and reads the longest leading
 * number, with &H and &O radix prefixes, returning 0 when it finds none. tryWholeTextNumber needs
 * the whole trimmed text to be one number, allowing a currency sign and thousands commas.
 * wholeTextNumber raises TypeMismatch when that fails. Decimal text goes to strtod through
 * readDecimal, and radix text goes through readRadix. writeNumber formats through
 * significantDigits: 15 digits for doubles, 7 for floats. The rounding and narrowing helpers raise
 * Overflow when a result does not fit.
 */
#include "platform/numbers.h"

#include "platform/errors.h"
#include "platform/number_digits.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kvs {

namespace {

// Carriage returns are not blanks: "2\r\n5" reads 2.
bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// strtod returns infinity for text out of range, such as "1E400", and this turns that into
// Overflow.
double checkedValue(double v) {
    if (std::isinf(v)) kvs::raise(ErrorCode::Overflow);
    return v;
}

// "&H1F" / "&O17" / "&17" (already without the '&'); pos points after the prefix.
// Returns false when no digit follows. Values that fit 16 or 32 bits wrap to
// the signed type, as the platform's hex literals do.
bool readRadix(const QString& s, qsizetype pos, int radix, bool requireAll, double* out) {
    uint64_t value = 0;
    qsizetype digits = 0;
    for (; pos < s.size(); ++pos) {
        const char16_t c = QChar(s[pos]).toLower().unicode();
        // Any character that is not a hex digit maps to 99, which stops the loop in every radix. 8
        // and 9 stop it for octal.
        const int d = (c >= u'0' && c <= u'9') ? c - u'0' : (c >= u'a' && c <= u'f') ? c - u'a' + 10 : 99;
        if (d >= radix) break;
        value = value * radix + d;
        // Raised as soon as the value passes 32 bits, so the 64-bit accumulator never overflows.
        // "&HFFFF" gives -1, "&H10000" gives 65536 and "&HFFFFFFFF" gives -1.
        if (value > 0xFFFFFFFFull) kvs::raise(ErrorCode::Overflow);
        ++digits;
    }
    if (digits == 0 || (requireAll && pos != s.size())) return false;
    if (value <= 0xFFFF)
        *out = static_cast<int16_t>(static_cast<uint16_t>(value));
    else
        *out = static_cast<int32_t>(static_cast<uint32_t>(value));
    return true;
}

// Reads "[sign]digits[.digits][E[sign]digits]" from s at pos, with "," between
// integer digits when allowCommas. Returns the ASCII text for strtod and moves
// pos past what was read; empty when no digit was found.
std::string readDecimal(const QString& s, qsizetype& pos, bool allowCommas, bool allowSign) {
    std::string out;
    qsizetype i = pos;
    if (allowSign && i < s.size() && (s[i] == u'+' || s[i] == u'-')) out += char(s[i++].unicode());
    bool anyDigit = false;
    while (i < s.size()) {
        if (isDigit(s[i])) {
            out += char(s[i++].unicode());
            anyDigit = true;
        } else if (allowCommas && s[i] == u',' && anyDigit && i + 1 < s.size() && isDigit(s[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == u'.') {
        out += '.';
        ++i;
        while (i < s.size() && isDigit(s[i])) {
            out += char(s[i++].unicode());
            anyDigit = true;
        }
    }
    // A lone sign or "." yields empty, and pos stays where it was.
    if (!anyDigit) return {};
    if (i < s.size()) {
        const QChar e = s[i].toUpper();
        // D is accepted as an exponent letter and becomes 'e' for strtod, so "1D3" reads 1000. An
        // E or D with no digits after it is left unread.
        if (e == u'E' || e == u'D') {
            qsizetype j = i + 1;
            std::string exp = "e";
            if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) exp += char(s[j++].unicode());
            const qsizetype firstDigit = j;
            while (j < s.size() && isDigit(s[j])) exp += char(s[j++].unicode());
            if (j > firstDigit) {
                out += exp;
                i = j;
            }
        }
    }
    pos = i;
    return out;
}

}  // namespace

double numericValue(const QString& text) {
    QString s;
    s.reserve(text.size());
    // Blanks are removed throughout, not only at the ends, so "1 2" reads 12.
    for (QChar c : text)
        if (!isBlank(c)) s += c;
    if (s.startsWith(u'&')) {
        double v = 0;
        if (s.size() > 1 && s[1].toUpper() == u'H') return readRadix(s, 2, 16, false, &v) ? v : 0.0;
        if (s.size() > 1 && s[1].toUpper() == u'O') return readRadix(s, 2, 8, false, &v) ? v : 0.0;
        // "&17" with no letter is octal and reads 15.
        return readRadix(s, 1, 8, false, &v) ? v : 0.0;
    }
    qsizetype pos = 0;
    const std::string number = readDecimal(s, pos, false, true);
    if (number.empty()) return 0.0;
    return checkedValue(std::strtod(number.c_str(), nullptr));
}

bool tryWholeTextNumber(const QString& text, double* out) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return false;
    if (s.startsWith(u'&') && s.size() > 1) {
        const QChar p = s[1].toUpper();
        if (p == u'H') return readRadix(s, 2, 16, true, out);
        if (p == u'O') return readRadix(s, 2, 8, true, out);
        return readRadix(s, 1, 8, true, out);
    }
    // Currency sign before or after the sign: "$5", "-$5", "$-5".
    qsizetype pos = 0;
    bool negative = false;
    bool sign = false;
    bool currency = false;
    // Two passes let the sign and the currency sign come in either order. Spaces after each are
    // skipped, so "- 5" and "$ -5" both read -5.
    for (int k = 0; k < 2 && pos < s.size(); ++k) {
        if (!currency && s[pos] == u'$') {
            currency = true;
            ++pos;
        } else if (!sign && (s[pos] == u'+' || s[pos] == u'-')) {
            sign = true;
            negative = s[pos] == u'-';
            ++pos;
        }
        while (pos < s.size() && s[pos] == u' ') ++pos;
    }
    // No sign is allowed here, because any sign was already taken, so "--5" fails.
    const std::string number = readDecimal(s, pos, true, false);
    if (number.empty() || pos != s.size()) return false;
    const double v = checkedValue(std::strtod(number.c_str(), nullptr));
    *out = negative ? -v : v;
    return true;
}

double wholeTextNumber(const QString& text) {
    double v = 0;
    if (!tryWholeTextNumber(text, &v)) kvs::raise(ErrorCode::TypeMismatch, QStringLiteral("\"%1\"").arg(text));
    return v;
}

// Numbers are written with "0." before a fraction ("0.5", "-0.5"). Fixed
// notation is used while the decimal exponent lies in -4 .. digits-1;
// otherwise "1.5E-05" / "1E+15" with at least two exponent digits.
static QString writeNumber(double value, int significant) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    const Digits d = significantDigits(value, significant);
    if (d.digits == "0") return QStringLiteral("0");
    std::string out = d.negative ? "-" : "";
    const int n = static_cast<int>(d.digits.size());
    // For 1.5E-05 the digits are "15" with exponent -5, shown as "1.5E-05". With 15 significant
    // digits, 1E15 has exponent 15 and is shown as "1E+15".
    if (d.exponent >= significant || d.exponent < -4) {
        out += d.digits[0];
        if (n > 1) out.append(".").append(d.digits, 1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
        out += exp;
    } else if (d.exponent < 0) {
        // 0.05 has the digits "5" with exponent -2, giving "0.05".
        out += "0." + std::string(-d.exponent - 1, '0') + d.digits;
    } else if (n <= d.exponent + 1) {
        // 1200 has the digits "12" with exponent 3, so two zeros are added.
        out += d.digits + std::string(d.exponent + 1 - n, '0');
    } else {
        out += d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    }
    return QString::fromLatin1(out);
}

QString numberText(double value) { return writeNumber(value, 15); }
QString numberText(float value) { return writeNumber(value, 7); }

QString signedNumberText(double value) {
    const QString t = numberText(value);
    // A positive value gets a leading space in place of a sign: 5 becomes " 5".
    return t.startsWith(u'-') ? t : QLatin1Char(' ') + t;
}
QString signedNumberText(float value) {
    const QString t = numberText(value);
    return t.startsWith(u'-') ? t : QLatin1Char(' ') + t;
}

int16_t roundToInteger(double value) {
    // In the default rounding mode, halves round to even: 2.5 gives 2 and 3.5 gives 4. NaN fails
    // the range test and raises Overflow.
    const double r = std::nearbyint(value);
    if (!(r >= -32768.0 && r <= 32767.0)) kvs::raise(ErrorCode::Overflow);
    return static_cast<int16_t>(r);
}

int32_t roundToLong(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) kvs::raise(ErrorCode::Overflow);
    return static_cast<int32_t>(r);
}

// Rounds down, so -1.5 gives -2.
double wholePart(double value) { return std::floor(value); }

float toSingle(double value) {
    const float f = static_cast<float>(value);
    // Only a finite value that becomes infinite as a float raises Overflow; 1E39 does. Infinite
    // input passes through.
    if (std::isinf(f) && std::isfinite(value)) kvs::raise(ErrorCode::Overflow);
    return f;
}

}  // namespace kvs
