// Renders the page at 1x and 2x; with DIALVANE_SHOTS=<dir> the pictures are saved there.
#include "demos/dialvane_page.h"
#include "instruments/dialvane_gauge.h"
#include "instruments/register_all.h"
#include "platform/instrument_control.h"
#include "platform/property_pages.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QDialog>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

class DialvaneLookTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
    }
};

// Mean difference per channel (0..255) of two images of one size.
double meanDifference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

QImage regionOf(const QImage& img, const QRect& r, qreal dpr) {
    return img.copy(QRect(r.topLeft() * dpr, r.size() * dpr)).convertToFormat(QImage::Format_RGB32);
}

// At 2x the page shows what it shows at 1x, only finer: scaled down it matches.
TEST_F(DialvaneLookTest, TwoTimesShowsTheSamePictureAsOneTime) {
    auto& page = kvs::form<demos::Dialvane>();
    page.load();
    advance(2000);
    QWidget* client = page.client();
    const QImage one = kvs::testing::renderAt(*client, 1).convertToFormat(QImage::Format_RGB32);
    const QImage two = kvs::testing::renderAt(*client, 2).scaled(client->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                           .convertToFormat(QImage::Format_RGB32);
    for (const char* name : {"Dialvane5", "Dialvane6", "Dialvane7", "Dialvane9"}) {
        const QRect g = page.instrument(QString::fromLatin1(name)).widget()->geometry();
        EXPECT_LT(meanDifference(regionOf(one, g, 1), regionOf(two, g, 1)), 12.0) << name;
    }
}

// The dial turns as its timer ticks; a gauge that nothing drives keeps its picture.
TEST_F(DialvaneLookTest, DrivenGaugesRedrawAndStaticOnesKeepTheirPicture) {
    auto& page = kvs::form<demos::Dialvane>();
    page.load();
    advance(1000);
    QWidget* client = page.client();
    const QRect dial = page.instrument("Dialvane7").widget()->geometry();
    const QRect panel = page.instrument("Dialvane8").widget()->geometry();
    const QImage before = kvs::testing::renderAt(*client, 1);
    advance(200 * 45);  // the dial turns 45 units
    const QImage after = kvs::testing::renderAt(*client, 1);
    EXPECT_GT(meanDifference(regionOf(before, dial, 1), regionOf(after, dial, 1)), 2.0);
    EXPECT_EQ(regionOf(before, panel, 1), regionOf(after, panel, 1));
    // Not a blank picture: the dial's card has light marks on its black.
    const QImage card = regionOf(after, dial, 1);
    int light = 0;
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x) light += qGray(card.pixel(x, y)) > 160;
    EXPECT_GT(light, card.width() * card.height() / 100);
}

TEST_F(DialvaneLookTest, PageRendersCrispAtOneAndTwoTimes) {
    auto& page = kvs::form<demos::Dialvane>();
    page.load();
    advance(2000);
    QWidget* client = page.client();
    ASSERT_NE(client, nullptr);
    const QByteArray dir = qgetenv("DIALVANE_SHOTS");
    for (qreal dpr : {1.0, 2.0}) {
        const QImage img = kvs::testing::renderAt(*client, dpr);
        EXPECT_EQ(img.width(), static_cast<int>(client->width() * dpr));
        // The dial's black face shows at its centre.
        auto& dial = page.instrument("Dialvane7");
        const QPoint c = dial.widget()->geometry().center();
        const QColor mid = img.pixelColor((c + QPoint(0, 12)) * dpr);
        EXPECT_LT(mid.value(), 80);
        // Its background is black to the corners.
        const QRect g = dial.widget()->geometry();
        for (QPoint corner : {g.topLeft() + QPoint(1, 1), g.topRight() + QPoint(-1, 1), g.bottomLeft() + QPoint(1, -1),
                              g.bottomRight() + QPoint(-1, -1)})
            EXPECT_EQ(img.pixelColor(corner * dpr), QColor(Qt::black)) << corner.x() << "," << corner.y();
        if (!dir.isEmpty()) img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/dialvane_page_%1x.png").arg(dpr));
    }
    std::unique_ptr<QDialog> pages(kvs::createPropertyPagesDialog(page.instrument("Dialvane9").instrument()));
    ASSERT_NE(pages, nullptr);
    pages->adjustSize();
    if (!dir.isEmpty()) pages->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/dialvane_pages.png"));
}

}  // namespace
