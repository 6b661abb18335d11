// The mirror of the five mouse-enabled displays: with recording doubles (the exact
// writes), with doubles that raise Change on every changed write (nested handlers
// settle after one round), and with the real displays dragged by the mouse.
#include "controls/percent.h"
#include "instruments/percent_display.h"
#include "instruments/register_all.h"
#include "percent_test_support.h"
#include "support/call_log.h"
#include "platform/instrument_control.h"
#include "platform/instrument_registry.h"
#include "platform/intrinsic_controls.h"

#include <QApplication>
#include <QMouseEvent>
#include <map>

namespace {

using kvs::Variant;
using percent_test::name;

using PercentMirrorTest = percent_test::PageTest;

// For each mirror display c from 8 to 12, firing Change on its recording double must yield a Put
// on the other four, in ascending order, and on nothing else; the loop runs all five rounds on one
// loaded page.
TEST_F(PercentMirrorTest, EachHandlerWritesTheOtherFourInOrderWithItsOwnControl) {
    kvs::testing::CallLog log;
    // The log is named after load, once the twelve instruments exist, so each logged text starts
    // with an instrument name followed by a colon.
    log.install();
    page().load();
    std::vector<QString> names;
    for (int k = 1; k <= 12; ++k) names.push_back(name(k));
    log.nameInstruments(page(), names);
    for (int c = 8; c <= 12; ++c) {
        log.clear();
        // Calls are cleared on all twelve doubles every round, so each round's checks see only the
        // calls caused by that round's event.
        for (int k = 1; k <= 12; ++k) rec(k).clearCalls();
        rec(c).fire(controls::Percent::ChangeEvent);
        std::vector<QString> written, expected;
        // Only the put lines count, and each is cut to the text before its first colon: the name
        // of the display that was written.
        for (const QString& t : log.texts())
            if (t.contains(QStringLiteral(": put"))) written.push_back(t.left(t.indexOf(QLatin1Char(':'))));
        for (int k = 8; k <= 12; ++k)
            if (k != c) expected.push_back(name(k));
        EXPECT_EQ(written, expected) << c;
        // The source display's control object. Each target's Value put is compared against it, so
        // the handler hands over the control itself rather than a number it read.
        auto* source = static_cast<kvs::DefaultValueSource*>(&page().instrument(name(c)));
        for (int k = 8; k <= 12; ++k) {
            const auto& calls = rec(k).calls();
            if (k == c) {
                // The source is only read, once for each target taking its value.
                for (const auto& call : calls) EXPECT_EQ(call.kind, kvs::DispatchCall::Get) << c;
                continue;
            }
            // Exactly one call per target: the handler neither reads a target nor writes it twice.
            ASSERT_EQ(calls.size(), 1u) << c << " -> " << k;
            EXPECT_EQ(calls[0].kind, kvs::DispatchCall::Put);
            EXPECT_EQ(calls[0].id, kvs::dispid::Value);
            EXPECT_EQ(calls[0].value.toObject(), source) << "the control itself is passed";
        }
        // Displays 1 to 7 are outside the mirror and must see no call in any round.
        for (int k = 1; k <= 7; ++k) EXPECT_TRUE(rec(k).calls().empty()) << k;
    }
}

// A double that, like a control that raises Change on writes, raises it when a
// written value differs from the one it holds.
class ChangingDouble : public kvs::RecordingInstrument {
public:
    // The log is held by reference and shared with the fixture, so it must outlive the double.
    ChangingDouble(const kvs::InstrumentContract& c, std::vector<QString>& log) : RecordingInstrument(c), log_(log) {}
    void putProperty(kvs::DispId id, const Variant& v) override {
        // With nothing stored yet, the value before the write is taken as 79, the value displays 8
        // to 12 open with, so a first write of 79 raises nothing.
        const double before = stored(kvs::dispid::Value).isEmpty() ? 79 : stored(kvs::dispid::Value).toDouble();
        RecordingInstrument::putProperty(id, v);
        log_.push_back(QStringLiteral("write %1").arg(objectName()));
        // Only a Value write that changes the stored number raises Change, so a rewrite of the
        // held value ends the nested chain.
        if (id == kvs::dispid::Value && stored(id).toDouble() != before) fire(controls::Percent::ChangeEvent);
    }

private:
    std::vector<QString>& log_;
};

TEST_F(PercentMirrorTest, NestedChangesSettleAfterOneRound) {
    // Every instrument the page creates becomes a ChangingDouble logging into the fixture's order
    // vector, so writes and handler enter/leave lines land in one sequence.
    kvs::setInstrumentOverride([this](const kvs::InstrumentContract& c) -> kvs::Instrument* { return new ChangingDouble(c, order); });
    page().load();
    // Names are the bare numbers, so the log reads "write 8" rather than a full control name.
    for (int k = 1; k <= 12; ++k) rec(k).setObjectName(QString::number(k));
    countHandlers();
    // Storing 40 on display 10 and then firing its Change stands in for a user setting 10 to 40.
    rec(10).preset(kvs::dispid::Value, Variant(40.0));
    rec(10).fire(controls::Percent::ChangeEvent);
    for (int k = 8; k <= 12; ++k) {
        EXPECT_EQ(rec(k).stored(kvs::dispid::Value).toDouble(), 40) << k;
        EXPECT_LE(runs[k], 1) << k;
    }
    // Each change runs inside the write that caused it; a write of the value a
    // display already holds raises nothing, so every handler runs once, and each
    // outer handler finishes its writes after the nested ones return.
    const std::vector<QString> expected{
        "enter 10", "write 8", "enter 8",
        "write 9", "enter 9", "write 8", "write 10", "write 11", "enter 11",
        "write 8", "write 9", "write 10", "write 12", "enter 12",
        "write 8", "write 9", "write 10", "write 11", "leave 12", "leave 11",
        "write 12", "leave 9", "write 10", "write 11", "write 12", "leave 8",
        "write 9", "write 11", "write 12", "leave 10"};
    // Traced: handler 10 first writes 8, which moves from 79 to 40 and enters 8 at once; 8 then
    // writes 9, nesting 9, and so on. Later writes to 8 and 10 find 40 already held, so no enter
    // follows them.
    EXPECT_EQ(order, expected);
}

// ---- the real displays ----------------------------------------------------------

class PercentRealMirrorTest : public percent_test::PageTest {
protected:
    // The real display types are registered before the load, so the page builds actual
    // PercentDisplay widgets instead of doubles.
    void SetUp() override {
        PageTest::SetUp();
        instruments::registerAll();
        page().load();
    }
    instruments::PercentDisplay& display(int k) {
        // A reference dynamic_cast throws std::bad_cast if the instrument is not a PercentDisplay.
        return dynamic_cast<instruments::PercentDisplay&>(page().instrument(name(k)).instrument());
    }
    static void mouse(QWidget& w, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
        // A move event names no changing button and reports only the held state; press and release
        // name the left button.
        QMouseEvent e(type, at, w.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }
    // Every portion amount of displays 1 to 7 in one list, used to show that dragging a mirror
    // display never reaches them.
    std::vector<double> others() {
        std::vector<double> v;
        for (int k = 1; k <= 7; ++k)
            for (int i = 0; i < display(k).portionCount(); ++i) v.push_back(display(k).amountOf(i));
        return v;
    }
};

TEST_F(PercentRealMirrorTest, DraggingOneDisplayLeavesAllFiveAtItsValue) {
    countHandlers();
    const std::vector<double> before = others();
    // Only the dragged display's handler ran, and it ran once; every mirror sits within 0.5 of the
    // target and exactly equals the dragged display. The run counts are then reset for the next
    // step.
    auto expectOneRunOf = [&](int dragged, double value, const char* what) {
        for (int k = 8; k <= 12; ++k) {
            EXPECT_EQ(runs[k], k == dragged ? 1 : 0) << what << ": " << dragged << " -> " << k;
            EXPECT_NEAR(display(k).amountOf(0), value, 0.5) << what << ": " << dragged << " -> " << k;
            EXPECT_EQ(display(k).amountOf(0), display(dragged).amountOf(0)) << what << ": " << dragged << " -> " << k;
        }
        runs.clear();
    };
    // The displays are dragged in mixed order, so no result depends on the dragged display being
    // first or last in the handler's write order.
    for (int dragged : {10, 8, 11, 9, 12}) {
        auto& d = display(dragged);
        // A press at 0.7 of the way along the display is expected to read about 70.
        mouse(d, QEvent::MouseButtonPress, d.pointAt(0.7), Qt::LeftButton);
        expectOneRunOf(dragged, 70, "press");
        mouse(d, QEvent::MouseMove, d.pointAt(0.4), Qt::LeftButton);
        expectOneRunOf(dragged, 40, "drag");
        // A second move to the same point and the release change nothing, so no Change event may
        // follow (checked below).
        mouse(d, QEvent::MouseMove, d.pointAt(0.4), Qt::LeftButton);
        mouse(d, QEvent::MouseButtonRelease, d.pointAt(0.4), Qt::NoButton);
        for (int k = 8; k <= 12; ++k) EXPECT_EQ(runs[k], 0) << "no change, no event: " << k;
    }
    EXPECT_EQ(others(), before) << "the other seven displays are not touched";
}

TEST_F(PercentRealMirrorTest, ReopeningStartsAgainFromTheDesignValues) {
    // 40 ticks of 55 ms move the animated displays away from their design values before the page
    // closes.
    advance(55 * 40);
    page().unload();
    kvs::testing::processEvents();
    page().load();
    EXPECT_EQ(display(3).amountOf(0), 17);
    EXPECT_EQ(display(6).amountOf(0), 17);
    EXPECT_EQ(display(7).amountOf(0), 50);
    for (int k : {2, 4, 5}) {
        std::vector<double> v;
        for (int i = 0; i < 4; ++i) v.push_back(display(k).amountOf(i));
        EXPECT_EQ(v, (std::vector<double>{25, 19, 10, 5})) << k;
    }
    for (int k = 8; k <= 12; ++k) EXPECT_EQ(display(k).amountOf(0), 79) << k;
    // The timers also return to their design state: the fill timer is running and the pause timer
    // is off.
    EXPECT_TRUE(page().timer("Timer2").isEnabled());
    EXPECT_FALSE(page().timer("Timer3").isEnabled());
    advance(55);
    // One fill tick adds 3r with r below 1, so display 3 reads from 17 up to, but not including,
    // 20.
    EXPECT_GE(display(3).amountOf(0), 17) << "the fill restarts from 17";
    EXPECT_LT(display(3).amountOf(0), 20);
}

TEST_F(PercentRealMirrorTest, FillReadsBackHundredAtTheTopOfTheRange) {
    // The displays keep values within their range, so the pause starts at exactly 100.
    display(3).putProperty(controls::Percent::PortionAmountId, Variant(99.9));
    // Up to 40 fill ticks, stopping as soon as the fill timer turns off, which marks the start of
    // the pause.
    for (int i = 0; i < 40 && page().timer("Timer2").isEnabled(); ++i) advance(55);
    ASSERT_TRUE(page().timer("Timer3").isEnabled());
    // Displays 6 and 7 copy the lead, so all three read exactly 100 when the pause starts.
    for (int k : {3, 6, 7}) EXPECT_EQ(display(k).amountOf(0), 100) << k;
    // Once the 2000 ms pause ends, displays 3 and 6 restart from 0 while display 7 keeps 100.
    advance(2000);
    EXPECT_EQ(display(3).amountOf(0), 0);
    EXPECT_EQ(display(6).amountOf(0), 0);
    EXPECT_EQ(display(7).amountOf(0), 100);
}

}  // namespace
