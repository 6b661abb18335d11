/*
 * Tests formatNumber patterns for doubles and singles, using a model of an order form's row and
 * grand totals. A double is rounded from its 15-digit text, and a single from its 7-digit text,
 * before the pattern is applied. This is why 58.345 shows as 58.35 even though the double lies
 * just below it. The rowTotal and grandTotal helpers mirror the form's arithmetic order so that
 * the shown totals come out the same.
 */
#include "platform/format.h"
#include "platform/numbers.h"

#include <gtest/gtest.h>

namespace kvs {
namespace {

// Digits with no forced leading zero: a value below 1 shows as ".50".
const QString kRowPattern = QStringLiteral("#########.00");
// Forced "0" before the point, grouping commas, and a leading dollar sign.
const QString kTotalPattern = QStringLiteral("$###,###,##0.00");

struct PatternCase {
    double value;
    const char* pattern;
    const char* text;
};

// Halves round away from zero (0.125 gives 0.13, and 2.5 with "0" gives 3). A carry can add a
// digit, as in 999.995 giving 1000.00. A value that rounds to zero loses its minus sign. "#" alone
// shows nothing for zero. An optional "#" after the point keeps the point even when no digit
// follows, so 1.0 with "#.##" gives "1.".
TEST(FormatNumber, DoubleByPattern) {
    const PatternCase cases[] = {
        {58.345, "#########.00", "58.35"},  // the 15-digit text ends in 5, the double lies below
        {0.5, "#########.00", ".50"},
        {0, "#########.00", ".00"},
        {1234567.891, "#########.00", "1234567.89"},
        {999.995, "#########.00", "1000.00"},
        {-58.345, "#########.00", "-58.35"},
        {-0.001, "#########.00", ".00"},
        {0, "$###,###,##0.00", "$0.00"},
        {1234567.5, "$###,###,##0.00", "$1,234,567.50"},
        {999.999, "$###,###,##0.00", "$1,000.00"},
        {1234567890123, "$###,###,##0.00", "$1,234,567,890,123.00"},
        {-1461.03, "$###,###,##0.00", "-$1,461.03"},
        {0.125, "0.00", "0.13"},
        {0.135, "0.00", "0.14"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {7, "000", "007"},
        {7, "#", "7"},
        {0, "#", ""},
        {1.5, "#.##", "1.5"},
        {1.0, "#.##", "1."},
        {1.05, "0.0#", "1.05"},
        {1.1, "0.0#", "1.1"},
        {5, "0.00 USD", "5.00 USD"},
        {12345, "#,##0", "12,345"},
        {1e20, "0", "100000000000000000000"},
        {1.5e-5, "0.0000", "0.0000"},
        {5.5e-5, "0.0000", "0.0001"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.value << " " << c.pattern;
}

// 441088.55f is 441088.5625. Its 7-digit text is 441088.6, shown as $441,088.60. Likewise
// 123456.785f reads as 123456.8, shown as $123,456.80.
TEST(FormatNumber, SingleIsWrittenWithSevenDigitsFirst) {
    const PatternCase cases[] = {
        {441088.55, "$###,###,##0.00", "$441,088.60"},
        {1461.03, "$###,###,##0.00", "$1,461.03"},
        {0, "$###,###,##0.00", "$0.00"},
        {99999.99, "$###,###,##0.00", "$99,999.99"},
        {123456.785, "$###,###,##0.00", "$123,456.80"},
        {0.5, "#########.00", ".50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(static_cast<float>(c.value), QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.text))
            << c.value << " " << c.pattern;
}

// Row pricing of the order form, each operation in double in this order.
double rowTotal(double p, const QString& quantityText) {
    // The tiers are exactly 1, above 1 and below 11, above 10 and below 26, above 25 and below 51,
    // and the rest. Each tier builds on the full totals of the tiers before it.
    const double q = numericValue(quantityText);
    // The quantity above k is computed from the whole text and passed through numberText and
    // numericValue again, as the form does.
    auto beyond = [&](double k) { return numericValue(numberText(wholeTextNumber(quantityText) - k)); };
    if (q == 1) return q * p;
    // With p = 60 and q = 2: 60 * 0.667 = 40.02, times 1, plus 60, gives 100.02. Quantity 1.5
    // gives 40.02 * 0.5 + 60 = 80.01.
    if (q > 1 && q < 11) return (p * 0.667) * beyond(1) + p;
    // The full 2-to-10 tier: 40.02 * 9 + 60 = 420.18 for p = 60.
    const double t3 = (p * 0.667) * 9 + p;
    // With q = 11: 420.18 + 60 * (1 * 0.5) = 450.18.
    if (q > 10 && q < 26) return t3 + p * (beyond(10) * 0.5);
    // Fifteen units at half price, 7.5 whole prices in all, give 870.18 at 25 for p = 60.
    const double t4 = t3 + p * 7.5;
    if (q > 25 && q < 51) return t4 + (p * 0.33) * beyond(25);
    return (t4 + (p * 0.33) * 25) + (p * 0.25) * beyond(50);
}

TEST(FormatNumber, OrderRowTotals) {
    const struct {
        float unitPrice;
        const char* quantity;
        const char* shown;
    } cases[] = {
        {60, "1", "60.00"},     {60, "2", "100.02"},    {60, "10", "420.18"},  {60, "11", "450.18"},
        {60, "25", "870.18"},   {60, "26", "889.98"},   {60, "50", "1365.18"}, {60, "51", "1380.18"},
        {60, "100", "2115.18"}, {60, "1.5", "80.01"},   {60, "10.5", "440.19"}, {35, "2", "58.35"},
        {45, "10", "315.14"},   {350, "5000", "441088.55"}, {350, "2", "583.45"},
    };
    for (const auto& c : cases) {
        // unitPrice is a float but is widened to double before pricing.
        const double total = rowTotal(c.unitPrice, QString::fromLatin1(c.quantity));
        // Sends the total through its signed text and back, as a text box value would be. The
        // leading blank is skipped when it is read.
        const QString viaText = formatNumber(numericValue(signedNumberText(total)), kRowPattern);
        EXPECT_EQ(formatNumber(total, kRowPattern), QString::fromLatin1(c.shown)) << c.quantity;
        EXPECT_EQ(viaText, QString::fromLatin1(c.shown)) << c.quantity;
    }
    // The double lies below the half, yet the row shows 58.35.
    EXPECT_TRUE(QString::asprintf("%.20f", rowTotal(35, QStringLiteral("2"))).startsWith("58.34499999"));
}

// Grand total: each label's value added in double, the sum kept in single.
QString grandTotal(std::initializer_list<const char*> labels) {
    // The sum is rounded to a single after each addition. An empty label reads as 0.
    float s = 0;
    for (const char* label : labels) s = toSingle(static_cast<double>(s) + numericValue(QString::fromLatin1(label)));
    return formatNumber(s, kTotalPattern);
}

TEST(FormatNumber, OrderGrandTotals) {
    // 441088.55 is kept as the single 441088.5625, which shows through its 7-digit text 441088.6.
    EXPECT_EQ(grandTotal({"441088.55", ""}), "$441,088.60");
    EXPECT_EQ(grandTotal({"1380.18", "58.35", "22.50"}), "$1,461.03");
    EXPECT_EQ(grandTotal({"1380.18", "583.45", "22.50"}), "$1,986.13");
    EXPECT_EQ(grandTotal({"0.00", "0.00", ""}), "$0.00");
    EXPECT_EQ(grandTotal({"0.00", "5.00"}), "$5.00");
}

TEST(FormatNumber, TotalTextFormatsAgainToTheSameText) {
    const char* totals[] = {"$1,986.13", "$0.00", "$441,088.60", "$22.50"};
    for (const char* t : totals)
        EXPECT_EQ(formatNumber(wholeTextNumber(QString::fromLatin1(t)), kTotalPattern), QString::fromLatin1(t));
}

}  // namespace
}  // namespace kvs
