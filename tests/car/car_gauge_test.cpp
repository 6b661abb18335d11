// The automobile gauge itself: its value, the needle's stops, paced repaints,
// the faces on the page from their settings, and the property pages.
#include "controls/car.h"
#include "demos/car_page.h"
#include "instruments/car_gauge.h"
#include "instruments/register_all.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/property_pages.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QPushButton>
#include <cmath>
#include <limits>

namespace {

using controls::Car;
using instruments::CarGauge;
using kvs::Variant;

class CarGaugeTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        gauge.resize(160, 160);
        // Scale 0..8 spread over 270° starting at −135°. Value 4 therefore points straight up at
        // 0° and 8 points to 135°.
        gauge.applySettings({{"ScaleMin", 0}, {"ScaleMax", 8}, {"ScaleStart", -135}, {"ScaleSweep", 270}});
    }
    CarGauge gauge;
};

TEST_F(CarGaugeTest, ValueReadsBackAsWritten) {
    for (const Variant& v : {Variant(0), Variant(6.5), Variant(0.996), Variant(-3.0), Variant(11)}) {
        gauge.putProperty(Car::ValueId, v);
        EXPECT_EQ(gauge.getProperty(Car::ValueId).toDouble(), v.toDouble());
    }
}

TEST_F(CarGaugeTest, NeedleRestsJustPastItsStops) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const std::pair<double, double> cases[] = {
        {0, -135}, {4, 0}, {8, 135}, {100, -135 + 270 * 1.02}, {-5, -135 - 270 * 0.02}, {nan, -135}, {inf, -135}};
    for (const auto& [v, angle] : cases) {
        gauge.putProperty(Car::ValueId, Variant(v));
        EXPECT_NEAR(gauge.needleAngle(), angle, 1e-9) << v;
        // Every case must still produce a picture.
        EXPECT_FALSE(gauge.grab().isNull());
    }
}

TEST_F(CarGaugeTest, ValuesEveryMillisecondRepaintAtTheRefreshRate) {
    kvs::testing::PaintCounter counter(gauge);
    int& paints = counter.paints;
    gauge.show();
    kvs::testing::processEvents();
    advance(100);
    paints = 0;
    // 320 writes one millisecond apart, each followed by event processing.
    for (int ms = 0; ms < 320; ++ms) {
        gauge.putProperty(Car::ValueId, Variant(ms * 0.02));
        advance(1);
        QApplication::processEvents();
    }
    // 18 to 22 paints in 320 ms is about one per 16 ms, far fewer than the 320 writes.
    EXPECT_GE(paints, 18);
    EXPECT_LE(paints, 22);
    // The writes only move the needle, so 20 ms later the face render count is unchanged.
    const int before = gauge.faceRenders();
    advance(20);
    QApplication::processEvents();
    EXPECT_EQ(gauge.faceRenders(), before) << "the face stays cached";
}

// The needle is drawn whole wherever it points, and nothing of it outside its
// moving area: between two values, only their moving areas change.
TEST_F(CarGaugeTest, TheNeedleIsDrawnWholeAndOnlyWithinItsMovingArea) {
    // Square, narrow and tall sizes.
    for (QSize size : {QSize(160, 160), QSize(89, 131), QSize(167, 257)}) {
        gauge.resize(size);
        for (qreal dpr : {1.0, 2.0}) {
            for (double v = 0; v <= 8; v += 0.5) {
                // The other value is 4 units (135°) away and stays on the scale: values below 4 go
                // up by 4, the rest down by 4.
                const double away = v < 4 ? v + 4 : v - 4;
                gauge.putProperty(Car::ValueId, Variant(away));
                const QRect elsewhere = gauge.movingArea();
                const QImage other = kvs::testing::renderAt(gauge, dpr);
                gauge.putProperty(Car::ValueId, Variant(v));
                const QImage here = kvs::testing::renderAt(gauge, dpr);
                const QRegion moved = QRegion(elsewhere).united(gauge.movingArea());
                int outside = 0;
                for (int y = 0; y < here.height(); ++y)
                    for (int x = 0; x < here.width(); ++x)
                        if (here.pixel(x, y) != other.pixel(x, y) && !moved.contains(QPoint(x / dpr, y / dpr))) ++outside;
                EXPECT_EQ(outside, 0) << v << " at " << dpr << "x";
                // Halfway out the needle covers the face (on the small dials too).
                const QPointF c = QRectF(gauge.rect()).center();
                const double a = gauge.needleAngle() * M_PI / 180;
                // The test point is on the needle's line, at 0.45 of half the shorter side.
                const double r = std::min(size.width(), size.height()) * 0.5 * 0.45;
                // sin and −cos put angle 0 straight up and turn clockwise. The point is scaled to
                // device pixels.
                const QPoint tip = ((c + QPointF(std::sin(a), -std::cos(a)) * r) * dpr).toPoint();
                EXPECT_NE(here.pixel(tip), other.pixel(tip)) << v << " at " << dpr << "x, size " << size.width();
            }
        }
    }
}

TEST_F(CarGaugeTest, PropertyPagesCancelPutsTheFaceBack) {
    gauge.applySettings({{"Legend", "RPM"}, {"BandFrom", 7}, {"BandTo", 8}});
    std::unique_ptr<QDialog> dialog(kvs::createPropertyPagesDialog(gauge));
    ASSERT_NE(dialog, nullptr);
    // BandFrom and ScaleMax are edited in the dialog. Cancel must restore 7 and 8 and leave the
    // legend as it was.
    dialog->findChild<QDoubleSpinBox*>("BandFrom")->setValue(2);
    dialog->findChild<QDoubleSpinBox*>("ScaleMax")->setValue(10);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(gauge.properties().byName("BandFrom")->get().toDouble(), 7);
    EXPECT_EQ(gauge.properties().byName("ScaleMax")->get().toDouble(), 8);
    EXPECT_EQ(gauge.properties().byName("Legend")->get().toString(), "RPM");
}

// ---- the real gauges on the page ------------------------------------------------------------

class CarRealPageTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
        page().load();
    }
    demos::Car& page() { return kvs::form<demos::Car>(); }
    CarGauge& gauge(const char* name) {
        return dynamic_cast<CarGauge&>(page().instrument(QString::fromLatin1(name)).instrument());
    }
    QString text(const char* name, const char* prop) {
        return gauge(name).properties().byName(QString::fromLatin1(prop))->get().toString();
    }
};

TEST_F(CarRealPageTest, SavedSettingsGiveEachGaugeItsFace) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"FUEL", "Fuel", ""},           {"RPM", "RPM", "x 1000"},      {"SPEED", "Speed", "MPH"},
        {"OIL", "Oil Pressure", "PSI"}, {"WATER", "Water Temp", "Deg F"}, {"VOLTS", "Charge", "Volts"}};
    for (const auto& [name, legend, units] : cases) {
        EXPECT_EQ(text(name, "Legend"), legend) << name;
        EXPECT_EQ(text(name, "Units"), units) << name;
    }
    // FUEL's scale labels are kept as one comma-separated string.
    EXPECT_EQ(text("FUEL", "Labels"), "E,1/4,1/2,3/4,F");
}

TEST_F(CarRealPageTest, AWholeDriveRunsToOutOfGas) {
    // Pressing Command1 and then 400 ms of ticks must end the drive: the label reads Out of GAS!,
    // Timer1 is off, RPM shows 0 and FUEL shows 1.
    page().button("Command1").click();
    advance(400);
    EXPECT_EQ(page().label("Label1").caption(), "Out of GAS!");
    EXPECT_FALSE(page().timer("Timer1").isEnabled());
    EXPECT_EQ(gauge("RPM").value(), 0);
    EXPECT_EQ(gauge("FUEL").value(), 1);
    EXPECT_TRUE(fatalErrors.empty());
}

TEST_F(CarRealPageTest, DoubleClickOpensThatGaugesOwnPropertyPages) {
    std::vector<kvs::Instrument*> opened;
    // The opener hook records which instrument asked. Each double-click must open exactly the
    // gauge that was clicked.
    kvs::setPropertyPagesOpener([&](kvs::Instrument& i) { opened.push_back(&i); });
    for (const char* name : {"FUEL", "RPM", "SPEED", "OIL", "WATER", "VOLTS"}) {
        opened.clear();
        CarGauge& g = gauge(name);
        // The global position comes from mapToGlobal, so it matches the local point.
        QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(20, 20), g.mapToGlobal(QPointF(20, 20)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&g, &e);
        ASSERT_EQ(opened.size(), 1u) << name;
        EXPECT_EQ(opened[0], &g) << name;
    }
}

}  // namespace
