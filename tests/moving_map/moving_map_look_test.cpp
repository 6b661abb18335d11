// Renders the page at 1x and 2x; with MOVING_MAP_SHOTS=<dir> the pictures are saved there.
#include "demos/moving_map_page.h"
#include "instruments/register_all.h"
#include "instruments/terravue_map.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/property_pages.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QDialog>
#include <QImage>
#include <QPainter>

namespace {

class MovingMapLookTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
    }
};

TEST_F(MovingMapLookTest, PageRendersAtOneAndTwoTimes) {
    auto& page = kvs::form<demos::MovingMap>();
    page.load();
    advance(50 * 150);
    QWidget* client = page.client();
    ASSERT_NE(client, nullptr);
    auto& map = dynamic_cast<instruments::TerravueMap&>(page.instrument("Terravue1").instrument());
    const QByteArray dir = qgetenv("MOVING_MAP_SHOTS");
    for (qreal dpr : {1.0, 2.0}) {
        const QImage img = kvs::testing::renderAt(*client, dpr);
        // Land at the airfield in the middle of the map, sea at the edges of the view.
        const QPoint mid = map.geometry().topLeft() + map.toWidget(-120, 260).toPoint();
        const QColor land = img.pixelColor(mid * dpr);
        EXPECT_GT(land.green(), land.blue()) << dpr;
        const QPoint edge = map.geometry().topLeft() + QPoint(3, map.height() / 2);
        const QColor sea = img.pixelColor(edge * dpr);
        EXPECT_GT(sea.blue(), sea.red()) << dpr;
        if (!dir.isEmpty()) img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/moving_map_page_%1x.png").arg(dpr));
    }
    if (!dir.isEmpty()) {
        // Closer views: after a zoom gesture (scaled layer) and once settled (sharp).
        map.putProperty(31, kvs::Variant(150.0));
        map.putProperty(29, kvs::Variant(map.objects()[0].x));
        map.putProperty(30, kvs::Variant(map.objects()[0].y));
        advance(300);
        kvs::testing::renderAt(map, 2).save(QString::fromLocal8Bit(dir) + QStringLiteral("/moving_map_close_2x.png"));
        // The symbol itself, large, heading east with its heading line and bounds.
        page.timer("Timer1").setEnabled(false);
        map.applySettings({{"ObjectSize", 90}, {"FOVRange", 60}, {"HeadingLength", 60}, {"ObjectFOVStyle", 1}});
        map.putProperty(38, kvs::Variant(90.0));
        map.putProperty(58, kvs::Variant(90.0));
        kvs::testing::renderAt(map, 2).save(QString::fromLocal8Bit(dir) + QStringLiteral("/moving_map_symbol_2x.png"));
        std::unique_ptr<QDialog> pages(kvs::createPropertyPagesDialog(map));
        pages->adjustSize();
        pages->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/moving_map_pages.png"));
    }
}

}  // namespace
