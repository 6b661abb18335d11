// Numbers fitted into a row of digit cells.
#include "instruments/kit/number_fit.h"

#include <gtest/gtest.h>
#include <limits>

using instruments::kit::digitCellsOf;
using instruments::kit::fittedNumberText;

// Full decimals come first, then fewer decimals if the integer part needs the cells, then exponent
// form, then a dash per cell. For example, 99.996 in 4 cells with 2 decimals rounds to 100.00,
// which needs 5 cells, so it becomes 100.0. Zero digits means no limit.
TEST(NumberFit, DecimalsThenFewerDecimalsThenExponentThenDashes) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int digits, decimals;
        const char* text;
    } table[] = {
        {5, 5, 0, "5"},
        {32767, 5, 0, "32767"},
        {-5, 8, 2, "-5.00"},
        {10, 8, 2, "10.00"},
        {-5.0000005, 8, 2, "-5.00"},
        {0.001, 8, 2, "0.00"},
        {-0.001, 8, 2, "0.00"},  // no minus before a zero
        {-0.0, 8, 2, "0.00"},
        {0.5, 3, 2, "0.50"},
        {99.996, 4, 2, "100.0"},  // rounding up takes a cell: one decimal less
        {1234567.8, 8, 2, "1234567.8"},
        {12345678.4, 8, 2, "12345678"},
        {166666672, 8, 2, "1.66667E8"},
        {-166666672, 8, 2, "-1.6667E8"},
        {1.1e12, 8, 2, "1.1E12"},
        {-2.5e11, 8, 2, "-2.5E11"},
        {999990000, 4, 0, "1E9"},
        {-32768, 5, 0, "-3.3E4"},
        {123, 2, 0, "--"},  // not even "1E2" fits
        {12345.678, 0, 2, "12345.68"},  // no limit
        {nan, 4, 0, "----"},
        {inf, 8, 2, "--------"},
        {-inf, 3, 0, "---"},
    };
    for (const auto& row : table) {
        const QString t = fittedNumberText(row.value, row.digits, row.decimals);
        EXPECT_EQ(t.toStdString(), row.text) << row.value << " in " << row.digits << "." << row.decimals;
        // Every fitted text uses at most the cells asked for; this is skipped when no limit is
        // set.
        if (row.digits > 0) { EXPECT_LE(digitCellsOf(t), row.digits) << row.text; }
    }
}

// Digits and the exponent letter take a cell each, so 1.66667E8 is 8. Points and colons between
// digits take none, so 888:88:88:88.888 is 12. A leading point takes a cell, so .5 is 2.
TEST(NumberFit, CellsOfATextCountDigitsNotPointsOrColons) {
    EXPECT_EQ(digitCellsOf("1.66667E8"), 8);
    EXPECT_EQ(digitCellsOf("888:88:88:88.888"), 12);
    EXPECT_EQ(digitCellsOf(".5"), 2);
    EXPECT_EQ(digitCellsOf(""), 0);
}
