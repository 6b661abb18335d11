// Order page 2 through its own controls: quantities, row totals, shipping,
// grand total, reopening and going back to page 1.
#include "order_test_support.h"

#include <QLineEdit>
#include <QTest>

#include <ostream>

namespace ordering::testing {
namespace {

using shell::shared;

class Order2Test : public OrderTest {};

// Types into a box as the user does, key by key.
void typeInto(kvs::TextBox& box, const QString& keys) {
    // Key events go to the inner QLineEdit when the box has one, since that child is the widget
    // that takes keys; otherwise they go to the box's own widget.
    QWidget* w = box.widget();
    if (auto* edit = w->findChild<QLineEdit*>()) w = edit;
    QTest::keyClicks(w, keys);
}

// Covers all 18 rows, indices 0 to 17. The shipping label starts empty even though shipping option
// 0 is selected. After the user picks option 0, the label shows "0.00" instead (see the shipping
// tests below).
TEST_F(Order2Test, FirstVisitShowsZeroRowsEmptyShippingAndZeroTotal) {
    openPage2();
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(quantityBox(i).text(), QStringLiteral("0")) << i;
        EXPECT_EQ(rowTotal(i), QStringLiteral("0.00")) << i;
    }
    EXPECT_EQ(shippingLabel(), QString());
    EXPECT_EQ(grandTotal(), QStringLiteral("$0.00"));
    EXPECT_TRUE(page2().option(QStringLiteral("Option1"), 0).value());
    EXPECT_EQ(shared().OrderPage, 2);
    EXPECT_FALSE(page1().isLoaded());
}

// One priced row: the text put in the box, the row total the page should show, and the whole count
// it should store in the shared state.
struct Example {
    int row;
    const char* text;
    const char* shown;
    int32_t stored;
};

// Gives each parameter a readable name in failure output, such as row 1 "2x".
void PrintTo(const Example& e, std::ostream* os) { *os << "row " << e.row << " \"" << e.text << "\""; }

class Order2Examples : public OrderTest, public ::testing::WithParamInterface<Example> {};

TEST_P(Order2Examples, RowTotalAndStoredQuantity) {
    const Example& e = GetParam();
    openPage2();
    // setText alone must reprice the row, because nothing else runs before the checks.
    quantityBox(e.row).setText(QString::fromLatin1(e.text));
    EXPECT_EQ(rowTotal(e.row), QString::fromLatin1(e.shown));
    EXPECT_EQ(shared().Quantity(e.row), e.stored);
    EXPECT_TRUE(fatalErrors.empty());
}

// Row 1 costs 60, row 7 35, row 2 45, row 12 350.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, Order2Examples, ::testing::Values(
    Example{1, "1", "60.00", 1}, Example{1, "2", "100.02", 2}, Example{1, "10", "420.18", 10},
    Example{1, "11", "450.18", 11}, Example{1, "25", "870.18", 25}, Example{1, "26", "889.98", 26},
    Example{1, "50", "1365.18", 50}, Example{1, "51", "1380.18", 51}, Example{1, "100", "2115.18", 100},
    Example{1, "1.5", "80.01", 2}, Example{1, "10.5", "440.19", 10}, Example{7, "2", "58.35", 2},
    Example{2, "10", "315.14", 10}, Example{12, "5000", "441088.55", 5000}));

// A fraction's total is taken from the numeric value: "25.5" shows 870.18 + 0.5 × 19.80 = 880.08 +
// 5.10, giving 885.18. The stored count rounds half to even, so 26 is stored here while "50.5"
// stores 50. The number 999999 is the largest accepted count, and 1000000 is refused.
INSTANTIATE_TEST_SUITE_P(OddTexts, Order2Examples, ::testing::Values(
    Example{1, "", "0.00", 0}, Example{1, "0", "0.00", 0}, Example{1, "-3", "0.00", 0},
    Example{1, "abc", "0.00", 0}, Example{1, "1000000", "0.00", 0}, Example{1, "999999", "15000600.18", 999999},
    Example{1, "1.0", "60.00", 1}, Example{1, " 1", "60.00", 1}, Example{1, "25.5", "885.18", 26},
    Example{1, "50.5", "1375.08", 50}, Example{1, "2x", "100.02", 2}, Example{1, "40000", "600615.18", 40000},
    // "," ends the numeric value: 10 copies, not 105.
    Example{1, "10,5", "420.18", 10}));

// Texts that cannot be a count price as out of range; the program goes on.
INSTANTIATE_TEST_SUITE_P(NoCount, Order2Examples, ::testing::Values(
    Example{1, "1e309", "0.00", 0}, Example{1, "-1e309", "0.00", 0},
    Example{1, "&H1FFFFFFFF", "0.00", 0}, Example{1, "2,1e400", "0.00", 0}));

TEST_F(Order2Test, ARunOfNinesTooLongForADoubleIsOutOfRange) {
    openPage2();
    quantityBox(1).setText(QStringLiteral("2"));
    // A run of 310 nines is larger than the biggest double, so the row can't be read as a count at
    // all.
    quantityBox(3).setText(QString(310, QLatin1Char('9')));
    EXPECT_EQ(rowTotal(3), QStringLiteral("0.00"));
    EXPECT_EQ(shared().Quantity(3), 0);
    // Only row 1 (2 copies, 100.02) counts toward the total. The refused row adds nothing.
    EXPECT_EQ(grandTotal(), QStringLiteral("$100.02"));
    EXPECT_TRUE(fatalErrors.empty());
}

TEST_F(Order2Test, TypingAnOverflowingQuantityKeepsTheOtherRows) {
    openPage2();
    quantityBox(1).setText(QStringLiteral("2"));
    quantityBox(5).setText(QString());
    // The box is cleared first so each keystroke reprices a partial text. The row must stay at
    // 0.00 after the final "9" pushes the value past a double, without disturbing row 1.
    typeInto(quantityBox(5), QStringLiteral("1e309"));
    EXPECT_EQ(rowTotal(5), QStringLiteral("0.00"));
    EXPECT_EQ(shared().Quantity(1), 2);
    EXPECT_EQ(grandTotal(), QStringLiteral("$100.02"));
    EXPECT_TRUE(fatalErrors.empty());
}

TEST_F(Order2Test, CarriageReturnInABundleBoxEndsTheNumber) {
    openPage2();
    // "\r" is not treated as a blank, so reading stops at it. The row prices 2 copies at 350 each:
    // 350 + 233.45 = 583.45.
    quantityBox(12).setText(QStringLiteral("2\r\n5"));
    EXPECT_EQ(shared().Quantity(12), 2);
    EXPECT_EQ(rowTotal(12), QStringLiteral("583.45"));
}

TEST_F(Order2Test, BelowOneCopyKeepsTheShownTotal) {
    openPage2();
    quantityBox(1).setText(QStringLiteral("3"));
    const QString forThree = rowTotal(1);
    // "0.4" and "0.7" both fall below one copy. The row total keeps the text it had for 3 copies,
    // while the stored count still takes the rounded value.
    quantityBox(1).setText(QStringLiteral("0.4"));
    EXPECT_EQ(rowTotal(1), forThree);
    EXPECT_EQ(shared().Quantity(1), 0);
    quantityBox(1).setText(QStringLiteral("0.7"));
    EXPECT_EQ(rowTotal(1), forThree);
    EXPECT_EQ(shared().Quantity(1), 1);
}

TEST_F(Order2Test, EveryKeystrokeRepricesTheRowAndTheTotal) {
    openPage2();
    quantityBox(1).setText(QString());
    typeInto(quantityBox(1), QStringLiteral("1"));
    EXPECT_EQ(rowTotal(1), QStringLiteral("60.00"));
    EXPECT_EQ(grandTotal(), QStringLiteral("$60.00"));
    // keyClicks adds to the existing text, so the box now reads "12". That gives 12 copies: 420.18
    // + 2 × 30 = 480.18.
    typeInto(quantityBox(1), QStringLiteral("2"));
    EXPECT_EQ(quantityBox(1).text(), QStringLiteral("12"));
    EXPECT_EQ(rowTotal(1), QStringLiteral("480.18"));
    EXPECT_EQ(grandTotal(), QStringLiteral("$480.18"));
    EXPECT_EQ(shared().Quantity(1), 12);
}

TEST_F(Order2Test, GrandTotalExamples) {
    openPage2();
    quantityBox(12).setText(QStringLiteral("5000"));
    EXPECT_EQ(shippingLabel(), QString());
    // 441088.55 becomes $441,088.60 because the grand total is summed in single precision and
    // formatted from seven significant digits.
    EXPECT_EQ(grandTotal(), QStringLiteral("$441,088.60"));
    // Row 12 is reset to 0 so it drops out of the next sum.
    quantityBox(12).setText(QStringLiteral("0"));

    quantityBox(1).setText(QStringLiteral("51"));
    quantityBox(7).setText(QStringLiteral("2"));
    page2().option(QStringLiteral("Option1"), 2).setValue(true);
    // The sum is 1380.18 + 58.35 + 22.50 (shipping option 2), which gives 1461.03.
    EXPECT_EQ(grandTotal(), QStringLiteral("$1,461.03"));
}

TEST_F(Order2Test, ShippingOptionsShowTheirAmountAndAddToTheTotal) {
    openPage2();
    quantityBox(1).setText(QStringLiteral("1"));
    struct { int option; const char* amount; const char* total; } cases[] = {
        {1, "5.00", "$65.00"}, {2, "22.50", "$82.50"}, {0, "0.00", "$60.00"}};
    for (const auto& c : cases) {
        page2().option(QStringLiteral("Option1"), c.option).setValue(true);
        EXPECT_EQ(shippingLabel(), QString::fromLatin1(c.amount));
        EXPECT_EQ(grandTotal(), QString::fromLatin1(c.total));
        EXPECT_EQ(shared().ShipMethod, c.option);
    }
}

TEST_F(Order2Test, ReopeningRebuildsShippingFromTheSharedChoice) {
    openPage2();
    page2().option(QStringLiteral("Option1"), 2).setValue(true);
    // Unloading directly leaves the page without pressing Command2, as a strip link does.
    page2().unload();  // leaving by a strip link
    openPage(page2());
    EXPECT_TRUE(page2().option(QStringLiteral("Option1"), 2).value());
    EXPECT_EQ(shippingLabel(), QStringLiteral("22.50"));
    EXPECT_EQ(grandTotal(), QStringLiteral("$22.50"));

    page2().option(QStringLiteral("Option1"), 0).setValue(true);
    EXPECT_EQ(shippingLabel(), QStringLiteral("0.00"));
    page2().unload();
    openPage(page2());
    // When the saved choice is 0, a reload shows the empty label again, the same as a first visit.
    EXPECT_EQ(shippingLabel(), QString());
    EXPECT_EQ(grandTotal(), QStringLiteral("$0.00"));
}

TEST_F(Order2Test, BackAndForthKeepsWholeQuantitiesAndShipping) {
    openPage2();
    quantityBox(1).setText(QStringLiteral("1.5"));
    quantityBox(17).setText(QStringLiteral("3"));
    quantityBox(12).setText(QStringLiteral("40000"));
    page2().option(QStringLiteral("Option1"), 1).setValue(true);
    EXPECT_EQ(rowTotal(1), QStringLiteral("80.01"));

    // Command2 unloads page 2 and loads page 1. Command1 on page 1 then reopens page 2 from the
    // shared state.
    page2().button(QStringLiteral("Command2")).click();
    EXPECT_FALSE(page2().isLoaded());
    EXPECT_TRUE(page1().isLoaded());
    EXPECT_EQ(shared().OrderPage, 1);

    page1().button(QStringLiteral("Command1")).click();
    // Only whole counts survive the trip: "1.5" comes back as the stored 2 and is repriced at
    // 100.02, not 80.01. The count 40000 survives even though it is above the 16-bit range.
    EXPECT_EQ(quantityBox(1).text(), QStringLiteral("2"));
    EXPECT_EQ(rowTotal(1), QStringLiteral("100.02"));
    EXPECT_EQ(quantityBox(17).text(), QStringLiteral("3"));
    EXPECT_EQ(quantityBox(12).text(), QStringLiteral("40000"));
    EXPECT_EQ(shared().Quantity(12), 40000);
    EXPECT_TRUE(page2().option(QStringLiteral("Option1"), 1).value());
    EXPECT_EQ(shippingLabel(), QStringLiteral("5.00"));
    EXPECT_EQ(shared().OrderPage, 2);
    EXPECT_TRUE(fatalErrors.empty());
}

TEST_F(Order2Test, RowsStandInTheirPlacesFromTheTop) {
    openPage2();
    double lastTop = -1;
    // kRowsFromTop lists the row indices in their on-screen order, which is not their index order.
    // Each box must sit strictly lower than the one before it, in the same column and with the
    // same width.
    for (int row : kRowsFromTop) {
        const double top = quantityBox(row).top();
        EXPECT_GT(top, lastTop) << row;
        lastTop = top;
        EXPECT_EQ(quantityBox(row).left(), 5070);
        EXPECT_EQ(quantityBox(row).width(), 885);
    }
    // Rows 16 and 12 sit below row 11, and only these two boxes are multi-line.
    EXPECT_EQ(quantityBox(0).top(), 1125);
    EXPECT_EQ(quantityBox(11).top(), 4680);
    EXPECT_EQ(quantityBox(16).top(), 5070);
    EXPECT_EQ(quantityBox(12).top(), 5640);
    EXPECT_TRUE(quantityBox(12).isMultiLine());
    EXPECT_TRUE(quantityBox(16).isMultiLine());
    EXPECT_FALSE(quantityBox(0).isMultiLine());
    // Labels are looked up by name and array index. Row 12's Label9 has a fore color different
    // from row 3's. The trailing blank in the Label1 caption is part of the expected text.
    EXPECT_EQ(page2().label(QStringLiteral("Label9"), 12).caption(), QStringLiteral("Quorrel ActiveX Library Bundle"));
    EXPECT_EQ(page2().label(QStringLiteral("Label9"), 12).foreColor(), 0x000000FFu);
    EXPECT_EQ(page2().label(QStringLiteral("Label9"), 3).foreColor(), 0x00800000u);
    EXPECT_EQ(page2().label(QStringLiteral("Label1"), 3).caption(), QStringLiteral("Knob ActiveX Control "));
}

}  // namespace
}  // namespace ordering::testing
