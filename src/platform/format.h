#pragma once
// Formatting of numbers by pattern ("#########.00", "$###,###,##0.00").

#include <QString>

namespace kvs {

// The number is first written with 15 significant digits; that text is rounded
// to the pattern's decimals, halves away from zero. "#" shows a digit only where
// needed, "0" always, "," groups thousands, "." is the decimal point, any other
// character stands as it is.
QString formatNumber(double value, const QString& pattern);
// The same for a single-precision number: written first with 7 significant digits.
QString formatNumber(float value, const QString& pattern);

}  // namespace kvs
