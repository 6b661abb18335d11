#pragma once
// Number rules: reading texts as numbers, writing numbers as texts, rounding.

#include <QString>
#include <cstdint>

namespace kvs {

// Numeric value of a text: blanks, tabs and line feeds anywhere are ignored and
// the number the rest begins with is taken ("." decimal point, optional sign and
// exponent; also &H hex and &O octal prefixes); 0 when it begins with no number.
// "12abc" -> 12, "1 2" -> 12, "abc" -> 0; "$" and "," end the number.
double numericValue(const QString& text);

// The whole text read as one number (leading and trailing blanks allowed, ","
// as thousands separator, "$" as currency sign, optional sign and exponent).
// A text that is not wholly one number raises Type mismatch.
double wholeTextNumber(const QString& text);
// The same without raising: false when the text is not one number.
bool tryWholeTextNumber(const QString& text, double* out);

// Number text: no leading blank, shortest form, up to 15 significant digits.
QString numberText(double value);
// The same for a single-precision number: up to 7 significant digits.
QString numberText(float value);
// Number text with one leading blank before a number that is not negative.
QString signedNumberText(double value);
QString signedNumberText(float value);

// Nearest whole number, halves to even; Overflow outside the 16-bit range.
int16_t roundToInteger(double value);
// The same within the 32-bit range.
int32_t roundToLong(double value);
// Greatest whole number not above the value.
double wholePart(double value);

// Single-precision arithmetic as the platform does it: computed in double and
// rounded to single; Overflow when the result leaves the single range.
float toSingle(double value);

}  // namespace kvs
