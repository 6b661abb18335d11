#include "demos/air_page.h"

#include "controls/air.h"
#include "platform/instrument_control.h"
#include "platform/random.h"

#include <cmath>

namespace demos {

using controls::Variant;

namespace {

controls::Air cockpit(kvs::Form& f, const char* name) { return controls::Air(f.instrument(QString::fromLatin1(name))); }

// Degrees to radians with the page's own value of pi.
double radians(double degrees) { return degrees * 3.14159 / 180; }

// One step of the attitude walk: a uniform step in [-2, 2), then the strict bounds.
void walk(Variant (controls::Air::*read)() const, void (controls::Air::*write)(const Variant&) const,
          const controls::Air& horizon) {
    const float r = kvs::randomFraction();
    const double now = (horizon.*read)().toDouble();
    (horizon.*write)(Variant(now + static_cast<double>(r * 4.0f) - 2));
    if ((horizon.*read)().toDouble() > 30) (horizon.*write)(Variant(30));
    if ((horizon.*read)().toDouble() < -30) (horizon.*write)(Variant(-30));
}

}  // namespace

Air::Air() : Form(QStringLiteral("Air")) {
    on(QStringLiteral("Timer1_Timer"), [this] { Timer1_Timer(); });
    on(QStringLiteral("Timer2_Timer"), [this] { Timer2_Timer(); });
}

void Air::Form_Load() {
    cockpit(*this, "Alt").setAltitude(Variant(11250));
    cockpit(*this, "SPEED").setAirSpeed(Variant(95));
}

// Bank and pitch wander within plus or minus 30 degrees.
void Air::Timer1_Timer() {
    const auto horizon = cockpit(*this, "Horizon");
    walk(&controls::Air::AHRoll, &controls::Air::setAHRoll, horizon);
    walk(&controls::Air::AHPitch, &controls::Air::setAHPitch, horizon);
    horizon.Redraw();
}

// The flight model: climb from speed and attitude, altitude from climb, speed
// traded against climb, heading turned by the bank, the navigation instruments
// along the heading, the turn rate; then the redraw.
void Air::Timer2_Timer() {
    const auto heading = cockpit(*this, "Heading"), speed = cockpit(*this, "SPEED"),
               alt = cockpit(*this, "Alt"), climb = cockpit(*this, "Climb"), hsi = cockpit(*this, "HSI"),
               horizon = cockpit(*this, "Horizon"), rmi = cockpit(*this, "RMI"), adf = cockpit(*this, "ADF"),
               obi = cockpit(*this, "OBI"), turn = cockpit(*this, "turn");

    const double v = speed.AirSpeed().toDouble();
    const double c = std::cos(radians(horizon.AHRoll().toDouble()));
    const double s = std::sin(radians(horizon.AHPitch().toDouble() * c));
    climb.setClimbRate(Variant(v * 50 * s));

    const double altitude = alt.Altitude().toDouble();
    alt.setAltitude(Variant(altitude + climb.ClimbRate().toDouble() / 100));

    const double airspeed = speed.AirSpeed().toDouble();
    speed.setAirSpeed(Variant(airspeed - climb.ClimbRate().toDouble() / 2000));
    if (speed.AirSpeed().toDouble() > 120) speed.setAirSpeed(Variant(120));
    if (speed.AirSpeed().toDouble() < 60) speed.setAirSpeed(Variant(60));

    const double compass = heading.CompassHeading().toDouble();
    const double turnSpeed = speed.AirSpeed().toDouble();
    const double bank = horizon.AHRoll().toDouble();
    heading.setCompassHeading(Variant(compass - turnSpeed * std::sin(radians(bank)) / 20));

    obi.setOBICourse(Variant(heading.CompassHeading().toDouble()));
    adf.setADFBearing(Variant(heading.CompassHeading().toDouble() + 30));
    rmi.setRMIBearing(Variant(heading.CompassHeading().toDouble() + 45));
    hsi.setHSIHeading(Variant(heading.CompassHeading().toDouble()));

    const double rateSpeed = speed.AirSpeed().toDouble();
    const double rateBank = horizon.AHRoll().toDouble();
    const double ratePitch = horizon.AHPitch().toDouble();
    turn.setTurnRate(Variant(rateSpeed * std::sin(radians(rateBank)) * std::sin(radians(ratePitch))));

    for (const auto* a : {&heading, &speed, &climb, &alt, &hsi, &obi, &rmi, &adf}) a->Redraw();
}

}  // namespace demos
