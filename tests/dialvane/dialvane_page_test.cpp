// The angular gauge page against recording doubles: the exact calls of each handler.
#include "controls/dialvane.h"
#include "demos/dialvane_page.h"
#include "instruments/dialvane_gauge.h"
#include "platform/instrument_registry.h"
#include "platform/intrinsic_controls.h"
#include "platform/numbers.h"
#include "support/test_program.h"

#include <QStringList>

namespace {

using kvs::Variant;
using Calls = std::vector<QString>;
// Keys the recording doubles use for the NeedleIndex and NeedleValue properties in preset, stored
// and indexBy; values preset under them appear in the call texts under those property names.
constexpr int kNeedleIndex = 66, kNeedleValue = 77;

// Runs the page with recording doubles in place of the gauges, so each test compares the exact
// property reads, writes and method calls a handler makes, as text.
class DialvanePageTest : public kvs::testing::ProgramTest {
protected:
    demos::Dialvane& page() { return kvs::form<demos::Dialvane>(); }
    // The doubles are switched on before load, because load already writes to the gauges and rec()
    // looks up the double that stands for each named gauge.
    void loadPage() {
        useRecordingInstruments();
        page().load();
    }
    // The recording double for one named gauge on the loaded page.
    kvs::RecordingInstrument& rec(const QString& name) { return recorder(page(), name); }
    // Makes NeedleValue hold one value per NeedleIndex, so a put of NeedleIndex picks which needle
    // later gets and puts touch. It also drops the calls made so far, so that only the handler
    // under test is compared.
    kvs::RecordingInstrument& indexed(const QString& name) {
        auto& r = rec(name);
        r.indexBy(kNeedleValue, kNeedleIndex);
        r.clearCalls();
        return r;
    }
    // Presets the three needles directly; presets are not recorded, so the call lists start with
    // the handler's own first call.
    static void needles(kvs::RecordingInstrument& r, double n0, double n1, double n2) {
        r.preset(kNeedleValue, Variant(n0), 0);
        r.preset(kNeedleValue, Variant(n1), 1);
        r.preset(kNeedleValue, Variant(n2), 2);
    }
};

// After load all four timers run, and the Command1 array holds Start, Stop and Reset at indexes 0
// to 2. The pitch and roll steps begin at 1 and 2.
TEST_F(DialvanePageTest, FormHasItsCaptionControlsAndTimerIntervals) {
    loadPage();
    EXPECT_EQ(page().caption(), "Korvane Software, Inc. - Dialvane ActiveX Demo");
    EXPECT_EQ(page().button("Command1", 0).caption(), "&Start");
    EXPECT_EQ(page().button("Command1", 1).caption(), "S&top");
    EXPECT_EQ(page().button("Command1", 2).caption(), "&Reset");
    EXPECT_EQ(page().label("Label1").caption(), "Double-Click on Angular Gauge to Show Property Pages");
    // Going by the handlers tested below, Timer1 drives the stopwatch on Dialvane6, Timer2 the
    // random walk on Dialvane1, Timer3 the clock on Dialvane5, and Timer4 roll, pitch and the
    // dial.
    const std::pair<const char*, int> timers[] = {{"Timer1", 50}, {"Timer2", 100}, {"Timer3", 1000}, {"Timer4", 200}};
    for (const auto& [name, ms] : timers) {
        EXPECT_EQ(page().timer(name).interval(), ms) << name;
        EXPECT_TRUE(page().timer(name).isEnabled()) << name;
    }
    // All nine gauges, Dialvane1 to Dialvane9, are Dialvane controls.
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(rec(QStringLiteral("Dialvane%1").arg(k)).className(), "Dialvane");
    EXPECT_FLOAT_EQ(page().PitchStep, 1.0f);
    EXPECT_FLOAT_EQ(page().RollStep, 2.0f);
}

// ---- clock ------------------------------------------------------------------

struct ClockCase {
    // The fixed time, and the number texts expected on the hour, minute and second needles; the
    // minute needle shows minutes divided by five, so 30 minutes gives 6.
    QTime time;
    const char* hour;
    const char* minute;
    const char* second;
};

class DialvaneClockTest : public DialvanePageTest, public ::testing::WithParamInterface<ClockCase> {};

// The expected clock write: needles 0, 1 and 2 for hour, minute and second, each selected by index
// and then given its value as Single.
Calls clockCalls(const ClockCase& c) {
    return {"put NeedleIndex Integer(0)", QStringLiteral("put NeedleValue Single(%1)").arg(c.hour),
            "put NeedleIndex Integer(1)", QStringLiteral("put NeedleValue Single(%1)").arg(c.minute),
            "put NeedleIndex Integer(2)", QStringLiteral("put NeedleValue Single(%1)").arg(c.second)};
}

// The fake time is set before load, since load writes the clock at once and also keeps the three
// parts in ClockHour, ClockMinute and ClockSecond.
TEST_P(DialvaneClockTest, LoadSetsTheClockAtOnce) {
    setNow(QDateTime(QDate(2026, 12, 16), GetParam().time));
    loadPage();
    EXPECT_EQ(rec("Dialvane5").callTexts(), clockCalls(GetParam()));
    EXPECT_EQ(kvs::numberText(page().ClockHour), GetParam().hour);
    EXPECT_EQ(kvs::numberText(page().ClockMinute), GetParam().minute);
    EXPECT_EQ(kvs::numberText(page().ClockSecond), GetParam().second);
}

// The load's own clock writes are cleared first, so only the writes of this one Timer3 tick are
// compared against the set time.
TEST_P(DialvaneClockTest, TickSetsTheClock) {
    loadPage();
    rec("Dialvane5").clearCalls();
    setNow(QDateTime(QDate(2026, 12, 16), GetParam().time));
    page().Timer3_Timer();
    EXPECT_EQ(rec("Dialvane5").callTexts(), clockCalls(GetParam()));
}

// Half past midnight gives hour 0 rather than 12, half past noon keeps 12, and 13:30 gives 1. At
// 13:59:59 the minute needle is 59 / 5 = 11.8 while the hour needle stays at 1.
INSTANTIATE_TEST_SUITE_P(Times, DialvaneClockTest,
                         ::testing::Values(ClockCase{QTime(0, 30, 0), "0", "6", "0"},
                                           ClockCase{QTime(12, 30, 0), "12", "6", "0"},
                                           ClockCase{QTime(13, 30, 0), "1", "6", "0"},
                                           ClockCase{QTime(13, 59, 59), "1", "11.8", "59"}));

// One second of fake time is one Timer3 tick, so exactly six calls, the last one being the second
// needle's write.
TEST_F(DialvanePageTest, ClockTimerTicksEverySecond) {
    loadPage();
    rec("Dialvane5").clearCalls();
    advance(1000);
    const Calls calls = rec("Dialvane5").callTexts();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[5], "put NeedleValue Single(1)");  // 09:00:01
}

// ---- stopwatch ----------------------------------------------------------------

struct StopwatchCase {
    // The starting values of needles 0, 1 and 2, and the calls one Timer1 tick must make.
    const char* name;
    double n0, n1, n2;
    Calls calls;
};

class DialvaneStopwatchTest : public DialvanePageTest, public ::testing::WithParamInterface<StopwatchCase> {};

// Needle 1 counts up to 15 and carries into needle 0, which counts up to 60 and carries into
// needle 2; needle 2 counts up to 5 and then wraps to 0.
TEST_P(DialvaneStopwatchTest, TickCarriesInOrder) {
    loadPage();
    auto& r = indexed("Dialvane6");
    needles(r, GetParam().n0, GetParam().n1, GetParam().n2);
    page().Timer1_Timer();
    EXPECT_EQ(r.callTexts(), GetParam().calls);
}

// At 3, needle 1 becomes 4 with no other read. At 15, needle 0 goes from 7 to 8, or from 59 to 60,
// and needle 1 is zeroed. With needle 0 at 60, needle 2 goes from 1 to 2, or wraps from 5 to 0,
// and then needles 0 and 1 are zeroed. Steps are written as Double and zeros as Integer. Needle
// 2's new value is written without selecting index 2 again, since it is still selected from the
// read.
INSTANTIATE_TEST_SUITE_P(
    Carries, DialvaneStopwatchTest,
    ::testing::Values(
        StopwatchCase{"NoCarry", 7, 3, 1,
                      {"put NeedleIndex Integer(1)", "get NeedleValue -> Double(3)", "put NeedleIndex Integer(1)", "put NeedleValue Double(4)"}},
        StopwatchCase{"Needle1At15", 7, 15, 1,
                      {"put NeedleIndex Integer(1)", "get NeedleValue -> Double(15)", "put NeedleIndex Integer(0)", "get NeedleValue -> Double(7)",
                       "put NeedleIndex Integer(0)", "put NeedleValue Double(8)", "put NeedleIndex Integer(1)", "put NeedleValue Integer(0)"}},
        StopwatchCase{"Needle0At59GoesTo60", 59, 15, 1,
                      {"put NeedleIndex Integer(1)", "get NeedleValue -> Double(15)", "put NeedleIndex Integer(0)", "get NeedleValue -> Double(59)",
                       "put NeedleIndex Integer(0)", "put NeedleValue Double(60)", "put NeedleIndex Integer(1)", "put NeedleValue Integer(0)"}},
        StopwatchCase{"Needle0At60", 60, 15, 1,
                      {"put NeedleIndex Integer(1)", "get NeedleValue -> Double(15)", "put NeedleIndex Integer(0)", "get NeedleValue -> Double(60)",
                       "put NeedleIndex Integer(2)", "get NeedleValue -> Double(1)", "put NeedleValue Double(2)", "put NeedleIndex Integer(0)",
                       "put NeedleValue Integer(0)", "put NeedleIndex Integer(1)", "put NeedleValue Integer(0)"}},
        StopwatchCase{"Needle2At5", 60, 15, 5,
                      {"put NeedleIndex Integer(1)", "get NeedleValue -> Double(15)", "put NeedleIndex Integer(0)", "get NeedleValue -> Double(60)",
                       "put NeedleIndex Integer(2)", "get NeedleValue -> Double(5)", "put NeedleValue Integer(0)", "put NeedleIndex Integer(0)",
                       "put NeedleValue Integer(0)", "put NeedleIndex Integer(1)", "put NeedleValue Integer(0)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Timer1 is already running after load. Stop at index 1 turns it off, so 500 ms add no calls, and
// Start at index 0 turns it back on.
TEST_F(DialvanePageTest, StopwatchRunsFromLoadAndStopsAndStarts) {
    loadPage();
    auto& r = indexed("Dialvane6");
    advance(50);
    EXPECT_FALSE(r.calls().empty()) << "counts before Start is pressed";
    page().button("Command1", 1).click();
    EXPECT_FALSE(page().timer("Timer1").isEnabled());
    r.clearCalls();
    advance(500);
    EXPECT_TRUE(r.calls().empty());
    page().button("Command1", 0).click();
    EXPECT_TRUE(page().timer("Timer1").isEnabled());
    advance(50);
    EXPECT_FALSE(r.calls().empty());
}

// Reset zeroes needles 0, 1 and 2 in that order without touching Timer1, so a running stopwatch
// counts on from zero and a stopped one stays at zero.
TEST_F(DialvanePageTest, ResetWritesZerosAndLeavesTheTimer) {
    loadPage();
    auto& r = indexed("Dialvane6");
    needles(r, 12, 9, 3);
    page().button("Command1", 2).click();
    EXPECT_EQ(r.callTexts(), (Calls{"put NeedleIndex Integer(0)", "put NeedleValue Integer(0)", "put NeedleIndex Integer(1)",
                                    "put NeedleValue Integer(0)", "put NeedleIndex Integer(2)", "put NeedleValue Integer(0)"}));
    EXPECT_TRUE(page().timer("Timer1").isEnabled());
    advance(50);
    // One 50 ms tick after Reset moves needle 1 from 0 to 1.
    EXPECT_EQ(r.stored(kNeedleValue, 1), Variant(1.0)) << "counts on from zero";

    page().button("Command1", 1).click();
    page().button("Command1", 2).click();
    advance(1000);
    EXPECT_EQ(r.stored(kNeedleValue, 1), Variant(0)) << "stays at zero after Stop";
    r.clearCalls();
    // An index outside the three buttons makes no gauge calls.
    page().Command1_Click(7);
    EXPECT_TRUE(r.calls().empty());
}

// ---- random walk -------------------------------------------------------------------

TEST_F(DialvanePageTest, RandomWalkStepsWithinOneAsDouble) {
    // Twenty Timer2 ticks, starting from 5. Each tick makes two calls, and the second carries the
    // new value as a Double, no lower than one below the old value and less than one above it.
    loadPage();
    auto& r = rec("Dialvane1");
    r.preset(kNeedleValue, Variant(5.0));
    for (int i = 0; i < 20; ++i) {
        r.clearCalls();
        // The recorder keeps each put, so the value read here is where the previous tick left the
        // needle, and every step is checked from there.
        const double before = r.stored(kNeedleValue).toDouble();
        page().Timer2_Timer();
        ASSERT_EQ(r.calls().size(), 2u);
        EXPECT_EQ(r.calls()[1].value.type(), kvs::VarType::Double);
        const double after = r.calls()[1].value.toDouble();
        EXPECT_GE(after, before - 1);
        EXPECT_LT(after, before + 1);
    }
}

// ---- roll, pitch and dial ----------------------------------------------------------

TEST_F(DialvanePageTest, RollReversesAtTheBoundsAfterShowingThem) {
    // Fifty Timer4 ticks, reading roll and pitch after each. Each bound is written once and then
    // the direction flips. Roll runs 2 to 30, falls to -30 at tick 45 and then climbs again; pitch
    // runs 1 to 30 and falls back to 10 at tick 50.
    loadPage();
    auto& roll = rec("Dialvane3");
    auto& pitch = rec("Dialvane4");
    std::vector<double> rolls, pitches;
    for (int i = 0; i < 50; ++i) {
        page().Timer4_Timer();
        rolls.push_back(roll.stored(kNeedleValue).toDouble());
        pitches.push_back(pitch.stored(kNeedleValue).toDouble());
    }
    // 2, 4, ..., 30, 28, ..., -30, -28
    for (int i = 0; i < 15; ++i) EXPECT_EQ(rolls[i], 2.0 * (i + 1));
    // i = 15 gives 28 and i = 44 gives -30, the lower bound, which shows once before the climb.
    for (int i = 15; i < 45; ++i) EXPECT_EQ(rolls[i], 30 - 2.0 * (i - 14));
    EXPECT_EQ(rolls[45], -28);
    // 1, 2, ..., 30, 29, ...
    for (int i = 0; i < 30; ++i) EXPECT_EQ(pitches[i], i + 1.0);
    EXPECT_EQ(pitches[30], 29);
    EXPECT_EQ(pitches[49], 10);
}

// After the step, the tick reads the needle again for each bound test instead of reusing the value
// it wrote. 28 + 2 = 30 is written, read twice, and the step flips to -2.
TEST_F(DialvanePageTest, RollTickReadsAfreshForEachTest) {
    loadPage();
    auto& roll = rec("Dialvane3");
    roll.preset(kNeedleValue, Variant(28.0));
    roll.clearCalls();
    page().Timer4_Timer();
    EXPECT_EQ(roll.callTexts(),
              (Calls{"get NeedleValue -> Double(28)", "put NeedleValue Double(30)", "get NeedleValue -> Double(30)", "get NeedleValue -> Double(30)"}));
    EXPECT_FLOAT_EQ(page().RollStep, -2.0f);
    // Sets the step explicitly, so the second half does not rest on the first half's outcome.
    page().RollStep = -2.0f;
    // -29 - 2 = -31 passes the lower bound; the step flips to 2 and -31 is kept, not clamped.
    roll.preset(kNeedleValue, Variant(-29.0));
    page().Timer4_Timer();
    EXPECT_FLOAT_EQ(page().RollStep, 2.0f);
    EXPECT_EQ(roll.stored(kNeedleValue), Variant(-31.0));
}

// At 359 the tick writes 360, reads it back and writes Integer 0 in its place. Then scales 0 and 1
// take ScaleOffset, and markers 2, 3 and 4 take MarkerValue, each from a fresh read of the needle.
TEST_F(DialvanePageTest, DialWrapsAt360AndScalesAndMarkersFollow) {
    loadPage();
    auto& dial = rec("Dialvane7");
    dial.preset(kNeedleValue, Variant(359.0));
    dial.clearCalls();
    page().Timer4_Timer();
    EXPECT_EQ(dial.callTexts(),
              (Calls{"get NeedleValue -> Double(359)", "put NeedleValue Double(360)", "get NeedleValue -> Double(360)", "put NeedleValue Integer(0)",
                     "put ScaleIndex Integer(0)", "get NeedleValue -> Integer(0)", "put ScaleOffset Double(0)",
                     "put ScaleIndex Integer(1)", "get NeedleValue -> Integer(0)", "put ScaleOffset Double(0)",
                     "put MarkerIndex Integer(2)", "get NeedleValue -> Integer(0)", "put MarkerValue Double(0)",
                     "put MarkerIndex Integer(3)", "get NeedleValue -> Integer(0)", "put MarkerValue Double(0)",
                     "put MarkerIndex Integer(4)", "get NeedleValue -> Integer(0)", "put MarkerValue Double(0)"}));
}

// The Change event runs the same five follow-ups without stepping the needle. Each makes three
// calls, 15 in all, so calls[2] is the first ScaleOffset and calls[14] the last MarkerValue.
TEST_F(DialvanePageTest, DialChangeEventFollowsTheNeedle) {
    loadPage();
    auto& dial = rec("Dialvane7");
    dial.preset(kNeedleValue, Variant(42.5));
    dial.clearCalls();
    dial.fire(controls::Dialvane::ChangeEvent);
    const Calls calls = dial.callTexts();
    ASSERT_EQ(calls.size(), 15u);
    EXPECT_EQ(calls[2], "put ScaleOffset Double(42.5)");
    EXPECT_EQ(calls[14], "put MarkerValue Double(42.5)");
}

// ---- low and high markers -----------------------------------------------------------

struct TurnCase {
    const char* name;
    // The index of the turned needle, preset as a 16-bit value; the handler's read of NeedleIndex
    // shows as Integer.
    int turned;
    double n0, n1, n2;
    // The calls one TurnEvent must make, then the needle values afterwards, read as Single because
    // pushed needles are written as Single.
    Calls calls;
    float after0, after1, after2;
};

class DialvaneTurnTest : public DialvanePageTest, public ::testing::WithParamInterface<TurnCase> {};

// The handler reads the turned needle's value and index, then visits the other two needles in
// ascending order. It writes the turned value as Single to any needle it must push, and ends by
// selecting the turned needle again.
TEST_P(DialvaneTurnTest, TurnPushesTheNeedlesItPasses) {
    const TurnCase& c = GetParam();
    loadPage();
    auto& r = indexed("Dialvane9");
    needles(r, c.n0, c.n1, c.n2);
    r.preset(kNeedleIndex, Variant(static_cast<int16_t>(c.turned)));
    r.fire(controls::Dialvane::TurnEvent);
    EXPECT_EQ(r.callTexts(), c.calls);
    EXPECT_FLOAT_EQ(r.stored(kNeedleValue, 0).toSingle(), c.after0);
    EXPECT_FLOAT_EQ(r.stored(kNeedleValue, 1).toSingle(), c.after1);
    EXPECT_FLOAT_EQ(r.stored(kNeedleValue, 2).toSingle(), c.after2);
}

// The pushes keep needle 0 at or below needle 1, and needle 1 at or below needle 2. Turning 0 to
// 700 raises 500 and 600 to 700. Turning 2 to 200 lowers 300 and 500. Turning 1 to 650 leaves 300
// alone and raises 600. A needle equal to the turned value, such as 500 beside 500, is read but
// not written.
INSTANTIATE_TEST_SUITE_P(
    Pushes, DialvaneTurnTest,
    ::testing::Values(
        TurnCase{"LowAboveBoth", 0, 700, 500, 600,
                 {"get NeedleValue -> Double(700)", "get NeedleIndex -> Integer(0)", "put NeedleIndex Integer(1)", "get NeedleValue -> Double(500)",
                  "put NeedleValue Single(700)", "put NeedleIndex Integer(2)", "get NeedleValue -> Double(600)", "put NeedleValue Single(700)",
                  "put NeedleIndex Integer(0)"},
                 700, 700, 700},
        TurnCase{"HighBelowBoth", 2, 300, 500, 200,
                 {"get NeedleValue -> Double(200)", "get NeedleIndex -> Integer(2)", "put NeedleIndex Integer(0)", "get NeedleValue -> Double(300)",
                  "put NeedleValue Single(200)", "put NeedleIndex Integer(1)", "get NeedleValue -> Double(500)", "put NeedleValue Single(200)",
                  "put NeedleIndex Integer(2)"},
                 200, 200, 200},
        TurnCase{"ValuePastHighOnly", 1, 300, 650, 600,
                 {"get NeedleValue -> Double(650)", "get NeedleIndex -> Integer(1)", "put NeedleIndex Integer(0)", "get NeedleValue -> Double(300)",
                  "put NeedleIndex Integer(2)", "get NeedleValue -> Double(600)", "put NeedleValue Single(650)", "put NeedleIndex Integer(1)"},
                 300, 650, 650},
        TurnCase{"EqualIsNotWritten", 0, 500, 500, 800,
                 {"get NeedleValue -> Double(500)", "get NeedleIndex -> Integer(0)", "put NeedleIndex Integer(1)", "get NeedleValue -> Double(500)",
                  "put NeedleIndex Integer(2)", "get NeedleValue -> Double(800)", "put NeedleIndex Integer(0)"},
                 500, 500, 800}),
    [](const auto& info) { return std::string(info.param.name); });

// For an index past 2, the handler reads the value and index and stops: no other needle is visited
// and the index is not selected again.
TEST_F(DialvanePageTest, TurnOfAnUnknownNeedleDoesNothing) {
    loadPage();
    auto& r = indexed("Dialvane9");
    r.preset(kNeedleIndex, Variant(static_cast<int16_t>(3)));
    r.preset(kNeedleValue, Variant(5.0), 3);
    r.fire(controls::Dialvane::TurnEvent);
    EXPECT_EQ(r.callTexts(), (Calls{"get NeedleValue -> Double(5)", "get NeedleIndex -> Integer(3)"}));
}

// ---- property pages -----------------------------------------------------------------

TEST_F(DialvanePageTest, DoubleClickOpensThatGaugesPropertyPages) {
    // Each of the nine gauges is double-clicked in turn, with all call lists cleared first. Only
    // the clicked gauge may show ShowPropertyPages, and no click may raise a fatal error.
    loadPage();
    for (int k = 1; k <= 9; ++k) {
        for (int j = 1; j <= 9; ++j) rec(QStringLiteral("Dialvane%1").arg(j)).clearCalls();
        rec(QStringLiteral("Dialvane%1").arg(k)).fire(kvs::dispid::DblClick);
        for (int j = 1; j <= 9; ++j)
            EXPECT_EQ(rec(QStringLiteral("Dialvane%1").arg(j)).callTexts(), j == k ? Calls{"call ShowPropertyPages"} : Calls{})
                << "double-click on " << k << ", gauge " << j;
    }
    EXPECT_TRUE(fatalErrors.empty());
}

}  // namespace
