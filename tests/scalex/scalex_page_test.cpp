// The linear gauge page against recording doubles: the exact calls of each handler.
#include "controls/scalex.h"
#include "demos/scalex_page.h"
#include "platform/intrinsic_controls.h"
#include "platform/random.h"
#include "support/test_program.h"

#include <cmath>

namespace {

using controls::Scalex;
using kvs::Variant;
using Calls = std::vector<QString>;

// Short names for the dispatch ids, used in the expected call texts.
constexpr int PI = Scalex::PointerIndexId, PV = Scalex::PointerValueId, RL = Scalex::RangeLowId,
              RH = Scalex::RangeHighId, VMin = Scalex::ValueMinId, VMax = Scalex::ValueMaxId,
              BI = Scalex::BandIndexId, BV = Scalex::BandValueId;

// Ids are turned into member names through the Scalex contract, so expected calls read like "put
// PointerValue 7".
QString name(int id) { return QString::fromLatin1(Scalex::contract().memberName(id)); }
// These texts are compared with the recorder's callTexts(), so their format has to be the same as
// the recorder's.
QString put(int id, const Variant& v) { return QStringLiteral("put %1 %2").arg(name(id), v.debugText()); }
QString get(int id, const Variant& v) { return QStringLiteral("get %1 -> %2").arg(name(id), v.debugText()); }
// Selecting a pointer is a write of PointerIndex as a 16-bit integer, just as I() builds it. D()
// builds a double Variant.
QString select(int k) { return put(PI, Variant(static_cast<int16_t>(k))); }
Variant D(double v) { return Variant(v); }
Variant I(int v) { return Variant(static_cast<int16_t>(v)); }

// The next random fractions, without using them up.
std::vector<double> nextFractions(int n) {
    // Saves the generator's state, draws n fractions and restores the state, so the handler called
    // next draws the same n values the test used to work out its expectations.
    const uint32_t state = kvs::randomState();
    std::vector<double> r;
    for (int i = 0; i < n; ++i) r.push_back(static_cast<double>(kvs::randomFraction()));
    kvs::setRandomState(state);
    return r;
}

// The five gauges placed under single names. The Scalex6 array and Scalex7(0) are listed
// separately where needed.
const char* const kGauges[] = {"Scalex1", "Scalex2", "Scalex3", "Scalex5", "Therm"};

class ScalexPageTest : public kvs::testing::ProgramTest {
protected:
    demos::Scalex& page() { return kvs::form<demos::Scalex>(); }
    void loadPage() {
        // Recording doubles must be chosen before load so the page's controls are created as
        // recorders.
        useRecordingInstruments();
        page().load();
    }
    // A gauge's double with pointer values, range ends and bands kept per selection.
    kvs::RecordingInstrument& rec(const QString& name, int index = -1) {
        // PointerValue and the range ends are stored per PointerIndex value, and BandValue per
        // BandIndex. stored(PV, k) then reads what was written while pointer k was selected.
        auto& r = recorder(page(), name, index);
        r.indexBy(PV, PI);
        r.indexBy(RL, PI);
        r.indexBy(RH, PI);
        r.indexBy(BV, BI);
        return r;
    }
    static void pointers(kvs::RecordingInstrument& r, std::initializer_list<double> values) {
        int k = 0;
        // The values go to pointers 0, 1, 2 in the order given.
        for (double v : values) r.preset(PV, D(v), k++);
    }
    static void dragged(kvs::RecordingInstrument& r, int n) {
        // Leaves the selection on pointer n, as a drag of that pointer would. Calls are then
        // cleared, so only the handler's calls are compared.
        r.preset(PI, I(n));
        r.clearCalls();
    }
};

TEST_F(ScalexPageTest, FormHasItsCaptionControlsAndTimers) {
    loadPage();
    EXPECT_EQ(page().caption(), "Korvane Software, Inc.  -  Scalex Examples");
    EXPECT_EQ(page().button("Command1").caption(), "&Reset");
    EXPECT_EQ(page().label("Label1").caption(), "Double-Click on Linear Gauge to Show Property Pages");
    // Intervals in milliseconds; advance() counts time in the same unit.
    const std::pair<const char*, int> timers[] = {{"Timer1", 55}, {"Timer2", 250}, {"Timer3", 1000}};
    for (const auto& [name, ms] : timers) {
        EXPECT_EQ(page().timer(name).interval(), ms) << name;
        EXPECT_TRUE(page().timer(name).isEnabled()) << name;
    }
    for (const char* name : kGauges) EXPECT_EQ(rec(name).className(), "Scalex") << name;
    EXPECT_EQ(rec("Scalex7", 0).className(), "Scalex");
    for (int i = 0; i <= 8; ++i) EXPECT_EQ(rec("Scalex6", i).className(), "Scalex");
    // Scalex6 has nine members and Scalex7 only member 0.
    EXPECT_EQ(page().indicesOf("Scalex6").size(), 9u);
    EXPECT_EQ(page().indicesOf("Scalex7"), std::vector<int>{0});
}

TEST_F(ScalexPageTest, LoadingWritesNothingToTheGauges) {
    loadPage();
    for (const char* name : kGauges) EXPECT_TRUE(rec(name).calls().empty()) << name;
}

TEST_F(ScalexPageTest, TimersFirstTickAfterTheirIntervals) {
    loadPage();
    auto& volts = rec("Scalex2");
    auto& therm = rec("Therm");
    auto& price = rec("Scalex5");
    // advance() is cumulative: 54 then 1 reaches 55, the first Timer1 tick, which makes two calls
    // on the voltmeter (a read and a write). 55+194+1 = 250 is Timer2's first tick, and 250+749+1
    // = 1000 is Timer3's.
    advance(54);
    EXPECT_TRUE(volts.calls().empty());
    advance(1);
    EXPECT_EQ(volts.calls().size(), 2u);
    advance(194);
    EXPECT_TRUE(therm.calls().empty());
    advance(1);
    EXPECT_FALSE(therm.calls().empty());
    advance(749);
    EXPECT_TRUE(price.calls().empty());
    advance(1);
    EXPECT_FALSE(price.calls().empty());
}

// ---- the range and its arrows -------------------------------------------------------

struct RangeCase {
    const char* name;
    int dragged;
    double low, high;  // range ends before the handler
    double arrow;      // value of the dragged arrow (or both arrows' old values for the range)
    Calls calls;
    // Expected stored values after the handler: the range ends at selection 0 and the values of
    // arrows 1 and 2.
    double lowAfter, highAfter, arrow1After, arrow2After;
};

class ScalexRangeTest : public ScalexPageTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ScalexRangeTest, ArrowsAndRangeFollowEachOther) {
    const RangeCase& c = GetParam();
    loadPage();
    auto& r = rec("Scalex1");
    r.preset(RL, D(c.low), 0);
    r.preset(RH, D(c.high), 0);
    // Pointer 0 is the range and is preset to 0. The dragged arrow gets c.arrow and the other
    // arrow its range end. When the range itself is dragged, arrow 1 gets c.arrow and arrow 2 gets
    // high.
    pointers(r, {0, c.dragged == 2 ? c.low : c.arrow, c.dragged == 2 ? c.arrow : c.high});
    dragged(r, c.dragged);
    r.fire(Scalex::SlideEvent);
    EXPECT_EQ(r.callTexts(), c.calls);
    EXPECT_EQ(r.stored(RL, 0).toDouble(), c.lowAfter);
    EXPECT_EQ(r.stored(RH, 0).toDouble(), c.highAfter);
    EXPECT_EQ(r.stored(PV, 1).toDouble(), c.arrow1After);
    EXPECT_EQ(r.stored(PV, 2).toDouble(), c.arrow2After);
}

// When an arrow ends within 5 of the other end, that end is read a second time to write the held
// value: 347 against 350 reads RangeHigh twice and writes 345. An arrow exactly 5 away reads it
// once and is kept. The page does not hold values to the scale, so 612.5 passes. Pointer 3 matches
// no case and only PointerIndex is read.
INSTANTIATE_TEST_SUITE_P(
    Drags, ScalexRangeTest,
    ::testing::Values(
        RangeCase{"LowArrowTo300", 1, 250, 350, 300,
                  {get(PI, I(1)), select(1), get(PV, D(300)), select(0), get(RH, D(350)), put(RL, D(300)), select(1),
                   put(PV, D(300))},
                  300, 350, 300, 350},
        RangeCase{"LowArrowTo347StopsAt345", 1, 250, 350, 347,
                  {get(PI, I(1)), select(1), get(PV, D(347)), select(0), get(RH, D(350)), get(RH, D(350)),
                   put(RL, D(345)), select(1), put(PV, D(345))},
                  345, 350, 345, 350},
        RangeCase{"LowArrowExactly345IsKept", 1, 250, 350, 345,
                  {get(PI, I(1)), select(1), get(PV, D(345)), select(0), get(RH, D(350)), put(RL, D(345)), select(1),
                   put(PV, D(345))},
                  345, 350, 345, 350},
        RangeCase{"LowArrowPastTheHighEnd", 1, 250, 350, 420,
                  {get(PI, I(1)), select(1), get(PV, D(420)), select(0), get(RH, D(350)), get(RH, D(350)),
                   put(RL, D(345)), select(1), put(PV, D(345))},
                  345, 350, 345, 350},
        RangeCase{"HighArrowTo252StopsAt255", 2, 250, 350, 252,
                  {get(PI, I(2)), select(2), get(PV, D(252)), select(0), get(RL, D(250)), get(RL, D(250)),
                   put(RH, D(255)), select(2), put(PV, D(255))},
                  250, 255, 250, 255},
        RangeCase{"HighArrowExactly255IsKept", 2, 250, 350, 255,
                  {get(PI, I(2)), select(2), get(PV, D(255)), select(0), get(RL, D(250)), put(RH, D(255)), select(2),
                   put(PV, D(255))},
                  250, 255, 250, 255},
        RangeCase{"HighArrowBeyondTheScaleIsNotHeldByThePage", 2, 250, 350, 612.5,
                  {get(PI, I(2)), select(2), get(PV, D(612.5)), select(0), get(RL, D(250)), put(RH, D(612.5)),
                   select(2), put(PV, D(612.5))},
                  250, 612.5, 250, 612.5},
        RangeCase{"RangeDraggedMovesBothArrows", 0, 280, 380, 250,
                  {get(PI, I(0)), select(0), get(RL, D(280)), get(RH, D(380)), select(1), put(PV, D(280)), select(2),
                   put(PV, D(380))},
                  280, 380, 280, 380},
        RangeCase{"UnknownPointerDoesNothing", 3, 250, 350, 300, {get(PI, I(3))}, 250, 350, 300, 350}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScalexPageTest, RangeHandlerLeavesTheSelectionAsItWrote) {
    loadPage();
    auto& r = rec("Scalex1");
    r.preset(RL, D(250), 0);
    r.preset(RH, D(350), 0);
    // Each pair is a dragged pointer and the selection its handler leaves: after the range handler
    // writes arrow 2 last it stays on 2, and an arrow handler finishes on its own arrow.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 1}, {2, 2}};
    for (const auto& [dragged, left] : cases) {
        pointers(r, {0, 260, 340});
        r.preset(PI, I(dragged));
        r.fire(Scalex::SlideEvent);
        EXPECT_EQ(r.stored(PI), I(left)) << "dragged " << dragged;
    }
}

// ---- product and square root ----------------------------------------------------------

struct ProductCase {
    const char* name;
    int dragged;
    double p0, p1, p2;
    Calls calls;
};

class ScalexProductTest : public ScalexPageTest, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(ScalexProductTest, SlideKeepsTheProduct) {
    const ProductCase& c = GetParam();
    loadPage();
    auto& r = rec("Scalex3");
    pointers(r, {c.p0, c.p1, c.p2});
    dragged(r, c.dragged);
    r.fire(Scalex::SlideEvent);
    EXPECT_EQ(r.callTexts(), c.calls);
    // A negative product in the cases below must still leave no NaN.
    for (int k = 0; k <= 2; ++k) EXPECT_FALSE(std::isnan(r.stored(PV, k).toDouble())) << k;
}

// Dragging the product writes its square root to both factors. A negative product gives 0 rather
// than a root. Dragging a factor reads both factors, always 0 before 1, and writes their product:
// in "Pointer1Dragged" the preset 21 is replaced by 2.5 * 3 = 7.5. Pointer 4 matches no case.
INSTANTIATE_TEST_SUITE_P(
    Drags, ScalexProductTest,
    ::testing::Values(
        ProductCase{"Pointer2To49SetsBothTo7", 2, 3, 7, 49,
                    {get(PI, I(2)), select(2), get(PV, D(49)), select(0), put(PV, D(7)), select(1), put(PV, D(7))}},
        ProductCase{"Pointer0To4WithPointer1At7", 0, 4, 7, 21,
                    {get(PI, I(0)), select(0), get(PV, D(4)), select(1), get(PV, D(7)), select(2), put(PV, D(28))}},
        ProductCase{"Pointer1Dragged", 1, 2.5, 3, 21,
                    {get(PI, I(1)), select(0), get(PV, D(2.5)), select(1), get(PV, D(3)), select(2),
                     put(PV, D(7.5))}},
        ProductCase{"Pointer2AtZero", 2, 3, 7, 0,
                    {get(PI, I(2)), select(2), get(PV, D(0)), select(0), put(PV, D(0)), select(1), put(PV, D(0))}},
        ProductCase{"NegativePointer2HasNoRootAndGivesZero", 2, 3, 7, -4,
                    {get(PI, I(2)), select(2), get(PV, D(-4)), select(0), put(PV, D(0)), select(1), put(PV, D(0))}},
        ProductCase{"Pointer2IrrationalRoot", 2, 3, 7, 2,
                    {get(PI, I(2)), select(2), get(PV, D(2)), select(0), put(PV, D(std::sqrt(2.0))), select(1),
                     put(PV, D(std::sqrt(2.0)))}},
        ProductCase{"UnknownPointerDoesNothing", 4, 3, 7, 21, {get(PI, I(4))}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- random walks ------------------------------------------------------------------------

struct WalkCase {
    const char* name;
    double volts, p0, p1;
};

class ScalexWalkTest : public ScalexPageTest, public ::testing::WithParamInterface<WalkCase> {};

// The tick steps the voltmeter by 0.5*r0 - 0.25 and the two factors by r1 - 0.5 and r2 - 0.5,
// drawing in that order. It reads each factor back after writing it, then writes their product to
// pointer 2. Starting values beyond the scales are stepped just the same, so the handler itself
// holds nothing to a scale. With r0 = 0.5 the voltmeter's 3 stays 3.
TEST_P(ScalexWalkTest, WalksStepWithoutBoundsAndTheProductFollows) {
    const WalkCase& c = GetParam();
    loadPage();
    auto& volts = rec("Scalex2");
    auto& sx = rec("Scalex3");
    volts.preset(PV, D(c.volts));
    pointers(sx, {c.p0, c.p1, 0});
    volts.clearCalls();
    sx.clearCalls();
    const std::vector<double> r = nextFractions(3);
    page().Timer1_Timer();
    const double v = c.volts + 0.5 * r[0] - 0.25;
    const double a = c.p0 + r[1] - 0.5, b = c.p1 + r[2] - 0.5;
    EXPECT_EQ(volts.callTexts(), (Calls{get(PV, D(c.volts)), put(PV, D(v))}));
    EXPECT_EQ(sx.callTexts(), (Calls{select(0), get(PV, D(c.p0)), put(PV, D(a)), get(PV, D(a)), select(1),
                                     get(PV, D(c.p1)), put(PV, D(b)), get(PV, D(b)), select(2), put(PV, D(a * b))}));
    EXPECT_EQ(volts.stored(PI), Variant()) << "the voltmeter's selection is never written";
}

INSTANTIATE_TEST_SUITE_P(Starts, ScalexWalkTest,
                         ::testing::Values(WalkCase{"Configured", 3, 3, 7}, WalkCase{"AboveTheScales", 5.2, 10.3, 11},
                                           WalkCase{"BelowTheScales", -0.3, -0.4, -2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The half-open bounds hold when each fraction lies in [0, 1). The product is compared exactly
// because it is written as a*b.
TEST_F(ScalexPageTest, WalkStepsStayWithinTheirWidths) {
    loadPage();
    auto& volts = rec("Scalex2");
    auto& sx = rec("Scalex3");
    volts.preset(PV, D(3));
    pointers(sx, {3, 7, 21});
    for (int i = 0; i < 200; ++i) {
        const double v = volts.stored(PV).toDouble(), a = sx.stored(PV, 0).toDouble();
        page().Timer1_Timer();
        const double dv = volts.stored(PV).toDouble() - v, da = sx.stored(PV, 0).toDouble() - a;
        ASSERT_GE(dv, -0.25);
        ASSERT_LT(dv, 0.25);
        ASSERT_GE(da, -0.5);
        ASSERT_LT(da, 0.5);
        ASSERT_EQ(sx.stored(PV, 2).toDouble(), sx.stored(PV, 0).toDouble() * sx.stored(PV, 1).toDouble());
    }
}

// ---- thermometer -------------------------------------------------------------------------------

struct ThermCase {
    const char* name;
    int dragged;
    double t, max, min;
    Calls calls;
    double maxAfter, minAfter;
};

class ScalexThermTest : public ScalexPageTest, public ::testing::WithParamInterface<ThermCase> {};

// Every call list ends by selecting pointer 2, so the selection is left there.
TEST_P(ScalexThermTest, ColumnFollowsAndMarkersKeepTheExtremes) {
    const ThermCase& c = GetParam();
    loadPage();
    auto& r = rec("Therm");
    pointers(r, {c.t, c.max, c.min});
    dragged(r, c.dragged);
    r.fire(Scalex::SlideEvent);
    EXPECT_EQ(r.callTexts(), c.calls);
    EXPECT_EQ(r.stored(BV, 1).toDouble(), c.t);
    EXPECT_EQ(r.stored(PV, 1).toDouble(), c.maxAfter);
    EXPECT_EQ(r.stored(PV, 2).toDouble(), c.minAfter);
    EXPECT_EQ(r.stored(PI), I(2));
}

// The temperature is read, and band 1's value is set to it (index first, then value). A marker is
// written only when the temperature has passed it: above the maximum, or below the minimum.
Calls thermCalls(double t, double max, double min, bool writeMax, bool writeMin) {
    Calls c{select(0), get(PV, D(t)), put(BI, I(1)), put(BV, D(t)), select(1), get(PV, D(max))};
    if (writeMax) c.push_back(put(PV, D(t)));
    c.push_back(select(2));
    c.push_back(get(PV, D(min)));
    if (writeMin) c.push_back(put(PV, D(t)));
    return c;
}

// A marker on the temperature exactly is not written. A minimum dragged above the temperature (55
// over 50) or a maximum dragged below it (44 under 50) is put back on the temperature. 130, beyond
// the scale, is still carried to the maximum.
INSTANTIATE_TEST_SUITE_P(
    Slides, ScalexThermTest,
    ::testing::Values(
        ThermCase{"BetweenTheMarkers", 0, 50, 60, 40, thermCalls(50, 60, 40, false, false), 60, 40},
        ThermCase{"RisesAboveTheMaximum", 0, 63.5, 60, 40, thermCalls(63.5, 60, 40, true, false), 63.5, 40},
        ThermCase{"FallsBelowTheMinimum", 0, 38, 60, 40, thermCalls(38, 60, 40, false, true), 60, 38},
        ThermCase{"OnBothMarkersWritesNeither", 0, 50, 50, 50, thermCalls(50, 50, 50, false, false), 50, 50},
        ThermCase{"MinimumDraggedAboveReturns", 2, 50, 60, 55, thermCalls(50, 60, 55, false, true), 60, 50},
        ThermCase{"MaximumDraggedBelowReturns", 1, 50, 44, 40, thermCalls(50, 44, 40, true, false), 50, 40},
        ThermCase{"MarkersDraggedOutwardStay", 1, 50, 90, 10, thermCalls(50, 90, 10, false, false), 90, 10},
        ThermCase{"BeyondTheScaleIsNotHeldByThePage", 0, 130, 60, 40, thermCalls(130, 60, 40, true, false), 130,
                  40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScalexPageTest, TemperatureStepsThenFollowsUp) {
    loadPage();
    auto& r = rec("Therm");
    pointers(r, {50, 52, 48});
    r.clearCalls();
    // The step is computed with the same float product, so t compares equal to the handler's
    // result in the exact string comparison. The step falls in [-3, 3).
    const double step = static_cast<double>(6.0f * static_cast<float>(nextFractions(1)[0])) - 3;
    page().Timer2_Timer();
    const double t = 50 + step;
    Calls expected{select(0), get(PV, D(50)), put(PV, D(t))};
    // From 52 and 48, a marker is written only when the new temperature passes it.
    for (const QString& s : thermCalls(t, 52, 48, t > 52, t < 48)) expected.push_back(s);
    EXPECT_EQ(r.callTexts(), expected);
}

TEST_F(ScalexPageTest, TemperatureWalksWithinThreeAndMarkersRecordTheExtremes) {
    loadPage();
    auto& r = rec("Therm");
    pointers(r, {50, 50, 50});
    double hi = 50, lo = 50;
    // 400 ticks of 250 ms. hi and lo follow the running extremes, which the markers are expected
    // to match exactly after every tick.
    for (int i = 0; i < 400; ++i) {
        const double before = r.stored(PV, 0).toDouble();
        advance(250);
        const double t = r.stored(PV, 0).toDouble();
        ASSERT_GE(t - before, -3);
        ASSERT_LT(t - before, 3);
        hi = std::max(hi, t);
        lo = std::min(lo, t);
        ASSERT_EQ(r.stored(BV, 1).toDouble(), t);
        ASSERT_EQ(r.stored(PV, 1).toDouble(), hi);
        ASSERT_EQ(r.stored(PV, 2).toDouble(), lo);
    }
}

TEST_F(ScalexPageTest, ResetPutsBothMarkersOnTheTemperature) {
    loadPage();
    auto& r = rec("Therm");
    // The markers are set far from the temperature. Reset writes the temperature to both without
    // touching the column.
    pointers(r, {47.25, 80, 12});
    r.preset(BV, D(47.25), 1);
    r.clearCalls();
    page().button("Command1").click();
    EXPECT_EQ(r.callTexts(), (Calls{select(0), get(PV, D(47.25)), select(1), put(PV, D(47.25)), select(2),
                                    put(PV, D(47.25))}));
}

// ---- bid and ask ------------------------------------------------------------------------------------

struct QuoteCase {
    const char* name;
    double bid;
    // Bounds relative to the bid's new value: max = new + aboveMax, min = new + belowMin.
    double aboveMax, belowMin;
    // Which bound, if any, the bid is expected to be pulled back to.
    enum { None, ToMax, ToMin } expect;
};

class ScalexQuoteTest : public ScalexPageTest, public ::testing::WithParamInterface<QuoteCase> {};

TEST_P(ScalexQuoteTest, QuotesAreHeldWithinTheBounds) {
    const QuoteCase& c = GetParam();
    loadPage();
    auto& r = rec("Scalex5");
    const std::vector<double> rs = nextFractions(2);
    // The bounds are placed relative to the bid after its step, so each case ends the same way
    // whatever r0 is. For "AboveMaxIsPulledBack" the maximum is 0.03 under the new bid, so the bid
    // is written back as the maximum.
    const double bid = c.bid + 0.25 - 0.5 * rs[0];
    const double max = bid + c.aboveMax, min = bid + c.belowMin;
    // The ask starts midway between the bounds and moves by at most 0.25. In every case the bounds
    // are at least 2 away, so the ask is compared with both bounds but never written back.
    const double askBefore = (min + max) / 2, ask = askBefore + 0.25 - 0.5 * rs[1];
    r.preset(VMax, D(max));
    r.preset(VMin, D(min));
    pointers(r, {c.bid, askBefore});
    r.clearCalls();
    page().Timer3_Timer();

    // After its step the bid is compared with ValueMax. Only when it is not above is it also
    // compared with ValueMin. A bound that is crossed is read once more to be written.
    Calls expected{select(0), get(PV, D(c.bid)), put(PV, D(bid)), get(VMax, D(max)), get(PV, D(bid))};
    if (c.expect == QuoteCase::ToMax) {
        expected.insert(expected.end(), {get(VMax, D(max)), put(PV, D(max))});
    } else {
        expected.insert(expected.end(), {get(VMin, D(min)), get(PV, D(bid))});
        if (c.expect == QuoteCase::ToMin) expected.insert(expected.end(), {get(VMin, D(min)), put(PV, D(min))});
    }
    expected.insert(expected.end(), {select(1), get(PV, D(askBefore)), put(PV, D(ask)), get(VMax, D(max)),
                                     get(PV, D(ask)), get(VMin, D(min)), get(PV, D(ask))});
    EXPECT_EQ(r.callTexts(), expected);
    const double held = c.expect == QuoteCase::ToMax ? max : c.expect == QuoteCase::ToMin ? min : bid;
    EXPECT_EQ(r.stored(PV, 0).toDouble(), held);
}

INSTANTIATE_TEST_SUITE_P(Steps, ScalexQuoteTest,
                         ::testing::Values(QuoteCase{"Inside", 20, 2, -2, QuoteCase::None},
                                           QuoteCase{"AboveMaxIsPulledBack", 23.95, -0.03, -4, QuoteCase::ToMax},
                                           QuoteCase{"BelowMinIsPulledUp", 16.05, 4, 0.03, QuoteCase::ToMin},
                                           QuoteCase{"OnMaxIsNotWritten", 24, 0, -4, QuoteCase::None},
                                           QuoteCase{"OnMinIsNotWritten", 16, 4, 0, QuoteCase::None}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScalexPageTest, QuotesMoveAtMostAQuarterASecondAndStayInBounds) {
    // A fixed generator state makes this 300 s walk the same on every run.
    kvs::setRandomState(0x5CA1E);
    loadPage();
    auto& r = rec("Scalex5");
    // The bounds are preset as 16-bit integers, so the check below shows the page writes a bound
    // back as a double.
    r.preset(VMin, Variant(static_cast<int16_t>(16)));
    r.preset(VMax, Variant(static_cast<int16_t>(24)));
    pointers(r, {16.25, 16.5});
    for (int i = 0; i < 300; ++i) {
        const double bid = r.stored(PV, 0).toDouble(), ask = r.stored(PV, 1).toDouble();
        advance(1000);
        const double dBid = r.stored(PV, 0).toDouble() - bid, dAsk = r.stored(PV, 1).toDouble() - ask;
        // With fractions in [0, 1), a step of 0.25 - 0.5r lies in (-0.25, 0.25], hence the strict
        // lower bound and inclusive upper bound.
        ASSERT_GT(dBid, -0.25);
        ASSERT_LE(dBid, 0.25);
        ASSERT_GT(dAsk, -0.25);
        ASSERT_LE(dAsk, 0.25);
        for (int k = 0; k <= 1; ++k) {
            ASSERT_GE(r.stored(PV, k).toDouble(), 16);
            ASSERT_LE(r.stored(PV, k).toDouble(), 24);
        }
    }
    // A bound is written as a double, whatever the gauge answered.
    bool wroteBound = false;
    for (const auto& c : r.calls())
        if (c.kind == kvs::DispatchCall::Put && c.id == PV && (c.value == D(16) || c.value == D(24))) wroteBound = true;
    for (const auto& c : r.calls()) {
        if (c.kind == kvs::DispatchCall::Put && c.id == PV) { ASSERT_EQ(c.value.type(), kvs::VarType::Double); }
    }
    EXPECT_TRUE(wroteBound) << "300 s of walking from 16.25 reach the lower bound";
}

// ---- property pages ----------------------------------------------------------------------------------

TEST_F(ScalexPageTest, DoubleClickOpensThatGaugesPropertyPages) {
    loadPage();
    std::vector<std::pair<QString, int>> all;
    for (const char* name : kGauges) all.emplace_back(QString::fromLatin1(name), -1);
    all.emplace_back(QStringLiteral("Scalex7"), 0);
    for (int i = 0; i <= 8; ++i) all.emplace_back(QStringLiteral("Scalex6"), i);
    // For each of the fifteen gauges in turn, all recorders are cleared and a double-click is
    // fired on that one. Only it may show a ShowPropertyPages call; every other gauge must have
    // none.
    for (const auto& [name, index] : all) {
        for (const auto& [n, i] : all) recorder(page(), n, i).clearCalls();
        recorder(page(), name, index).fire(kvs::dispid::DblClick);
        for (const auto& [n, i] : all) {
            const bool self = n == name && i == index;
            EXPECT_EQ(recorder(page(), n, i).callTexts(), self ? Calls{"call ShowPropertyPages"} : Calls{})
                << "double-click on " << name.toStdString() << "(" << index << "), gauge " << n.toStdString() << "("
                << i << ")";
        }
    }
    EXPECT_TRUE(fatalErrors.empty());
}

}  // namespace
