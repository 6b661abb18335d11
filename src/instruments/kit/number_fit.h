#pragma once
// A number fitted into a row of digit cells, as a calculator fits it: with its
// decimals when they fit, with fewer when the whole part needs the cells, and
// as mantissa and exponent ("1.66667E8", "-2.5E11") when even the whole part
// does not fit. Only a number that fits in no form (or is not finite) shows
// as dashes.
//
//   fittedNumberText(166666672, 8, 2)   // "1.66667E8"
//   fittedNumberText(-5.0000005, 8, 2)  // "-5.00"
//   fittedNumberText(1234567.8, 8, 2)   // "1234567.8"

#include <QString>

namespace instruments::kit {

// `digits` digit cells (the sign and the exponent's letter count, the point
// does not); digits <= 0: no limit, the configured decimals always.
QString fittedNumberText(double value, int digits, int decimals);

// Digit cells a display text takes (points ride on the cell before them).
int digitCellsOf(const QString& text);

}  // namespace instruments::kit
