#include "platform/format.h"

#include "platform/number_digits.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kvs {

Digits significantDigits(double value, int significant) {
    Digits d;
    d.negative = std::signbit(value) && value != 0.0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    // buf: "d.ddddde[+-]xx"
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    d.exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    if (digits == "0") {
        d.negative = false;
        d.exponent = 0;
    }
    d.digits = digits;
    return d;
}

namespace {

// Integer and fraction digits of |value| (as written with its precision),
// rounded to `decimals` places, halves away from zero.
void fixedDigits(const Digits& d, int decimals, std::string* intPart, std::string* fracPart) {
    // Place the digits: digit k has weight 10^(exponent - k).
    std::string all;  // integer digits, then `decimals` fraction digits
    const int firstWeight = std::max(d.exponent, 0);  // all[0] has weight 10^firstWeight
    for (int w = firstWeight; w >= -decimals; --w) {
        const int k = d.exponent - w;
        all += (k >= 0 && k < static_cast<int>(d.digits.size())) ? d.digits[k] : '0';
    }
    const int kNext = d.exponent + decimals + 1;  // first dropped digit
    const bool roundUp = kNext >= 0 && kNext < static_cast<int>(d.digits.size()) && d.digits[kNext] >= '5';
    if (roundUp) {
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[i] == '9') all[i--] = '0';
        if (i >= 0)
            ++all[i];
        else
            all.insert(all.begin(), '1');
    }
    const int fracStart = static_cast<int>(all.size()) - decimals;
    *intPart = all.substr(0, fracStart);
    *fracPart = all.substr(fracStart);
    const auto nz = intPart->find_first_not_of('0');
    *intPart = nz == std::string::npos ? std::string() : intPart->substr(nz);
}

bool isPlaceholder(QChar c) { return c == u'#' || c == u'0'; }

// "#" digit where needed, "0" digit always, "," thousands grouping anywhere in
// the integer section, "." decimal point; other characters stand as they are.
// Extra integer digits go before the leftmost placeholder. Only the first
// section of a ";"-separated pattern is used. A result whose shown digits are
// all zero carries no minus sign.
QString applyPattern(const Digits& d, const QString& pattern) {
    QString pat = pattern;
    const qsizetype semi = pat.indexOf(u';');
    if (semi >= 0) pat.truncate(semi);
    const qsizetype dot = pat.indexOf(u'.');
    const QString intPat = dot >= 0 ? pat.left(dot) : pat;
    const QString fracPat = dot >= 0 ? pat.mid(dot + 1) : QString();

    int decimals = 0;
    for (QChar c : fracPat)
        if (isPlaceholder(c)) ++decimals;
    std::string intDigits, fracDigits;
    fixedDigits(d, decimals, &intDigits, &fracDigits);

    // Integer section.
    qsizetype firstPh = -1, lastPh = -1, firstZero = -1;
    bool grouping = false;
    for (qsizetype i = 0; i < intPat.size(); ++i) {
        if (isPlaceholder(intPat[i])) {
            if (firstPh < 0) firstPh = i;
            lastPh = i;
            if (intPat[i] == u'0' && firstZero < 0) firstZero = i;
        }
    }
    for (qsizetype i = 0; i < intPat.size(); ++i)
        if (intPat[i] == u',' && firstPh >= 0 && i > firstPh && i < lastPh) grouping = true;
    int minDigits = 0;
    for (qsizetype i = firstZero; firstZero >= 0 && i <= lastPh; ++i)
        if (isPlaceholder(intPat[i])) ++minDigits;
    if (static_cast<int>(intDigits.size()) < minDigits)
        intDigits.insert(0, minDigits - intDigits.size(), '0');

    QString digitsText;
    if (grouping) {
        const int n = static_cast<int>(intDigits.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) digitsText += u',';
            digitsText += QLatin1Char(intDigits[i]);
        }
    } else {
        digitsText = QString::fromLatin1(intDigits);
    }

    QString out;
    if (firstPh < 0) {
        for (QChar c : intPat)
            if (c != u',') out += c;
        out += digitsText;
    } else {
        // Literals inside the placeholder run stand where they are written,
        // counted from the right, once enough digits reach them.
        const int n = static_cast<int>(intDigits.size());
        int remaining = n;  // digits not yet placed, taken from the right
        QString right;
        for (qsizetype i = intPat.size() - 1; i >= 0; --i) {
            const QChar c = intPat[i];
            if (i > lastPh || i < firstPh) continue;
            if (isPlaceholder(c)) {
                if (i == firstPh) {
                    right.prepend(QString::fromLatin1(intDigits.substr(0, remaining)));
                    remaining = 0;
                } else if (remaining > 0) {
                    right.prepend(QLatin1Char(intDigits[remaining - 1]));
                    --remaining;
                }
            } else if (c != u',' && remaining > 0) {
                right.prepend(c);
            }
        }
        if (grouping) right = digitsText;
        for (qsizetype i = 0; i < firstPh; ++i)
            if (intPat[i] != u',') out += intPat[i];
        out += right;
        for (qsizetype i = lastPh + 1; i < intPat.size(); ++i)
            if (intPat[i] != u',') out += intPat[i];
    }

    // Fraction section: trailing "#" drop zero digits.
    if (dot >= 0) {
        int keep = decimals;
        for (qsizetype i = fracPat.size() - 1, k = decimals - 1; i >= 0 && k >= 0; --i) {
            if (!isPlaceholder(fracPat[i])) continue;
            if (fracPat[i] == u'#' && fracDigits[k] == '0' && keep == k + 1)
                keep = static_cast<int>(k);
            --k;
        }
        out += u'.';
        int k = 0;
        for (QChar c : fracPat) {
            if (isPlaceholder(c)) {
                if (k < keep) out += QLatin1Char(fracDigits[k]);
                ++k;
            } else {
                out += c;
            }
        }
    }

    const bool allZero = intDigits.find_first_not_of('0') == std::string::npos &&
                         fracDigits.find_first_not_of('0') == std::string::npos;
    if (d.negative && !allZero) out.prepend(u'-');
    return out;
}

QString formatWith(double value, int significant, const QString& pattern) {
    if (!std::isfinite(value) || pattern.isEmpty())
        return significant == 7 ? numberText(static_cast<float>(value)) : numberText(value);
    return applyPattern(significantDigits(value, significant), pattern);
}

}  // namespace

QString formatNumber(double value, const QString& pattern) { return formatWith(value, 15, pattern); }
QString formatNumber(float value, const QString& pattern) { return formatWith(value, 7, pattern); }

}  // namespace kvs
