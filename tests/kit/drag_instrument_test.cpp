// The drag instrument: the order of the stock mouse events and the drag's
// changes, and wheel and keys the drag does not use going on as usual.
#include "instruments/kit/drag_instrument.h"
#include "instruments/kit/item_drag.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using instruments::kit::DragHooks;
using instruments::kit::ItemDrag;
using kvs::Variant;
namespace dispid = kvs::dispid;

// The id the drag raises when it changes the item's value; the sink records it beside the stock
// ids so the tests can read their order.
constexpr kvs::DispId kChange = 1;

// A strip 100 px wide whose one item's value is the x of the mouse; with
// `stepped`, the wheel and keys step it by 1.
class Strip : public instruments::kit::DragInstrument {
public:
    // Item 0 is the only item, and itemAt returns 0 everywhere, so any press takes it. valueAt
    // makes the value the mouse x. The step hook is set only when `stepped` is true. valueOnPress
    // makes a press itself set the value and raise kChange.
    explicit Strip(bool stepped)
        : drag_(*this, one_,
                {.itemAt = [](QPointF) { return 0; },
                 .valueAt = [](int, QPointF p) { return p.x(); },
                 .value = [this](int) { return value; },
                 .setValue = [this](int, double v) { value = v; },
                 .step = stepped ? std::function<double(int)>([](int) { return 1.0; }) : std::function<double(int)>(),
                 .event = kChange,
                 .valueOnPress = true}) {
        // Hands the drag to the DragInstrument base, whose stock mouse events the first test
        // interleaves with the drag's kChange.
        setDrag(drag_);
        resize(100, 20);
        // Each heard id is stored with dragging() at that moment. That flag is what the first test
        // uses to place each stock event before, during or after the drag.
        setEventSink([this](kvs::DispId id, std::vector<Variant>&) {
            heard.push_back({id, drag_.dragging()});
        });
    }
    QString className() const override { return "Strip"; }

    struct Heard {
        kvs::DispId id;
        bool dragging;
        bool operator==(const Heard&) const = default;
    };
    double value = 0;
    std::vector<Heard> heard;

private:
    instruments::kit::ItemSet<int> one_{1, 1};
    ItemDrag drag_;
};

using Heard = std::vector<Strip::Heard>;

// A press at x 30 is heard as MouseDown while not yet dragging. The value is then set to 30 on
// press and kChange is heard while dragging. The move to 40 gives MouseMove and then kChange. The
// release gives MouseUp and Click only after the drag has ended.
TEST(DragInstrument, StockEventsComeBeforeTheDragOnPressAndMoveAndAfterItOnRelease) {
    Strip s(false);
    QTest::mousePress(&s, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    // The move is built by hand so that its buttons mask holds LeftButton, as it does during a
    // real drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 10), s.mapToGlobal(QPointF(40, 10)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&s, &move);
    QTest::mouseRelease(&s, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_EQ(s.heard, (Heard{{dispid::MouseDown, false}, {kChange, true}, {dispid::MouseMove, true}, {kChange, true},
                              {dispid::MouseUp, false}, {dispid::Click, false}}))
        << "the drag has ended when the page hears MouseUp and Click";
    EXPECT_EQ(s.value, 40);
}

// Run once with a step hook and once without. With the step, the wheel notch and Key_Up each add
// 1, so the value goes 0, 1, 2. Without it, both events stay ignored and the value stays 0.
TEST(DragInstrument, WheelAndKeysTheDragDoesNotUseGoOnAsUsual) {
    for (bool stepped : {true, false}) {
        Strip s(stepped);
        QWheelEvent wheel(QPointF(50, 10), s.mapToGlobal(QPointF(50, 10)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // A new event starts out accepted, so it is ignored first. isAccepted afterwards then
        // reports only whether the instrument took it.
        wheel.ignore();
        QApplication::sendEvent(&s, &wheel);
        EXPECT_EQ(wheel.isAccepted(), stepped) << "an unused wheel goes on to the parent";
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
        up.ignore();
        QApplication::sendEvent(&s, &up);
        EXPECT_EQ(up.isAccepted(), stepped);
        EXPECT_EQ(s.value, stepped ? 2 : 0);
    }
}

}  // namespace
