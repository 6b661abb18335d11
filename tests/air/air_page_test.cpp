// The cockpit page against recording doubles: the exact calls of each handler.
#include "controls/air.h"
#include "demos/air_page.h"
#include "platform/intrinsic_controls.h"
#include "platform/random.h"
#include "support/call_log.h"
#include "support/test_program.h"

#include <cmath>

namespace {

using controls::Air;
using kvs::Variant;
using Calls = std::vector<QString>;

// The ten instrument names on the page. The log prefixes each recorded call with one of them.
const std::vector<QString> kInstruments = {"Heading", "SPEED", "Alt", "Climb", "HSI",
                                           "Horizon", "RMI",   "ADF", "OBI",   "turn"};

// Builds expected log text with the same DispatchCall formatting the log uses, with member names
// taken from the Air contract, so expectations match the recorded text exactly.
QString put(int id, const Variant& v) { return kvs::DispatchCall{kvs::DispatchCall::Put, id, v, {}, Air::contract().memberName(id)}.text(); }
// A Get entry records the value that was returned.
QString got(int id, const Variant& v) { return kvs::DispatchCall{kvs::DispatchCall::Get, id, v, {}, Air::contract().memberName(id)}.text(); }
// A method call carries no value.
QString call(int id) { return kvs::DispatchCall{kvs::DispatchCall::Call, id, Variant(), {}, Air::contract().memberName(id)}.text(); }

// The generator state whose next fraction is `r` (r a multiple of 2^-24).
uint32_t stateBefore(double r) {
    // The code inverts next = (a·s + c) mod 2^24. The fraction is that next state over 2^24, so
    // inverting needs a's inverse modulo 2^32.
    constexpr uint32_t a = 1140671485u, c = 12820163u;
    uint32_t inv = a;  // Newton's iteration for the inverse of a modulo 2^32
    // a is odd, so a·a ≡ 1 mod 8 and the first inv is correct to 3 bits. Each step doubles the
    // correct bits (3, 6, 12, 24, 48), so five steps cover all 32.
    for (int i = 0; i < 5; ++i) inv *= 2u - a * inv;
    // r times 2^24 must be a whole number, e.g. 0.75 gives 12582912. Any other r is truncated.
    const auto target = static_cast<uint32_t>(r * 16777216.0);
    // Solves a·s + c ≡ target for s. Unsigned wraparound does the arithmetic modulo 2^32, and the
    // mask keeps the 24 state bits.
    return ((target - c) * inv) & 0xFFFFFFu;
}

// Drives the page with recording instruments and a call log. No instrument types are registered
// here.
class AirPageTest : public kvs::testing::ProgramTest {
protected:
    demos::Air& page() { return kvs::form<demos::Air>(); }
    void loadPage() {
        // Installed before load, so the load step's writes are recorded too.
        log.install();
        page().load();
        log.nameInstruments(page(), kInstruments);
    }
    kvs::RecordingInstrument& rec(const QString& name) { return recorder(page(), name); }
    // Instrument values as the flight model finds them.
    void preset(const QString& name, int id, double v) { rec(name).preset(id, Variant(v)); }
    // The value the recording instrument now holds, read as a double.
    double stored(const QString& name, int id) { return rec(name).stored(id).toDouble(); }

    kvs::testing::CallLog log;
};

TEST_F(AirPageTest, FormHasItsCaptionInstrumentsAndTimers) {
    loadPage();
    EXPECT_EQ(page().caption(), "Aircraft Cockpit");
    for (const QString& n : kInstruments) EXPECT_EQ(rec(n).className(), "Air") << n.toStdString();
    // Timer1 ticks every 50 ms and Timer2 every 200 ms. Both must be enabled once the page loads.
    const std::pair<const char*, int> timers[] = {{"Timer1", 50}, {"Timer2", 200}};
    for (const auto& [name, ms] : timers) {
        EXPECT_EQ(page().timer(name).interval(), ms) << name;
        EXPECT_TRUE(page().timer(name).isEnabled()) << name;
    }
    // Each instrument's face comes from its saved settings, and each face once.
    std::set<int> faces;
    // Collects each instrument's Face setting. Ten distinct integers mean no face is used twice.
    for (const QString& n : kInstruments) {
        const auto& s = rec(n).settings();
        auto it = std::find_if(s.begin(), s.end(), [](const auto& p) { return p.first == "Face"; });
        ASSERT_NE(it, s.end()) << n.toStdString();
        faces.insert(it->second.toInteger());
    }
    EXPECT_EQ(faces.size(), kInstruments.size());
}

TEST_F(AirPageTest, LoadSetsTheStartAltitudeAndSpeedAsIntegers) {
    loadPage();
    // Loading makes exactly two calls, both writes: Alt to 11250 and SPEED to 95.
    EXPECT_EQ(log.texts(), (Calls{"Alt: " + put(Air::AltitudeId, Variant(11250)),
                                  "SPEED: " + put(Air::AirSpeedId, Variant(95))}));
    // The start altitude is stored as an integer variant, not a double.
    EXPECT_EQ(rec("Alt").stored(Air::AltitudeId).type(), kvs::VarType::Integer);
}

TEST_F(AirPageTest, ReopeningStartsAfreshFromTheLoadStep) {
    loadPage();
    // A second of ticks changes the values before the page is unloaded.
    advance(1000);
    page().unload();
    log.clear();
    loadPage();
    // Reloading repeats only the two load writes, and the start values replace whatever the timers
    // left.
    EXPECT_EQ(log.texts().size(), 2u);
    EXPECT_EQ(stored("Alt", Air::AltitudeId), 11250);
    EXPECT_EQ(stored("SPEED", Air::AirSpeedId), 95);
}

// ---- attitude walk ----------------------------------------------------------

struct WalkCase {
    const char* name;
    int axis;      // AHRoll or AHPitch: the one whose random step the case chooses
    double start;  // its value before the tick
    double r;      // its random fraction
    Calls calls;   // its calls
};

class AirWalkTest : public AirPageTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(AirWalkTest, StepsThenHoldsTheStrictBounds) {
    const WalkCase& c = GetParam();
    loadPage();
    auto& h = rec("Horizon");
    // Both axes are zeroed first, so only the chosen axis can reach a bound.
    h.preset(Air::AHRollId, Variant(0.0));
    h.preset(Air::AHPitchId, Variant(0.0));
    h.preset(c.axis, Variant(c.start));
    // The roll step draws first, the pitch step next.
    const uint32_t beforeChosen = stateBefore(c.r);
    // For roll, the state is set so that roll's draw gives r. For pitch, roll's draw is made to
    // yield beforeChosen/2^24, which leaves the state at beforeChosen, so pitch's draw then gives
    // r.
    kvs::setRandomState(c.axis == Air::AHRollId ? beforeChosen : stateBefore(beforeChosen / 16777216.0));
    log.clear();
    // Calls the 50 ms handler directly for exactly one tick.
    page().Timer1_Timer();
    const Calls all = log.textsOf("Horizon");
    Calls mine;
    // Keeps only the calls whose text names the chosen axis's member between spaces.
    for (const QString& t : all)
        if (t.contains(QStringLiteral(" %1 ").arg(QString::fromLatin1(Air::contract().memberName(c.axis))))) mine.push_back(t);
    EXPECT_EQ(mine, c.calls);
    ASSERT_FALSE(all.empty());
    // Every tick ends with Redraw on the attitude indicator.
    EXPECT_EQ(all.back(), call(Air::RedrawId));
    // Roll's calls all come before pitch's.
    const auto firstPitch = std::find_if(all.begin(), all.end(), [](const QString& t) { return t.contains(" 72 "); });
    for (auto it = firstPitch; it != all.end(); ++it) EXPECT_FALSE(it->contains(" 73 ")) << it->toStdString();
    EXPECT_TRUE(log.texts().size() == all.size()) << "only the attitude indicator is touched";
}

// A step that lands within ±30. The page reads the value, writes the new one, then reads it twice
// for the two bound checks, with no further write.
Calls inside(int id, double before, double after) {
    return {got(id, Variant(before)), put(id, Variant(after)), got(id, Variant(after)), got(id, Variant(after))};
}
// For an upper cut, the first check reads the new value, writes the bound and reads it back. For a
// lower cut, the upper check reads once and the lower check reads again and writes the bound.
Calls cutTo(int id, double before, double after, int bound) {
    // The sign of the bound tells which side was crossed.
    const bool high = bound > 0;
    Calls c = {got(id, Variant(before)), put(id, Variant(after)), got(id, Variant(after))};
    if (high) return Calls{c[0], c[1], c[2], put(id, Variant(bound)), got(id, Variant(bound))};
    c.push_back(got(id, Variant(after)));
    c.push_back(put(id, Variant(bound)));
    return c;
}

// The cases fit a step of 4r − 2 degrees. r = 0.75 gives +1 and 0 gives −2. With 0.875 the step is
// +1.5, so 29.5 reaches 31 and is cut to 30. Exactly ±30 is kept; only values beyond it are cut.
INSTANTIATE_TEST_SUITE_P(
    Bounds, AirWalkTest,
    ::testing::Values(
        WalkCase{"RollStepsUp", Air::AHRollId, 10, 0.75, inside(Air::AHRollId, 10, 11)},
        WalkCase{"RollStepsDownByTwoAtMost", Air::AHRollId, 10, 0, inside(Air::AHRollId, 10, 8)},
        WalkCase{"RollAtExactly30Stays", Air::AHRollId, 29, 0.75, inside(Air::AHRollId, 29, 30)},
        WalkCase{"RollReaching31IsCut", Air::AHRollId, 29.5, 0.875, cutTo(Air::AHRollId, 29.5, 31, 30)},
        WalkCase{"RollAtExactlyMinus30Stays", Air::AHRollId, -28, 0, inside(Air::AHRollId, -28, -30)},
        WalkCase{"RollBelowMinus30IsCut", Air::AHRollId, -29.5, 0.125, cutTo(Air::AHRollId, -29.5, -31, -30)},
        WalkCase{"PitchReaching31IsCut", Air::AHPitchId, 30, 0.75, cutTo(Air::AHPitchId, 30, 31, 30)},
        WalkCase{"PitchAtExactlyMinus30Stays", Air::AHPitchId, -29, 0.25, inside(Air::AHPitchId, -29, -30)},
        WalkCase{"PitchBelowMinus30IsCut", Air::AHPitchId, -30, 0.25, cutTo(Air::AHPitchId, -30, -31, -30)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AirPageTest, AttitudeWalkStaysWithinBoundsAndRunsEvery50ms) {
    loadPage();
    // A fixed seed makes the 400-tick walk repeatable.
    kvs::reseedRandom(7.0);
    int redraws = 0;
    for (int i = 0; i < 400; ++i) {
        log.clear();
        // Each 50 ms advance fires Timer1 once. Timer2 also fires every fourth advance, but its
        // redraws leave out Horizon, so exactly 400 Horizon redraws are counted.
        advance(50);
        for (const QString& t : log.textsOf("Horizon")) redraws += t == call(Air::RedrawId);
        const double roll = stored("Horizon", Air::AHRollId), pitch = stored("Horizon", Air::AHPitchId);
        // Stops at the first tick whose roll or pitch leaves ±30.
        ASSERT_LE(std::abs(roll), 30) << "tick " << i;
        ASSERT_LE(std::abs(pitch), 30) << "tick " << i;
    }
    EXPECT_EQ(redraws, 400);
}

// ---- flight model -------------------------------------------------------------

struct FlightCase {
    const char* name;
    // The values preset on the instruments before the tick.
    double speed, bank, pitch, heading, altitude;
    // The expected values after one flight tick.
    double climb, altitudeAfter, speedAfter, headingAfter, turnRate;
};

class AirFlightTest : public AirPageTest, public ::testing::WithParamInterface<FlightCase> {};

// At bank 30 and speed 100 this gives 100 × 0.49999962 / 20 = 2.4999981 degrees of heading change
// per tick.
const double kSin30 = 0.49999962;  // sine of 30 degrees with 3.14159
// Climb at speed 95, pitch 10 and no bank: 95 × 50 × sin 10° ≈ 824.83.
const double kClimb10 = 95 * 50 * std::sin(10 * 3.14159 / 180);
// At bank 60 the pitch is scaled by cos 60° ≈ 0.5, so speed 100 climbs about 100 × 50 × sin 5° ≈
// 435.8.
const double kClimb60 = 100 * 50 * std::sin(10 * std::cos(60 * 3.14159 / 180) * 3.14159 / 180);

// Pins the derived figures: climb 824.83, altitude gain climb/100 = 8.248, speed loss climb/2000 =
// 0.4124.
TEST(AirFigures, TheFiguresOfTheClimbAtPitch10) {
    EXPECT_NEAR(kClimb10, 824.83, 0.005);
    EXPECT_NEAR(kClimb10 / 100, 8.248, 0.0005);
    EXPECT_NEAR(kClimb10 / 2000, 0.4124, 0.00005);
}

TEST_P(AirFlightTest, OneTickOfTheFlightModel) {
    const FlightCase& c = GetParam();
    loadPage();
    preset("SPEED", Air::AirSpeedId, c.speed);
    preset("Horizon", Air::AHRollId, c.bank);
    preset("Horizon", Air::AHPitchId, c.pitch);
    preset("Heading", Air::CompassHeadingId, c.heading);
    preset("Alt", Air::AltitudeId, c.altitude);
    // One 200 ms flight tick, called directly.
    page().Timer2_Timer();
    EXPECT_NEAR(stored("Climb", Air::ClimbRateId), c.climb, 0.01);
    EXPECT_NEAR(stored("Alt", Air::AltitudeId), c.altitudeAfter, 0.001);
    EXPECT_NEAR(stored("SPEED", Air::AirSpeedId), c.speedAfter, 0.0001);
    EXPECT_NEAR(stored("Heading", Air::CompassHeadingId), c.headingAfter, 1e-6);
    EXPECT_NEAR(stored("turn", Air::TurnRateId), c.turnRate, 1e-4);
    const double h = stored("Heading", Air::CompassHeadingId);
    // The heading goes to OBI and HSI as it is, and to ADF and RMI with 30 and 45 added, compared
    // exactly.
    EXPECT_EQ(stored("OBI", Air::OBICourseId), h);
    EXPECT_EQ(stored("ADF", Air::ADFBearingId), h + 30);
    EXPECT_EQ(stored("RMI", Air::RMIBearingId), h + 45);
    EXPECT_EQ(stored("HSI", Air::HSIHeadingId), h);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, AirFlightTest,
    ::testing::Values(
        FlightCase{"LevelFlightChangesNothing", 95, 0, 0, 100, 11250, 0, 11250, 95, 100, 0},
        FlightCase{"ClimbAtPitch10", 95, 0, 10, 0, 11250, kClimb10, 11250 + kClimb10 / 100, 95 - kClimb10 / 2000, 0, 0},
        FlightCase{"BankRightTurnsTheHeadingDown", 100, 30, 0, 90, 5000, 0, 5000, 100, 90 - 100 * kSin30 / 20, 0},
        FlightCase{"BankLeftTurnsTheHeadingUp", 100, -30, 0, 90, 5000, 0, 5000, 100, 90 + 100 * kSin30 / 20, 0},
        FlightCase{"HeadingIsNotWrapped", 100, -30, 0, 359, 5000, 0, 5000, 100, 359 + 100 * kSin30 / 20, 0},
        FlightCase{"Speed60Stays", 60, 0, 0, 0, 0, 0, 0, 60, 0, 0},
        FlightCase{"Speed120Stays", 120, 0, 0, 0, 0, 0, 0, 120, 0, 0},
        FlightCase{"Speed120Point3IsCut", 120.3, 0, 0, 0, 0, 0, 0, 120, 0, 0},
        FlightCase{"Speed59Point9IsRaised", 59.9, 0, 0, 0, 0, 0, 0, 60, 0, 0},
        FlightCase{"ClimbScaledByTheBank", 100, 60, 10, 0, 0, kClimb60, kClimb60 / 100, 100 - kClimb60 / 2000,
                   -(100 - kClimb60 / 2000) * std::sin(60 * 3.14159 / 180) / 20,
                   (100 - kClimb60 / 2000) * std::sin(60 * 3.14159 / 180) * std::sin(10 * 3.14159 / 180)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AirPageTest, FlightModelHeadingFallsBy2Point4999981AtBank30) {
    loadPage();
    preset("SPEED", Air::AirSpeedId, 100);
    preset("Horizon", Air::AHRollId, 30);
    preset("Horizon", Air::AHPitchId, 0);
    preset("Heading", Air::CompassHeadingId, 0);
    page().Timer2_Timer();
    // 0 − 100 × 0.49999962 / 20 = −2.4999981. The heading goes negative instead of about 357.5.
    EXPECT_NEAR(stored("Heading", Air::CompassHeadingId), -2.4999981, 1e-7);
}

TEST_F(AirPageTest, FlightModelTurnRateWithBankAndPitch) {
    loadPage();
    preset("SPEED", Air::AirSpeedId, 100);
    preset("Horizon", Air::AHRollId, 30);
    preset("Horizon", Air::AHPitchId, -20);
    page().Timer2_Timer();
    const double speed = stored("SPEED", Air::AirSpeedId);
    // Pitch −20 gives a negative climb, which raises the speed. The expectation therefore uses the
    // stored speed after the tick.
    const double expected = speed * kSin30 * std::sin(-20 * 3.14159 / 180);
    EXPECT_NEAR(stored("turn", Air::TurnRateId), expected, 1e-5);
}

TEST_F(AirPageTest, FlightModelCallsInThePagesOrder) {
    loadPage();
    preset("SPEED", Air::AirSpeedId, 100);
    preset("Horizon", Air::AHRollId, 0);
    preset("Horizon", Air::AHPitchId, 0);
    preset("Heading", Air::CompassHeadingId, 10);
    log.clear();
    page().Timer2_Timer();
    const Variant z(0.0), hundred(100.0), ten(10.0);
    // Climb is written before Alt is read. Alt is read as the integer 11250 but written back as
    // the double 11250.0. The heading is read afresh before each of its four copies (ADF 40 = 10 +
    // 30, RMI 55 = 10 + 45). Eight instruments get Redraw, but neither Horizon nor turn.
    const Calls expected = {
        "SPEED: " + got(Air::AirSpeedId, hundred),
        "Horizon: " + got(Air::AHRollId, z),
        "Horizon: " + got(Air::AHPitchId, z),
        "Climb: " + put(Air::ClimbRateId, z),
        "Alt: " + got(Air::AltitudeId, Variant(11250)),
        "Climb: " + got(Air::ClimbRateId, z),
        "Alt: " + put(Air::AltitudeId, Variant(11250.0)),
        "SPEED: " + got(Air::AirSpeedId, hundred),
        "Climb: " + got(Air::ClimbRateId, z),
        "SPEED: " + put(Air::AirSpeedId, hundred),
        "SPEED: " + got(Air::AirSpeedId, hundred),
        "SPEED: " + got(Air::AirSpeedId, hundred),
        "Heading: " + got(Air::CompassHeadingId, ten),
        "SPEED: " + got(Air::AirSpeedId, hundred),
        "Horizon: " + got(Air::AHRollId, z),
        "Heading: " + put(Air::CompassHeadingId, ten),
        "Heading: " + got(Air::CompassHeadingId, ten),
        "OBI: " + put(Air::OBICourseId, ten),
        "Heading: " + got(Air::CompassHeadingId, ten),
        "ADF: " + put(Air::ADFBearingId, Variant(40.0)),
        "Heading: " + got(Air::CompassHeadingId, ten),
        "RMI: " + put(Air::RMIBearingId, Variant(55.0)),
        "Heading: " + got(Air::CompassHeadingId, ten),
        "HSI: " + put(Air::HSIHeadingId, ten),
        "SPEED: " + got(Air::AirSpeedId, hundred),
        "Horizon: " + got(Air::AHRollId, z),
        "Horizon: " + got(Air::AHPitchId, z),
        "turn: " + put(Air::TurnRateId, z),
        "Heading: " + call(Air::RedrawId),
        "SPEED: " + call(Air::RedrawId),
        "Climb: " + call(Air::RedrawId),
        "Alt: " + call(Air::RedrawId),
        "HSI: " + call(Air::RedrawId),
        "OBI: " + call(Air::RedrawId),
        "RMI: " + call(Air::RedrawId),
        "ADF: " + call(Air::RedrawId),
    };
    EXPECT_EQ(log.texts(), expected);
}

TEST_F(AirPageTest, SpeedLimitsAreWrittenAsIntegersWithinTheTick) {
    loadPage();
    preset("SPEED", Air::AirSpeedId, 120.3);
    log.clear();
    page().Timer2_Timer();
    const Calls s = log.textsOf("SPEED");
    // The SPEED log reads, reads, writes 120.3 (climb is 0), reads, writes the integer 120 and
    // reads, all in one tick.
    ASSERT_GE(s.size(), 6u);
    EXPECT_EQ(s[2], put(Air::AirSpeedId, Variant(120.3)));
    EXPECT_EQ(s[3], got(Air::AirSpeedId, Variant(120.3)));
    EXPECT_EQ(s[4], put(Air::AirSpeedId, Variant(120)));
    EXPECT_EQ(s[5], got(Air::AirSpeedId, Variant(120)));
}

TEST_F(AirPageTest, FirstFlightTickStartsFromTheLoadAltitude) {
    loadPage();
    preset("Horizon", Air::AHPitchId, 10);
    // 200 ms gives one flight tick, which starts from the loaded speed 95 and altitude 11250.
    advance(200);
    // Speed 95 from the load step, pitch 10 (the walk moved it by at most 2 per 50 ms tick).
    const double climb = stored("Climb", Air::ClimbRateId);
    EXPECT_GT(climb, 0);
    // The altitude must be exactly the load altitude plus climb/100.
    EXPECT_DOUBLE_EQ(stored("Alt", Air::AltitudeId), 11250 + climb / 100);
}

}  // namespace
