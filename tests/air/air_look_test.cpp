// Renders the cockpit at 1x and 2x; with AIR_SHOTS=<dir> the pictures are saved there.
#include "demos/air_page.h"
#include "instruments/air_instrument.h"
#include "instruments/register_all.h"
#include "platform/instrument_control.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QImage>

namespace {

class AirLookTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
    }
};

TEST_F(AirLookTest, CockpitRendersAtOneAndTwoTimes) {
    auto& page = kvs::form<demos::Air>();
    page.load();
    advance(3000);
    QWidget* client = page.client();
    ASSERT_NE(client, nullptr);
    const QByteArray dir = qgetenv("AIR_SHOTS");
    for (qreal dpr : {1.0, 2.0}) {
        const QImage img = kvs::testing::renderAt(*client, dpr);
        // The attitude indicator shows sky above its centre and ground below.
        const QRect h = page.instrument("Horizon").widget()->geometry();
        const QColor sky = img.pixelColor((h.center() + QPoint(0, -h.height() / 4)) * dpr);
        const QColor ground = img.pixelColor((h.center() + QPoint(0, h.height() / 4)) * dpr);
        EXPECT_GT(sky.blue(), sky.red()) << dpr;
        EXPECT_GT(ground.red(), ground.blue()) << dpr;
        if (!dir.isEmpty()) img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/air_page_%1x.png").arg(dpr));
    }
}

}  // namespace
