// The strip chart page against a recording double: the exact calls of each handler.
#include "controls/strip.h"
#include "platform/datetime.h"
#include "strip_page_fixture.h"

namespace strip_test {
namespace {

TEST_F(StripPageTest, FormStartsFromItsDesign) {
    loadPage();
    EXPECT_EQ(page().caption(), "KVS Strip Chart Demo");
    EXPECT_EQ(chart().className(), "Strip");
    EXPECT_TRUE(chart().calls().empty()) << "no load step: the chart starts in its saved mode";
    // Timer1 ticks every 50 ms, and later tests advance the clock in those units.
    EXPECT_EQ(page().timer("Timer1").interval(), 50);
    EXPECT_TRUE(page().timer("Timer1").isEnabled());
    EXPECT_EQ(page().frame("Frame1").caption(), "Timer generated data");
    EXPECT_EQ(page().frame("Frame2").caption(), "Display Mode");
    EXPECT_EQ(page().checkBox("Check1").value(), 1);
    EXPECT_EQ(page().checkBox("Check2").value(), 0);
    EXPECT_TRUE(page().option("Option1", 0).value());
    EXPECT_FALSE(page().option("Option1", 1).value());
    // The burst buttons start disabled because the timer starts enabled.
    const std::tuple<const char*, const char*, bool> buttons[] = {
        {"StampText", "Stamp Text", true},           {"StampSymbol", "Stamp Symbol", true},
        {"Clear", "&Clear", true},                   {"FastRate", "Fast Data Rate", false},
        {"VeryFastRate", "Very Fast Data Rate", false},
    };
    for (const auto& [name, text, enabled] : buttons) {
        EXPECT_EQ(page().button(name).caption(), text) << name;
        EXPECT_EQ(page().button(name).enabled(), enabled) << name;
    }
}

TEST_F(StripPageTest, ChartIsSavedWithItsTwoCaptionsAtTheirPositions) {
    loadPage();
    // The captions as the settings give them: index, then text and position.
    struct Seen { QString text; double x = -1, y = -1; };
    // Settings are read in order: each CaptionIndex picks the slot that the following Caption,
    // CaptionX and CaptionY fill. A caption setting before any index would land in slot 0 and make
    // the size check fail.
    std::map<int, Seen> captions;
    int index = 0;
    for (const auto& [name, value] : chart().settings()) {
        if (name == "CaptionIndex") index = value.toInteger();
        if (name == "Caption") captions[index].text = value.toString();
        if (name == "CaptionX") captions[index].x = value.toDouble();
        if (name == "CaptionY") captions[index].y = value.toDouble();
    }
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[1].text, "KVS Strip Chart ActiveX");
    EXPECT_EQ(captions[1].x, 0.5);
    EXPECT_EQ(captions[1].y, 0.05);
    EXPECT_EQ(captions[2].text, "*  Try dragging the white data handles on the plot axes.");
    EXPECT_EQ(captions[2].x, 0.5);
    EXPECT_EQ(captions[2].y, 0.89);
}

// ---- the generator ----------------------------------------------------------------

TEST_F(StripPageTest, FirstTickSendsFivePointsAtTheFirstStep) {
    loadPage();
    // Draws two fractions from a known state, then resets it so the tick consumes the same ones:
    // the first for variable 0, the second for variable 2.
    kvs::setRandomState(12345);
    const double r0 = kvs::randomFraction(), r2 = kvs::randomFraction();
    kvs::setRandomState(12345);
    page().Timer1_Timer();
    const auto& calls = chart().calls();
    ASSERT_EQ(calls.size(), 5u);
    // At t = 0.1, steady0 gives 5 sin 0.03 + 2 cos 0.2 ≈ 0.1500 + 1.9601 = 2.1101. Variable 3 is 3
    // sin 0.03 ≈ 0.0900. Variables 1, 3 and 4 carry no random part.
    const double expected[] = {2.1101 + r0, 3.7949, 0.0895 + 2 * r2, 0.0900, 1.2796};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(calls[k].id, kAddValue);
        ASSERT_EQ(calls[k].args.size(), 2u);
        EXPECT_EQ(calls[k].args[0], Variant(int16_t(k))) << "variable numbers are 16-bit integers";
        EXPECT_EQ(calls[k].args[1].type(), kvs::VarType::Double);
        EXPECT_NEAR(calls[k].args[1].toDouble(), expected[k], 1e-4) << "variable " << k;
    }
    // LastValue keeps variable 4's point, which is the position later stamps use.
    EXPECT_NEAR(page().LastValue, 1.2796, 1e-4);
    EXPECT_EQ(page().LastValue, calls[4].args[1].toDouble());
    // Time advances by 0.1 before the points are computed, so the first tick samples t = 0.1.
    EXPECT_EQ(page().SampleTime, 0.1);
}

TEST_F(StripPageTest, EveryTickSendsVariablesZeroToFourAndOneStep) {
    loadPage();
    // Four 50 ms ticks give 4 × 5 = 20 calls, with the variables cycling 0 to 4 within each tick.
    advance(50 * 4);
    const auto& calls = chart().calls();
    ASSERT_EQ(calls.size(), 20u);
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].id, kAddValue);
        EXPECT_EQ(calls[i].args[0].toInteger(), static_cast<int>(i % 5));
    }
    EXPECT_DOUBLE_EQ(page().SampleTime, 0.4);
    // calls[5] is variable 0 of the second tick; followSteps adds one step to 0.1 and checks it
    // against t = 0.2.
    EXPECT_TRUE(followSteps({calls[5].args[1].toDouble()}, 0.1));
}

TEST_F(StripPageTest, SignalsGoOnFromTheSameTimeAfterClearAndReopening) {
    loadPage();
    advance(50 * 3);
    page().Clear_Click();
    EXPECT_DOUBLE_EQ(page().SampleTime, 0.3) << "a clear keeps the time";
    const double last = page().LastValue;
    // Time and the last value live on the page object, so they survive the unload, the processed
    // events and the reload.
    page().unload();
    kvs::testing::processEvents();
    EXPECT_DOUBLE_EQ(page().SampleTime, 0.3);
    EXPECT_EQ(page().LastValue, last);
    page().load();
    chart().clearCalls();
    page().Timer1_Timer();
    EXPECT_DOUBLE_EQ(page().SampleTime, 0.4);
    // Variable 3 at t = 0.4 is exactly 3 sin(0.12), since it has no random part.
    EXPECT_NEAR(chart().calls()[3].args[1].toDouble(), 3 * std::sin(0.3 * 0.4), 1e-12);
}

// ---- check boxes -----------------------------------------------------------------

struct TimerSwitchCase {
    int check;
    bool running;
};

class StripTimerSwitchTest : public StripPageTest, public ::testing::WithParamInterface<TimerSwitchCase> {};

TEST_P(StripTimerSwitchTest, SwitchClearsAndSetsTheButtons) {
    loadPage();
    // For the "on" case the box is first unchecked, so the set below is a change from 0 to 1.
    if (GetParam().check == 1) page().checkBox("Check1").setValue(0);
    chart().clearCalls();
    page().checkBox("Check1").setValue(GetParam().check);
    // Either direction clears the chart and resets its origin.
    EXPECT_EQ(chart().callTexts(), (Calls{"call Clear", "put AxisOrigin Integer(0)"}));
    const bool on = GetParam().running;
    EXPECT_EQ(page().timer("Timer1").isEnabled(), on);
    EXPECT_EQ(page().button("StampText").enabled(), on);
    EXPECT_EQ(page().button("StampSymbol").enabled(), on);
    EXPECT_EQ(page().button("FastRate").enabled(), !on);
    EXPECT_EQ(page().button("VeryFastRate").enabled(), !on);
    chart().clearCalls();
    advance(500);
    // 500 ms is ten ticks of five points each, or no points when the timer is stopped.
    EXPECT_EQ(chart().calls().size(), on ? 50u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Switches, StripTimerSwitchTest,
                         ::testing::Values(TimerSwitchCase{0, false}, TimerSwitchCase{1, true}));

struct PauseCase {
    int check;
    const char* caption;
};

class StripPauseTest : public StripPageTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(StripPauseTest, PauseSwapsTheFootNoteByTheValueReadBack) {
    loadPage();
    // For the "off" case the box is first checked, so the set below is a real change.
    if (GetParam().check == 0) page().checkBox("Check2").setValue(1);
    chart().clearCalls();
    page().checkBox("Check2").setValue(GetParam().check);
    const auto& calls = chart().calls();
    // Four calls: write Pause with the check box object, select caption 2, read Pause back, then
    // write the caption that the read value picks.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].id, kPause);
    EXPECT_EQ(calls[0].value.type(), kvs::VarType::Object) << "the check box itself is passed";
    EXPECT_EQ(calls[0].value.toInteger(), GetParam().check);
    const Calls rest = {chart().callTexts()[1], chart().callTexts()[2], chart().callTexts()[3]};
    EXPECT_EQ(rest, (Calls{"put CaptionIndex Integer(2)",
                           QStringLiteral("get Pause -> Integer(%1)").arg(GetParam().check),
                           QStringLiteral("put Caption String(\"%1\")").arg(GetParam().caption)}));
    EXPECT_TRUE(page().timer("Timer1").isEnabled()) << "points keep arriving while paused";
}

INSTANTIATE_TEST_SUITE_P(
    Pause, StripPauseTest,
    ::testing::Values(PauseCase{1, "Strip Chart continues to cache data while paused."},
                      PauseCase{0, "* Try dragging the white data handles on the plot axes."}));

// ---- stamps, clear and display mode ---------------------------------------------------

TEST_F(StripPageTest, StampTextAddsARedFixedStampThenAWhiteStampAtTheLastValue) {
    loadPage();
    // One tick so that LastValue holds a point.
    advance(50);
    chart().clearCalls();
    // Fixes the clock so the stamp text is known.
    setNow(QDateTime(QDate(2026, 12, 16), QTime(14, 5, 9)));
    const QString time = kvs::timeText();
    page().button("StampText").click();
    const QString last = Variant(page().LastValue).debugText();
    // The first stamp sits at a fixed 0.05 in mode 0. The second sits at LastValue in mode 1,
    // passed by reference. The colours 255 and 16777215 are the ones the test name calls red and
    // white.
    EXPECT_EQ(chart().callTexts(),
              (Calls{"put StampColor Long(255)", "put StampMode Integer(0)",
                     QStringLiteral("call AddTextStamp Double(0.05) String(\"%1\")").arg(time),
                     "put StampColor Long(16777215)", "put StampMode Integer(1)",
                     QStringLiteral("call AddTextStamp ByRef %1 String(\"%2\")").arg(last, time)}));
}

TEST_F(StripPageTest, StampSymbolSitsAtTheLastValueAndLeavesTheColour) {
    loadPage();
    advance(100);
    chart().clearCalls();
    page().button("StampSymbol").click();
    // Only the mode is written; with no StampColor put, the colour left by an earlier text stamp
    // stays.
    EXPECT_EQ(chart().callTexts(),
              (Calls{"put StampMode Integer(1)", QStringLiteral("call AddSymbolStamp ByRef %1").arg(Variant(page().LastValue).debugText())}));
}

TEST_F(StripPageTest, ClearRemovesTheDataAndResetsTheOrigin) {
    loadPage();
    advance(50);
    chart().clearCalls();
    const double last = page().LastValue;
    page().button("Clear").click();
    EXPECT_EQ(chart().callTexts(), (Calls{"call Clear", "put AxisOrigin Integer(0)"}));
    // A clear leaves LastValue where the last tick put it.
    EXPECT_EQ(page().LastValue, last);
}

TEST_F(StripPageTest, OptionsWriteTheDisplayMode) {
    loadPage();
    page().option("Option1", 1).setValue(true);
    page().option("Option1", 0).setValue(true);
    // Each selection writes DisplayMode once with its own index; the option that is cleared in
    // turn writes nothing.
    EXPECT_EQ(chart().callTexts(), (Calls{"put DisplayMode Integer(1)", "put DisplayMode Integer(0)"}));
}

// ---- bursts ------------------------------------------------------------------------

struct BurstCase {
    const char* name;
    const char* button;
    // calls is the number of chart calls, pointsPerCall the points in each, yields the yields
    // expected, and advance the rise of SampleTime.
    int method;
    size_t calls;
    size_t pointsPerCall;
    int yields;
    double advance;
};

class StripBurstTest : public StripPageTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(StripBurstTest, BurstSendsItsGroupsAndYieldsAfterEach) {
    const BurstCase& b = GetParam();
    loadPage();
    // Seven ticks first, so the burst starts from a nonzero time and a set LastValue.
    advance(50 * 7);
    stopTimer();
    const double t0 = page().SampleTime, last = page().LastValue;
    int seen = 0;
    std::vector<size_t> callsAtYield;
    kvs::setYieldHook([&] {
        ++seen;
        callsAtYield.push_back(chart().calls().size());
    });
    page().button(b.button).click();
    EXPECT_EQ(seen, b.yields);
    const auto& calls = chart().calls();
    ASSERT_EQ(calls.size(), b.calls);
    for (const auto& c : calls) {
        ASSERT_EQ(c.id, b.method);
        ASSERT_EQ(c.args[0], Variant(int16_t(0)));
    }
    // Each yield comes after a whole group.
    for (size_t i = 0; i < callsAtYield.size(); ++i) ASSERT_EQ(callsAtYield[i], (i + 1) * b.calls / b.yields);
    const std::vector<double> points = variable0Points(calls);
    EXPECT_EQ(points.size(), b.calls * b.pointsPerCall);
    EXPECT_TRUE(followSteps(points, t0));
    // Time rises 0.1 per point: 5010 × 0.1 = 501 and 10100 × 0.1 = 1010.
    EXPECT_NEAR(page().SampleTime - t0, b.advance, 1e-6);
    EXPECT_EQ(page().LastValue, last) << "a burst leaves the stamps' position";
    if (b.method == kAddArray) {
        EXPECT_TRUE(calls[0].byRef[1]) << "the block goes by reference";
        EXPECT_EQ(calls[0].args[1].doubleArray().size(), 100u);
    }
}

INSTANTIATE_TEST_SUITE_P(Bursts, StripBurstTest,
                         ::testing::Values(BurstCase{"Fast", "FastRate", kAddValue, 5010, 1, 501, 501.0},
                                           BurstCase{"VeryFast", "VeryFastRate", kAddArray, 101, 100, 101, 1010.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StripPageTest, BurstButtonsDoNothingWhileTheTimerRuns) {
    loadPage();
    chart().clearCalls();
    // The burst buttons are disabled while the timer runs, so these clicks must record no chart
    // call.
    page().button("FastRate").click();
    page().button("VeryFastRate").click();
    EXPECT_TRUE(chart().calls().empty());
}

}  // namespace
}  // namespace strip_test
