/*
 * Runs a timed drive on the dashboard. The button sets start values and enables Timer1. Each tick
 * burns fuel, raises rpm and speed with gear shifts, and moves volts, water and oil until the tank
 * is empty; then it stops the timer and resets. Gear and the step fields are the state shared
 * between the click and the ticks, and each gauge also opens its property pages on double-click.
 */
#include "demos/car_page.h"

#include "controls/car.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"

namespace demos {

using controls::Variant;

namespace {
controls::Car gauge(kvs::Form& f, const char* name) { return controls::Car(f.instrument(QString::fromLatin1(name))); }
constexpr const char* kGauges[] = {"FUEL", "OIL", "RPM", "SPEED", "VOLTS", "WATER"};
}  // namespace

Car::Car() : Form(QStringLiteral("Car")) {
    on(QStringLiteral("Command1_Click"), [this] { Command1_Click(); });
    on(QStringLiteral("Timer1_Timer"), [this] { Timer1_Timer(); });
    for (const char* g : kGauges) {
        const QString name = QString::fromLatin1(g);
        // name is captured by value, so each handler keeps its own gauge name after the loop ends.
        on(name + QStringLiteral("_DblClick"), [this, name] { controls::Car(instrument(name)).ShowPropertyPages(); });
    }
}

void Car::Form_Load() {
    ResetGauges();
    label(QStringLiteral("Label1")).setCaption(QString());
}

// Rest values of the steps and the gauges.
void Car::ResetGauges() {
    VoltsStep = 0.05f;
    RpmStep = 0.05f;
    SpeedStep = 0.4f;
    OilStep = 0.1f;
    WaterStep = 0.2f;
    gauge(*this, "RPM").setValue(Variant(0));
    gauge(*this, "SPEED").setValue(Variant(0));
    gauge(*this, "FUEL").setValue(Variant(1));
    gauge(*this, "WATER").setValue(Variant(100));
    gauge(*this, "VOLTS").setValue(Variant(6));
}

// "Start": a drive from the start values, unless one is running.
void Car::Command1_Click() {
    auto& timer = this->timer(QStringLiteral("Timer1"));
    // A click during a running drive returns at once, so the gauges are not reset mid-drive.
    if (timer.isEnabled()) return;
    label(QStringLiteral("Label1")).setCaption(QString());
    timer.setEnabled(true);
    gauge(*this, "SPEED").setValue(Variant(0.0));
    gauge(*this, "RPM").setValue(Variant(1.0));
    gauge(*this, "OIL").setValue(Variant(15.0));
    gauge(*this, "FUEL").setValue(Variant(1.0));
    gauge(*this, "WATER").setValue(Variant(100.0));
    gauge(*this, "VOLTS").setValue(Variant(11));
    // Gear starts at 1, so three up-shifts bring it to 4.
    Gear = 1;
}

// One tick of the drive.
void Car::Timer1_Timer() {
    const auto fuel = gauge(*this, "FUEL"), rpm = gauge(*this, "RPM"), speed = gauge(*this, "SPEED"),
               oil = gauge(*this, "OIL"), volts = gauge(*this, "VOLTS"), water = gauge(*this, "WATER");

    // Fuel starts at 1 and loses 0.004 a tick, so the tank runs dry after about 250 ticks.
    fuel.setValue(Variant(fuel.Value().toDouble() - 0.004));
    if (fuel.Value().toDouble() <= 0) {
        label(QStringLiteral("Label1")).setCaption(QStringLiteral("Out of GAS!"));
        timer(QStringLiteral("Timer1")).setEnabled(false);
        // ResetGauges also restores the rest steps that the drive changes; Command1_Click does
        // not, so the next drive depends on this reset.
        ResetGauges();
        return;
    }
    rpm.setValue(Variant(rpm.Value().toDouble() + static_cast<double>(RpmStep)));
    speed.setValue(Variant(speed.Value().toDouble() + static_cast<double>(SpeedStep)));

    // Up-shift above 7 drops the engine speed to 3; in fourth gear it stays at 7.
    if (rpm.Value().toDouble() > 7 && Gear < 4) {
        rpm.setValue(Variant(3));
        Gear = static_cast<int16_t>(Gear + 1);
    } else if (rpm.Value().toDouble() > 7) {
        rpm.setValue(Variant(7));
    }
    if (speed.Value().toDouble() > 130) speed.setValue(Variant(130));
    if (oil.Value().toDouble() > 60) oil.setValue(Variant(60));

    // The charge voltage turns back past 13.5 and 10.
    volts.setValue(Variant(volts.Value().toDouble() + static_cast<double>(VoltsStep)));
    if (volts.Value().toDouble() > 13.5) VoltsStep = -0.4f;
    if (volts.Value().toDouble() < 10) VoltsStep = 0.4f;

    // The water temperature climbs faster above 200 and falls back from above 230.
    water.setValue(Variant(water.Value().toDouble() + static_cast<double>(WaterStep)));
    if (water.Value().toDouble() > 230) WaterStep = -1.0f;
    const double above = water.Value().toDouble();
    const double below = water.Value().toDouble();
    // Both names read the same value. With the water just above 230 the step is -1; the next tick
    // lands below 230 and the step is 1 again, so the value hovers around 230.
    if (above > 200 && below < 230) WaterStep = 1.0f;

    oil.setValue(Variant(oil.Value().toDouble() + static_cast<double>(OilStep)));
    if (oil.Value().toDouble() > 47) oil.setValue(Variant(47));
}

}  // namespace demos
