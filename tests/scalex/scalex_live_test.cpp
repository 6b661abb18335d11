// The page with its real gauges: the Part's drags done with the mouse, the
// faces from the design data, reopening, and pictures at 1x and 2x (with
// SCALEX_SHOTS=<dir> they are saved there).
#include "controls/scalex.h"
#include "demos/scalex_page.h"
#include "instruments/register_all.h"
#include "instruments/scalex_gauge.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/property_pages.h"
#include "support/test_program.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QMouseEvent>
#include <cmath>

namespace {

using controls::Scalex;
using instruments::ScalexGauge;
using kvs::Variant;

class ScalexLiveTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
        page().load();
    }
    demos::Scalex& page() { return kvs::form<demos::Scalex>(); }
    // The index defaults to -1 for gauges placed under a single name; the Scalex6 bars are reached
    // as 0 to 8. The cast is by reference, so a control that is not a ScalexGauge throws
    // std::bad_cast instead of giving null.
    ScalexGauge& gauge(const QString& name, int index = -1) {
        return dynamic_cast<ScalexGauge&>(page().instrument(name, index).instrument());
    }
    // The global position is mapped from the widget's own. sendEvent delivers the event at once,
    // so the gauge has handled it by the time send returns.
    static void send(QWidget& w, QEvent::Type type, QPointF pos, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent e(type, pos, w.mapToGlobal(pos), b, bs, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
    // Drags pointer i of a gauge by the mouse from where it is to `target` on its scale.
    static void drag(ScalexGauge& g, int i, double target) {
        // A Range pointer is grabbed at the middle of its low..high span, on its scale at its own
        // position. Every other style is grabbed at the centre of its drawn path's bounding box.
        const auto& p = g.pointer(i);
        const double from = p.style == ScalexGauge::Range ? (p.low + p.high) / 2 : p.value;
        const QPointF start = p.style == ScalexGauge::Range ? g.pointAt(p.scale, from, p.position)
                                                              : g.pointerPath(i).boundingRect().center();
        // Pixels per unit from two values inside the scale, so targets beyond its ends stay beyond.
        const double lo = g.valueAt(p.scale, g.alongOf(p.scale, -1e300)), hi = g.valueAt(p.scale, g.alongOf(p.scale, 1e300));
        // The ratio keeps its sign, so on a scale whose along coordinate falls as values rise, d
        // comes out negative and the drag still heads toward the target.
        const double perUnit = (g.alongOf(p.scale, hi) - g.alongOf(p.scale, lo)) / (hi - lo);
        const double d = perUnit * (target - from);
        // Vertical gauges are dragged along y, all others along x.
        const QPointF end = g.vertical() ? start + QPointF(0, d) : start + QPointF(d, 0);
        // Press, one move halfway, one move to the end, then release. The moves name no changed
        // button but keep LeftButton in the held set.
        send(g, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        send(g, QEvent::MouseMove, (start + end) / 2, Qt::NoButton, Qt::LeftButton);
        send(g, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        send(g, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(ScalexLiveTest, FacesStartFromTheirSavedSettings) {
    auto& range = gauge("Scalex1");
    EXPECT_EQ(range.getProperty(-518), Variant("Scale Range Example"));
    EXPECT_EQ(range.pointer(0).low, 250);
    EXPECT_EQ(range.pointer(0).high, 350);
    EXPECT_EQ(range.pointer(1).value, 250);
    EXPECT_EQ(range.pointer(2).value, 350);
    EXPECT_EQ(gauge("Scalex2").pointer(0).value, 3);
    auto& multi = gauge("Scalex3");
    EXPECT_EQ(multi.pointer(0).value, 3);
    EXPECT_EQ(multi.pointer(1).value, 7);
    EXPECT_EQ(multi.pointer(2).value, 21);
    auto& price = gauge("Scalex5");
    EXPECT_EQ(price.getProperty(Scalex::ValueMinId), Variant(16.0));
    EXPECT_EQ(price.getProperty(Scalex::ValueMaxId), Variant(24.0));
    EXPECT_EQ(price.pointer(0).value, 16.25);
    EXPECT_EQ(price.pointer(1).value, 16.5);
    auto& therm = gauge("Therm");
    // All three thermometer pointers (temperature and both markers) start at 50.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(therm.pointer(k).value, 50);
    EXPECT_EQ(therm.band(1).start, -26);
    EXPECT_EQ(therm.band(1).value, 50);
    EXPECT_TRUE(therm.vertical());
    std::vector<double> fixed;
    // The nine Scalex6 bars are sorted, so any two with equal values end up side by side and
    // adjacent_find stops on them.
    for (int i = 0; i <= 8; ++i) fixed.push_back(gauge("Scalex6", i).pointer(0).value);
    std::sort(fixed.begin(), fixed.end());
    EXPECT_EQ(std::adjacent_find(fixed.begin(), fixed.end()), fixed.end()) << "each bar has its own value";
}

// Pointer 1 is the low arrow and pointer 2 the high one. Each step starts where the last one left
// off, and the page keeps the ends at least 5 apart: from 300..350, the low arrow sent to 347
// stops at 345, and from 200..350 the high arrow sent to 202 stops at 205.
TEST_F(ScalexLiveTest, ArrowsEditTheRangeAndKeepFiveApart) {
    auto& g = gauge("Scalex1");
    const struct {
        int pointer;
        double target, low, high;
    } steps[] = {{1, 300, 300, 350}, {1, 347, 345, 350}, {1, 200, 200, 350}, {2, 202, 200, 205}, {2, 420, 200, 420}};
    for (const auto& s : steps) {
        drag(g, s.pointer, s.target);
        EXPECT_NEAR(g.pointer(0).low, s.low, 1e-6) << "arrow " << s.pointer << " to " << s.target;
        EXPECT_NEAR(g.pointer(0).high, s.high, 1e-6) << "arrow " << s.pointer << " to " << s.target;
        EXPECT_NEAR(g.pointer(1).value, s.low, 1e-6);
        EXPECT_NEAR(g.pointer(2).value, s.high, 1e-6);
    }
    // After the steps the range is 200..420. Moving its middle by 50 shifts both ends to 250..470.
    drag(g, 0, 360);  // the range's middle from 310 to 360
    EXPECT_NEAR(g.pointer(0).low, 250, 1e-6);
    EXPECT_NEAR(g.pointer(1).value, 250, 1e-6) << "the arrows follow the range";
    EXPECT_NEAR(g.pointer(2).value, 470, 1e-6);
    EXPECT_TRUE(fatalErrors.empty());
}

// Pointer 2 shows the product of pointers 0 and 1. Dragging it to 49 sets both factors to 7;
// dragging factor 0 to 4 then gives 4 * 7 = 28.
TEST_F(ScalexLiveTest, DraggingTheProductSetsBothFactorsToItsRoot) {
    auto& g = gauge("Scalex3");
    drag(g, 2, 49);
    EXPECT_NEAR(g.pointer(0).value, 7, 1e-6);
    EXPECT_NEAR(g.pointer(1).value, 7, 1e-6);
    drag(g, 0, 4);
    EXPECT_NEAR(g.pointer(2).value, 28, 1e-6);
    drag(g, 2, -30);  // held at the scale's 0: the root of 0
    EXPECT_EQ(g.pointer(2).value, 0);
    EXPECT_EQ(g.pointer(0).value, 0);
    EXPECT_EQ(g.pointer(1).value, 0);
    // 55 ms is exactly one period of the page's fastest timer, so the walk makes one step before
    // the product is checked.
    advance(55);
    EXPECT_DOUBLE_EQ(g.pointer(2).value, g.pointer(0).value * g.pointer(1).value) << "the walk goes on";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(std::isnan(g.pointer(i).value));
}

// Pointer 0 is the temperature, pointer 1 the maximum marker, pointer 2 the minimum marker, and
// band 1 the liquid column.
TEST_F(ScalexLiveTest, ThermometerMarkersByMouse) {
    auto& g = gauge("Therm");
    drag(g, 0, 70);  // the temperature carries the maximum marker
    EXPECT_NEAR(g.pointer(0).value, 70, 1e-6);
    EXPECT_NEAR(g.band(1).value, 70, 1e-6);
    EXPECT_NEAR(g.pointer(1).value, 70, 1e-6);
    EXPECT_EQ(g.pointer(2).value, 50);
    drag(g, 2, 90);  // the minimum marker above the temperature returns at once
    EXPECT_NEAR(g.pointer(2).value, 70, 1e-6);
    drag(g, 1, 100);  // the maximum dragged outward stays
    EXPECT_NEAR(g.pointer(1).value, 100, 1e-6);
    // Reset puts both markers back on the current temperature, 70.
    page().button("Command1").click();
    EXPECT_NEAR(g.pointer(1).value, 70, 1e-6);
    EXPECT_NEAR(g.pointer(2).value, 70, 1e-6);
}

TEST_F(ScalexLiveTest, WalksStayOnTheirScales) {
    // 2000 steps of 55 ms make 110 s, so the 250 ms and 1000 ms timers fire many times as well.
    for (int i = 0; i < 2000; ++i) advance(55);
    auto within = [](ScalexGauge& g, int k, double lo, double hi) {
        EXPECT_GE(g.pointer(k).value, lo);
        EXPECT_LE(g.pointer(k).value, hi);
    };
    within(gauge("Scalex2"), 0, 0, 5);
    within(gauge("Scalex3"), 0, 0, 10);
    within(gauge("Scalex3"), 1, 0, 10);
    within(gauge("Scalex3"), 2, 0, 100);
    within(gauge("Scalex5"), 0, 16, 24);
    within(gauge("Scalex5"), 1, 16, 24);
    auto& therm = gauge("Therm");
    // -26..112 is the thermometer's scale. The markers must also stay on either side of the
    // temperature.
    for (int k = 0; k < 3; ++k) within(therm, k, -26, 112);
    EXPECT_LE(therm.pointer(2).value, therm.pointer(0).value);
    EXPECT_GE(therm.pointer(1).value, therm.pointer(0).value);
}

TEST_F(ScalexLiveTest, ReopeningStartsFromTheConfiguredValues) {
    drag(gauge("Scalex1"), 1, 300);
    // Twenty 250 ms steps make 5 s of walking, so the values have moved away from the configured
    // ones before the page is reopened.
    for (int i = 0; i < 20; ++i) advance(250);
    page().unload();
    page().load();
    EXPECT_EQ(gauge("Scalex1").pointer(0).low, 250);
    EXPECT_EQ(gauge("Therm").pointer(0).value, 50);
    EXPECT_EQ(gauge("Therm").pointer(1).value, 50);
}

TEST_F(ScalexLiveTest, DoubleClickOpensThatGaugesPropertyPages) {
    std::vector<kvs::Instrument*> opened;
    // The opener is replaced by a lambda that records the instrument it is given, so the dialog is
    // never shown.
    kvs::setPropertyPagesOpener([&](kvs::Instrument& i) { opened.push_back(&i); });
    auto& g = gauge("Scalex6", 4);
    const QPointF c(g.width() / 2.0, g.height() / 2.0);
    // Press, release, double-click and release: the sequence a real double click delivers. The
    // test expects exactly one opening, for this bar.
    send(g, QEvent::MouseButtonPress, c, Qt::LeftButton, Qt::LeftButton);
    send(g, QEvent::MouseButtonRelease, c, Qt::LeftButton, Qt::NoButton);
    send(g, QEvent::MouseButtonDblClick, c, Qt::LeftButton, Qt::LeftButton);
    send(g, QEvent::MouseButtonRelease, c, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], &g);
}

QImage renderAt(QWidget* w, qreal dpr) {
    // The image is sized in device pixels. Setting its ratio lets the widget paint in logical
    // coordinates. The white fill gives unpainted areas a known colour.
    QImage img(w->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::white);
    w->render(&img);
    return img;
}

TEST_F(ScalexLiveTest, PageRendersAtOneAndTwoTimes) {
    // Three seconds of timers run first, so the gauges have stepped before they are drawn.
    advance(3000);
    QWidget* client = page().client();
    ASSERT_NE(client, nullptr);
    const QByteArray dir = qgetenv("SCALEX_SHOTS");
    auto& therm = gauge("Therm");
    for (qreal dpr : {1.0, 2.0}) {
        const QImage img = renderAt(client, dpr);
        EXPECT_EQ(img.width(), static_cast<int>(client->width() * dpr));
        // The thermometer's bulb is filled with its liquid's red.
        const auto& column = therm.band(1);
        // The column's point at -26, the bottom of the scale, is moved down by 3% of the gauge's
        // height into the bulb. It is then offset by the gauge's geometry and scaled by dpr to
        // reach the image's device pixel.
        const QPointF bulb = therm.pointAt(column.scale, -26, column.position) + QPointF(0, therm.height() * 0.03);
        const QColor c = img.pixelColor(((therm.geometry().topLeft() + bulb) * dpr).toPoint());
        EXPECT_GT(c.red(), 150) << "at " << dpr << "x";
        EXPECT_LT(c.green(), 120) << "at " << dpr << "x";
        // Pictures are saved only when SCALEX_SHOTS names a directory.
        if (!dir.isEmpty()) img.save(QString::fromLocal8Bit(dir) + QStringLiteral("/scalex_page_%1x.png").arg(dpr));
    }
    // The dialog is owned by the unique_ptr. adjustSize gives it its natural size before it is
    // grabbed.
    std::unique_ptr<QDialog> pages(kvs::createPropertyPagesDialog(therm));
    ASSERT_NE(pages, nullptr);
    pages->adjustSize();
    if (!dir.isEmpty()) pages->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/scalex_pages.png"));
}

}  // namespace
