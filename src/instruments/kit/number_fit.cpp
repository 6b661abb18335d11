/*
 * Fits a number into a count of digit cells. It first tries fixed-point texts with fewer and fewer
 * decimals, then exponent texts with fewer and fewer significant digits. It keeps the first text
 * whose cell count from segmentCells fits.
 */
#include "instruments/kit/number_fit.h"

#include "instruments/kit/segment_digits.h"

#include <algorithm>
#include <cmath>

namespace instruments::kit {

namespace {

// "1.66667e+08" as "1.66667E8": no plus sign, no leading zeros in the
// exponent, no trailing zeros in the mantissa.
QString exponentText(double value, int significant) {
    // 166666672 with 6 significant digits gives "1.66667e+08", which becomes "1.66667E8".
    const QString t = QString::number(value, 'e', std::max(0, significant - 1));
    const qsizetype e = t.indexOf(QLatin1Char('e'));
    QString mantissa = t.left(e);
    if (mantissa.contains(QLatin1Char('.'))) {
        while (mantissa.endsWith(QLatin1Char('0'))) mantissa.chop(1);
        if (mantissa.endsWith(QLatin1Char('.'))) mantissa.chop(1);
    }
    const int exponent = t.mid(e + 1).toInt();
    return mantissa + QLatin1Char('E') + QString::number(exponent);
}

}  // namespace

int digitCellsOf(const QString& text) {
    int cells = 0;
    for (const SegmentCell& c : segmentCells(text))
        if (!c.colon) ++cells;
    return cells;
}

QString fittedNumberText(double value, int digits, int decimals) {
    decimals = std::clamp(decimals, 0, 15);
    const QString dashes(std::max(1, digits), QLatin1Char('-'));
    if (!std::isfinite(value)) return dashes;
    if (digits <= 0) return segmentNumberText(value, 0, decimals);
    // 1234567.891 with 8 cells and 2 decimals takes 9 cells, then fits with 1 decimal.
    for (int d = decimals; d >= 0; --d) {
        const QString t = segmentNumberText(value, 0, d);
        if (digitCellsOf(t) <= digits) return t;
    }
    // Each step down frees a cell for the exponent's letter, sign and digits.
    for (int significant = digits; significant >= 1; --significant) {
        const QString t = exponentText(value, significant);
        if (digitCellsOf(t) <= digits) return t;
    }
    return dashes;
}

}  // namespace instruments::kit
