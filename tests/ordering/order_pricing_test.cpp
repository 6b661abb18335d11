// Row pricing and grand totals as pure functions.
#include "ordering/order_pricing.h"

#include <gtest/gtest.h>

#include <ostream>

namespace ordering {
namespace {

// m is the number of copies beyond the tier's breakpoint, tier is the tier the row falls into,
// shown is the formatted row total, and quantity is the count that should be stored.
struct TierCase {
    float price;
    const char* text;
    int tier;
    double m;
    const char* shown;
    int32_t quantity;
};

void PrintTo(const TierCase& c, std::ostream* os) { *os << c.price << " x \"" << c.text << "\""; }

class TierTable : public ::testing::TestWithParam<TierCase> {};

TEST_P(TierTable, PricesTheRowByItsTier) {
    const TierCase& c = GetParam();
    const RowPrice r = priceRow(c.price, QString::fromLatin1(c.text));
    ASSERT_EQ(r.kind, RowPrice::Kind::Priced);
    EXPECT_EQ(r.tier, c.tier);
    // m is checked only above tier 1, since a tier-1 row is the flat single-copy price.
    if (c.tier > 1) {
        EXPECT_DOUBLE_EQ(r.m, c.m);
    }
    EXPECT_EQ(rowTotalText(r.total), QString::fromLatin1(c.shown));
    EXPECT_EQ(r.quantity, c.quantity);
}

// Each row follows base plus m times the tier's step. For a price of 35, "2" gives 35 + 23.35. For
// a price of 45, "10" gives 45 + 9 × 30.014 rounded to 315.14.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, TierTable, ::testing::Values(
    TierCase{60, "1", 1, 0, "60.00", 1},
    TierCase{60, "2", 2, 1, "100.02", 2},
    TierCase{60, "10", 2, 9, "420.18", 10},
    TierCase{60, "11", 3, 1, "450.18", 11},
    TierCase{60, "25", 3, 15, "870.18", 25},
    TierCase{60, "26", 4, 1, "889.98", 26},
    TierCase{60, "50", 4, 25, "1365.18", 50},
    TierCase{60, "51", 5, 1, "1380.18", 51},
    TierCase{60, "100", 5, 50, "2115.18", 100},
    TierCase{60, "1.5", 2, 0.5, "80.01", 2},
    TierCase{60, "10.5", 2, 9.5, "440.19", 10},
    TierCase{35, "2", 2, 1, "58.35", 2},
    TierCase{45, "10", 2, 9, "315.14", 10},
    TierCase{350, "5000", 5, 4950, "441088.55", 5000},
    // Fractions fall into the first tier whose test they pass.
    TierCase{60, "25.5", 3, 15.5, "885.18", 26},
    TierCase{60, "50.5", 4, 25.5, "1375.08", 50},
    TierCase{60, "1.0", 1, 0, "60.00", 1},
    TierCase{60, " 1", 1, 0, "60.00", 1},
    TierCase{60, "999999", 5, 999949, "15000600.18", 999999},
    // Above the 16-bit range the count is kept as typed.
    TierCase{60, "40000", 5, 39950, "600615.18", 40000},
    // Not wholly one number: the copies beyond the breakpoint come from the numeric value.
    TierCase{60, "2x", 2, 1, "100.02", 2},
    TierCase{60, "12 abc", 3, 2, "480.18", 12},
    // The whole-text reading (105, 21) differs from the numeric value: the numeric value counts.
    TierCase{60, "10,5", 2, 9, "420.18", 10},
    TierCase{60, "2,1", 2, 1, "100.02", 2},
    // A carriage return is not a blank.
    TierCase{60, "2\r\n5", 2, 1, "100.02", 2},
    TierCase{60, "2\n5", 3, 15, "870.18", 25}));

TEST(RowPricing, RefusesTextsOutsideTheRange) {
    // The refused texts are: empty or not starting with a number ("abc", "$5", "\r5"), zero or
    // below, above 999999, or with no count at all because the value exceeds a double or 32 bits.
    for (const char* text : {"", "0", "-3", "abc", "1000000", "$5", "-0.5", "\r5",
                             // no count at all: beyond a double, beyond 32 bits
                             "1e309", "-1e309", "&H1FFFFFFFF", "2,1e400", "5e99999"}) {
        const RowPrice r = priceRow(60, QString::fromLatin1(text));
        EXPECT_EQ(r.kind, RowPrice::Kind::OutOfRange) << text;
        EXPECT_EQ(r.quantity, 0) << text;
    }
}

TEST(RowPricing, RunOfNinesBeyondADoubleIsOutOfRange) {
    const RowPrice r = priceRow(60, QString(310, QLatin1Char('9')));
    EXPECT_EQ(r.kind, RowPrice::Kind::OutOfRange);
    EXPECT_EQ(r.quantity, 0);
}

// Below one copy, no tier applies and no total is given, but the count is still rounded: 0.4 to 0
// and 0.7 to 1.
TEST(RowPricing, BelowOneCopyNoTierButTheRoundedCountIsStored) {
    const RowPrice low = priceRow(60, QStringLiteral("0.4"));
    EXPECT_EQ(low.kind, RowPrice::Kind::NoTier);
    EXPECT_EQ(low.quantity, 0);
    const RowPrice high = priceRow(60, QStringLiteral("0.7"));
    EXPECT_EQ(high.kind, RowPrice::Kind::NoTier);
    EXPECT_EQ(high.quantity, 1);
}

TEST(RowPricing, StoredCountRoundsHalvesToEven) {
    EXPECT_EQ(priceRow(60, QStringLiteral("2.5")).quantity, 2);
    EXPECT_EQ(priceRow(60, QStringLiteral("3.5")).quantity, 4);
    // 32767.5 rounds to 32768, which shows the count is not limited to 16 bits.
    EXPECT_EQ(priceRow(60, QStringLiteral("32767.5")).quantity, 32768);
}

TEST(GrandTotal, SumsInSinglePrecisionAndFormatsFromSevenDigits) {
    // An empty text adds zero to the sum. The rounding of 441088.55 comes from the
    // single-precision sum, not from the formatting.
    EXPECT_EQ(grandTotalText(sumOfTexts({QStringLiteral("441088.55"), QString()})), QStringLiteral("$441,088.60"));
    EXPECT_EQ(grandTotalText(sumOfTexts({QStringLiteral("1380.18"), QStringLiteral("58.35"), QStringLiteral("22.50")})),
              QStringLiteral("$1,461.03"));
    EXPECT_EQ(grandTotalText(sumOfTexts({QStringLiteral("1380.18"), QStringLiteral("583.45"), QStringLiteral("22.50")})),
              QStringLiteral("$1,986.13"));
    EXPECT_EQ(grandTotalText(sumOfTexts({QStringLiteral("0.00"), QString()})), QStringLiteral("$0.00"));
}

TEST(Shipping, AmountsByMethod) {
    // Each shipping method number maps to a fixed amount text. Method 0 still yields "0.00" here.
    EXPECT_EQ(shippingText(0), QStringLiteral("0.00"));
    EXPECT_EQ(shippingText(1), QStringLiteral("5.00"));
    EXPECT_EQ(shippingText(2), QStringLiteral("22.50"));
}

}  // namespace
}  // namespace ordering
