/*
 * Tests the conversions between numbers and text, and the rounding rules. numericValue takes the
 * number that a text begins with. wholeTextNumber only accepts texts that are one number, and
 * raises Type mismatch otherwise. numberText writes the shortest form with 15 digits for doubles
 * or 7 for singles. roundToInteger and roundToLong round halves to even and raise Overflow outside
 * 16 or 32 bits. toSingle narrows to float and raises Overflow beyond the float range.
 */
#include "platform/errors.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kvs {
namespace {

struct TextValue {
    const char* text;
    double value;
};

// Spaces, tabs and line feeds are skipped even between digits, so "1 2" and "4\n2" read as 12 and
// 42. Any other character ends the number, so "$5" gives 0 and "1,000" gives 1. An exponent with
// no digits is ignored. "&H" and "&O" (or a bare "&") read hex and octal. "&HFFFF" gives -1, while
// "&H10000" gives 65536.
TEST(NumericValue, TakesTheNumberTheTextBeginsWith) {
    const TextValue cases[] = {
        {"12abc", 12},      {"1 2", 12},       {"abc", 0},         {"", 0},
        {"$5", 0},          {"1,000", 1},      {"3$", 3},          {" \t\n42", 42},
        {"4\n2", 42},       {"-3", -3},        {"+7", 7},          {"- 3", -3},
        {"1.5", 1.5},       {".5", 0.5},       {"5.", 5},          {"1.2.3", 1.2},
        {"1e3", 1000},      {"1E+3", 1000},    {"2.5E-1", 0.25},   {"1D2", 100},
        {"1e", 1},          {"1e+", 1},        {"1ex", 1},         {"--5", 0},
        {"&H1F", 31},       {"&hff", 255},     {"&HFFFF", -1},     {"&H10000", 65536},
        {"&O17", 15},       {"&17", 15},       {"&Hxyz", 0},       {"&", 0},
        {"0.4", 0.4},       {"999999", 999999}, {"1000000", 1000000},
        // A carriage return is not a blank: it ends the number.
        {"2\r\n5", 2},     {"2\r5", 2},       {"\r42", 0},       {"2\n5", 25},
    };
    for (const auto& c : cases) EXPECT_EQ(numericValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(NumericValue, HugeExponentOverflows) {
    // An exponent beyond the double range raises an error instead of giving infinity.
    EXPECT_THROW(numericValue(QStringLiteral("1e400")), RuntimeError);
}

// Unlike numericValue, surrounding blanks, a dollar sign on either side of the minus, and grouping
// commas are all accepted.
TEST(WholeTextNumber, ReadsTextsThatAreWhollyOneNumber) {
    const TextValue cases[] = {
        {"2", 2},           {" 2 ", 2},         {"-3", -3},         {"+3", 3},
        {"1.5", 1.5},       {".5", 0.5},        {"5.", 5},          {"$5", 5},
        {"-$5.25", -5.25},  {"$-5.25", -5.25},  {"1,000", 1000},    {"$1,461.03", 1461.03},
        {"1,000,000.5", 1000000.5}, {"1e3", 1000}, {"2.5E-1", 0.25}, {"1D2", 100},
        {"&H10", 16},       {"0", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(wholeTextNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// This includes a comma with no digits on one side of it, and a "$" after the number.
// tryWholeTextNumber must report failure on the same texts without raising.
TEST(WholeTextNumber, OtherTextsAreTypeMismatch) {
    const char* cases[] = {"", " ", "2x", "abc", "1 2", "1e", "$", ".", "-", "1.2.3", "5$", ",5", "1,", "&Hxyz", "--5"};
    for (const char* text : cases) {
        try {
            wholeTextNumber(QString::fromUtf8(text));
            ADD_FAILURE() << "no error for \"" << text << "\"";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.code(), ErrorCode::TypeMismatch) << text;
        }
        double out = 123;
        EXPECT_FALSE(tryWholeTextNumber(QString::fromUtf8(text), &out)) << text;
    }
}

struct NumberCase {
    double value;
    const char* text;
};

// From 1E+15 up, and below 0.0001, the text switches to E form with at least two exponent digits.
// 9999999999999995 rounds at 15 digits up to 1E+16.
TEST(NumberText, DoubleShortestFormWith15Digits) {
    const NumberCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-3, "-3"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {58.345, "58.345"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1e16, "1E+16"},
        {1234567890123456789.0, "1.23456789012346E+18"},
        {0.0001, "0.0001"},
        {0.00015, "0.00015"},
        {0.000015, "1.5E-05"},
        {1e-100, "1E-100"},
        {-2.5e20, "-2.5E+20"},
        {441088.55, "441088.55"},
        {9999999999999995.0, "1E+16"},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), QString::fromLatin1(c.text)) << c.text;
}

// For singles, E form starts at 1E+07. 16777216 at 7 digits is 1.677722E+07.
TEST(NumberText, SingleShortestFormWith7Digits) {
    const NumberCase cases[] = {
        {0.5, "0.5"},
        {441088.55, "441088.6"},
        {1461.03, "1461.03"},
        {0.1, "0.1"},
        {1.0 / 3, "0.3333333"},
        {1234567, "1234567"},
        {9999999, "9999999"},
        {10000000, "1E+07"},
        {16777216, "1.677722E+07"},
        {0.00001, "1E-05"},
        {-32767, "-32767"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberText(static_cast<float>(c.value)), QString::fromLatin1(c.text)) << c.text;
}

// A non-negative value gets one blank in place of the sign. A negative value keeps its minus with
// no blank.
TEST(SignedNumberText, OneBlankBeforeNonNegative) {
    EXPECT_EQ(signedNumberText(45.0), " 45");
    EXPECT_EQ(signedNumberText(0.0), " 0");
    EXPECT_EQ(signedNumberText(0.5), " 0.5");
    EXPECT_EQ(signedNumberText(-0.5), "-0.5");
    EXPECT_EQ(signedNumberText(58.345), " 58.345");
    EXPECT_EQ(signedNumberText(4.0f), " 4");
    EXPECT_EQ(signedNumberText(441088.55f), " 441088.6");
    EXPECT_EQ(signedNumberText(-1.5f), "-1.5");
}

TEST(NumberText, ReadsBackThroughNumericValue) {
    const double values[] = {0.5, 9.5, 4950, 58.345, 1.0 / 3, 1e-7, 1.5e20, -7.25};
    // The text of a value must read back to a number whose text is the same.
    for (double v : values) EXPECT_EQ(numberText(numericValue(numberText(v))), numberText(v)) << v;
}

struct RoundCase {
    double value;
    // A result of kOverflow means the call must raise instead of returning a value.
    int64_t result;  // kOverflow when the value does not fit
};
// The lowest int64 never results from 16- or 32-bit rounding, so it can mark the overflow cases.
constexpr int64_t kOverflow = std::numeric_limits<int64_t>::min();

// Rounding comes before the range check. 32767.5 rounds to 32768 and overflows. -32768.5 rounds to
// even, -32768, and fits. -32768.6 rounds to -32769 and overflows. NaN and infinity always
// overflow.
TEST(RoundToInteger, HalvesToEvenAndOverflowOutside16Bits) {
    const RoundCase cases[] = {
        {0.5, 0},          {1.5, 2},          {2.5, 2},          {-0.5, 0},
        {-1.5, -2},        {-2.5, -2},        {0.4, 0},          {0.7, 1},
        {10.5, 10},        {25.5, 26},        {50.5, 50},        {1.4999999, 1},
        {32767, 32767},    {32767.4, 32767},  {32767.5, kOverflow}, {32768, kOverflow},
        {-32768, -32768},  {-32768.5, -32768}, {-32768.6, kOverflow}, {999999, kOverflow},
        {std::nan(""), kOverflow}, {INFINITY, kOverflow},
    };
    for (const auto& c : cases) {
        if (c.result == kOverflow) {
            EXPECT_THROW(roundToInteger(c.value), RuntimeError) << c.value;
        } else {
            EXPECT_EQ(roundToInteger(c.value), c.result) << c.value;
        }
    }
}

TEST(RoundToLong, HalvesToEvenAndOverflowOutside32Bits) {
    const RoundCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {32768, 32768},
        {2147483647, 2147483647},
        {2147483647.4, 2147483647},
        {2147483647.5, kOverflow},
        {-2147483648.0, -2147483648LL},
        {-2147483648.5, -2147483648LL},
        {-2147483649.0, kOverflow},
        {std::nan(""), kOverflow},
    };
    for (const auto& c : cases) {
        if (c.result == kOverflow) {
            EXPECT_THROW(roundToLong(c.value), RuntimeError) << c.value;
        } else {
            EXPECT_EQ(roundToLong(c.value), c.result) << c.value;
        }
    }
}

TEST(RoundToInteger, OverflowIsErrorSix) {
    try {
        // 40000 lies above 32767.
        roundToInteger(40000);
        FAIL();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(WholePart, GreatestWholeNumberNotAbove) {
    // Rounds toward minus infinity, so -2.7 gives -3 and -0.1 gives -1.
    const std::pair<double, double> cases[] = {{2.7, 2}, {-2.7, -3}, {-2.0, -2}, {0.999, 0}, {9.99, 9}, {-0.1, -1}};
    for (const auto& [v, w] : cases) EXPECT_EQ(wholePart(v), w) << v;
}

TEST(ToSingle, RoundsToSingleAndOverflowsBeyondItsRange) {
    // The nearest float to 441088.55 is 441088.5625.
    EXPECT_EQ(toSingle(441088.55), 441088.5625f);
    EXPECT_EQ(toSingle(0.1), 0.1f);
    EXPECT_EQ(toSingle(3.4e38), 3.4e38f);
    // A finite value beyond the float range raises, while infinity passes through as infinity.
    EXPECT_THROW(toSingle(1e39), RuntimeError);
    EXPECT_THROW(toSingle(-1e39), RuntimeError);
    EXPECT_TRUE(std::isinf(toSingle(INFINITY)));
}

}  // namespace
}  // namespace kvs
