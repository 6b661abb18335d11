// The slider page against recording doubles: the exact calls of each handler.
#include "controls/glidex.h"
#include "demos/slider_page.h"
#include "platform/intrinsic_controls.h"
#include "platform/random.h"
#include "support/test_program.h"

#include <QGroupBox>
#include <QLabel>

namespace {

using controls::Glidex;
using kvs::Variant;
using Calls = std::vector<QString>;

// Constants of the page's random generator as the helpers below model it: one step maps a state s
// to (s * kMul + kAdd) & kMask, so only 24 bits are kept.
constexpr uint32_t kMul = 1140671485u, kAdd = 12820163u, kMask = 0xFFFFFF;

// The generator's state before the one given (its step run backwards).
uint32_t stateBefore(uint32_t s) {
    uint32_t inv = kMul;  // Newton's iteration for the inverse modulo 2^24
    // kMul is odd, so it is already its own inverse to 3 bits, because any odd a has a * a ≡ 1 mod
    // 8. Each Newton step doubles the correct bits: 3, 6, 12, 24, 48. Five steps therefore cover
    // the 24 kept bits, and wrapping modulo 2^32 keeps the low bits exact.
    for (int i = 0; i < 5; ++i) inv *= 2 - kMul * inv;
    // Undoes one step: subtract the increment, multiply by the inverse and keep 24 bits. Unsigned
    // wraparound keeps s - kAdd right even when s is below kAdd.
    return ((s - kAdd) * inv) & kMask;
}

// Sets the generator so that its next draws give exactly these fractions (k / 2^24).
void nextDraws(const std::vector<uint32_t>& states) {
    // states must not be empty, since back() and front() are read. The loop walks from the last
    // state down to the first and checks that each one is the step after the one before it. A list
    // that is not a chain of consecutive draws fails the test.
    uint32_t s = states.back();
    for (size_t i = states.size(); i-- > 1;) {
        EXPECT_EQ(stateBefore(s), states[i - 1]) << "draws must follow one another";
        s = states[i - 1];
    }
    // Rewinds to one step before the first wanted state, so the next draw advances onto
    // states.front() and the later draws follow the checked chain.
    kvs::setRandomState(stateBefore(states.front()));
}

class SliderPageTest : public kvs::testing::ProgramTest {
protected:
    demos::Slider& page() { return kvs::form<demos::Slider>(); }
    void loadPage() {
        useRecordingInstruments();
        page().load();
        // Drops the calls each slider made while loading, so tests see only the calls of handlers.
        // A count of 0 means a single control addressed by index -1: the loop starts at -1 and
        // runs once. Glidex6, with 12, clears indices 0 to 11, and Glidex7 clears 0 and 1.
        for (const auto& [name, count] : {std::pair{"Glidex1", 0}, {"Glidex2", 0}, {"Glidex3", 0}, {"Glidex4", 0},
                                          {"Glidex5", 0}, {"Glidex6", 12}, {"Glidex7", 2}})
            for (int i = count ? 0 : -1; i < std::max(count, 0); ++i) rec(name, i).clearCalls();
    }
    // An index of -1 addresses a slider that is not part of a control array.
    kvs::RecordingInstrument& rec(const char* name, int index = -1) {
        return recorder(page(), QString::fromLatin1(name), index);
    }
    // Returns the first saved setting with that key, as text, or an empty string when the slider
    // has no such setting.
    static QString setting(const kvs::RecordingInstrument& r, const char* name) {
        for (const auto& [key, value] : r.settings())
            if (key == QLatin1String(name)) return value.toString();
        return {};
    }
};

TEST_F(SliderPageTest, FormHasItsControlsCaptionsAndTimer) {
    loadPage();
    EXPECT_EQ(page().caption(), "Korvane Software -  Slider ActiveX Examples");
    EXPECT_EQ(page().frame("Frame1").caption(), "Big Number Demo");
    EXPECT_EQ(page().frame("Frame2").caption(), "Equalizer");
    // Command1 is a control array, and each index is one step button.
    const std::pair<int, const char*> buttons[] = {{0, "+"}, {1, "-"}, {2, "- -"}, {3, "+ +"}};
    for (const auto& [i, caption] : buttons) EXPECT_EQ(page().button("Command1", i).caption(), caption) << i;
    EXPECT_EQ(page().label("Label2").caption(),
              "****NOTE:     If you lose focus on this page at                                startup, hit the <ALT> key.");
    EXPECT_EQ(page().label("Label2").foreColor(), 0x0000FFu);
    EXPECT_EQ(page().label("Label1", 6).caption(), "Double-Click on Slider to Show Property Pages");
    EXPECT_EQ(page().label("Label1", 6).foreColor(), 0xFF0000u);
    EXPECT_EQ(page().timer("Timer1").interval(), 55);
    EXPECT_TRUE(page().timer("Timer1").isEnabled());
    // Glidex6 holds the twelve equalizer bands and Glidex7 the follow pair. Both index lists must
    // run without gaps.
    EXPECT_EQ(page().indicesOf("Glidex6"), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(page().indicesOf("Glidex7"), (std::vector<int>{0, 1}));
    for (int i = 0; i < 12; ++i) {
        const auto& band = page().instrument(QStringLiteral("Glidex6"), i);
        // Bands sit 150 apart starting at 120, on a shared top; band 3, for example, is at left
        // 570.
        EXPECT_EQ(band.left(), 120 + 150 * i) << i;
        EXPECT_EQ(band.top(), 210) << i;
        EXPECT_EQ(rec("Glidex6", i).className(), "Glidex");
    }
    // Ranges and start values are the sliders' saved settings.
    const struct {
        const char* name;
        int index;
        const char *min, *max, *value;
    } ranges[] = {{"Glidex1", -1, "-15", "110", "50"}, {"Glidex2", -1, "0", "100000", "50000"},
                  {"Glidex3", -1, "0", "100", "50"},   {"Glidex4", -1, "0", "100", "50"},
                  {"Glidex5", -1, "-20", "20", "5"},   {"Glidex6", 4, "0", "100", "50"},
                  {"Glidex7", 1, "0", "100", "50"}};
    // Index -1 reads a single slider. For each array only the one listed member is checked:
    // Glidex6 index 4 and Glidex7 index 1.
    for (const auto& r : ranges) {
        const auto& d = rec(r.name, r.index);
        EXPECT_EQ(setting(d, "Min"), r.min) << r.name;
        EXPECT_EQ(setting(d, "Max"), r.max) << r.name;
        EXPECT_EQ(setting(d, "Value"), r.value) << r.name;
    }
    EXPECT_EQ(setting(rec("Glidex1"), "Caption"), "Celsius");
    EXPECT_EQ(setting(rec("Glidex3"), "Caption"), "Elliptical Shape");
    EXPECT_EQ(setting(rec("Glidex4"), "Caption"), "Tank 16");
    EXPECT_EQ(setting(rec("Glidex4"), "Label"), "Tank Shape");
    EXPECT_EQ(setting(rec("Glidex5"), "Caption"), "Reverse Scale");
}

TEST_F(SliderPageTest, EqualizerCaptionIsRed) {
    loadPage();
    // The frame's widget must exist before its palette is read. The caption colour is the
    // palette's WindowText entry.
    QWidget* box = page().frame("Frame2").widget();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// ---- big-number steps ---------------------------------------------------------------

struct StepCase {
    int index;
    Calls calls;
};

class SliderStepTest : public SliderPageTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SliderStepTest, ReadsTheBigNumberAndWritesItStepped) {
    loadPage();
    // The handler reads the value back from the slider, so the preset 50000 is what its get
    // returns.
    rec("Glidex2").preset(Glidex::ValueId, Variant(50000.0));
    // The handler is called directly with the array index. Indices 4 and -1 lie outside the four
    // buttons and must make no call at all.
    page().Command1_Click(static_cast<int16_t>(GetParam().index));
    EXPECT_EQ(rec("Glidex2").callTexts(), GetParam().calls);
}

// Indices 0 to 3 step by +1, -1, -100 and +100. Each press is one get followed by one put of the
// stepped value.
INSTANTIATE_TEST_SUITE_P(Buttons, SliderStepTest,
                         ::testing::Values(StepCase{0, {"get 45 -> Double(50000)", "put 45 Double(50001)"}},
                                           StepCase{1, {"get 45 -> Double(50000)", "put 45 Double(49999)"}},
                                           StepCase{2, {"get 45 -> Double(50000)", "put 45 Double(49900)"}},
                                           StepCase{3, {"get 45 -> Double(50000)", "put 45 Double(50100)"}},
                                           StepCase{4, {}}, StepCase{-1, {}}));

TEST_F(SliderPageTest, ButtonSequencesFromTheStartValue) {
    // The expected values trace the steps: 50000 + 1 + 1 + 1 - 100 = 49903; +100 - 100 = 50000; -1
    // - 1 + 100 = 50098.
    const struct {
        std::vector<int> presses;
        double expected;
    } cases[] = {{{0, 0, 0, 2}, 49903}, {{3, 2}, 50000}, {{1, 1, 3}, 50098}};
    for (const auto& c : cases) {
        loadPage();
        rec("Glidex2").preset(Glidex::ValueId, Variant(50000.0));
        // The clicks go through the buttons, so the page's own wiring supplies the index. The
        // recorder stores each put, so every press reads the result of the press before it.
        for (int i : c.presses) page().button("Command1", i).click();
        EXPECT_EQ(rec("Glidex2").stored(Glidex::ValueId), Variant(c.expected));
        // Unloading between cases lets the next loadPage build fresh sliders from their saved
        // settings.
        page().unload();
    }
}

// ---- timer ------------------------------------------------------------------------

// Three draws in a row, found by running the generator backwards from the last.
struct Draws {
    uint32_t s1, s2, s3;
};
// Steps back twice from last to give three consecutive states. Once set with nextDraws, the next
// three draws return their fractions.
Draws drawsEndingAt(uint32_t last) {
    const uint32_t s2 = stateBefore(last);
    return {stateBefore(s2), s2, last};
}
// Divides by 2^24 in float, matching single-precision draws, so expected values can be compared
// exactly.
float fractionOf(uint32_t s) { return static_cast<float>(s) / 16777216.0f; }

TEST_F(SliderPageTest, TickWalksInOrderThenShiftsTheBandsLeft) {
    loadPage();
    rec("Glidex4").preset(Glidex::ValueId, Variant(50.0));
    rec("Glidex5").preset(Glidex::ValueId, Variant(5.0));
    // Bands start at 0, 5, ..., 55, so band 11 reads 55.
    for (int i = 0; i < 12; ++i) rec("Glidex6", i).preset(kvs::dispid::Value, Variant(5.0 * i));
    const Draws d = drawsEndingAt(11184811);  // 30 r rounds to exactly 20: a step of +5
    // The tick uses the three draws in order: the first walks Glidex4, the second Glidex5, and the
    // third band 11, which goes from 55 to 60.
    nextDraws({d.s1, d.s2, d.s3});
    page().Timer1_Timer();

    const double r1 = fractionOf(d.s1);
    // 2r is formed in float before it is widened, so the expected Glidex5 value rounds the same
    // way as the page's and compares equal.
    const float twoR = 2.0f * fractionOf(d.s2);
    // Glidex4 moves by r - 0.5, within ±0.5; Glidex5 moves by 2r - 1, within ±1.
    EXPECT_EQ(rec("Glidex4").callTexts(),
              (Calls{"get 45 -> Double(50)", QStringLiteral("put 45 %1").arg(Variant(50 + r1 - 0.5).debugText())}));
    EXPECT_EQ(rec("Glidex5").callTexts(),
              (Calls{"get 45 -> Double(5)",
                     QStringLiteral("put 45 %1").arg(Variant(5 + static_cast<double>(twoR) - 1).debugText())}));
    const Calls last = rec("Glidex6", 11).callTexts();
    // Guards the two indexed reads below.
    ASSERT_GE(last.size(), 2u);
    EXPECT_EQ(last[0], "get 0 -> Double(55)");
    EXPECT_EQ(last[1], "put 0 Double(60)");
    // Each band is written once with its right-hand neighbour, whose default value is read.
    for (int i = 0; i <= 10; ++i) {
        const auto& calls = rec("Glidex6", i).calls();
        // Only the first put is inspected here; the count below proves it is the only one.
        const auto put = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.kind == kvs::DispatchCall::Put; });
        ASSERT_NE(put, calls.end()) << i;
        EXPECT_EQ(put->id, kvs::dispid::Value) << i;
        EXPECT_EQ(put->value.type(), kvs::VarType::Object) << i << ": the neighbour itself is passed";
        EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.kind == kvs::DispatchCall::Put; }), 1) << i;
    }
    // Band 11 walks first, then the bands shift in rising order: each takes its
    // neighbour's value from before the tick, and bands 10 and 11 end alike.
    std::vector<double> bands;
    for (int i = 0; i < 12; ++i) bands.push_back(rec("Glidex6", i).stored(kvs::dispid::Value).toDouble());
    // Bands 0 to 9 take their neighbours' old values, 5 to 50. Band 10 takes 60, band 11's walked
    // value, because band 11 moved before the shift.
    EXPECT_EQ(bands, (std::vector<double>{5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 60}));
}

TEST_F(SliderPageTest, TimerTicksEvery55Milliseconds) {
    loadPage();
    // Timer1's interval is 55 ms. At 54 ms no tick has run; at 55 ms the first tick reads and
    // writes Glidex4 once (2 calls); three more intervals add 6 more.
    advance(54);
    EXPECT_TRUE(rec("Glidex4").calls().empty());
    advance(1);
    EXPECT_EQ(rec("Glidex4").calls().size(), 2u);
    advance(55 * 3);
    EXPECT_EQ(rec("Glidex4").calls().size(), 8u);
    EXPECT_TRUE(rec("Glidex2").calls().empty()) << "the big-number slider only moves by its buttons";
}

TEST_F(SliderPageTest, WalksAreNotBoundedByThePage) {
    loadPage();
    // Glidex4 starts above the Max of 100 saved for it, and Glidex5 starts at its saved Min of
    // -20.
    rec("Glidex4").preset(Glidex::ValueId, Variant(100.25));
    rec("Glidex5").preset(Glidex::ValueId, Variant(-20.0));
    rec("Glidex6", 11).preset(kvs::dispid::Value, Variant(100.0));
    // 16777215 / 2^24 = 1 - 2^-24, so Glidex4 rises by nearly 0.5 and band 11 ends above 100.
    const Draws d = drawsEndingAt(16777215);  // r just below 1
    nextDraws({d.s1, d.s2, d.s3});
    page().Timer1_Timer();
    // fractionOf's float widens to double here, so the sum matches the page's exactly.
    EXPECT_EQ(rec("Glidex4").stored(Glidex::ValueId).toDouble(), 100.25 + fractionOf(d.s1) - 0.5);
    EXPECT_EQ(rec("Glidex5").stored(Glidex::ValueId).toDouble(), -20 + static_cast<double>(2.0f * fractionOf(d.s2)) - 1);
    EXPECT_GT(rec("Glidex6", 11).stored(kvs::dispid::Value).toDouble(), 100) << "written past the range as computed";
}

// ---- follow and property pages ------------------------------------------------------

TEST_F(SliderPageTest, FollowPairOnClickAndSlide) {
    // Each event is tried in both directions of the pair.
    const struct {
        kvs::DispId event;
        int moved, partner;
    } cases[] = {{Glidex::SlideEvent, 1, 0}, {kvs::dispid::Click, 1, 0}, {Glidex::SlideEvent, 0, 1},
                 {kvs::dispid::Click, 0, 1}};
    for (const auto& c : cases) {
        loadPage();
        // The moved slider reads 80. The partner must receive that slider object itself as its
        // value, which the recorder resolves to 80.
        rec("Glidex7", c.moved).preset(kvs::dispid::Value, Variant(80.0));
        rec("Glidex7", c.moved).fire(c.event);
        const auto& calls = rec("Glidex7", c.partner).calls();
        // Exactly one call, a put, with no read of the partner first.
        ASSERT_EQ(calls.size(), 1u) << c.event;
        EXPECT_EQ(calls[0].kind, kvs::DispatchCall::Put);
        EXPECT_EQ(calls[0].id, kvs::dispid::Value);
        EXPECT_EQ(calls[0].value.type(), kvs::VarType::Object);
        EXPECT_EQ(rec("Glidex7", c.partner).stored(kvs::dispid::Value), Variant(80.0));
        EXPECT_EQ(rec("Glidex7", c.moved).callTexts(), (Calls{"get 0 -> Double(80)"})) << "the moved one is only read";
        page().unload();
    }
}

TEST_F(SliderPageTest, DoubleClickOpensThePagesOfThatSliderOnly) {
    // Both end members of Glidex6 are included, to show that the index reaches the handler.
    const std::pair<const char*, int> sliders[] = {{"Glidex1", -1}, {"Glidex2", -1}, {"Glidex3", -1}, {"Glidex4", -1},
                                                   {"Glidex5", -1}, {"Glidex6", 0},  {"Glidex6", 11}, {"Glidex7", 1}};
    for (const auto& [name, index] : sliders) {
        loadPage();
        rec(name, index).fire(kvs::dispid::DblClick);
        EXPECT_EQ(rec(name, index).callTexts(), (Calls{"call ShowPropertyPages"})) << name << index;
        for (const auto& [other, otherIndex] : sliders) {
            // Skips the fired slider itself, matched by name and index.
            if (QString::fromLatin1(other) == QString::fromLatin1(name) && otherIndex == index) continue;
            EXPECT_TRUE(rec(other, otherIndex).calls().empty()) << other << otherIndex;
        }
        page().unload();
    }
}

TEST_F(SliderPageTest, ReopeningStartsFromTheDesignAgain) {
    loadPage();
    rec("Glidex2").preset(Glidex::ValueId, Variant(50000.0));
    page().button("Command1", 3).click();
    page().unload();
    // Plain load() skips loadPage's clearing, so an empty call list shows that loading made no
    // call on Glidex2 and that the +100 step did not carry over.
    page().load();
    EXPECT_EQ(setting(rec("Glidex2"), "Value"), "50000");
    EXPECT_TRUE(rec("Glidex2").calls().empty());
    EXPECT_TRUE(page().timer("Timer1").isEnabled());
}

}  // namespace
