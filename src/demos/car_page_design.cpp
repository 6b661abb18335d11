// Design data of the automobile dashboard page: positions, and each gauge's face.
#include "demos/car_page.h"

#include "controls/car.h"

namespace demos {

using kvs::ControlDef;
using kvs::Variant;

namespace {

// kRed marks the danger zones of four gauges and kAmber the low range of the voltmeter.
constexpr kvs::Color kRed = 0x2020E0, kAmber = 0x0090FF;

Variant color(kvs::Color c) { return Variant::longInt(static_cast<int32_t>(c)); }

ControlDef gauge(const char* name, double l, double t, double w, double h) {
    ControlDef d = kvs::Ctl::instrument(controls::Car::contract(), QString::fromLatin1(name));
    d.at(l, t, w, h);
    return d;
}
ControlDef& legends(ControlDef& d, const char* legend, const char* units) {
    return d.set("Legend", legend).set("Units", units);
}
// Parameters run min, max, start angle, sweep, major count and minor count; a sweep of 180 from
// -90 ends at 90, and 270 from -135 ends at 135.
ControlDef& scale(ControlDef& d, double min, double max, double start, double sweep, int majors, int minors) {
    return d.set("ScaleMin", min).set("ScaleMax", max).set("ScaleStart", start).set("ScaleSweep", sweep)
        .set("ScaleMajor", majors).set("ScaleMinor", minors);
}
ControlDef& zone(ControlDef& d, double from, double to, kvs::Color c) {
    return d.set("BandFrom", from).set("BandTo", to).set("BandColor", color(c));
}

ControlDef fuel() {
    ControlDef d = gauge("FUEL", 0, 720, 1335, 1965);
    legends(d, "Fuel", "");
    // Four majors on a 0 to 1 scale put marks at the quarters, one for each of the five labels,
    // and the red zone covers the lowest eighth.
    scale(d, 0, 1, -90, 180, 4, 2).set("Labels", "E,1/4,1/2,3/4,F").set("DialSize", 0.86);
    return zone(d, 0, 0.125, kRed).set("Value", 1);
}

ControlDef tachometer() {
    ControlDef d = gauge("RPM", 1260, 720, 2505, 3855);
    legends(d, "RPM", "x 1000");
    // Eight majors over 0 to 8 give one mark per 1000 rpm; the red zone starts at 7, the value at
    // which Timer1_Timer shifts up.
    scale(d, 0, 8, -135, 270, 8, 5).set("DialSize", 0.82);
    return zone(d, 7, 8, kRed);
}

ControlDef speedometer() {
    ControlDef d = gauge("SPEED", 3570, 720, 2415, 3855);
    legends(d, "Speed", "MPH");
    scale(d, 0, 140, -135, 270, 14, 2).set("NumeralStep", 2);
    return d.set("Readout", 2).set("Odometer", 24817.4);
}

ControlDef oil() {
    ControlDef d = gauge("OIL", 5970, 720, 1365, 1965);
    legends(d, "Oil Pressure", "PSI");
    scale(d, 0, 80, -90, 180, 4, 2).set("DialSize", 0.94);
    return zone(d, 0, 10, kRed).set("Value", 0);
}

ControlDef water() {
    ControlDef d = gauge("WATER", -30, 2520, 1455, 2055);
    legends(d, "Water Temp", "Deg F");
    // Four majors over 100 to 260 give 40 degrees F a mark, and the red zone begins at 230, the
    // value from which the tick turns the water back.
    scale(d, 100, 260, -90, 180, 4, 2).set("DialSize", 0.9);
    return zone(d, 230, 260, kRed);
}

ControlDef volts() {
    ControlDef d = gauge("VOLTS", 5970, 2580, 1365, 1995);
    legends(d, "Charge", "Volts");
    scale(d, 6, 16, -90, 180, 5, 2).set("DialSize", 0.94);
    // Five majors over 6 to 16 give 2 volts a mark; the amber zone ends at 10, where the tick
    // turns the charge upward.
    return zone(d, 6, 10, kAmber);
}

}  // namespace

kvs::FormDef Car::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Korvane Software - Automobile Gauges ActiveX Control Demo");
    f.clientWidth = 7410;
    f.clientHeight = 7110;
    f.backColor = 0x00000000;
    f.font = kvs::FontDef{QStringLiteral("MS Sans Serif"), 8.25, true};
    // Timer1 is created disabled with a period of 1, so nothing moves until Command1_Click enables
    // it, and Label1 starts without a caption until the page writes one.
    f.controls = {
        fuel(),
        tachometer(),
        speedometer(),
        oil(),
        water(),
        volts(),
        kvs::Ctl::button("Command1").at(1485, 5850, 1812, 372).caption("Start"),
        kvs::Ctl::label("Label1").at(3630, 5940, 2775, 255).fore(0x000000FF).align(kvs::Align::Center)
            .transparentBack(),
        kvs::Ctl::label("Label2").at(-1140, 6750, 9435, 1815)
            .caption("Double-Click On Automobile Gauge to Show Properties")
            .fore(0x00FF0000).back(0x00000000).font("MS Sans Serif", 13.5).align(kvs::Align::Center),
        kvs::Ctl::timer("Timer1").every(1).disabled(),
    };
    return f;
}

}  // namespace demos
