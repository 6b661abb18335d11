// The item drag: selection, values, events, bounds, wheel and keys.
#include "instruments/kit/item_drag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using instruments::kit::Binder;
using instruments::kit::DragHooks;
using instruments::kit::ItemDrag;
using instruments::kit::ItemSet;
using kvs::Variant;

// kSlide is raised for each value change. kIndexId is the id the Binder gives the ThumbIndex
// selector, and the tests read and set the selection through it.
constexpr kvs::DispId kSlide = 2, kIndexId = 10;

// Three vertical sliders 100 px apart; a thumb's value is its x offset within
// its lane (0..50). Item 2 is locked.
class Lanes : public kvs::Instrument {
public:
    struct Thumb {
        double value = 0;
    };
    // The extra hooks come from each test (grab options, step). hooks() then overwrites the lane
    // geometry on top of them.
    explicit Lanes(DragHooks extra = {})
        : drag_(*this, thumbs, hooks(extra)) {
        resize(300, 40);
        Binder b(*this, {});
        b.items(thumbs, {.count = "ThumbCount", .selector = "ThumbIndex", .selectorId = kIndexId});
        // Records the selected thumb and its value on each kSlide, then runs onSlide. This lets a
        // test change the selection in the middle of a drag.
        setEventSink([this](kvs::DispId id, std::vector<Variant>&) {
            if (id == kSlide) slides.push_back({thumbs.selected(), thumbs[thumbs.selected()].value});
            if (id == kSlide && onSlide) onSlide();
        });
        thumbs.resize(3);
    }
    QString className() const override { return "Lanes"; }

    // itemAt maps x in [0, 300) to its lane (x 130 gives item 1, x 320 gives -1, no item). valueAt
    // is the offset within the lane (130 on item 1 gives 30). setValue clamps to 0..50, and
    // draggable refuses item 2.
    DragHooks hooks(const DragHooks& extra) {
        DragHooks h = extra;
        h.itemAt = [](QPointF p) { return p.x() >= 0 && p.x() < 300 ? int(p.x()) / 100 : -1; };
        h.valueAt = [](int i, QPointF p) { return p.x() - 100 * i; };
        h.value = [this](int i) { return thumbs[i].value; };
        h.setValue = [this](int i, double v) { thumbs[i].value = std::clamp(v, 0.0, 50.0); };
        h.draggable = [](int i) { return i != 2; };
        h.event = kSlide;
        return h;
    }
    void press(int x) { QTest::mousePress(this, Qt::LeftButton, Qt::NoModifier, QPoint(x, 20)); }
    void moveTo(int x, Qt::MouseButtons held = Qt::LeftButton) {
        // Built by hand so the buttons mask carries `held`, LeftButton by default, as it does
        // while a button is held down.
        QMouseEvent e(QEvent::MouseMove, QPointF(x, 20), mapToGlobal(QPointF(x, 20)), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(this, &e);
    }
    void release(int x) { QTest::mouseRelease(this, Qt::LeftButton, Qt::NoModifier, QPoint(x, 20)); }
    void wheelAt(int x, int delta) {
        QWheelEvent e(QPointF(x, 20), mapToGlobal(QPointF(x, 20)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(this, &e);
    }
    void keyPress(Qt::Key k) { QTest::keyClick(this, k); }

    struct Slide {
        int selected;
        double value;
        bool operator==(const Slide&) const = default;
    };
    ItemSet<Thumb> thumbs{1, 3};
    std::vector<Slide> slides;
    std::function<void()> onSlide;

protected:
    // Lanes is a plain Instrument, so each handler passes its event to the drag itself.
    void mousePressEvent(QMouseEvent* e) override { drag_.press(e); }
    void mouseMoveEvent(QMouseEvent* e) override { drag_.move(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { drag_.release(e); }
    void wheelEvent(QWheelEvent* e) override { drag_.wheel(e); }
    void keyPressEvent(QKeyEvent* e) override { drag_.key(e); }

public:
    ItemDrag drag_;
};

using Slides = std::vector<Lanes::Slide>;

// A press at 110 selects item 1 without raising anything, because valueOnPress is off. The move to
// 130 raises 30, the second 130 raises nothing, and 140 raises 40. The move after the release is
// ignored.
TEST(ItemDrag, PressSelectsMovesSetTheValueAndRaiseTheEventWithTheItemSelected) {
    Lanes l;
    l.press(110);
    EXPECT_EQ(l.getProperty(kIndexId), Variant(1)) << "the page's selector reads the dragged item";
    EXPECT_TRUE(l.slides.empty()) << "a press alone changes nothing";
    l.moveTo(130);
    l.moveTo(130);  // the same value: no event
    l.moveTo(140);
    l.release(140);
    l.moveTo(120);  // after the release
    EXPECT_EQ(l.slides, (Slides{{1, 30}, {1, 40}}));
    EXPECT_EQ(l.thumbs[1].value, 40);
    EXPECT_FALSE(l.drag_.dragging());
}

// The press at 20 takes item 0. The move to 90 is clamped to 50 and raises 50. The move to 95 is
// still 50 and raises nothing. The move to 10 raises 10.
TEST(ItemDrag, TheClassBoundsTheValueAndNothingIsRaisedAtTheBound) {
    Lanes l;
    l.press(20);
    l.moveTo(90);
    l.moveTo(95);
    l.moveTo(10);
    EXPECT_EQ(l.slides, (Slides{{0, 50}, {0, 10}}));
}

// With item 1 selected, a press at 220 hits locked item 2 and a press at 320 finds no item (-1).
// Neither one drags or changes the selection.
TEST(ItemDrag, LockedItemsAndEmptySpotsAreNotTaken) {
    Lanes l;
    l.putProperty(kIndexId, Variant(1));
    for (int x : {220, 320}) {
        l.press(x);
        l.moveTo(x + 10);
        l.release(x + 10);
    }
    EXPECT_TRUE(l.slides.empty());
    EXPECT_EQ(l.thumbs.selected(), 1) << "the selection stays";
}

// Each kSlide handler selects item 0, yet every recorded slide and the final selection are still
// item 1.
TEST(ItemDrag, TheDraggedItemStaysSelectedWhateverTheHandlerSelects) {
    Lanes l;
    l.onSlide = [&] { l.putProperty(kIndexId, Variant(0)); };
    l.press(110);
    l.moveTo(120);
    l.moveTo(125);
    EXPECT_EQ(l.slides, (Slides{{1, 20}, {1, 25}}));
    EXPECT_EQ(l.thumbs.selected(), 1);
}

// keepGrabOffset: the value is 30 and the press is at 10, so the offset is 20, and the move to 15
// gives 15 + 20 = 35. valueOnPress: the press at 112 on item 1 sets 12 and raises it at once.
TEST(ItemDrag, GrabOffsetAndValueOnPress) {
    {
        Lanes l({.keepGrabOffset = true});
        l.thumbs[0].value = 30;
        l.press(10);  // grabbed 20 below its value
        l.moveTo(15);
        EXPECT_EQ(l.thumbs[0].value, 35);
    }
    {
        Lanes l({.valueOnPress = true});
        l.press(112);
        EXPECT_EQ(l.slides, (Slides{{1, 12}}));
    }
}

TEST(ItemDrag, GrabbedHearsOfEachDragAsItStartsBeforeTheValueOnPress) {
    std::vector<std::pair<int, double>> grabs;
    size_t slidesAtGrab = 99;
    // Set only after l exists, since the grabbed hook is passed in while l is being built.
    Lanes* lanes = nullptr;
    Lanes l({.grabbed =
                 [&](int i, QPointF p) {
                     grabs.push_back({i, p.x()});
                     slidesAtGrab = lanes->slides.size();
                 },
             .valueOnPress = true});
    lanes = &l;
    // Grabbed sees item 1 at press x 112 while slides is still empty, so it runs before the value
    // set on press is raised.
    l.press(112);
    l.moveTo(120);
    l.release(120);
    EXPECT_EQ(grabs, (std::vector<std::pair<int, double>>{{1, 112}}));
    EXPECT_EQ(slidesAtGrab, 0u);
    // A locked item, an empty spot and a right button press must not call grabbed.
    l.press(220);  // locked
    l.press(320);  // no item
    QTest::mousePress(&l, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
    EXPECT_EQ(grabs.size(), 1u) << "no drag, nothing heard";
}

// With a step of 2, a 120 notch at x 150 gives item 1 the value 2, and 240 adds two steps to reach
// 6. Locked item 2 does not move. Keys on item 0: Up 2, Right 4, PageUp adds ten steps to 24, Down
// 22, PageDown 2, Left 0, and a second Left stays at 0 and raises nothing, so six slides in all.
TEST(ItemDrag, WheelStepsTheItemUnderTheMouseAndKeysTheSelectedOne) {
    Lanes l({.step = [](int) { return 2.0; }});
    l.wheelAt(150, 120);
    l.wheelAt(150, 240);
    l.wheelAt(250, 120);  // locked
    EXPECT_EQ(l.slides, (Slides{{1, 2}, {1, 6}}));
    l.slides.clear();
    l.putProperty(kIndexId, Variant(0));
    const std::pair<Qt::Key, double> keys[] = {
        {Qt::Key_Up, 2}, {Qt::Key_Right, 4}, {Qt::Key_PageUp, 24}, {Qt::Key_Down, 22}, {Qt::Key_PageDown, 2},
        {Qt::Key_Left, 0}, {Qt::Key_Left, 0}};
    for (const auto& [k, want] : keys) {
        l.keyPress(k);
        EXPECT_EQ(l.thumbs[0].value, want) << k;
    }
    EXPECT_EQ(l.slides.size(), 6u) << "none at the bound";
}

TEST(ItemDrag, WithoutAStepNeitherWheelNorKeysMoveAnything) {
    Lanes l;
    l.wheelAt(150, 120);
    l.keyPress(Qt::Key_Up);
    EXPECT_TRUE(l.slides.empty());
}

}  // namespace
