// The percent page against recording doubles: its form, the portion walk and the fill cycle.
#include "controls/percent.h"
#include "percent_test_support.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"

namespace {

using kvs::Variant;
using percent_test::kAmount;
using percent_test::kIndex;
using Calls = std::vector<QString>;

// Fixture for the form and handler tests on recording doubles; loadPage must be called before any
// rec or page access.
class PercentPageTest : public percent_test::PageTest {};

// Returns the first design-time setting with that key as a string, or an empty QString when the
// double has none.
QString setting(const kvs::RecordingInstrument& r, const char* key) {
    for (const auto& [k, v] : r.settings())
        if (k == QLatin1String(key)) return v.toString();
    return {};
}

// Collects every PortionAmount setting in the order stored: one entry per portion of the display.
std::vector<double> amounts(const kvs::RecordingInstrument& r) {
    std::vector<double> out;
    for (const auto& [k, v] : r.settings())
        if (k == QLatin1String("PortionAmount")) out.push_back(v.toDouble());
    return out;
}

TEST_F(PercentPageTest, FormHasItsControlsLabelsAndTimers) {
    loadPage();
    EXPECT_EQ(page().caption(), "Korvane Software - Percent ActiveX Control V3.0");
    EXPECT_EQ(page().frame("Frame1").caption(), "");
    EXPECT_EQ(page().frame("Frame2").caption(), "Mouse Input Enabled");
    const std::pair<const char*, kvs::Color> legend[] = {{"Mortgage", 0x00FF0000}, {"Utilities", 0x00008000},
                                                         {"Groceries", 0x00C000C0}, {"Automobile", 0x00808000},
                                                         {"Misc", 0x000000FF}, {"Savings", 0x00808080}};
    // The six legend labels are elements 0 to 5 of the Label1 array; element 6 carries the
    // instruction text.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(page().label("Label1", i).caption(), legend[i].first);
        EXPECT_EQ(page().label("Label1", i).foreColor(), legend[i].second) << i;
    }
    EXPECT_EQ(page().label("Label1", 6).caption(), "Double-Click on Percent Control to Show Property Pages");
    const std::tuple<const char*, int, bool> timers[] = {{"Timer1", 55, true}, {"Timer2", 55, true}, {"Timer3", 2000, false}};
    for (const auto& [t, ms, on] : timers) {
        EXPECT_EQ(page().timer(t).interval(), ms) << t;
        EXPECT_EQ(page().timer(t).isEnabled(), on) << t;
    }
    // Formats are indexed by display number minus one.
    const char* formats[] = {"%0.f ", "%0.f", "%0.0f %%", "%0.1f", "%0.f %%", "%0.1f %%", "%0.0f %%",
                             "%0.2f Percent", "%0.1f %%", "%0.0f %%", "%0.1f %%", "%0.0f Percent Complete"};
    for (int k = 1; k <= 12; ++k) {
        auto& r = rec(k);
        EXPECT_EQ(r.className(), "Percent");
        EXPECT_EQ(setting(r, "LabelFormat"), formats[k - 1]) << k;
        // Loading applies design settings only; no dispatch call reaches a double.
        EXPECT_TRUE(r.calls().empty()) << "opening writes nothing: " << k;
    }
    EXPECT_EQ(setting(rec(1), "Caption"), "BUDGET");
    EXPECT_EQ(setting(rec(1), "Total"), "5000");
    EXPECT_EQ(amounts(rec(1)), (std::vector<double>{1600, 550, 650, 350, 1350, 500}));
    for (int k : {2, 4, 5}) EXPECT_EQ(amounts(rec(k)), (std::vector<double>{25, 19, 10, 5})) << k;
    for (int k : {3, 6}) EXPECT_EQ(amounts(rec(k)), std::vector<double>{17}) << k;
    EXPECT_EQ(amounts(rec(7)), std::vector<double>{50});
    for (int k = 8; k <= 12; ++k) {
        EXPECT_EQ(amounts(rec(k)), std::vector<double>{79}) << k;
        EXPECT_EQ(setting(rec(k), "MouseInput"), "True") << k;
    }
    // For displays 1 to 7 MouseInput is either absent, which gives an empty string, or set to
    // something other than True.
    for (int k = 1; k <= 7; ++k) EXPECT_NE(setting(rec(k), "MouseInput"), "True") << k;
}

TEST_F(PercentPageTest, DoubleClickOpensThePagesOfThatDisplayOnly) {
    loadPage();
    for (int k = 1; k <= 12; ++k) {
        // Each display in turn gets a double-click event. It must cause one ShowPropertyPages call
        // on that display and nothing on the other eleven.
        rec(k).fire(kvs::dispid::DblClick);
        for (int j = 1; j <= 12; ++j) {
            const auto& calls = rec(j).calls();
            if (j == k) {
                ASSERT_EQ(calls.size(), 1u) << k;
                EXPECT_EQ(calls[0].kind, kvs::DispatchCall::Call);
                EXPECT_EQ(calls[0].id, controls::Percent::ShowPropertyPagesId);
            } else {
                EXPECT_TRUE(calls.empty()) << k << " touched " << j;
            }
        }
        // Clearing here keeps this display's call out of the next round's check that it stays
        // untouched.
        rec(k).clearCalls();
    }
}

// ---- portion walk ----------------------------------------------------------------

struct WalkCase {
    // Used as the test name suffix by the instantiation's name generator.
    const char* name;
    int portion;
    // start is the portion's amount before the tick; r is the draw that decides its step, 2r − 1.
    double start, r;
    bool capped, floored;  // written as 25 / 0 after the step
    // The amount the walker holds for this portion after the tick.
    double end;
};

class PercentWalkTest : public PercentPageTest, public ::testing::WithParamInterface<WalkCase> {};

// The calls of one tick on a double that were made for portion p.
Calls segment(const kvs::RecordingInstrument& r, int p) {
    Calls out;
    bool in = false;
    for (const auto& c : r.calls()) {
        // A put of PortionIndex switches collection on when it selects p and off otherwise. The
        // segment is that index put plus the calls that follow it, up to the next index put.
        if (c.kind == kvs::DispatchCall::Put && c.id == kIndex) in = c.value.toInteger() == p;
        if (in) out.push_back(c.text());
    }
    return out;
}

TEST_P(PercentWalkTest, EachPortionStepsAndIsHeldWithinBounds) {
    const WalkCase& w = GetParam();
    loadPage();
    auto& walker = portioned(2);
    auto& pie = portioned(4);
    auto& bars = portioned(5);
    // The other three portions start at 12, well inside 0..25, so only the portion under test can
    // reach a bound.
    for (int p = 0; p < 4; ++p) walker.preset(kAmount, Variant(12.0), p);
    walker.preset(kAmount, Variant(w.start), w.portion);
    // The draw numbered by the portion yields r, which is the draw this portion's step uses in the
    // tick.
    percent_test::forceDraw(w.portion, w.r);
    page().Timer1_Timer();

    // 2r is formed in single precision before 1 is subtracted in double, matching how the walker's
    // step is computed. Example: start 24.6, r near 0.9, step near +0.8, giving about 25.4, over
    // 25, so capped.
    const float twoR = 2.0f * static_cast<float>(w.r);
    const Variant stepped(w.start + static_cast<double>(twoR) - 1);
    const QString p = Variant(static_cast<int16_t>(w.portion)).debugText();
    // Select the portion, read it, write the stepped value, then read it back for the top check.
    Calls expected{"put PortionIndex " + p, "get PortionAmount -> " + Variant(w.start).debugText(), "put PortionAmount " + stepped.debugText(),
                   "get PortionAmount -> " + stepped.debugText()};
    Variant now = stepped;
    // The cap writes Integer 25, so every later read of this portion returns an Integer.
    if (w.capped) {
        now = Variant(25);
        expected.push_back("put PortionAmount Integer(25)");
    }
    expected.push_back("get PortionAmount -> " + now.debugText());
    // The floor check reads the value left by the step or the cap; flooring writes Integer 0.
    if (w.floored) {
        now = Variant(0);
        expected.push_back("put PortionAmount Integer(0)");
    }
    // One read for each of the two followers.
    expected.push_back("get PortionAmount -> " + now.debugText());
    expected.push_back("get PortionAmount -> " + now.debugText());
    EXPECT_EQ(segment(walker, w.portion), expected);
    EXPECT_DOUBLE_EQ(walker.stored(kAmount, w.portion).toDouble(), w.end);
    // Followers get the index and then the final value converted to a double, so a capped
    // Integer(25) reaches them as 25.0.
    const Calls follower{"put PortionIndex " + p, "put PortionAmount " + Variant(now.toDouble()).debugText()};
    EXPECT_EQ(segment(pie, w.portion), follower);
    EXPECT_EQ(segment(bars, w.portion), follower);
    // After the tick the followers hold the walker's four values, as doubles.
    for (int q = 0; q < 4; ++q) {
        const double v = walker.stored(kAmount, q).toDouble();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 25);
        EXPECT_EQ(pie.stored(kAmount, q), Variant(v)) << q;
        EXPECT_EQ(bars.stored(kAmount, q), Variant(v)) << q;
    }
}

constexpr double kR09 = 15099494 / 16777216.0;   // step +0.8
constexpr double kR005 = 838861 / 16777216.0;    // step -0.9

// Bounds are strict: 24.5 + (1.5 − 1) lands exactly on 25 and 0.5 + (0.5 − 1) exactly on 0, so
// neither is written back.
INSTANTIATE_TEST_SUITE_P(
    Bounds, PercentWalkTest,
    ::testing::Values(WalkCase{"NearTopStepsOverAndIsCapped", 0, 24.6, kR09, true, false, 25},
                      WalkCase{"NearZeroStepsUnderAndIsFloored", 1, 0.3, kR005, false, true, 0},
                      WalkCase{"AtTopPushedOutStaysAtTop", 2, 25, 0.75, true, false, 25},
                      WalkCase{"AtTopMovesInward", 3, 25, 0.25, false, false, 24.5},
                      WalkCase{"AtZeroPushedOutStaysAtZero", 0, 0, 0.25, false, true, 0},
                      WalkCase{"AtZeroMovesInward", 1, 0, 0.75, false, false, 0.5},
                      WalkCase{"EndingExactlyOnTopIsNotWritten", 2, 24.5, 0.75, false, false, 25},
                      WalkCase{"EndingExactlyOnZeroIsNotWritten", 3, 0.5, 0.25, false, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PercentPageTest, WalkVisitsTheFourPortionsInOrderAndNeverTouchesTheBudget) {
    loadPage();
    // Only the walker is set to keep per-portion amounts; the index puts checked below are read
    // from display 4, a follower.
    portioned(2);
    page().Timer1_Timer();
    std::vector<int> order;
    for (const auto& c : rec(4).calls())
        if (c.id == kIndex) order.push_back(c.value.toInteger());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    // Display 1, the budget, and every display outside the walk and its two followers stay
    // untouched by a Timer1 tick.
    for (int k : {1, 3, 6, 7, 8, 9, 10, 11, 12}) EXPECT_TRUE(rec(k).calls().empty()) << k;
}

// ---- fill cycle -------------------------------------------------------------------

struct FillCase {
    const char* name;
    double start, r;
    // Whether the step is expected to stop the fill timer and start the pause timer.
    bool pauses;
};

class PercentFillTest : public PercentPageTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(PercentFillTest, FillStepCopiesTheLeadAndPausesAtHundred) {
    const FillCase& f = GetParam();
    loadPage();
    auto& lead = rec(3);
    // The lead is preset and its calls cleared, so the checks see only the one Timer2 tick.
    lead.preset(kAmount, Variant(f.start));
    lead.clearCalls();
    // Draw 0 is the next draw, the one this fill tick uses.
    percent_test::forceDraw(0, f.r);
    page().Timer2_Timer();
    // The gain 3r is formed in single precision, so x matches the value the page writes exactly.
    const float threeR = 3.0f * static_cast<float>(f.r);
    const QString x = Variant(f.start + static_cast<double>(threeR)).debugText();
    EXPECT_EQ(lead.callTexts(), (Calls{"get PortionAmount -> " + Variant(f.start).debugText(), "put PortionAmount " + x, "get PortionAmount -> " + x,
                                       "get PortionAmount -> " + x, "get PortionAmount -> " + x}));
    // Displays 6 and 7 are written once with the lead's new value and never read.
    EXPECT_EQ(rec(6).callTexts(), Calls{"put PortionAmount " + x});
    EXPECT_EQ(rec(7).callTexts(), Calls{"put PortionAmount " + x});
    // The fill pauses once the new value is 100 or more. Examples: 98 + 0.75 = 98.75 goes on; 98.5
    // + 1.5 = 100 and 99.2 + 1.5 = 100.7 pause; 100 + 0 pauses with no gain.
    EXPECT_EQ(page().timer("Timer2").isEnabled(), !f.pauses);
    EXPECT_EQ(page().timer("Timer3").isEnabled(), f.pauses);
}

INSTANTIATE_TEST_SUITE_P(Steps, PercentFillTest,
                         ::testing::Values(FillCase{"BelowHundredGoesOn", 50, 0.5, false},
                                           FillCase{"JustBelowHundredGoesOn", 98, 0.25, false},
                                           FillCase{"OverHundredPauses", 99.2, 0.5, true},
                                           FillCase{"ExactlyHundredPauses", 98.5, 0.5, true},
                                           FillCase{"NoGainAtHundredPauses", 100, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PercentPageTest, PauseHoldsForTwoSecondsThenRestartsFromZero) {
    loadPage();
    auto& lead = rec(3);
    // Starting at 100, the first step reaches at least 100 whatever the draw, so one tick starts
    // the pause.
    lead.preset(kAmount, Variant(100.0));  // the first fill step reaches 100
    advance(55);
    ASSERT_FALSE(page().timer("Timer2").isEnabled());
    ASSERT_TRUE(page().timer("Timer3").isEnabled());
    const Variant held = lead.stored(kAmount);
    EXPECT_GE(held.toDouble(), 100);
    for (int k : {3, 6, 7}) rec(k).clearCalls();
    // At 1999 ms into the 2000 ms pause, no display has been written or read.
    advance(1999);
    for (int k : {3, 6, 7}) EXPECT_TRUE(rec(k).calls().empty()) << "held during the pause: " << k;
    advance(1);
    EXPECT_FALSE(page().timer("Timer3").isEnabled());
    EXPECT_TRUE(page().timer("Timer2").isEnabled());
    // When the pause ends, the lead and display 6 are set to Integer 0, and the fill timer
    // restarts.
    EXPECT_EQ(lead.callTexts(), Calls{"put PortionAmount Integer(0)"});
    EXPECT_EQ(rec(6).callTexts(), Calls{"put PortionAmount Integer(0)"});
    EXPECT_TRUE(rec(7).calls().empty()) << "Percent7 keeps its value";
    EXPECT_EQ(rec(7).stored(kAmount), held);
    // The first fill tick after the restart adds 3r, which is under 3, and displays 6 and 7 copy
    // the lead again.
    advance(55);
    const double v = lead.stored(kAmount).toDouble();
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 3);
    EXPECT_EQ(rec(6).stored(kAmount).toDouble(), v);
    EXPECT_EQ(rec(7).stored(kAmount).toDouble(), v);
}

}  // namespace
