// The slider itself: its value by both members, held within the range, the
// mouse, wheel and keys and the events they raise, the face cache, repaints and
// the property pages.
#include "controls/glidex.h"
#include "instruments/glidex_slider.h"
#include "platform/property_pages.h"
#include "support/pixel_compare.h"
#include "support/render.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>
#include <cmath>
#include <limits>

namespace {

using controls::Glidex;
using instruments::GlidexSlider;
using kvs::Variant;

// `sendEvent` delivers the event synchronously, so the slider's handler has already run when
// `send` returns; the global position is mapped from the widget point, in case the handler reads
// it.
void send(QWidget& w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent e(type, pos, w.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// Fixture with a 70 by 300 slider, which is the default vertical layout. `events` records only
// Slide, Click and DblClick, in the order they are raised.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        slider.resize(70, 300);
        // The sink sees every event the slider fires; it ignores the parameters and keeps only the
        // three ids that these tests check.
        slider.setEventSink([this](kvs::DispId id, std::vector<Variant>&) {
            if (id == Glidex::SlideEvent || id == kvs::dispid::Click || id == kvs::dispid::DblClick) events.push_back(id);
        });
    }
    // `events` is cleared after the settings are applied, so any event those settings raise is not
    // counted against what a test expects next.
    void apply(const kvs::PropertyBag& bag) {
        slider.applySettings(bag);
        events.clear();
    }
    // Reads the value through the property interface, as a container would, whereas `thumb()` uses
    // the slider's own `value()` member.
    double value() { return slider.getProperty(Glidex::ValueId).toDouble(); }
    QPointF thumb() const { return slider.thumbRect(slider.value()).center(); }
    void press(QPointF p) { send(slider, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    // A drag reports `NoButton` as the button that caused the move and `LeftButton` as still held,
    // which is how Qt describes moves during a press.
    void moveTo(QPointF p) { send(slider, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF p) { send(slider, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    int count(kvs::DispId id) const { return static_cast<int>(std::count(events.begin(), events.end(), id)); }

    GlidexSlider slider;
    std::vector<kvs::DispId> events;
};

TEST_F(SliderTest, BothMembersAreTheOneValue) {
    // Both dispatch ids read and write the same value: 42.5 written through the slider's own id
    // reads back through the standard Value id, and an int16 7 comes back as the double 7.0.
    slider.putProperty(Glidex::ValueId, Variant(42.5));
    EXPECT_EQ(slider.getProperty(kvs::dispid::Value), Variant(42.5));
    slider.putProperty(kvs::dispid::Value, Variant(static_cast<int16_t>(7)));
    EXPECT_EQ(slider.getProperty(Glidex::ValueId), Variant(7.0));
    // Another slider passed as the value: its value is taken.
    GlidexSlider other;
    other.putProperty(Glidex::ValueId, Variant(63.25));
    // The other slider is passed as a default-value source, and its current value, 63.25, is the
    // one stored.
    slider.putProperty(kvs::dispid::Value, Variant(static_cast<kvs::DefaultValueSource*>(&other)));
    EXPECT_EQ(value(), 63.25);
    EXPECT_TRUE(events.empty()) << "a value written by the page raises nothing";
}

struct HeldCase {
    const char* name;
    double min, max, written, expected;
};

class SliderHeldTest : public SliderTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(SliderHeldTest, ValuesAreHeldWithinTheRange) {
    const HeldCase& c = GetParam();
    // The value is first set to the range's midpoint, so a write that is ignored leaves a known
    // value: NaN on 0 to 100 leaves 50.
    apply({{"Min", c.min}, {"Max", c.max}, {"Value", (c.min + c.max) / 2}});
    slider.putProperty(Glidex::ValueId, Variant(c.written));
    EXPECT_EQ(value(), c.expected);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Worked cases: 110.4 on -15 to 110 is held at 110; Min 20 with Max -20 acts as the range -20 to
// 20, so 25 is held at 20; NaN and infinity leave the midpoint 50.
INSTANTIATE_TEST_SUITE_P(Values, SliderHeldTest,
                         ::testing::Values(HeldCase{"Inside", -15, 110, 71.5, 71.5},
                                           HeldCase{"AboveMax", -15, 110, 110.4, 110},
                                           HeldCase{"BelowMin", -20, 20, -21, -20},
                                           HeldCase{"BigRange", 0, 100000, 100001, 100000},
                                           HeldCase{"RangeGivenBackwards", 20, -20, 25, 20},
                                           HeldCase{"NotANumberIsIgnored", 0, 100, kNaN, 50},
                                           HeldCase{"InfinityIsIgnored", 0, 100, kInf, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, NarrowingTheRangePullsTheValueIn) {
    apply({{"Min", 0}, {"Max", 100}, {"Value", 80}});
    // Lowering Max to 60 clamps the stored value 80 to 60 itself, which is why raising Max again
    // cannot bring 80 back.
    slider.applySettings({{"Max", 60}});
    EXPECT_EQ(value(), 60);
    slider.applySettings({{"Max", 100}});
    EXPECT_EQ(value(), 60) << "the value stays where it was pulled";
}

// ---- geometry ----------------------------------------------------------------

struct LayoutCase {
    const char* name;
    kvs::PropertyBag settings;
    int w, h;
};

class SliderLayoutTest : public SliderTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SliderLayoutTest, PointsAndValuesMapBothWays) {
    // The size is set before the settings are applied, so the layout is computed for the size this
    // row gives.
    slider.resize(GetParam().w, GetParam().h);
    apply(GetParam().settings);
    // Every row uses -20 to 20, so both ends and points inside are mapped to a point and back
    // within 1e-6, and each point must lie on the track.
    for (double v : {-20.0, -7.5, 0.0, 12.25, 20.0}) {
        const QPointF p = slider.pointOf(v);
        EXPECT_NEAR(slider.valueAt(p), v, 1e-6) << v;
        EXPECT_TRUE(slider.onTrack(p)) << v;
    }
}

// Each style is given the size it is laid out for; the two ellipse rows differ only in Reverse.
INSTANTIATE_TEST_SUITE_P(
    Styles, SliderLayoutTest,
    ::testing::Values(
        LayoutCase{"Vertical", {{"Min", -20}, {"Max", 20}}, 70, 300},
        LayoutCase{"HorizontalReversed", {{"Orientation", "Horizontal"}, {"Reverse", true}, {"Min", -20}, {"Max", 20}}, 297, 63},
        LayoutCase{"Tank", {{"Style", "Tank"}, {"Min", -20}, {"Max", 20}}, 141, 221},
        LayoutCase{"Thermometer", {{"Style", "Thermometer"}, {"TrackFrom", 0.1}, {"Min", -20}, {"Max", 20}}, 61, 427},
        LayoutCase{"Ellipse", {{"Style", "Ellipse"}, {"Min", -20}, {"Max", 20}}, 153, 163},
        LayoutCase{"EllipseReversed", {{"Style", "Ellipse"}, {"Reverse", true}, {"Min", -20}, {"Max", 20}}, 153, 163}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SliderTest, ReversedScalesRunTheOtherWay) {
    slider.resize(297, 63);
    apply({{"Orientation", "Horizontal"}, {"Min", -20}, {"Max", 20}});
    // Unreversed horizontal scales put Min on the left; Reverse puts it on the right.
    EXPECT_LT(slider.pointOf(-20).x(), slider.pointOf(20).x());
    apply({{"Reverse", true}});
    EXPECT_GT(slider.pointOf(-20).x(), slider.pointOf(20).x());
    slider.resize(70, 300);
    apply({{"Orientation", "Vertical"}, {"Reverse", false}});
    // The vertical case goes back to the 70 by 300 size and turns Reverse off, so Min lands at the
    // larger y.
    EXPECT_GT(slider.pointOf(-20).y(), slider.pointOf(20).y()) << "vertical sliders grow upwards";
}

// ---- mouse, wheel and keys -------------------------------------------------------

TEST_F(SliderTest, DraggingTheThumbSlidesWithEveryChange) {
    apply({{"Min", 0}, {"Max", 100}, {"Value", 50}});
    const QPointF start = thumb() + QPointF(0, 3);  // off its centre: the grab point is kept
    press(start);
    EXPECT_EQ(value(), 50) << "pressing the thumb does not move it";
    EXPECT_TRUE(events.empty());
    // On a vertical slider, higher values sit higher, so `perUnit` is negative. Moving by `perUnit
    // * 20` therefore goes up by 20 units, from 50 to 70.
    const double perUnit = slider.pointOf(1).y() - slider.pointOf(0).y();
    moveTo(start + QPointF(0, perUnit * 20));
    EXPECT_NEAR(value(), 70, 1e-9);
    moveTo(start + QPointF(0, perUnit * 20));  // no change: no event
    // 500 units past the start would be 550, so the value is held at Max, 100.
    moveTo(start + QPointF(0, perUnit * 500));
    EXPECT_EQ(value(), 100) << "held at the end";
    release(start + QPointF(0, perUnit * 500));
    // The two Slide events are 50 to 70 and 70 to 100. The repeated move to the same point raised
    // nothing.
    EXPECT_EQ(events, (std::vector<kvs::DispId>{Glidex::SlideEvent, Glidex::SlideEvent}))
        << "released outside the slider: no click";
    // Once the button is released, moves no longer drag, so the value stays at 100.
    moveTo(start);
    EXPECT_EQ(value(), 100) << "nothing moves after the release";
}

TEST_F(SliderTest, PressOnTheTrackJumpsThere) {
    apply({{"Min", 0}, {"Max", 100}, {"Value", 50}});
    // A press on the track away from the thumb jumps straight to 20 and raises Slide. The release
    // on the slider then raises Click.
    const QPointF at = slider.pointOf(20);
    press(at);
    EXPECT_NEAR(value(), 20, 1e-9);
    release(at);
    EXPECT_EQ(events, (std::vector<kvs::DispId>{Glidex::SlideEvent, kvs::dispid::Click}));
}

TEST_F(SliderTest, ClickOnTheThumbRaisesOnlyClick) {
    apply({{"Min", 0}, {"Max", 100}, {"Value", 50}});
    // Pressing and releasing on the thumb raises Click but no Slide, because the value never
    // changes.
    press(thumb());
    release(thumb());
    EXPECT_EQ(events, (std::vector<kvs::DispId>{kvs::dispid::Click}));
    EXPECT_EQ(value(), 50);
}

TEST_F(SliderTest, EllipseTakesPressesNearItsArcOnly) {
    slider.resize(153, 163);
    apply({{"Style", "Ellipse"}, {"Min", 0}, {"Max", 100}, {"Value", 50}});
    const QPointF centre(76.5, 81.5);
    // A press at the ellipse's centre is away from the arc, so the drag after it moves nothing. A
    // press on the arc at 75 jumps there and then drags to 90, which makes two Slide events.
    press(centre);
    moveTo(centre + QPointF(20, 0));
    release(centre + QPointF(20, 0));
    EXPECT_EQ(value(), 50);
    EXPECT_EQ(count(Glidex::SlideEvent), 0);
    press(slider.pointOf(75));
    EXPECT_NEAR(value(), 75, 1e-6);
    moveTo(slider.pointOf(90));
    EXPECT_NEAR(value(), 90, 1e-6);
    release(slider.pointOf(90));
    EXPECT_EQ(count(Glidex::SlideEvent), 2);
}

TEST_F(SliderTest, WheelAndArrowKeysStepAHundredthOfTheRange) {
    // The range is 0 to 100000, so one step is 1000. Up takes 50000 to 51000, PageDown takes it to
    // 41000 (ten steps), and one wheel notch down (-120) takes it to 40000.
    apply({{"Min", 0}, {"Max", 100000}, {"Value", 50000}});
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&slider, &up);
    EXPECT_EQ(value(), 51000);
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(&slider, &pageDown);
    EXPECT_EQ(value(), 41000);
    QWheelEvent wheel(slider.pointOf(41000), slider.mapToGlobal(slider.pointOf(41000)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &wheel);
    EXPECT_EQ(value(), 40000);
    EXPECT_EQ(count(Glidex::SlideEvent), 3);
    // On a reversed horizontal slider the thumb goes the way of the key.
    slider.resize(297, 63);
    // The slider is reversed, so moving right on screen lowers the value; the Right key still
    // moves the thumb to the right.
    apply({{"Orientation", "Horizontal"}, {"Reverse", true}, {"Min", -20}, {"Max", 20}, {"Value", 0}});
    const double x = slider.pointOf(0).x();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(&slider, &right);
    EXPECT_GT(slider.pointOf(slider.value()).x(), x);
}

TEST_F(SliderTest, DoubleClickRaisesDblClick) {
    // Only Value is set, so the default range applies; a double-click on the thumb raises exactly
    // one DblClick.
    apply({{"Value", 50}});
    QMouseEvent dbl(QEvent::MouseButtonDblClick, thumb(), slider.mapToGlobal(thumb()), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(&slider, &dbl);
    EXPECT_EQ(count(kvs::dispid::DblClick), 1);
}

// ---- face, repaints and property pages ---------------------------------------------

TEST_F(SliderTest, StaticFaceIsCachedAndRedrawnOnlyWhenItChanges) {
    // For each style, the first grab draws the face. A value change must reuse the cached face,
    // while a caption change forces exactly one redraw.
    for (const char* style : {"Groove", "Tank", "Thermometer", "Ellipse", "Lamps"}) {
        apply({{"Style", style}, {"Caption", "Celsius"}, {"BackPicture", "Wood"}});
        slider.grab();
        const int first = slider.faceRenders();
        slider.putProperty(Glidex::ValueId, Variant(value() + 13));
        slider.grab();
        EXPECT_EQ(slider.faceRenders(), first) << style << ": a value leaves the face";
        apply({{"Caption", "Kelvin"}});
        slider.grab();
        EXPECT_EQ(slider.faceRenders(), first + 1) << style;
    }
}

TEST_F(SliderTest, AValueChangeRepaintsOnlyAroundWhatMoved) {
    const struct {
        const char* style;
        double maxShare;  // of the widget's height
    } cases[] = {{"Groove", 0.2}, {"Thermometer", 0.2}, {"Tank", 0.25}, {"Lamps", 0.25}};
    for (const auto& c : cases) {
        apply({{"Style", c.style}, {"Min", 0}, {"Max", 100}, {"Value", 50}});
        slider.show();
        QCoreApplication::processEvents();
        // The spy is installed only after the first paint has been processed, so it collects just
        // the regions invalidated by the two value writes.
        kvs::testing::RepaintSpy spy(slider);
        slider.putProperty(Glidex::ValueId, Variant(53.0));
        slider.putProperty(Glidex::ValueId, Variant(54.0));
        QCoreApplication::processEvents();
        // The spy is detached before its region is read, so no later paint can add to it.
        slider.removeEventFilter(&spy);
        ASSERT_FALSE(spy.region.isEmpty()) << c.style;
        // Each limit is a share of the widget's height, and the spy's bounding box must stay under
        // it; a full-height repaint would fail.
        EXPECT_LT(spy.region.boundingRect().height(), slider.height() * c.maxShare) << c.style;
    }
}

// The pictures a slider keeps of its face with what lies still on it (a bar of
// lamps at each level, the readout's box) follow every value and every change
// of the face: a slider that has shown other values and colours paints exactly
// as a fresh one with the same settings.
TEST_F(SliderTest, KeptPicturesFollowTheValueAndTheFace) {
    const std::pair<const char*, kvs::PropertyBag> looks[] = {
        {"lamps", {{"Style", "Lamps"}, {"Lamps", 10}, {"ThumbPicture", "None"}, {"Bevel", false}}},
        {"readout over a thumb",
         {{"BackPicture", "Steel"}, {"ShowValue", true}, {"ValueDigits", 6}, {"ValueY", 0.14}, {"ValueSize", 0.15},
          {"TrackFrom", 0.09}, {"TrackTo", 0.86}, {"ThumbLength", 0.16}}},
    };
    const double values[] = {0, 37, 52, 100, 96, 12};
    // The face changes are applied one after another to the same used slider: first none, then the
    // face colour, then the track colour as well.
    const kvs::PropertyBag faceChanges[] = {{}, {{"FaceColor", Variant::longInt(0x00A0B0C0)}}, {{"TrackColor", Variant::longInt(0x00202080)}}};
    // The used slider walks the values in order while changes pile up. Each fresh slider gets
    // every setting applied so far and then the same single value, and the two must match pixel
    // for pixel at 1x and 2x.
    for (qreal dpr : {1.0, 2.0}) {
        for (const auto& [what, look] : looks) {
            GlidexSlider used;
            used.resize(70, 300);
            used.applySettings(look);
            kvs::PropertyBag applied = look;
            for (const kvs::PropertyBag& change : faceChanges) {
                used.applySettings(change);
                // `applied` gathers the look and every change so far, in the same order, so the
                // fresh slider gets the used one's settings.
                applied.insert(applied.end(), change.begin(), change.end());
                for (double v : values) {
                    used.putProperty(Glidex::ValueId, Variant(v));
                    GlidexSlider fresh;
                    fresh.resize(70, 300);
                    fresh.applySettings(applied);
                    fresh.putProperty(Glidex::ValueId, Variant(v));
                    EXPECT_EQ(kvs::testing::differingPixels(kvs::testing::renderAt(used, dpr), kvs::testing::renderAt(fresh, dpr)), 0)
                        << what << ", " << applied.size() - look.size() << " face changes, value " << v << " @" << dpr << "x";
                }
            }
        }
    }
}

TEST_F(SliderTest, LampsRepaintOnlyWhenALampChanges) {
    // Ten lamps span 0 to 100. The counter starts after the first paint has been processed, so it
    // counts only the paints caused by later writes.
    apply({{"Style", "Lamps"}, {"Lamps", 10}, {"ThumbPicture", "None"}, {"Min", 0}, {"Max", 100}, {"Value", 52}});
    slider.show();
    QCoreApplication::processEvents();
    kvs::testing::PaintCounter counter(slider);
    slider.putProperty(Glidex::ValueId, Variant(53.0));  // still five lamps
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(value(), 53) << "the value is taken all the same";
    slider.putProperty(Glidex::ValueId, Variant(56.0));  // the sixth lights
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
}

TEST_F(SliderTest, ThePicturesLookDifferentAndStayCrispAt2x) {
    slider.resize(61, 200);
    QImage last;
    for (const char* picture : {"None", "Steel", "Wood", "Slate"}) {
        apply({{"BackPicture", picture}});
        // A 2x render of a 61 by 200 slider is 122 by 400. Each picture must differ from the one
        // before; the first is compared against a null image.
        const QImage img = kvs::testing::renderAt(slider, 2);
        EXPECT_EQ(img.size(), QSize(122, 400));
        EXPECT_NE(img, last) << picture;
        last = img;
    }
}

TEST_F(SliderTest, PropertyPagesCancelRestoresRangeAndValue) {
    apply({{"Min", -15}, {"Max", 110}, {"Value", 50}, {"Caption", "Celsius"}});
    // The dialog applies edits live. The Max spin box is found by its object name.
    std::unique_ptr<QDialog> dlg(kvs::createPropertyPagesDialog(slider));
    auto* max = dlg->findChild<QDoubleSpinBox*>(QStringLiteral("Max"));
    ASSERT_NE(max, nullptr);
    max->setValue(30);
    EXPECT_EQ(value(), 30) << "a change shows at once, and holds the value";
    // After Cancel, the caption, Max 110 and the value 50 must all be back.
    dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(slider.getProperty(kvs::dispid::Caption), Variant("Celsius"));
    EXPECT_EQ(slider.high(), 110);
    EXPECT_EQ(value(), 50) << "the value comes back within the range restored first";
}

}  // namespace
