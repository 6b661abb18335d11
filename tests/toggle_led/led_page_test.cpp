// The LED page against recording doubles: phases, pulses, random levels and click copies.
#include "controls/led.h"
#include "demos/led_page.h"
#include "platform/intrinsic_controls.h"
#include "platform/random.h"
#include "support/test_program.h"

#include <cmath>

namespace {

using controls::LED;
using kvs::DispatchCall;
using kvs::Variant;

class LedPageTest : public kvs::testing::ProgramTest {
protected:
    // The page is the program's single instance of the form, so every call here reaches the same
    // page.
    demos::LED& page() { return kvs::form<demos::LED>(); }
    void loadPage() {
        // The override must be in place before `load`, or the page's controls would hold real
        // instruments and `rec` would throw.
        useRecordingInstruments();
        page().load();
    }
    // An index of -1 names a control that is not part of an array.
    kvs::RecordingInstrument& rec(const char* name, int index = -1) { return recorder(page(), QString::fromLatin1(name), index); }
    // Clears the calls of every LED.
    void clearAll() {
        // LED10 is cleared too, since some tests check that it got no calls.
        for (const char* n : {"LED1", "LED2", "LED3", "LED4", "LED6", "LED8", "LED9", "LED10"}) rec(n).clearCalls();
        // LED7 has no element 2, so only its existing indices are visited.
        for (int i : {0, 1, 3, 4}) rec("LED7", i).clearCalls();
        for (int i = 0; i < 4; ++i) rec("LED5", i).clearCalls();
    }
    static const DispatchCall& onlyCall(const kvs::RecordingInstrument& r) {
        // The check does not stop the test, but `at(0)` throws on an empty trace instead of
        // reading past it.
        EXPECT_EQ(r.calls().size(), 1u);
        return r.calls().at(0);
    }
};

TEST_F(LedPageTest, FormHasItsLedsFrameAndTimers) {
    loadPage();
    EXPECT_EQ(page().caption(), "LED Examples");
    EXPECT_EQ(page().frame("Frame1").caption(), "Decay Rate Example");
    EXPECT_EQ(page().label("Label1").caption(), "Double-Click on LED to Show Property Pages");
    // The gap at 2 in LED7's indices is part of the form as loaded.
    EXPECT_EQ(page().indicesOf("LED7"), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(page().indicesOf("LED5"), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(page().timer("Timer1").interval(), 150);
    EXPECT_EQ(page().timer("Timer2").interval(), 400);
    EXPECT_TRUE(page().timer("Timer1").isEnabled());
    EXPECT_TRUE(page().timer("Timer2").isEnabled());
}

TEST_F(LedPageTest, LoadDrawsPhaseThenStepBarByBarAfterAReseed) {
    useRecordingInstruments();
    // This predicts the load's draws. It saves the generator state, reseeds and draws ten
    // fractions, then restores the state so the load's own reseed starts from the same point.
    const uint32_t before = kvs::randomState();
    kvs::reseedRandom();
    std::vector<float> f;
    for (int i = 0; i < 10; ++i) f.push_back(kvs::randomFraction());
    kvs::setRandomState(before);
    page().load();
    for (size_t i = 0; i < 5; ++i) {
        // Draws alternate for each of five LEDs: even draws set the phase and odd draws set the
        // step. Example: a first fraction of 0.5 gives Phase[0] = 1.570795.
        EXPECT_FLOAT_EQ(page().Phase[i], f[2 * i] * 3.14159f) << i;
        EXPECT_FLOAT_EQ(page().PhaseStep[i], f[2 * i + 1] * 0.2f) << i;
        EXPECT_GE(page().Phase[i], 0.0f);
        EXPECT_LT(page().Phase[i], 3.14159f);
        EXPECT_GE(page().PhaseStep[i], 0.0f);
        EXPECT_LT(page().PhaseStep[i], 0.2f);
    }
    // A sixth phase is left untouched by the load.
    EXPECT_FLOAT_EQ(page().Phase[5], 0.0f);
}

struct PulseCase {
    float phase;
    double shown;
};

TEST_F(LedPageTest, PulseTickWritesThirtyTwoSineSquaredAsDoubleAndAdvancesInSingle) {
    // The expected value is 32 sin² of the phase. Example: π/4 gives sin² = 0.5, so 16. The phase
    // of 100 has no worked value, and its -1 skips the near check.
    const PulseCase cases[] = {{0.0f, 0.0}, {1.5708f, 32.0}, {3.14159f, 0.0}, {0.7853982f, 16.0}, {100.0f, -1}};
    loadPage();
    for (const auto& c : cases) {
        clearAll();
        for (size_t i = 0; i < 4; ++i) {
            page().Phase[i] = c.phase;
            // Each LED gets its own step, so a mixed-up index would show up in the phase check.
            page().PhaseStep[i] = 0.1f * static_cast<float>(i + 1);
        }
        page().Timer1_Timer();
        for (int i = 0; i < 4; ++i) {
            const DispatchCall& call = onlyCall(rec("LED5", i));
            EXPECT_EQ(call.kind, DispatchCall::Put);
            EXPECT_EQ(call.id, LED::ValueId);
            EXPECT_EQ(call.value.type(), kvs::VarType::Double);
            const double s = std::sin(static_cast<double>(c.phase));
            // Double-precision sin of the float phase, compared with EXPECT_DOUBLE_EQ.
            EXPECT_DOUBLE_EQ(call.value.toDouble(), 32.0 * s * s);
            if (c.shown >= 0) {
                EXPECT_NEAR(call.value.toDouble(), c.shown, 1e-4);
            }
            EXPECT_GE(call.value.toDouble(), 0.0);
            EXPECT_LE(call.value.toDouble(), 32.0);
            // Exact equality holds because the page advances the phase with the same
            // single-precision addition.
            EXPECT_EQ(page().Phase[static_cast<size_t>(i)], c.phase + 0.1f * static_cast<float>(i + 1));
        }
    }
    // The pulse timer never writes to the random-level LED.
    EXPECT_TRUE(rec("LED10").calls().empty());
}

TEST_F(LedPageTest, PulseTickReseedsSoTheRandomLevelStartsFromTheLastReseed) {
    loadPage();
    page().Timer1_Timer();
    const uint32_t afterTick = kvs::randomState();
    kvs::reseedRandom();
    // A reseed right after the tick leaves the state unchanged, which shows the tick ended with a
    // reseed.
    EXPECT_EQ(kvs::randomState(), afterTick) << "the tick ends just after a reseed";
    const float expected = kvs::randomFraction() * 32767.0f;
    // Restoring the state makes Timer2 draw the same fraction that `expected` was computed from.
    kvs::setRandomState(afterTick);
    rec("LED10").clearCalls();
    page().Timer2_Timer();
    const DispatchCall& call = onlyCall(rec("LED10"));
    EXPECT_EQ(call.value.type(), kvs::VarType::Single);
    EXPECT_FLOAT_EQ(static_cast<float>(call.value.toDouble()), expected);
}

TEST_F(LedPageTest, RandomLevelStaysBelow32767AndComesEvery400Ms) {
    loadPage();
    clearAll();
    // In 4000 virtual ms, a 400 ms timer ticks 10 times and a 150 ms timer 26 times (26 × 150 =
    // 3900).
    advance(4000);
    const auto& calls = rec("LED10").calls();
    EXPECT_EQ(calls.size(), 10u);
    for (const auto& c : calls) {
        EXPECT_GE(c.value.toDouble(), 0.0);
        EXPECT_LT(c.value.toDouble(), 32767.0);
    }
    EXPECT_EQ(rec("LED5", 0).calls().size(), 26u);  // 4000 / 150
}

TEST_F(LedPageTest, ClicksCopyTheClickedLedIntoTheOther) {
    loadPage();
    // The presets fill the doubles' stores, so the click handler's get answers these values.
    rec("LED2").preset(LED::ValueId, Variant(1.0));
    rec("LED4").preset(LED::ValueId, Variant(0.0));
    clearAll();
    rec("LED2").fire(kvs::dispid::Click);
    // Exactly one call on LED4 shows the handler only puts there. The read of the clicked value
    // lands on LED2's trace, not LED4's.
    const DispatchCall& put4 = onlyCall(rec("LED4"));
    EXPECT_EQ(put4.kind, DispatchCall::Put);
    // `resolved()` is used because the recorded put may hold a reference rather than a plain
    // value.
    EXPECT_EQ(put4.value.resolved().toDouble(), 1.0);
    // LED4 is set to 0 again, so the copy back into LED2 differs from LED2's stored 1.0.
    rec("LED4").preset(LED::ValueId, Variant(0.0));
    rec("LED2").clearCalls();
    rec("LED4").clearCalls();
    rec("LED4").fire(kvs::dispid::Click);
    const DispatchCall& put2 = onlyCall(rec("LED2"));
    EXPECT_EQ(put2.value.resolved().toDouble(), 0.0);
}

TEST_F(LedPageTest, DoubleClickOpensPagesOfEveryLedButTheRandomOne) {
    loadPage();
    struct Target {
        const char* name;
        int index;
    };
    const Target targets[] = {{"LED1", -1}, {"LED2", -1}, {"LED3", -1}, {"LED4", -1}, {"LED6", -1}, {"LED8", -1},
                              {"LED9", -1}, {"LED5", 0},  {"LED5", 3},  {"LED7", 0},  {"LED7", 3},  {"LED7", 4}};
    for (const auto& t : targets) {
        clearAll();
        // The trace labels every failure with the control name and index, since one test walks
        // many targets.
        SCOPED_TRACE(QStringLiteral("%1(%2)").arg(t.name).arg(t.index).toStdString());
        rec(t.name, t.index).fire(kvs::dispid::DblClick);
        const DispatchCall& c = onlyCall(rec(t.name, t.index));
        EXPECT_EQ(c.kind, DispatchCall::Call) << t.name << t.index;
        // Each double-click makes exactly one call on its own LED, the method that shows its
        // property pages.
        EXPECT_EQ(c.id, LED::ShowPropertyPagesId) << t.name << t.index;
    }
    clearAll();
    rec("LED10").fire(kvs::dispid::DblClick);
    // A double-click on LED10 reaches no handler that calls back into it, so its trace stays
    // empty.
    EXPECT_TRUE(rec("LED10").calls().empty());
}

}  // namespace
