// The angular gauge itself: members, events, mouse turning, settings, property pages, cache.
#include "controls/dialvane.h"
#include "demos/dialvane_page.h"
#include "instruments/dialvane_gauge.h"
#include "instruments/kit/geometry.h"
#include "instruments/register_all.h"
#include "platform/errors.h"
#include "platform/instrument_control.h"
#include "platform/property_pages.h"
#include "support/pixel_compare.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QBackingStore>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPainter>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cmath>

namespace {

using instruments::DialvaneGauge;
using kvs::Variant;

struct Event {
    int id;
    // Captured inside the sink, so it shows which needle was selected while the event ran.
    int selected;  // NeedleIndex read while the event runs
};

// A standalone gauge with an event sink that records events with the selection.
class GaugeTest : public ::testing::Test {
protected:
    void SetUp() override {
        gauge.resize(167, 125);
        // Only positive ids are recorded. Each recorded event also reads member 66 at that moment.
        gauge.setEventSink([this](kvs::DispId id, std::vector<Variant>&) {
            if (id > 0) events.push_back({id, gauge.getProperty(66).toInteger()});
        });
    }
    void set(const char* name, const Variant& v) { gauge.applySettings({{QString::fromLatin1(name), v}}); }
    // A three-needle pressure gauge 0..1000 over 270 degrees, turned by the mouse.
    void pressureFace() {
        // Order inside the bag matters. Each NeedleIndex selects the needle the following
        // NeedleValue writes, giving 200, 500 and 800, and the last entry leaves needle 1
        // selected. The events raised by these settings are cleared.
        gauge.applySettings({{"ScaleMax", 1000}, {"ScaleStart", -135}, {"ScaleSweep", 270}, {"NeedleCount", 3},
                             {"MouseTurn", true}, {"NeedleIndex", 0}, {"NeedleValue", 200}, {"NeedleIndex", 1},
                             {"NeedleValue", 500}, {"NeedleIndex", 2}, {"NeedleValue", 800}, {"NeedleIndex", 1}});
        events.clear();
    }
    QPoint pointAtValue(double v, double radiusFraction = 0.6) const {
        // Maps a value in 0..1000, matching pressureFace's ScaleMax, onto the gauge's first arc. A
        // value of 500 lands halfway along the sweep.
        const auto a = gauge.arcOf(0);
        return instruments::kit::polar(a.centre, a.radius * radiusFraction, a.start + a.sweep * v / 1000).toPoint();
    }
    QPoint onNeedle(int i) const {
        // A point 60% of the way from the pivot to needle i's tip, so a press there lands on the
        // needle's shaft.
        const auto a = gauge.arcOf(0);
        return (a.centre + 0.6 * (gauge.needleTip(i) - a.centre)).toPoint();
    }
    void moveTo(QPoint p) {
        // The event reports the left button as held, as the moves of a drag do, with no press of
        // its own.
        QMouseEvent e(QEvent::MouseMove, QPointF(p), gauge.mapToGlobal(QPointF(p)), Qt::NoButton, Qt::LeftButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&gauge, &e);
    }
    DialvaneGauge gauge;
    std::vector<Event> events;
};

TEST_F(GaugeTest, WritingANeedleValueRaisesChangeOnlyWhenItChanges) {
    // Member 77 is written three times with one value. The float 3.5 equals the double 3.5, so
    // only the first write raises Change.
    gauge.putProperty(77, Variant(3.5));
    gauge.putProperty(77, Variant(3.5));
    gauge.putProperty(77, Variant(static_cast<float>(3.5)));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, controls::Dialvane::ChangeEvent);
    EXPECT_EQ(gauge.getProperty(77), Variant(3.5));
    gauge.putProperty(77, Variant(0));
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(gauge.getProperty(77).type(), kvs::VarType::Double) << "values are kept as doubles";
    // Member 0 reads the same as member 77.
    EXPECT_EQ(gauge.getProperty(0), gauge.getProperty(77)) << "Value is the selected needle's value";
}

TEST_F(GaugeTest, NeedleSelectionAddressesEachNeedle) {
    pressureFace();
    for (int i = 0; i < 3; ++i) {
        gauge.putProperty(66, Variant(i));
        EXPECT_EQ(gauge.getProperty(77).toDouble(), 200 + 300 * i);
    }
    EXPECT_EQ(gauge.getProperty(66), Variant(2)) << "the selection stays";
}

TEST_F(GaugeTest, SelectorsOutsideTheirSetsAreInvalidPropertyValues) {
    pressureFace();
    // Each pair is refused with error 380. Member 66 takes only 0..2 with three needles. Member 44
    // refuses 1 when there is a single scale. Member 52 refuses 0 while there are no markers.
    const std::pair<int, int> cases[] = {{66, 3}, {66, -1}, {44, 1}, {52, 0}};
    for (const auto& [id, value] : cases) {
        try {
            gauge.putProperty(id, Variant(value));
            ADD_FAILURE() << "member " << id << " took " << value;
        } catch (const kvs::RuntimeError& e) {
            EXPECT_EQ(e.number(), 380) << "member " << id;
        }
    }
    EXPECT_EQ(gauge.getProperty(66), Variant(1)) << "a refused value leaves the selection";
    EXPECT_THROW(gauge.putProperty(54, Variant(1.0)), kvs::RuntimeError) << "no markers yet";
    EXPECT_THROW(gauge.getProperty(12345), kvs::RuntimeError);
}

TEST_F(GaugeTest, DraggingANeedleTurnsItAndRaisesTurnWithItSelected) {
    pressureFace();
    // The press lands on needle 2 while needle 1 is selected, and the press alone must move the
    // selection.
    QTest::mousePress(&gauge, Qt::LeftButton, Qt::NoModifier, onNeedle(2));
    EXPECT_EQ(gauge.getProperty(66), Variant(2)) << "pressing selects the needle";
    moveTo(pointAtValue(900));
    moveTo(pointAtValue(950));
    QTest::mouseRelease(&gauge, Qt::LeftButton, Qt::NoModifier, pointAtValue(950));
    std::vector<Event> turns;
    for (const auto& e : events)
        if (e.id == controls::Dialvane::TurnEvent) turns.push_back(e);
    // Two moves give two Turn events, each seeing needle 2 selected. The 6-unit tolerance on the
    // value allows for the point being rounded to whole pixels.
    ASSERT_EQ(turns.size(), 2u);
    for (const auto& t : turns) EXPECT_EQ(t.selected, 2);
    EXPECT_NEAR(gauge.needleValue(2), 950, 6);
    EXPECT_EQ(gauge.needleValue(1), 500);
    moveTo(pointAtValue(100));
    // With the button released, a further move must not turn the needle.
    EXPECT_NEAR(gauge.needleValue(2), 950, 6) << "no turning after the release";
}

TEST_F(GaugeTest, NoTurningUnlessTheSettingsAllowIt) {
    pressureFace();
    set("MouseTurn", false);
    QTest::mousePress(&gauge, Qt::LeftButton, Qt::NoModifier, onNeedle(2));
    moveTo(pointAtValue(900));
    QTest::mouseRelease(&gauge, Qt::LeftButton);
    EXPECT_EQ(gauge.needleValue(2), 800);
    // Not even the selection changes when turning is off.
    EXPECT_EQ(gauge.getProperty(66), Variant(1));
}

TEST_F(GaugeTest, DraggingPastTheEndStopsPinsTheValue) {
    pressureFace();
    QTest::mousePress(&gauge, Qt::LeftButton, Qt::NoModifier, onNeedle(2));
    // Straight down from the pivot lies in the gap between the stops, nearer the maximum when right of centre.
    const auto a = gauge.arcOf(0);
    moveTo(instruments::kit::polar(a.centre, a.radius * 0.5, 170).toPoint());
    EXPECT_EQ(gauge.needleValue(2), 1000);
    moveTo(instruments::kit::polar(a.centre, a.radius * 0.5, 190).toPoint());
    EXPECT_EQ(gauge.needleValue(2), 0);
}

TEST_F(GaugeTest, RotatingScaleAndMarkersTakeTheirValues) {
    gauge.applySettings({{"ScaleCount", 2}, {"MarkerCount", 5}, {"ScaleIndex", 1}, {"ScaleTurns", true}});
    // Scale 0 is selected before member 31 is written, so the offset goes to the first scale.
    // Member 52 selects marker 4 before member 54 takes 12.5.
    gauge.putProperty(44, Variant(0));
    gauge.putProperty(31, Variant(90.0));
    gauge.putProperty(52, Variant(4));
    gauge.putProperty(54, Variant(12.5));
    EXPECT_EQ(gauge.getProperty(31), Variant(90.0));
    EXPECT_EQ(gauge.getProperty(54), Variant(12.5));
    gauge.putProperty(52, Variant(2));
    // Marker 2 was never given a value and reads 0.0, which shows that each marker keeps its own
    // value.
    EXPECT_EQ(gauge.getProperty(54), Variant(0.0));
    EXPECT_TRUE(events.empty()) << "scales and markers raise no Change";
}

TEST_F(GaugeTest, StaticFaceIsCachedAndRedrawnOnlyWhenItChanges) {
    pressureFace();
    (void)gauge.grab();
    // faceRenders counts the times the static face is drawn; later steps compare with this count.
    const int renders = gauge.faceRenders();
    gauge.putProperty(77, Variant(640.0));
    (void)gauge.grab();
    EXPECT_EQ(gauge.faceRenders(), renders) << "a needle move keeps the face";
    set("FaceColor", Variant::longInt(0x0000FF));
    const QImage shot = gauge.grab().toImage();
    EXPECT_EQ(gauge.faceRenders(), renders + 1) << "a property change redraws the face";
    const QPoint probe = pointAtValue(500, 0.35) + QPoint(12, 0);
    // FaceColor is a long colour whose low byte alone is set. The probe, beside the dial's centre,
    // expects it to show as red.
    EXPECT_GT(QColor(shot.pixel(probe)).red(), 180);
    EXPECT_LT(QColor(shot.pixel(probe)).blue(), 90);
    gauge.resize(200, 150);
    (void)gauge.grab();
    EXPECT_EQ(gauge.faceRenders(), renders + 2) << "a new size redraws the face";
    // Rendering into a 2x image is a new pixel ratio and redraws the face. A later needle move at
    // the same ratio reuses it.
    QImage hi(gauge.size() * 2, QImage::Format_ARGB32_Premultiplied);
    hi.setDevicePixelRatio(2);
    gauge.render(&hi);
    EXPECT_EQ(gauge.faceRenders(), renders + 3) << "a new pixel ratio redraws the face at that ratio";
    gauge.putProperty(77, Variant(10.0));
    gauge.render(&hi);
    EXPECT_EQ(gauge.faceRenders(), renders + 3);
}

// A needle move repaints only the needle's old and new areas; painting just
// those over the old picture must give the same picture as a full repaint.
TEST_F(GaugeTest, NeedleMovesRepaintOnlyWhereTheNeedleWasAndIs) {
    pressureFace();
    for (qreal dpr : {1.0, 2.0}) {
        for (int style = 0; style < 4; ++style) {
            set("NeedleStyle", Variant(style));
            gauge.putProperty(77, Variant(150.0));
            QImage partial(gauge.size() * dpr, QImage::Format_ARGB32_Premultiplied);
            partial.setDevicePixelRatio(dpr);
            // partial holds the picture with the needle at 150. The regions are taken before and
            // after the move to 720.
            gauge.render(&partial);
            const QRect before = gauge.needleRegion(1);
            gauge.putProperty(77, Variant(720.0));
            const QRegion dirty = QRegion(before).united(gauge.needleRegion(1));
            EXPECT_LT(dirty.boundingRect().width() * dirty.boundingRect().height(),
                      gauge.width() * gauge.height() * 3 / 4) << "a small repaint";
            // Renders only the dirty region, placed at its own top left, so its pixels fall where
            // a full render puts them.
            gauge.render(&partial, dirty.boundingRect().topLeft(), dirty);
            QImage full(partial.size(), partial.format());
            full.setDevicePixelRatio(dpr);
            gauge.render(&full);
            int differ = 0;
            // Pixels must match exactly. Any part of the old or new needle outside the two regions
            // would leave a difference.
            for (int y = 0; y < full.height(); ++y)
                for (int x = 0; x < full.width(); ++x) differ += full.pixel(x, y) != partial.pixel(x, y);
            EXPECT_EQ(differ, 0) << "style " << style << " at " << dpr << "x";
        }
    }
}

// A needle's repaint area follows both its value and its look: the look is
// kept between value writes, and a change of the look is seen at once.
TEST_F(GaugeTest, ANeedlesAreaFollowsItsValueAndItsLook) {
    pressureFace();
    // Checks that the region reported for needle i contains that needle's tip.
    const auto tipIn = [&](int i) { return QRectF(gauge.needleRegion(i)).contains(gauge.needleTip(i)); };
    const QRect at500 = gauge.needleRegion(1);
    gauge.putProperty(77, Variant(900.0));
    EXPECT_NE(gauge.needleRegion(1), at500);
    EXPECT_TRUE(tipIn(1));
    gauge.putProperty(77, Variant(500.0));
    EXPECT_EQ(gauge.needleRegion(1), at500) << "the same value, the same area";
    set("NeedleLength", 0.4);
    const QRect shorter = gauge.needleRegion(1);
    EXPECT_LT(shorter.height(), at500.height()) << "a shorter needle covers less";
    EXPECT_TRUE(tipIn(1));
    gauge.resize(gauge.width() * 2, gauge.height() * 2);
    // Doubling the gauge's size must more than scale the needle's region by 1.5 in height, so the
    // area tracks the size without a new value being written.
    EXPECT_GT(gauge.needleRegion(1).height(), shorter.height() * 3 / 2) << "a larger gauge, a larger needle";
    EXPECT_TRUE(tipIn(1));
    set("HubSize", 0.5);
    // With HubSize 0.5, the needle's region must reach 20 pixels below the pivot.
    EXPECT_TRUE(gauge.needleRegion(1).contains(gauge.arcOf(0).centre.toPoint() + QPoint(0, 20))) << "the hub's reach";
}

// A turn of a card (two turning scales with markers, as the compass) repaints
// the square about the card's ink and where its needle and markers were and
// are, not the whole gauge, and a marker's move where it was and is. Painting
// just that over the old picture gives the full picture, within a few levels
// on the edges of ticks and numerals (a smooth turn's rounding follows where
// a repaint starts; anything left out differs by far more).
TEST_F(GaugeTest, ATurnRepaintsTheCardAndWhatRidesOnIt) {
    using controls::Dialvane;
    gauge.resize(153, 150);
    // Two full-circle turning scales, the inner one labelled N, E, S, W, plus two markers. Marker
    // 1 rides on scale 1.
    gauge.applySettings({{"ScaleCount", 2}, {"MarkerCount", 2}, {"ScaleIndex", 0}, {"ScaleMax", 360},
                         {"ScaleStart", 0}, {"ScaleSweep", 360}, {"ScaleRadius", 0.7}, {"ScaleTurns", true},
                         {"ScaleIndex", 1}, {"ScaleMax", 360}, {"ScaleStart", 0}, {"ScaleSweep", 360},
                         {"ScaleRadius", 0.35}, {"ScaleTurns", true}, {"ScaleLabels", "N,E,S,W"},
                         {"MarkerIndex", 0}, {"MarkerRadius", 1.25}, {"MarkerValue", 0},
                         {"MarkerIndex", 1}, {"MarkerScale", 1}, {"MarkerRadius", 0.6}, {"MarkerValue", 200}});
    for (qreal dpr : {1.0, 2.0}) {
        QImage partial(gauge.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        partial.setDevicePixelRatio(dpr);
        gauge.render(&partial);
        for (int scale : {0, 1}) {
            gauge.putProperty(Dialvane::ScaleIndexId, Variant(scale));
            // The offsets are 33 at 1x and 66 at 2x, so the 2x pass turns the card again from
            // where the 1x pass left it.
            gauge.putProperty(Dialvane::ScaleOffsetId, Variant(33.0 * dpr));
        }
        gauge.putProperty(Dialvane::MarkerIndexId, Variant(1));
        gauge.putProperty(Dialvane::MarkerValueId, Variant(200 + 40 * dpr));
        // pendingRepaint is the area gathered from all the writes above. It must stay under three
        // quarters of the gauge.
        const QRect dirty = gauge.pendingRepaint();
        EXPECT_LT(dirty.width() * dirty.height(), gauge.width() * gauge.height() * 3 / 4) << dpr << "x";
        gauge.render(&partial, dirty.topLeft(), QRegion(dirty));
        QImage full(partial.size(), partial.format());
        full.setDevicePixelRatio(dpr);
        gauge.render(&full);
        int differ = 0;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x) {
                const QColor a = full.pixelColor(x, y), b = partial.pixelColor(x, y);
                // A pixel counts as different only if a channel is off by more than 24 levels,
                // which allows for the edge rounding noted above.
                differ += std::abs(a.red() - b.red()) > 24 || std::abs(a.green() - b.green()) > 24 ||
                          std::abs(a.blue() - b.blue()) > 24;
            }
        EXPECT_EQ(differ, 0) << dpr << "x";
    }
}

// A compass-like card with needles, markers and a hub, turned off its rest.
void compassCard(DialvaneGauge& gauge) {
    gauge.applySettings({{"ScaleCount", 2}, {"MarkerCount", 2}, {"ScaleIndex", 0}, {"ScaleMax", 360},
                         {"ScaleStart", 0}, {"ScaleSweep", 360}, {"ScaleRadius", 0.7}, {"ScaleTurns", true},
                         {"ScaleOffset", 37.5}, {"ScaleIndex", 1}, {"ScaleMax", 360}, {"ScaleStart", 0},
                         {"ScaleSweep", 360}, {"ScaleRadius", 0.35}, {"ScaleTurns", true}, {"ScaleOffset", 37.5},
                         {"ScaleLabels", "N,E,S,W"}, {"NeedleValue", 123.4}, {"MarkerIndex", 0}, {"MarkerRadius", 1.25},
                         {"MarkerValue", 10}, {"MarkerIndex", 1}, {"MarkerScale", 1}, {"MarkerRadius", 0.6},
                         {"MarkerValue", 200}});
}

// A gauge whose paint goes to an image of the test's, as a window's paint
// goes to its backing store.
class RedirectedGauge : public DialvaneGauge {
public:
    // While set, paint goes to this image instead of the widget's own device.
    QImage* target = nullptr;
    QPoint at;  // where the gauge lies on it
    void paintInto(QImage& image, QPoint where, const QRegion& region) {
        target = &image;
        at = where;
        // QPainter accepts a widget as its device only while this attribute is set, so it is set
        // for the length of the directly sent paint event and cleared afterwards.
        setAttribute(Qt::WA_WState_InPaintEvent);
        QPaintEvent e(region);
        QApplication::sendEvent(this, &e);
        setAttribute(Qt::WA_WState_InPaintEvent, false);
        target = nullptr;
    }

protected:
    QPaintDevice* redirected(QPoint* offset) const override {
        if (!target) return DialvaneGauge::redirected(offset);
        // The negated offset shifts widget coordinates so that the gauge's origin lands at at in
        // the image.
        if (offset) *offset = -at;
        return target;
    }
};

// Painted straight into the pixels it paints (as on screen), the gauge looks as
// it does painted through a painter (QWidget::render), at 1x and 2x, whole or
// in part, and changes nothing outside the part.
TEST(GaugePaint, StraightIntoPixelsItLooksAsPaintedThroughAPainter) {
    RedirectedGauge gauge;
    gauge.resize(153, 150);
    compassCard(gauge);
    for (qreal dpr : {1.0, 2.0}) {
        // Each pass uses two parts: the whole gauge, and the union of two rectangles that cross
        // the dial.
        for (const QRegion& part : {QRegion(gauge.rect()), QRegion(20, 30, 60, 50) | QRegion(90, 10, 40, 120)}) {
            const auto blank = [&] {
                // The image is larger than the gauge and filled with a plain colour, so any pixel
                // painted outside the part shows as a difference from the blank image.
                QImage img(QSize(173, 165) * dpr, QImage::Format_RGB32);
                img.setDevicePixelRatio(dpr);
                img.fill(Qt::darkCyan);
                return img;
            };
            QImage direct = blank(), painted = blank();
            gauge.paintInto(direct, QPoint(13, 7), part);
            // render() puts the part's top left at the point it is given.
            gauge.render(&painted, QPoint(13, 7) + part.boundingRect().topLeft(), part);
            EXPECT_NE(kvs::testing::differingPixels(direct, blank()), 0) << dpr << "x";
            // The direct paint and the rendered paint may differ by at most 2 levels in any pixel.
            EXPECT_EQ(kvs::testing::differingPixels(direct, painted, 2), 0) << dpr << "x, " << part.rectCount() << " parts";
        }
    }
}

// On screen, a repaint written straight into the window's pixels changes the
// gauge's own and no others: a sibling that covers part of it keeps its look.
TEST_F(GaugeTest, ARepaintOnScreenKeepsToTheGaugesOwnPixels) {
    QWidget window;
    window.resize(240, 200);
    window.setAutoFillBackground(true);
    DialvaneGauge shown(&window);
    shown.setGeometry(17, 11, 153, 150);
    compassCard(shown);
    QWidget cover(&window);
    cover.setAutoFillBackground(true);
    QPalette pal = cover.palette();
    pal.setColor(QPalette::Window, Qt::magenta);
    cover.setPalette(pal);
    cover.setGeometry(60, 40, 50, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The first paint is done before the window's pixels are copied.
    QApplication::processEvents();
    // The window's pixels: the offscreen platform keeps them in an image.
    const auto screen = [&] {
        QPaintDevice* d = window.backingStore()->paintDevice();
        return d && d->devType() == QInternal::Image ? static_cast<QImage*>(d)->copy() : QImage();
    };
    const QImage before = screen();
    ASSERT_FALSE(before.isNull());
    shown.putProperty(controls::Dialvane::NeedleValueId, Variant(300.0));
    for (int s : {0, 1}) {
        shown.putProperty(controls::Dialvane::ScaleIndexId, Variant(s));
        shown.putProperty(controls::Dialvane::ScaleOffsetId, Variant(80.0));
    }
    QApplication::processEvents();
    const QImage after = screen();
    const qreal dpr = after.devicePixelRatio();
    // The backing store is in device pixels, so the sibling's geometry is scaled by the screen's
    // ratio.
    const QRect covered(QPoint(60, 40) * dpr, QSize(50, 40) * dpr);
    EXPECT_EQ(kvs::testing::differingPixels(before.copy(covered), after.copy(covered)), 0) << "the covering sibling";
    const QRect gaugeArea(QPoint(17, 11) * dpr, QSize(153, 150) * dpr);
    // More than 200 changed pixels shows that the needle and card moves reached the screen.
    EXPECT_GT(kvs::testing::differingPixels(before.copy(gaugeArea), after.copy(gaugeArea)), 200) << "the gauge repainted";
    // What shows of the gauge is what it renders.
    QImage own(QSize(153, 150) * dpr, after.format());
    own.setDevicePixelRatio(dpr);
    shown.render(&own);
    int differ = 0;
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x) {
            const QPoint at = gaugeArea.topLeft() + QPoint(x, y);
            // Pixels under the sibling are skipped; they belong to the sibling, which the check
            // above covers.
            if (covered.contains(at)) continue;
            differ += kvs::testing::differingPixels(own.copy(x, y, 1, 1), after.copy(at.x(), at.y(), 1, 1), 2);
        }
    EXPECT_EQ(differ, 0);
}

// A hub size typed into the property pages (32768 times the dial) fills the dial
// with the hub and leaves the gauge working.
TEST_F(GaugeTest, AHugeHubCoversTheDialAndPaintsAtOnce) {
    pressureFace();
    set("HubColor", Variant::longInt(0x0000FF));
    set("HubSize", 32768);
    for (qreal dpr : {1.0, 2.0}) {
        QImage img(gauge.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(dpr);
        gauge.render(&img);
        // The pixel at the pivot, scaled to device pixels, must show the hub's colour, which the
        // red and blue bounds check.
        const QColor c = img.pixelColor((gauge.arcOf(0).centre * dpr).toPoint());
        EXPECT_GT(c.red(), 120) << dpr;
        EXPECT_LT(c.blue(), 110) << dpr;
    }
    gauge.putProperty(77, Variant(300.0));
    // After the huge hub, a needle write still takes effect.
    EXPECT_EQ(gauge.getProperty(77).toDouble(), 300);
}

TEST_F(GaugeTest, PropertyPagesDialogIsBuiltFromTheTable) {
    QStringList pages = gauge.properties().pages();
    EXPECT_TRUE(pages.contains("Scales"));
    EXPECT_TRUE(pages.contains("Needles"));
    EXPECT_TRUE(pages.contains("Colors"));
    std::unique_ptr<QDialog> dialog(kvs::createPropertyPagesDialog(gauge));
    EXPECT_NE(dialog, nullptr);
    // Caption is reached by its standard dispatch id and listed under its own name.
    const auto* caption = gauge.properties().byId(kvs::dispid::Caption);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->name, "Caption");
}

TEST_F(GaugeTest, PropertyPagesCancelPutsBackEveryNeedle) {
    pressureFace();
    auto length = [this](int i) {
        // Reading NeedleLength goes through the selection, so the lambda selects needle i first
        // and leaves it selected.
        gauge.putProperty(controls::Dialvane::NeedleIndexId, Variant(i));
        return gauge.properties().byName("NeedleLength")->get().toDouble();
    };
    const double before = length(2);
    gauge.putProperty(controls::Dialvane::NeedleIndexId, Variant(1));
    std::unique_ptr<QDialog> dialog(kvs::createPropertyPagesDialog(gauge));
    // The dialog's NeedleIndex editor selects needle 2 before its length and value are edited.
    // Cancel must undo both edits and the selection change itself.
    dialog->findChild<QSpinBox*>("NeedleIndex")->setValue(2);
    dialog->findChild<QDoubleSpinBox*>("NeedleLength")->setValue(0.5);
    dialog->findChild<QDoubleSpinBox*>("NeedleValue")->setValue(10);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(gauge.getProperty(controls::Dialvane::NeedleIndexId), Variant(1)) << "the selection goes back";
    EXPECT_EQ(gauge.needleValue(2), 800);
    EXPECT_EQ(length(2), before);
}

// ---- the real gauges on the page -------------------------------------------------------

class DialvaneRealPageTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
        // The page is loaded before each test, so the gauges carry the page's saved settings.
        page().load();
    }
    demos::Dialvane& page() { return kvs::form<demos::Dialvane>(); }
    DialvaneGauge& gauge(const char* name) {
        // A reference dynamic_cast throws if the named instrument is not a DialvaneGauge.
        return dynamic_cast<DialvaneGauge&>(page().instrument(QString::fromLatin1(name)).instrument());
    }
    static QString text(DialvaneGauge& g, const char* name) {
        return g.properties().byName(QString::fromLatin1(name))->get().toString();
    }
};

TEST_F(DialvaneRealPageTest, SavedSettingsGiveEachGaugeItsFace) {
    EXPECT_EQ(gauge("Dialvane1").getProperty(kvs::dispid::Caption).toString(), "Amps");
    EXPECT_EQ(text(gauge("Dialvane1"), "ScaleMax"), "10");
    EXPECT_EQ(gauge("Dialvane9").getProperty(kvs::dispid::Caption).toString(), "Min/Max Demo");
    EXPECT_EQ(text(gauge("Dialvane9"), "Units"), "PSI");
    EXPECT_EQ(text(gauge("Dialvane9"), "ScaleMax"), "1000");
    EXPECT_EQ(gauge("Dialvane9").needleCount(), 3);
    EXPECT_EQ(gauge("Dialvane5").getProperty(kvs::dispid::Caption).toString(), "Clock Demo");
    EXPECT_EQ(gauge("Dialvane3").getProperty(kvs::dispid::Caption).toString(), "Roll");
    EXPECT_EQ(gauge("Dialvane4").getProperty(kvs::dispid::Caption).toString(), "Pitch");
    const char* stopwatchEnds[] = {"60", "15", "5"};
    for (int i = 0; i < 3; ++i) {
        // Member 44 selects which scale the properties read; the stopwatch's three scales end at
        // 60, 15 and 5.
        gauge("Dialvane6").putProperty(44, Variant(i));
        EXPECT_EQ(text(gauge("Dialvane6"), "ScaleMax"), stopwatchEnds[i]);
        EXPECT_EQ(text(gauge("Dialvane6"), "ScaleSweep"), "360");
    }
    const char* weather[] = {"Fahrenheit", "Barometer", "Hygrometer"};
    for (int i = 0; i < 3; ++i) {
        gauge("Dialvane8").putProperty(44, Variant(i));
        EXPECT_EQ(text(gauge("Dialvane8"), "ScaleCaption"), weather[i]);
    }
    gauge("Dialvane7").putProperty(44, Variant(0));
    EXPECT_EQ(text(gauge("Dialvane7"), "ScaleMax"), "360");
    EXPECT_EQ(text(gauge("Dialvane7"), "FaceColor"), "0");  // black
    EXPECT_EQ(text(gauge("Dialvane7"), "BackColor"), "0");
}

// Opening the page paints every face ahead, side by side; the first frame shows
// those faces, exactly the ones its own paint would have painted.
TEST_F(DialvaneRealPageTest, FacesPaintedAsThePageOpensAreTheOnesItsFirstFrameShows) {
    const char* names[] = {"Dialvane1", "Dialvane2", "Dialvane3", "Dialvane4", "Dialvane5",
                           "Dialvane6", "Dialvane7", "Dialvane8", "Dialvane9"};
    for (const char* n : names) {
        // After load, every face is prepared while faceRenders is still 0.
        EXPECT_TRUE(gauge(n).facePrepared()) << n;
        EXPECT_EQ(gauge(n).faceRenders(), 0) << n;
    }
    QWidget* client = page().client();
    const QImage first = kvs::testing::renderAt(*client, 1);
    for (const char* n : names) {
        // The first frame leaves each counter at exactly 1. Dropping the caches then forces fresh
        // faces, and the second frame must match the first.
        EXPECT_EQ(gauge(n).faceRenders(), 1) << n << " painted its face again";
        gauge(n).dropCaches();
    }
    EXPECT_EQ(first, kvs::testing::renderAt(*client, 1));
}

// A face changed between opening and the first frame shows as changed.
TEST_F(DialvaneRealPageTest, AFaceChangedBeforeTheFirstFrameShowsTheChange) {
    DialvaneGauge& g = gauge("Dialvane1");
    QWidget* client = page().client();
    g.putProperty(kvs::dispid::Caption, Variant(QStringLiteral("Volts")));
    // A caption write clears the prepared face.
    EXPECT_FALSE(g.facePrepared());
    const QImage changed = kvs::testing::renderAt(*client, 1);
    g.dropCaches();
    EXPECT_EQ(changed, kvs::testing::renderAt(*client, 1));
    g.putProperty(kvs::dispid::Caption, Variant(QStringLiteral("Amps")));
    // Putting the caption back to Amps must give a picture that differs from the one with Volts.
    EXPECT_NE(changed, kvs::testing::renderAt(*client, 1));
}

TEST_F(DialvaneRealPageTest, ClockNeedlesShowTheTimeAtLoad) {
    auto& clock = gauge("Dialvane5");
    // At load, the clock's needles read 9, 0 and 0. After 1000 time units, the third needle reads
    // 1.
    EXPECT_EQ(clock.needleValue(0), 9);
    EXPECT_EQ(clock.needleValue(1), 0);
    EXPECT_EQ(clock.needleValue(2), 0);
    advance(1000);
    EXPECT_EQ(clock.needleValue(2), 1);
}

TEST_F(DialvaneRealPageTest, DraggingTheLowMarkerPushesTheOthers) {
    auto& g = gauge("Dialvane9");
    const auto a = g.arcOf(0);
    // Presses on needle 0, the low needle, and drags it to 90% of the arc.
    const QPoint press = (a.centre + 0.6 * (g.needleTip(0) - a.centre)).toPoint();
    QTest::mousePress(&g, Qt::LeftButton, Qt::NoModifier, press);
    const QPoint to = instruments::kit::polar(a.centre, a.radius * 0.6, a.start + a.sweep * 0.9).toPoint();
    QMouseEvent move(QEvent::MouseMove, QPointF(to), g.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&g, &move);
    QTest::mouseRelease(&g, Qt::LeftButton, Qt::NoModifier, to);
    EXPECT_NEAR(g.needleValue(0), 900, 6);
    // Needles 1 and 2 are pushed to needle 0's value. They are compared as floats so that small
    // double rounding passes.
    EXPECT_FLOAT_EQ(static_cast<float>(g.needleValue(1)), static_cast<float>(g.needleValue(0)));
    EXPECT_FLOAT_EQ(static_cast<float>(g.needleValue(2)), static_cast<float>(g.needleValue(0)));
    EXPECT_EQ(g.getProperty(66), Variant(0)) << "the turned needle stays selected";
    EXPECT_TRUE(fatalErrors.empty());
}

TEST_F(DialvaneRealPageTest, DialNeedleTurnsItsScalesAndMarkers) {
    auto& dial = gauge("Dialvane7");
    // From 358, 200 time units later the needle reads 359. Selecting scale 1 and marker 4 then
    // shows both turned to 359. Another 200 units wrap the needle and scale 1 to 0.
    dial.putProperty(77, Variant(358.0));
    advance(200);
    EXPECT_EQ(dial.needleValue(0), 359);
    dial.putProperty(44, Variant(1));
    EXPECT_EQ(dial.getProperty(31), Variant(359.0));
    dial.putProperty(52, Variant(4));
    EXPECT_EQ(dial.getProperty(54), Variant(359.0));
    advance(200);
    EXPECT_EQ(dial.needleValue(0), 0);
    EXPECT_EQ(dial.getProperty(31), Variant(0.0));
}

TEST_F(DialvaneRealPageTest, DoubleClickOpensTheGaugesOwnPropertyPages) {
    std::vector<kvs::Instrument*> opened;
    // Replaces the opener so that each opened instrument is recorded instead of a dialog being
    // shown.
    kvs::setPropertyPagesOpener([&](kvs::Instrument& i) { opened.push_back(&i); });
    for (const char* name : {"Dialvane1", "Dialvane7", "Dialvane9"}) {
        auto& g = gauge(name);
        // Each double-click lands 10 pixels from the gauge's left edge, halfway down. It must open
        // that gauge's own pages, once each.
        QTest::mouseDClick(&g, Qt::LeftButton, Qt::NoModifier, QPoint(10, g.height() / 2));
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.back(), &g) << name;
    }
    EXPECT_EQ(opened.size(), 3u);
}

}  // namespace
