// Renders the dashboard at 1x and 2x; with CAR_SHOTS=<dir> the pictures are saved there.
#include "demos/car_page.h"
#include "instruments/car_gauge.h"
#include "instruments/register_all.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QImage>

namespace {

class CarLookTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
    }
};

TEST_F(CarLookTest, DashboardRendersAtOneAndTwoTimes) {
    auto& page = kvs::form<demos::Car>();
    page.load();
    page.button("Command1").click();
    advance(150);
    QWidget* client = page.client();
    ASSERT_NE(client, nullptr);
    const QByteArray dir = qgetenv("CAR_SHOTS");
    for (qreal dpr : {1.0, 2.0}) {
        const QImage img = kvs::testing::renderAt(*client, dpr);
        // The speedometer's face is dark, its needle bright.
        const QRect g = page.instrument("SPEED").widget()->geometry();
        EXPECT_LT(img.pixelColor((g.center() + QPoint(g.width() / 4, 0)) * dpr).value(), 80) << dpr;
        if (!dir.isEmpty()) img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/car_page_%1x.png").arg(dpr));
    }
}

}  // namespace
