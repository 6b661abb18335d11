// The page with its real sliders: the follow pair dragged and clicked with the
// mouse, the timer's walks and shift, and the faces from the design data.
#include "controls/glidex.h"
#include "demos/slider_page.h"
#include "instruments/glidex_slider.h"
#include "instruments/register_all.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/random.h"
#include "support/test_program.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

using controls::Glidex;
using instruments::GlidexSlider;
using kvs::Variant;

// Fixture that loads the slider page. `registerAll` runs before `load`, so that the page's
// instrument controls can be created as sliders.
class SliderLiveTest : public kvs::testing::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
        page().load();
    }
    demos::Slider& page() { return kvs::form<demos::Slider>(); }
    // `index` -1 names a control that is not in an array. The `dynamic_cast` on a reference throws
    // `std::bad_cast` if the control is not a slider.
    GlidexSlider& slider(const char* name, int index = -1) {
        return dynamic_cast<GlidexSlider&>(page().instrument(QString::fromLatin1(name), index).instrument());
    }
    static void send(QWidget& w, QEvent::Type type, QPointF pos, Qt::MouseButton b, Qt::MouseButtons bs) {
        QMouseEvent e(type, pos, w.mapToGlobal(pos), b, bs, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
    // Drags the thumb to a value through a few moves, releasing on the slider.
    static void drag(GlidexSlider& s, double target, const std::function<void()>& afterMove = {}) {
        // Presses at the thumb's centre, makes four equal moves to the target point and runs
        // `afterMove` after each one, then releases on the target inside the slider.
        const QPointF start = s.thumbRect(s.value()).center();
        const QPointF end = s.pointOf(target);
        send(s, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        for (int k = 1; k <= 4; ++k) {
            send(s, QEvent::MouseMove, start + (end - start) * k / 4.0, Qt::NoButton, Qt::LeftButton);
            if (afterMove) afterMove();
        }
        send(s, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    }
};

TEST_F(SliderLiveTest, FacesStartFromTheirSavedSettings) {
    const struct {
        const char* name;
        int index;
        double low, high, value;
        GlidexSlider::Style style;
    } faces[] = {{"Glidex1", -1, -15, 110, 50, GlidexSlider::Thermometer}, {"Glidex2", -1, 0, 100000, 50000, GlidexSlider::Groove},
                 {"Glidex3", -1, 0, 100, 50, GlidexSlider::Ellipse},      {"Glidex4", -1, 0, 100, 50, GlidexSlider::Tank},
                 {"Glidex5", -1, -20, 20, 5, GlidexSlider::Groove},       {"Glidex6", 0, 0, 100, 50, GlidexSlider::Lamps},
                 {"Glidex6", 11, 0, 100, 50, GlidexSlider::Lamps},        {"Glidex7", 0, 0, 100, 50, GlidexSlider::Groove},
                 {"Glidex7", 1, 0, 100, 50, GlidexSlider::Groove}};
    for (const auto& f : faces) {
        auto& s = slider(f.name, f.index);
        EXPECT_EQ(s.low(), f.low) << f.name;
        EXPECT_EQ(s.high(), f.high) << f.name;
        EXPECT_EQ(s.value(), f.value) << f.name;
        EXPECT_EQ(s.style(), f.style) << f.name;
    }
    EXPECT_GT(slider("Glidex5").pointOf(-20).x(), slider("Glidex5").pointOf(20).x()) << "the reversed scale";
    EXPECT_FALSE(slider("Glidex5").vertical());
}

TEST_F(SliderLiveTest, DraggingOneOfThePairMovesTheOtherWithIt) {
    // The timer is turned off, so its ticks cannot move the pair during the drag.
    page().timer(QStringLiteral("Timer1")).setEnabled(false);
    auto& moved = slider("Glidex7", 1);
    auto& partner = slider("Glidex7", 0);
    std::vector<double> seen;
    // `seen` holds the partner's value after each of the four moves. Halfway from 50 to 80 the
    // drag is near 65, which is why `seen[1]` must already be above 50.
    drag(moved, 80, [&] { seen.push_back(partner.value()); });
    EXPECT_NEAR(moved.value(), 80, 1e-6);
    EXPECT_EQ(partner.value(), moved.value());
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_GT(seen[1], 50) << "the partner follows during the drag, not only at the end";
    EXPECT_LT(seen[1], seen[3]);
    // And back the other way.
    drag(partner, 20);
    EXPECT_NEAR(partner.value(), 20, 1e-6);
    EXPECT_EQ(moved.value(), partner.value());
}

TEST_F(SliderLiveTest, ClickingCopiesToThePartner) {
    auto& first = slider("Glidex7", 0);
    auto& second = slider("Glidex7", 1);
    // The partner still shows 50 after this write; only a click copies the value across, as the
    // press and release on the thumb below show.
    first.putProperty(Glidex::ValueId, Variant(33.0));  // written by code: the partner does not hear of it
    EXPECT_EQ(second.value(), 50);
    const QPointF at = first.thumbRect(first.value()).center();
    send(first, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    send(first, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(second.value(), 33);
}

TEST_F(SliderLiveTest, TicksShiftTheBandsAndKeepEveryValueInItsRange) {
    // The random state is fixed, so the walks the timer takes are the same on every run.
    kvs::setRandomState(0x2468AC);
    std::vector<double> before;
    for (int i = 0; i < 12; ++i) {
        // The twelve sliders of the array are set to 0, 5, and so on up to 55.
        slider("Glidex6", i).putProperty(Glidex::ValueId, Variant(5.0 * i));
        before.push_back(5.0 * i);
    }
    advance(55);
    // One `advance(55)` shifts each of the first ten sliders to the value of the next one.
    // Afterwards sliders 10 and 11 hold the same value.
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(slider("Glidex6", i).value(), before[static_cast<size_t>(i) + 1]) << i;
    EXPECT_EQ(slider("Glidex6", 10).value(), slider("Glidex6", 11).value());
    // A long run: the walks meet the ends, and the sliders hold them there.
    for (int k = 0; k < 2000; ++k) advance(55);
    for (const auto& [name, index] : {std::pair{"Glidex4", -1}, {"Glidex5", -1}, {"Glidex6", 11}, {"Glidex6", 0}}) {
        const auto& s = slider(name, index);
        EXPECT_GE(s.value(), s.low()) << name << index;
        EXPECT_LE(s.value(), s.high()) << name << index;
    }
    // Glidex2 keeps its saved 50000 through every tick; the timer never moves it.
    EXPECT_EQ(slider("Glidex2").value(), 50000);
}

TEST_F(SliderLiveTest, BigNumberButtonsStepTheRealSlider) {
    // Three clicks on button 0 and one on button 2 take 50000 to exactly 49903.
    for (int i : {0, 0, 0, 2}) page().button(QStringLiteral("Command1"), i).click();
    EXPECT_EQ(slider("Glidex2").value(), 49903);
    // Six hundred clicks on button 3 would pass Max, so the value is held at 100000.
    for (int k = 0; k < 600; ++k) page().button(QStringLiteral("Command1"), 3).click();
    EXPECT_EQ(slider("Glidex2").value(), 100000) << "held at the top";
}

}  // namespace
