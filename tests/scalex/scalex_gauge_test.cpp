// The linear gauge itself: members, held values, events, mouse dragging,
// property pages and the face cache.
#include "controls/scalex.h"
#include "instruments/scalex_gauge.h"
#include "platform/errors.h"
#include "platform/property_pages.h"
#include "support/render.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <limits>

namespace {

using controls::Scalex;
using instruments::ScalexGauge;
using kvs::Variant;

struct Event {
    int id;
    // selected holds the gauge's PointerIndex as read at the moment the event ran.
    int selected;  // PointerIndex read while the event runs
};

void send(QWidget& w, QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons) {
    // The global position is mapped from the widget, and sendEvent delivers the event
    // synchronously, so the gauge has handled it when send returns.
    QMouseEvent e(type, pos, w.mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

// A standalone gauge recording its own events with the selection they see.
class GaugeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A size of 246 by 90 gives a horizontal face. The sink drops ids that are not above zero.
        // For each event it keeps, it reads PointerIndex while the event runs, which lets tests
        // see which pointer was selected during a Slide.
        gauge.resize(246, 90);
        gauge.setEventSink([this](kvs::DispId id, std::vector<Variant>&) {
            if (id > 0) events.push_back({id, gauge.getProperty(Scalex::PointerIndexId).toInteger()});
        });
    }
    void apply(const kvs::PropertyBag& bag) {
        gauge.applySettings(bag);
        // Events raised by the settings themselves are cleared, so each test counts only what
        // happens after setup.
        events.clear();
    }
    // A horizontal 0..500 gauge: a range (0) 250..350, arrows (1, 2) at its ends and a fixed needle (3).
    void rangeFace() {
        // Settings apply in order, and each PointerIndex entry sends the Pointer* entries after it
        // to that pointer. The scale runs from 0.1 to 0.9 of the face. Pointer 0 is a draggable
        // range from 250 to 350. Arrows 1 and 2 have mirrored point lists, anchors at 1000 and 0,
        // and sit at the range's ends. Pointer 3 is a needle at 100 with no drag. The final
        // PointerIndex 0 leaves pointer 0 selected.
        apply({{"ValueMax", 500}, {"ScaleFrom", 0.1}, {"ScaleTo", 0.9}, {"PointerCount", 4},
               {"PointerIndex", 0}, {"PointerStyle", 4}, {"PointerPosition", 0.7}, {"PointerSize", 0.2},
               {"RangeHigh", 350}, {"RangeLow", 250}, {"PointerDrag", true},
               {"PointerIndex", 1}, {"PointerStyle", 3}, {"PointerShape", "400,0,  500,0,  1000,500,  500,1000,  400,1000"},
               {"PointerAnchor", 1000}, {"PointerPosition", 0.7}, {"PointerSize", 0.25}, {"PointerWidth", 0.2},
               {"PointerValue", 250}, {"PointerDrag", true},
               {"PointerIndex", 2}, {"PointerStyle", 3}, {"PointerShape", "600,0,  500,0,  0,500,  500,1000,  600,1000"},
               {"PointerAnchor", 0}, {"PointerPosition", 0.7}, {"PointerSize", 0.25}, {"PointerWidth", 0.2},
               {"PointerValue", 350}, {"PointerDrag", true},
               {"PointerIndex", 3}, {"PointerStyle", 0}, {"PointerPosition", 0.3}, {"PointerValue", 100},
               {"PointerIndex", 0}});
    }
    double along(int scale, double v) const { return gauge.alongOf(scale, v); }
    // The centre of the bounding box of a pointer's path is a point inside that pointer, used as
    // the place to press.
    QPointF grip(int i) const { return gauge.pointerPath(i).boundingRect().center(); }
    // Moves the mouse from `from` by the distance between two values along the scale.
    QPointF by(QPointF from, int scale, double fromValue, double toValue) const {
        // The distance in pixels for one unit, from two values inside the scale so neither is held
        // at an end. On a vertical gauge it is negative, because larger values lie higher. Moving
        // from 250 to 280 shifts by 30 times this amount.
        const double perUnit = along(scale, 1) - along(scale, 0);  // both inside the scale
        const double d = perUnit * (toValue - fromValue);
        return gauge.vertical() ? from + QPointF(0, d) : from + QPointF(d, 0);
    }
    void press(QPointF p) { send(gauge, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    // A move carries LeftButton in buttons, so the gauge sees it as a drag with the button held
    // down.
    void moveTo(QPointF p) { send(gauge, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF p) { send(gauge, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    std::vector<Event> slides() const {
        std::vector<Event> out;
        for (const auto& e : events)
            if (e.id == Scalex::SlideEvent) out.push_back(e);
        return out;
    }
    // value reads the pointer directly, without going through the selection.
    double value(int i) { return gauge.pointer(i).value; }

    ScalexGauge gauge;
    std::vector<Event> events;
};

TEST_F(GaugeTest, WritingAPointerRaisesChangeOnlyWhenItChanges) {
    // A second write of 42.5, once as a double and once as a float that holds 42.5 exactly, raises
    // no further Change. Member 0 reads the selected pointer's value.
    gauge.putProperty(Scalex::PointerValueId, Variant(42.5));
    gauge.putProperty(Scalex::PointerValueId, Variant(42.5));
    gauge.putProperty(Scalex::PointerValueId, Variant(static_cast<float>(42.5)));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].id, Scalex::ChangeEvent);
    EXPECT_EQ(gauge.getProperty(Scalex::PointerValueId), Variant(42.5));
    EXPECT_EQ(gauge.getProperty(0), Variant(42.5)) << "Value is the selected pointer's value";
    EXPECT_TRUE(slides().empty()) << "only the mouse slides";
}

struct HeldCase {
    const char* name;
    double written, expected;
};

class GaugeHeldTest : public GaugeTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(GaugeHeldTest, PointersAreHeldWithinTheirScale) {
    apply({{"ValueMin", -26}, {"ValueMax", 112}, {"PointerValue", 50}});
    // Values are held within -26..112, so 130.2 gives 112 and -40 gives -26. NaN and infinity are
    // ignored, and the earlier 50 stays.
    gauge.putProperty(Scalex::PointerValueId, Variant(GetParam().written));
    EXPECT_EQ(gauge.getProperty(Scalex::PointerValueId).toDouble(), GetParam().expected);
    EXPECT_FALSE(std::isnan(gauge.getProperty(Scalex::PointerValueId).toDouble()));
}

INSTANTIATE_TEST_SUITE_P(Values, GaugeHeldTest,
                         ::testing::Values(HeldCase{"Inside", 71.5, 71.5}, HeldCase{"AtMin", -26, -26},
                                           HeldCase{"AboveMax", 130.2, 112}, HeldCase{"BelowMin", -40, -26},
                                           HeldCase{"NotANumberIsIgnored", std::nan(""), 50},
                                           HeldCase{"InfinityIsIgnored", std::numeric_limits<double>::infinity(), 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GaugeTest, EachPointerHoldsItsOwnScale) {
    // Three scales with maxima of 10, 10 and 100. Pointer k is selected and put on scale k, then
    // 49 is written to it. Scales 0 and 1 hold it at 10, and scale 2 keeps 49.
    apply({{"ScaleCount", 3}, {"ScaleIndex", 0}, {"ValueMax", 10}, {"ScaleIndex", 1}, {"ValueMax", 10},
           {"ScaleIndex", 2}, {"ValueMax", 100}, {"PointerCount", 3}});
    for (int k = 0; k < 3; ++k) {
        gauge.putProperty(Scalex::PointerIndexId, Variant(static_cast<int16_t>(k)));
        gauge.applySettings({{"PointerScale", k}});
        gauge.putProperty(Scalex::PointerValueId, Variant(49.0));
    }
    EXPECT_EQ(value(0), 10);
    EXPECT_EQ(value(1), 10);
    EXPECT_EQ(value(2), 49);
    gauge.putProperty(Scalex::PointerIndexId, Variant(static_cast<int16_t>(2)));
    EXPECT_EQ(gauge.getProperty(Scalex::PointerValueId), Variant(49.0)) << "the selection addresses each pointer";
}

TEST_F(GaugeTest, BoundsReadTheSelectedScale) {
    apply({{"ValueMin", 16}, {"ValueMax", 24}});
    EXPECT_EQ(gauge.getProperty(Scalex::ValueMinId), Variant(16.0));
    EXPECT_EQ(gauge.getProperty(Scalex::ValueMaxId), Variant(24.0));
}

TEST_F(GaugeTest, RangeEndsAreHeldInOrderAndWithinTheScale) {
    // Each case runs in turn against the range 250..350 on a 0..500 scale. Low 300 gives 300..350.
    // High 600 is held at 500. Low 520 gives 500..500. Low -5 becomes 0, giving 0..500. High 120
    // then gives 0..120.
    rangeFace();
    const struct {
        int id;
        double written, low, high;
    } cases[] = {{Scalex::RangeLowId, 300, 300, 350}, {Scalex::RangeHighId, 600, 300, 500},
                 {Scalex::RangeLowId, 520, 500, 500}, {Scalex::RangeLowId, -5, 0, 500},
                 {Scalex::RangeHighId, 120, 0, 120}};
    for (const auto& c : cases) {
        gauge.putProperty(c.id, Variant(c.written));
        EXPECT_EQ(gauge.getProperty(Scalex::RangeLowId).toDouble(), c.low) << c.written;
        EXPECT_EQ(gauge.getProperty(Scalex::RangeHighId).toDouble(), c.high) << c.written;
    }
}

TEST_F(GaugeTest, SelectorsOutsideTheirSetsAreInvalidPropertyValues) {
    rangeFace();
    // The face has pointers 0..3 and no bands, so index 4, index -1 and band index 0 all raise
    // 380. The failed writes leave the selection at 0.
    const std::pair<int, int> cases[] = {{Scalex::PointerIndexId, 4}, {Scalex::PointerIndexId, -1},
                                         {Scalex::BandIndexId, 0}};
    for (const auto& [id, v] : cases) {
        try {
            gauge.putProperty(id, Variant(static_cast<int16_t>(v)));
            ADD_FAILURE() << "member " << id << " took " << v;
        } catch (const kvs::RuntimeError& e) {
            EXPECT_EQ(e.number(), 380) << "member " << id;
        }
    }
    EXPECT_EQ(gauge.getProperty(Scalex::PointerIndexId), Variant(static_cast<int16_t>(0)));
    EXPECT_THROW(gauge.putProperty(Scalex::BandValueId, Variant(1.0)), kvs::RuntimeError) << "no bands";
    // A point list must come in x,y pairs, so three numbers are refused.
    EXPECT_THROW(gauge.applySettings({{"PointerShape", "1,2,3"}}), kvs::RuntimeError) << "odd point list";
}

TEST_F(GaugeTest, BandValueIsHeldAndNeedsNoEvent) {
    // Band 1 starts at -26. Writing 500 is held at the scale's 112. Band 0 keeps its 0, and band
    // writes raise no events.
    apply({{"ValueMin", -26}, {"ValueMax", 112}, {"BandCount", 2}, {"BandIndex", 1}, {"BandStart", -26}});
    gauge.putProperty(Scalex::BandIndexId, Variant(static_cast<int16_t>(1)));
    gauge.putProperty(Scalex::BandValueId, Variant(63.0));
    EXPECT_EQ(gauge.band(1).value, 63);
    gauge.putProperty(Scalex::BandValueId, Variant(500.0));
    EXPECT_EQ(gauge.band(1).value, 112);
    EXPECT_EQ(gauge.band(0).value, 0);
    EXPECT_TRUE(events.empty());
}

// ---- mouse -------------------------------------------------------------------

TEST_F(GaugeTest, DraggingAnArrowSlidesItWithItSelected) {
    // The drag goes from 250 to 300. The test then selects pointer 3 between the press and the
    // moves, but both Slide events still see pointer 1. Arrow 2 stays at 350, and a move after the
    // release changes nothing.
    rangeFace();
    const QPointF start = grip(1);
    press(start);
    EXPECT_EQ(gauge.selectedPointer(), 1) << "pressing selects the arrow";
    gauge.putProperty(Scalex::PointerIndexId, Variant(static_cast<int16_t>(3)));  // a timer between moves
    moveTo(by(start, 0, 250, 280));
    moveTo(by(start, 0, 250, 300));
    release(by(start, 0, 250, 300));
    const auto s = slides();
    ASSERT_EQ(s.size(), 2u);
    for (const auto& e : s) EXPECT_EQ(e.selected, 1);
    EXPECT_NEAR(value(1), 300, 1e-9);
    EXPECT_EQ(value(2), 350);
    moveTo(by(start, 0, 250, 100));
    EXPECT_NEAR(value(1), 300, 1e-9) << "nothing moves after the release";
}

TEST_F(GaugeTest, StockMouseEventsComeBeforeEachSlide) {
    rangeFace();
    std::vector<kvs::DispId> heard;
    gauge.setEventSink([&](kvs::DispId id, std::vector<Variant>&) { heard.push_back(id); });
    const QPointF start = grip(1);
    press(start);
    moveTo(by(start, 0, 250, 280));
    release(by(start, 0, 250, 280));
    namespace dispid = kvs::dispid;
    // Change comes before Slide inside the stock MouseMove, and Click follows MouseUp. After the
    // release, a move raises only MouseMove.
    EXPECT_EQ(heard, (std::vector<kvs::DispId>{dispid::MouseDown, dispid::MouseMove, Scalex::ChangeEvent,
                                               Scalex::SlideEvent, dispid::MouseUp, dispid::Click}));
    heard.clear();
    moveTo(by(start, 0, 250, 320));
    EXPECT_EQ(heard, (std::vector<kvs::DispId>{dispid::MouseMove})) << "the release ended the drag";
}

TEST_F(GaugeTest, PressingDoesNotMoveThePointer) {
    rangeFace();
    // The press is a few pixels away from the arrow's centre. The arrow is not moved to the mouse,
    // and no Slide is raised.
    press(grip(2) + QPointF(3, 2));
    EXPECT_EQ(value(2), 350);
    EXPECT_TRUE(slides().empty());
}

TEST_F(GaugeTest, DraggingPastTheEndHoldsAtTheEnd) {
    rangeFace();
    const QPointF start = grip(2);
    press(start);
    // Dragging arrow 2 by 350 units goes past 500 and holds there. Going back by 650 units holds
    // at 0.
    moveTo(by(start, 0, 350, 700));
    EXPECT_EQ(value(2), 500);
    moveTo(by(start, 0, 350, -300));
    EXPECT_EQ(value(2), 0);
}

struct RangeDragCase {
    const char* name;
    double pressAt;  // value along the range where the mouse goes down
    double moveBy;   // value distance moved
    double low, high;
};

class GaugeRangeDragTest : public GaugeTest, public ::testing::WithParamInterface<RangeDragCase> {};

// The mouse goes down at pressAt along the scale, on the range's centre line. Pressing at 300
// grips the body, which moves by 60 and keeps its span of 100, giving 310..410. The body stops at
// 400..500 or 0..100. Pressing at 251 grips the low end: +30 gives 280, and +200 stops at the high
// end, 350. Pressing at 349 grips the high end, and -20 gives 330.
TEST_P(GaugeRangeDragTest, RangeEndsAndBodyFollowTheMouse) {
    const RangeDragCase& c = GetParam();
    rangeFace();
    const double y = gauge.pointerPath(0).boundingRect().center().y();
    const QPointF start(along(0, c.pressAt), y);
    press(start);
    moveTo(by(start, 0, c.pressAt, c.pressAt + c.moveBy));
    release(by(start, 0, c.pressAt, c.pressAt + c.moveBy));
    EXPECT_NEAR(gauge.pointer(0).low, c.low, 1e-9);
    EXPECT_NEAR(gauge.pointer(0).high, c.high, 1e-9);
    const auto s = slides();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].selected, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Grips, GaugeRangeDragTest,
    ::testing::Values(RangeDragCase{"BodyKeepsItsSpan", 300, 60, 310, 410},
                      RangeDragCase{"BodyStopsAtTheScaleEnd", 300, 400, 400, 500},
                      RangeDragCase{"BodyStopsAtTheScaleStart", 300, -400, 0, 100},
                      RangeDragCase{"LowEnd", 251, 30, 280, 350}, RangeDragCase{"HighEnd", 349, -20, 250, 330},
                      RangeDragCase{"LowEndStopsAtTheHighEnd", 251, 200, 350, 350}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GaugeTest, FixedPointersAndEmptyFaceIgnoreTheMouse) {
    // The needle has no drag set, and (3,3) is empty face. Neither press moves a pointer or raises
    // a Slide, and the selection stays at 0.
    rangeFace();
    const QPointF start = grip(3);
    press(start);
    moveTo(start + QPointF(40, 0));
    release(start + QPointF(40, 0));
    press(QPointF(3, 3));
    moveTo(QPointF(60, 3));
    EXPECT_EQ(value(3), 100);
    EXPECT_TRUE(slides().empty());
    EXPECT_EQ(gauge.selectedPointer(), 0);
}

TEST_F(GaugeTest, VerticalGaugesRunUpwards) {
    gauge.resize(99, 417);
    apply({{"Orientation", 1}, {"ValueMin", -26}, {"ValueMax", 112}, {"PointerDrag", true}, {"PointerValue", 50}});
    // On a vertical gauge, larger values have a smaller y, so moving the mouse up 30 pixels raises
    // the value above 50.
    EXPECT_GT(along(0, -26), along(0, 112));
    const QPointF start = grip(0);
    press(start);
    moveTo(start + QPointF(0, -30));
    EXPECT_GT(value(0), 50);
    ASSERT_EQ(slides().size(), 1u);
}

// ---- face and property pages ----------------------------------------------------------

TEST_F(GaugeTest, StaticFaceIsCachedAndRedrawnOnlyWhenItChanges) {
    rangeFace();
    // grab forces a paint. A pointer value leaves the count of face renders as it was, and a
    // Caption change renders the face once more.
    gauge.grab();
    const int first = gauge.faceRenders();
    gauge.putProperty(Scalex::PointerValueId, Variant(300.0));
    gauge.grab();
    EXPECT_EQ(gauge.faceRenders(), first) << "a pointer value leaves the face";
    gauge.applySettings({{"Caption", "Range"}});
    gauge.grab();
    EXPECT_EQ(gauge.faceRenders(), first + 1);
}

TEST_F(GaugeTest, AValueChangeRepaintsOnlyAroundWhatMoved) {
    gauge.resize(99, 417);
    apply({{"Orientation", 1}, {"ValueMin", -26}, {"ValueMax", 112}, {"PointerCount", 2}, {"BandCount", 1},
           {"BandStyle", 1}, {"BandPosition", 0.6}, {"BandSize", 0.14}, {"BandStart", -26}, {"BandValue", 50},
           {"TextCount", 1}, {"TextPointer", 1}, {"Text", "Max:"}, {"TextY", 0.04}, {"PointerValue", 50},
           {"PointerIndex", 1}, {"PointerValue", 50}, {"PointerIndex", 0}});
    gauge.show();
    QCoreApplication::processEvents();
    // The spy is created after pending events are processed, so the paint from show() is not in
    // the region it collects.
    kvs::testing::RepaintSpy spy(gauge);
    gauge.putProperty(Scalex::PointerValueId, Variant(53.0));
    gauge.putProperty(Scalex::BandIndexId, Variant(static_cast<int16_t>(0)));
    gauge.putProperty(Scalex::BandValueId, Variant(53.0));
    QCoreApplication::processEvents();
    ASSERT_FALSE(spy.region.isEmpty());
    // After pointer 0 and band 0 move to 53, the repainted area is under a quarter of the
    // 417-pixel height. Text 0 follows pointer 1 and sits at 0.04 of the face, so moving pointer 1
    // must repaint the top 30 pixels.
    EXPECT_LT(spy.region.boundingRect().height(), gauge.height() / 4) << "a pointer and the column's top";
    spy.reset();
    gauge.putProperty(Scalex::PointerIndexId, Variant(static_cast<int16_t>(1)));
    gauge.putProperty(Scalex::PointerValueId, Variant(60.0));
    QCoreApplication::processEvents();
    EXPECT_TRUE(spy.region.intersects(QRect(0, 0, gauge.width(), 30))) << "the value text at the top follows";
}

// Painting only what a pointer's move asks to repaint, over the old picture,
// gives the picture of a full repaint: for every style, both orientations and
// at 1x and 2x (outlines, range ends and antialiased edges included).
TEST_F(GaugeTest, PaintingOnlyTheRepaintedAreaGivesTheWholePicture) {
    gauge.show();
    for (int orientation : {0, 1}) {
        for (int style = 0; style <= 4; ++style) {
            gauge.resize(orientation ? QSize(90, 246) : QSize(246, 90));
            apply({{"Orientation", orientation}, {"ValueMax", 100}, {"PointerIndex", 0}, {"PointerStyle", style},
                   {"PointerShape", "400,0,  500,0,  1000,500,  500,1000,  400,1000"}, {"PointerWidth", 0.2},
                   {"PointerSize", 0.3}, {"RangeHigh", 40}, {"RangeLow", 20}, {"PointerValue", 20}});
            for (qreal dpr : {1.0, 2.0}) {
                // The value is set back to 20 on each pass, because the previous pass left it at
                // 57.
                gauge.putProperty(Scalex::PointerValueId, Variant(20.0));
                QCoreApplication::processEvents();
                QImage partial(gauge.size() * dpr, QImage::Format_ARGB32_Premultiplied);
                partial.setDevicePixelRatio(dpr);
                gauge.render(&partial);
                kvs::testing::RepaintSpy spy(gauge);
                gauge.putProperty(Scalex::PointerValueId, Variant(57.0));
                QCoreApplication::processEvents();
                // Removing the spy first keeps the test's own renders below from adding to the
                // region.
                gauge.removeEventFilter(&spy);
                ASSERT_FALSE(spy.region.isEmpty());
                // Only the repainted region is drawn over the old picture, at its own place. The
                // result must match a full render pixel for pixel.
                gauge.render(&partial, spy.region.boundingRect().topLeft(), spy.region);
                QImage full(partial.size(), partial.format());
                full.setDevicePixelRatio(dpr);
                gauge.render(&full);
                EXPECT_EQ(partial, full) << "orientation " << orientation << " style " << style << " at " << dpr << "x";
            }
        }
    }
}

TEST_F(GaugeTest, PropertyPagesCancelRestoresWhatWasChanged) {
    rangeFace();
    std::unique_ptr<QDialog> dlg(kvs::createPropertyPagesDialog(gauge));
    auto* max = dlg->findChild<QDoubleSpinBox*>(QStringLiteral("ValueMax"));
    ASSERT_NE(max, nullptr);
    max->setValue(1000);
    EXPECT_EQ(gauge.getProperty(Scalex::ValueMaxId), Variant(1000.0)) << "a change shows at once";
    dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    // Cancel puts ValueMax back to the 500 that rangeFace set.
    EXPECT_EQ(gauge.getProperty(Scalex::ValueMaxId), Variant(500.0));
}

TEST_F(GaugeTest, PropertyPagesCancelRestoresEveryPointerNotOnlyTheSelectedOne) {
    rangeFace();
    std::unique_ptr<QDialog> dlg(kvs::createPropertyPagesDialog(gauge));
    auto* index = dlg->findChild<QSpinBox*>(QStringLiteral("PointerIndex"));
    auto* position = dlg->findChild<QDoubleSpinBox*>(QStringLiteral("PointerPosition"));
    auto* value = dlg->findChild<QDoubleSpinBox*>(QStringLiteral("PointerValue"));
    ASSERT_NE(index, nullptr);
    ASSERT_NE(position, nullptr);
    ASSERT_NE(value, nullptr);
    // Selecting pointer 2 loads its 350 into the editor. Pointer 2's position and value are then
    // edited, and pointer 3's value after selecting it. Cancel must restore both pointers, pointer
    // 0's range and a selection of 0.
    index->setValue(2);
    EXPECT_EQ(value->value(), 350) << "the editors follow the selection";
    position->setValue(0.2);
    value->setValue(420);
    index->setValue(3);
    value->setValue(180);
    EXPECT_EQ(gauge.pointer(2).position, 0.2);
    EXPECT_EQ(gauge.pointer(3).value, 180);
    dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(gauge.pointer(2).position, 0.7);
    EXPECT_EQ(gauge.pointer(2).value, 350);
    EXPECT_EQ(gauge.pointer(3).value, 100);
    EXPECT_EQ(gauge.pointer(0).low, 250);
    EXPECT_EQ(gauge.pointer(0).high, 350);
    EXPECT_EQ(gauge.selectedPointer(), 0);
}

}  // namespace
