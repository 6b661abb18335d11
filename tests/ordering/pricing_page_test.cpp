// The price list page and its price table picture.
#include "order_test_support.h"

#include "ordering/maker_contact.h"
#include "ordering/pricing_page.h"
#include "platform/format.h"
#include "platform/pictures.h"

#include <QImage>

namespace ordering::testing {
namespace {

// table() registers the picture again before reading it, so the image reflects the current shared
// prices. It is converted to RGB32 so pixel and image comparisons do not depend on the stored
// format.
class PricingTest : public OrderTest {
protected:
    Pricing& page() { return kvs::form<Pricing>(); }
    static QImage table() {
        // Registering draws the picture from the shared unit prices, which is what lets
        // PictureIsDrawnFromTheSharedPrices see a changed price.
        registerPriceTablePicture();
        return kvs::picture(QLatin1String(kPriceTablePicture)).toImage().convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(PricingTest, PictureIs430By308) {
    registerPriceTablePicture();
    const QPixmap pm = kvs::picture(QLatin1String(kPriceTablePicture));
    ASSERT_FALSE(pm.isNull());
    EXPECT_EQ(pm.size(), QSize(430, 308));
}

TEST_F(PricingTest, EveryPriceIsTheUnitPriceOfItsOrderRow) {
    // The picture lists rows in its own order, and orderRows maps picture row i to an order row.
    // For example, picture row 1 is order row 17, whose start price of 200 shows as "$200.00".
    const char* expected[18] = {"$60.00", "$200.00", "$100.00", "$45.00", "$50.00", "$50.00",
                                "$40.00", "$60.00",  "$150.00", "$40.00", "$35.00", "$50.00",
                                "$40.00", "$45.00",  "$100.00", "$35.00", "$350.00", "$350.00"};
    const int orderRows[18] = {1, 17, 0, 2, 13, 3, 4, 5, 15, 6, 7, 8, 9, 10, 14, 11, 16, 12};
    const auto& rows = priceTableRows();
    ASSERT_EQ(rows.size(), 18u);
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].orderRow, orderRows[i]) << i;
        EXPECT_EQ(priceTableText(rows[i]), QString::fromLatin1(expected[i])) << i;
        // Each text must also equal the shared unit price run through the same format string, so a
        // price change in the module has to appear in the picture.
        EXPECT_EQ(priceTableText(rows[i]),
                  kvs::formatNumber(shell::shared().UnitPrice(rows[i].orderRow), QStringLiteral("$###,###,##0.00")));
    }
    EXPECT_EQ(rows[16].names, QStringList{QStringLiteral("Vantrel, Air, JoyStick, Terravue")});
    EXPECT_EQ(rows[17].names.size(), 3);
}

TEST_F(PricingTest, PriceOnThePictureEqualsWhatPage2Charges) {
    // Page 2 prices one copy at the unit price; the picture shows the same figure.
    openPage2();
    for (const PriceTableRow& r : priceTableRows()) {
        // One copy per row. Page 2 shows its row total without the dollar sign, so the sign is
        // added before comparing.
        quantityBox(r.orderRow).setText(QStringLiteral("1"));
        EXPECT_EQ(QStringLiteral("$") + rowTotal(r.orderRow), priceTableText(r)) << r.orderRow;
    }
}

TEST_F(PricingTest, PictureIsDrawnFromTheSharedPrices) {
    const QImage before = table();
    // Only order row 17's price changes, and that row's figure lies in the price column starting
    // at x = 354.
    shell::shared().UnitPrice(17) = 250;
    const QImage after = table();
    EXPECT_NE(before, after);
    // Only the price column changed.
    EXPECT_EQ(before.copy(0, 0, 354, 308), after.copy(0, 0, 354, 308));
}

// The table has ruled lines on its top edge, its left edge, and column lines at x = 161 and 353. A
// doubled rule sits at rows 28 and 30 under the heading. Column 429 and row 307 stay white, so the
// right and bottom edges have no rule.
TEST_F(PricingTest, RulingAndColours) {
    const QImage img = table();
    const QRgb black = qRgb(0, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(img.pixel(200, 0), black);    // top edge
    EXPECT_EQ(img.pixel(0, 150), black);    // left edge
    EXPECT_EQ(img.pixel(161, 150), black);  // column rules
    EXPECT_EQ(img.pixel(353, 150), black);
    EXPECT_EQ(img.pixel(429, 150), white);  // no right edge
    EXPECT_EQ(img.pixel(200, 307), white);  // no bottom edge
    EXPECT_EQ(img.pixel(100, 28), black);   // doubled under the heading
    EXPECT_EQ(img.pixel(100, 29), white);
    EXPECT_EQ(img.pixel(100, 30), black);

    // countIn counts pixels of colour c in columns x0 up to (not including) x1, from row 31, just
    // below the doubled rule, to the bottom.
    auto countIn = [&](int x0, int x1, QRgb c) {
        int n = 0;
        for (int y = 31; y < 308; ++y)
            for (int x = x0; x < x1; ++x) n += img.pixel(x, y) == c;
        return n;
    };
    EXPECT_GT(countIn(1, 161, qRgb(255, 0, 0)), 200);  // descriptions red
    EXPECT_GT(countIn(162, 353, qRgb(0, 0, 128)), 200);  // names navy
    EXPECT_GT(countIn(354, 430, qRgb(0, 128, 0)), 200);  // prices green
    // No green in the description column, so the price colour stays within its own column.
    EXPECT_EQ(countIn(1, 161, qRgb(0, 128, 0)), 0);
}

TEST_F(PricingTest, PageShowsItsLabelsAndPicture) {
    openPage(page());
    EXPECT_EQ(page().caption(), QStringLiteral("Pricing"));
    EXPECT_EQ(page().label(QStringLiteral("Label1"), 1).caption(), QStringLiteral("Korvane Software, Inc."));
    EXPECT_EQ(page().label(QStringLiteral("Label1"), 0).caption(), QStringLiteral("ActiveX Prices"));
    // Captions are aligned with leading spaces. For example, the OR line is 27 spaces, 28 dashes,
    // "OR", then 29 dashes.
    EXPECT_EQ(page().label(QStringLiteral("Label2"), 1).caption(), QString(46, QLatin1Char(' ')) + QLatin1String(maker::Voice));
    const QString orLine = page().label(QStringLiteral("Label2"), 2).caption();
    EXPECT_EQ(orLine, QString(27, QLatin1Char(' ')) + QString(28, QLatin1Char('-')) + QStringLiteral("OR") +
                          QString(29, QLatin1Char('-')));
    EXPECT_EQ(page().label(QStringLiteral("Label2"), 4).caption(),
              QStringLiteral("                         All prices quoted in US dollars.  Prices subject to change."));
    auto& image = page().image(QStringLiteral("Image1"));
    // These figures are fifteen times the picture's 430 by 308 pixels: 430 × 15 = 6450 and 308 ×
    // 15 = 4620.
    EXPECT_EQ(image.width(), 6450);
    EXPECT_EQ(image.height(), 4620);
    // Opening it again shows the same.
    page().unload();
    // A second open must show the same captions and the same page position.
    openPage(page());
    EXPECT_EQ(page().label(QStringLiteral("Label1"), 0).caption(), QStringLiteral("ActiveX Prices"));
    EXPECT_EQ(page().left(), shell::kPageLeft);
}

}  // namespace
}  // namespace ordering::testing
