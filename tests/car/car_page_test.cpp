// The dashboard page against recording doubles: the exact calls of each handler
// and whole drives tick by tick.
#include "controls/car.h"
#include "demos/car_page.h"
#include "platform/intrinsic_controls.h"
#include "support/call_log.h"
#include "support/test_program.h"

#include <cmath>

namespace {

using controls::Car;
using kvs::Variant;
using Calls = std::vector<QString>;

const std::vector<QString> kGauges = {"FUEL", "RPM", "SPEED", "OIL", "WATER", "VOLTS"};

// Builds the text the call log records for a write of Value carrying v, using the contract's own
// member name, so expected lists are formatted exactly as the recording doubles log them.
QString put(const Variant& v) { return kvs::DispatchCall{kvs::DispatchCall::Put, Car::ValueId, v, {}, Car::contract().memberName(Car::ValueId)}.text(); }
// Builds the logged text of a read of Value that returned v.
QString got(const Variant& v) { return kvs::DispatchCall{kvs::DispatchCall::Get, Car::ValueId, v, {}, Car::contract().memberName(Car::ValueId)}.text(); }

class CarPageTest : public kvs::testing::ProgramTest {
protected:
    demos::Car& page() { return kvs::form<demos::Car>(); }
    // The log is installed before load so the calls made by the page's load handler are recorded.
    // Naming the instruments afterwards is what lets each logged line carry its gauge's name, as
    // in "SPEED: ".
    void loadPage() {
        log.install();
        page().load();
        log.nameInstruments(page(), kGauges);
    }
    kvs::RecordingInstrument& rec(const QString& name) { return recorder(page(), name); }
    // Reads what the recording double last stored for Value, not what the page holds, and widens
    // it to double.
    double value(const QString& name) { return rec(name).stored(Car::ValueId).toDouble(); }
    // Sets the double's stored Value so that the page's next read of that gauge returns v.
    void preset(const QString& name, double v) { rec(name).preset(Car::ValueId, Variant(v)); }
    // Timer1 being enabled is the test's sign that a drive is running. The page disables it when
    // the fuel runs out.
    bool driving() { return page().timer("Timer1").isEnabled(); }
    QString status() { return page().label("Label1").caption(); }
    // "Start", then ticks as the timer delivers them until the drive stops; the
    // number of ticks.
    int drive(const std::function<void(int)>& afterTick = {}) {
        page().button("Command1").click();
        int ticks = 0;
        // The 10000 bound ends the loop if the timer is never disabled. drive then returns 10000
        // and the tick counts fail instead of hanging the test.
        while (driving() && ticks < 10000) {
            // Timer1's interval is 1, as the form test checks, so each advance(1) delivers exactly
            // one tick.
            advance(1);
            ++ticks;
            // The callback sees the page after tick number ticks, counted from 1.
            if (afterTick) afterTick(ticks);
        }
        return ticks;
    }

    kvs::testing::CallLog log;
};

// The writes the load handler makes, in this order. OIL is absent, which is what "but not the oil"
// checks. The integer Variants matter: a logged integer write and a logged double write of the
// same number are told apart by the tests.
const Calls kResetCalls = {"RPM: " + put(Variant(0)), "SPEED: " + put(Variant(0)), "FUEL: " + put(Variant(1)),
                           "WATER: " + put(Variant(100)), "VOLTS: " + put(Variant(6))};

// Compares with float literals exactly, so the steps must be bit-equal to these values after load
// and again after a drive ends.
void expectResetSteps(const demos::Car& p) {
    EXPECT_EQ(p.VoltsStep, 0.05f);
    EXPECT_EQ(p.RpmStep, 0.05f);
    EXPECT_EQ(p.SpeedStep, 0.4f);
    EXPECT_EQ(p.OilStep, 0.1f);
    EXPECT_EQ(p.WaterStep, 0.2f);
}

TEST_F(CarPageTest, FormHasItsCaptionControlsAndIdleTimer) {
    loadPage();
    EXPECT_EQ(page().caption(), "Korvane Software - Automobile Gauges ActiveX Control Demo");
    for (const QString& n : kGauges) EXPECT_EQ(rec(n).className(), "Car") << n.toStdString();
    EXPECT_EQ(page().button("Command1").caption(), "Start");
    EXPECT_EQ(page().label("Label2").caption(), "Double-Click On Automobile Gauge to Show Properties");
    // An interval of 1 with the timer disabled means the page opens idle and a drive runs one tick
    // per time unit.
    EXPECT_EQ(page().timer("Timer1").interval(), 1);
    EXPECT_FALSE(driving());
    EXPECT_EQ(status(), "");
}

TEST_F(CarPageTest, LoadResetsTheGaugesAndTheStepsButNotTheOil) {
    loadPage();
    EXPECT_EQ(log.texts(), kResetCalls);
    expectResetSteps(page());
    EXPECT_EQ(page().Gear, 0);
}

// The log is cleared after load so only Start's own writes remain. SPEED through WATER are written
// as doubles and VOLTS as the integer 11. Start also enables the timer and sets Gear to 1.
TEST_F(CarPageTest, StartWritesTheStartValuesInOrder) {
    loadPage();
    log.clear();
    page().button("Command1").click();
    EXPECT_EQ(log.texts(),
              (Calls{"SPEED: " + put(Variant(0.0)), "RPM: " + put(Variant(1.0)), "OIL: " + put(Variant(15.0)),
                     "FUEL: " + put(Variant(1.0)), "WATER: " + put(Variant(100.0)), "VOLTS: " + put(Variant(11))}));
    EXPECT_TRUE(driving());
    EXPECT_EQ(page().Gear, 1);
    EXPECT_EQ(status(), "");
}

// The handler is called directly rather than through the button. Setting Gear to 2 is a marker: a
// second Start that ran would write the gauges again and put Gear back to 1.
TEST_F(CarPageTest, StartWhileDrivingDoesNothing) {
    loadPage();
    page().button("Command1").click();
    advance(10);
    page().Gear = 2;  // anything a second Start would reset
    log.clear();
    page().Command1_Click();
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(page().Gear, 2);
    EXPECT_TRUE(driving());
}

TEST_F(CarPageTest, OneTickInThePagesOrder) {
    loadPage();
    page().button("Command1").click();
    log.clear();
    advance(1);
    // Each gauge's step is a float widened to double, so the expected values carry float rounding.
    // For example, 1 + 0.05f is not exactly 1.05.
    const double rpm = 1 + static_cast<double>(0.05f), volts = 11 + static_cast<double>(0.05f),
                 water = 100 + static_cast<double>(0.2f), oil = 15 + static_cast<double>(0.1f);
    // One tick's exact sequence of calls. FUEL drops by 0.004 from 1 to 0.996. RPM and SPEED step
    // up, and each is read back twice. OIL is read early but written only at the end. VOLTS and
    // WATER are each written once, then read back for their limit checks.
    EXPECT_EQ(log.texts(),
              (Calls{"FUEL: " + got(Variant(1.0)), "FUEL: " + put(Variant(0.996)), "FUEL: " + got(Variant(0.996)),
                     "RPM: " + got(Variant(1.0)), "RPM: " + put(Variant(rpm)),
                     "SPEED: " + got(Variant(0.0)), "SPEED: " + put(Variant(static_cast<double>(0.4f))),
                     "RPM: " + got(Variant(rpm)), "RPM: " + got(Variant(rpm)),
                     "SPEED: " + got(Variant(static_cast<double>(0.4f))),
                     "OIL: " + got(Variant(15.0)),
                     "VOLTS: " + got(Variant(11)), "VOLTS: " + put(Variant(volts)),
                     "VOLTS: " + got(Variant(volts)), "VOLTS: " + got(Variant(volts)),
                     "WATER: " + got(Variant(100.0)), "WATER: " + put(Variant(water)),
                     "WATER: " + got(Variant(water)), "WATER: " + got(Variant(water)), "WATER: " + got(Variant(water)),
                     "OIL: " + got(Variant(15.0)), "OIL: " + put(Variant(oil)), "OIL: " + got(Variant(oil))}));
}

// ---- a whole drive ---------------------------------------------------------------

TEST_F(CarPageTest, DriveEndsOnTick250WithUpShiftsOn120And200) {
    // One whole drive, traced. Fuel falls 0.004 per tick, so it reaches 0 on tick 250. RPM climbs
    // 0.05 from 1 and reaches 7 on tick 120, then drops to 3 in gear 2. From 3 it reaches 7 again
    // 80 ticks later, on tick 200. On tick 249 the gauges should read speed 0.4 × 249 = 99.6, oil
    // 15 + 0.1 × 249 = 39.9 and water 100 + 0.2 × 249 = 149.8.
    loadPage();
    std::vector<int> shifts;
    int16_t gear = 1;
    double speed249 = 0, oil249 = 0, water249 = 0;
    int voltsFirstAbove = 0;
    double voltsMin = 100, voltsMax = 0;
    const int ticks = drive([&](int tick) {
        if (page().Gear != gear) {
            shifts.push_back(tick);
            gear = page().Gear;
        }
        if (tick == 249) {
            speed249 = value("SPEED");
            oil249 = value("OIL");
            water249 = value("WATER");
        }
        if (tick < 250) {
            const double v = value("VOLTS");
            // Volts start at 11 and climb 0.05 per tick, reaching 13.5 on tick 50. The test
            // expects that tick to count as above 13.5. From there on they swing between the two
            // turning limits.
            if (!voltsFirstAbove && v > 13.5) voltsFirstAbove = tick;
            if (voltsFirstAbove && tick > voltsFirstAbove) {
                voltsMin = std::min(voltsMin, v);
                voltsMax = std::max(voltsMax, v);
            }
        }
    });
    EXPECT_EQ(ticks, 250);
    EXPECT_EQ(shifts, (std::vector<int>{120, 200}));
    EXPECT_EQ(page().Gear, 3);
    EXPECT_NEAR(speed249, 99.6, 0.01);
    EXPECT_NEAR(oil249, 39.9, 0.01);
    EXPECT_NEAR(water249, 149.8, 0.01);
    EXPECT_EQ(voltsFirstAbove, 50);
    EXPECT_NEAR(voltsMin, 9.9, 0.05);
    // After the first turn, the volts never again pass 13.5. Their lowest reading is about 9.9,
    // which is where the downward 0.4 step crosses below 10.
    EXPECT_LE(voltsMax, 13.5 + 1e-6);
    // The end: the message, idle, and the rest values.
    EXPECT_EQ(status(), "Out of GAS!");
    EXPECT_FALSE(driving());
    // The rest values are the reset values, compared as integer Variants, and the steps are reset
    // too.
    EXPECT_EQ(rec("RPM").stored(Car::ValueId), Variant(0));
    EXPECT_EQ(rec("FUEL").stored(Car::ValueId), Variant(1));
    EXPECT_EQ(rec("VOLTS").stored(Car::ValueId), Variant(6));
    expectResetSteps(page());
    // Nothing more happens until the next Start; that one runs the same way.
    log.clear();
    advance(100);
    EXPECT_TRUE(log.texts().empty());
    EXPECT_EQ(status(), "Out of GAS!");
    EXPECT_EQ(drive(), 250);
}

// With fuel at 0.004, the tick takes it to 0. The expected list shows that the tick then touches
// no other gauge: it goes straight to the reset writes, shows the message and stops the timer.
TEST_F(CarPageTest, LastTickReportsAndResetsAndEndsThere) {
    loadPage();
    page().button("Command1").click();
    preset("FUEL", 0.004);
    log.clear();
    page().Timer1_Timer();
    Calls expected = {"FUEL: " + got(Variant(0.004)), "FUEL: " + put(Variant(0.0)), "FUEL: " + got(Variant(0.0))};
    expected.insert(expected.end(), kResetCalls.begin(), kResetCalls.end());
    EXPECT_EQ(log.texts(), expected);
    EXPECT_EQ(status(), "Out of GAS!");
    EXPECT_FALSE(driving());
}

// A finished drive leaves "Out of GAS!" in Label1; Start must blank it.
TEST_F(CarPageTest, StartEmptiesTheStatusLine) {
    loadPage();
    drive();
    page().button("Command1").click();
    EXPECT_EQ(status(), "");
}

// ---- the limits and reversals of one tick ---------------------------------------

struct TickCase {
    // The label of the case, also used as the test's name by the instantiation below.
    const char* name;
    int16_t gear;
    // Gauge values as they stand before the tick.
    double rpm, speed, oil, volts, water;
    float voltsStep, waterStep;
    int16_t gearAfter;
    // Expected values after one tick, compared within 1e-6.
    double rpmAfter, speedAfter, oilAfter, voltsAfter, waterAfter;
    float voltsStepAfter, waterStepAfter;
};

// Reuses the page fixture's helpers; each TickCase runs one tick from a chosen state.
class CarTickTest : public CarPageTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(CarTickTest, OneTick) {
    const TickCase& c = GetParam();
    loadPage();
    // Start first, so that the timer is running and the start values are written. Then the case
    // overrides Gear, two steps and five gauge values.
    page().button("Command1").click();
    page().Gear = c.gear;
    page().VoltsStep = c.voltsStep;
    page().WaterStep = c.waterStep;
    preset("RPM", c.rpm);
    preset("SPEED", c.speed);
    preset("OIL", c.oil);
    preset("VOLTS", c.volts);
    preset("WATER", c.water);
    // Calls the timer handler directly, giving exactly one tick without moving the clock.
    page().Timer1_Timer();
    EXPECT_EQ(page().Gear, c.gearAfter);
    EXPECT_NEAR(value("RPM"), c.rpmAfter, 1e-6);
    EXPECT_NEAR(value("SPEED"), c.speedAfter, 1e-6);
    EXPECT_NEAR(value("OIL"), c.oilAfter, 1e-6);
    EXPECT_NEAR(value("VOLTS"), c.voltsAfter, 1e-6);
    EXPECT_NEAR(value("WATER"), c.waterAfter, 1e-6);
    EXPECT_EQ(page().VoltsStep, c.voltsStepAfter);
    EXPECT_EQ(page().WaterStep, c.waterStepAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CarTickTest,
    ::testing::Values(
        TickCase{"UpShiftDropsTheEngineTo3", 1, 6.98, 50, 20, 12, 120, 0.05f, 0.2f,
                 2, 3, 50.4, 20.1, 12.05, 120.2, 0.05f, 0.2f},
        TickCase{"FourthGearHoldsTheEngineAt7", 4, 6.98, 50, 20, 12, 120, 0.05f, 0.2f,
                 4, 7, 50.4, 20.1, 12.05, 120.2, 0.05f, 0.2f},
        TickCase{"BelowSevenDoesNotShift", 2, 6.9, 50, 20, 12, 120, 0.05f, 0.2f,
                 2, 6.9 + static_cast<double>(0.05f), 50.4, 20.1, 12.05, 120.2, 0.05f, 0.2f},
        TickCase{"SpeedIsCutAt130", 2, 5, 129.8, 20, 12, 120, 0.05f, 0.2f,
                 2, 5.05, 130, 20.1, 12.05, 120.2, 0.05f, 0.2f},
        TickCase{"OilAbove60IsCutThenHeldAt47", 2, 5, 50, 65, 12, 120, 0.05f, 0.2f,
                 2, 5.05, 50.4, 47, 12.05, 120.2, 0.05f, 0.2f},
        TickCase{"OilAbove47IsCut", 2, 5, 50, 46.95, 12, 120, 0.05f, 0.2f,
                 2, 5.05, 50.4, 47, 12.05, 120.2, 0.05f, 0.2f},
        TickCase{"VoltsPast13Point5TurnDown", 2, 5, 50, 20, 13.48, 120, 0.05f, 0.2f,
                 2, 5.05, 50.4, 20.1, 13.53, 120.2, -0.4f, 0.2f},
        TickCase{"VoltsBelow10TurnUp", 2, 5, 50, 20, 10.3, 120, -0.4f, 0.2f,
                 2, 5.05, 50.4, 20.1, 9.9, 120.2, 0.4f, 0.2f},
        TickCase{"WaterAbove200ClimbsFaster", 2, 5, 50, 20, 12, 200.5, 0.05f, 0.2f,
                 2, 5.05, 50.4, 20.1, 12.05, 200.7, 0.05f, 1.0f},
        TickCase{"WaterAt230Point5Falls", 2, 5, 50, 20, 12, 229.5, 0.05f, 1.0f,
                 2, 5.05, 50.4, 20.1, 12.05, 230.5, 0.05f, -1.0f},
        TickCase{"WaterBackBelow230ClimbsAgain", 2, 5, 50, 20, 12, 230.5, 0.05f, -1.0f,
                 2, 5.05, 50.4, 20.1, 12.05, 229.5, 0.05f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarPageTest, LimitsAndTheUpShiftAreWrittenAsIntegers) {
    loadPage();
    page().button("Command1").click();
    preset("RPM", 6.98);
    preset("OIL", 65);
    preset("SPEED", 129.8);
    log.clear();
    page().Timer1_Timer();
    // textsOf gives one gauge's calls without the name prefix, which is why they compare against
    // bare put texts.
    const Calls rpm = log.textsOf("RPM");
    ASSERT_EQ(rpm.size(), 4u);
    // RPM's fourth call is the up-shift's write, and it must be the integer 3, not 3.0.
    EXPECT_EQ(rpm[3], put(Variant(3)));
    EXPECT_EQ(log.textsOf("SPEED").back(), put(Variant(130)));
    const Calls oil = log.textsOf("OIL");
    // Oil above 60 is first written as the integer 60, and its last write is the integer 47.
    EXPECT_EQ(oil[1], put(Variant(60)));
    EXPECT_EQ(oil.back(), put(Variant(47)));
}

// ---- reopening and property pages ------------------------------------------------------

TEST_F(CarPageTest, ClosingMidDriveReopensIdleAndKeepsTheGear) {
    loadPage();
    drive([&](int tick) {
        // Tick 130 falls after the first up-shift on tick 120, so Gear is 2. Unloading ends the
        // loop because the timer no longer reports enabled.
        if (tick == 130) page().unload();
    });
    EXPECT_EQ(page().Gear, 2);
    // Loading again starts idle and resets the steps and status, but leaves the page's Gear field
    // as it was.
    loadPage();
    EXPECT_FALSE(driving());
    EXPECT_EQ(page().Gear, 2);
    expectResetSteps(page());
    EXPECT_EQ(status(), "");
}

TEST_F(CarPageTest, DoubleClickOpensThatGaugesPropertyPages) {
    loadPage();
    for (const QString& clicked : kGauges) {
        log.clear();
        // Each double-click must produce exactly one call, ShowPropertyPages on the clicked gauge
        // and on no other.
        rec(clicked).fire(kvs::dispid::DblClick);
        EXPECT_EQ(log.texts(), Calls{clicked + ": call ShowPropertyPages"});
    }
    EXPECT_TRUE(fatalErrors.empty());
}

}  // namespace
