#pragma once
// Decimal digits of a number rounded to a count of significant digits.

#include <string>

namespace kvs {

struct Digits {
    bool negative = false;
    std::string digits;  // no trailing zeros; "0" for zero
    int exponent = 0;    // decimal exponent of the first digit
};

// Finite values only.
Digits significantDigits(double value, int significant);

}  // namespace kvs
