// Design data of the aircraft cockpit page: positions, and each instrument's face.
#include "demos/air_page.h"

#include "controls/air.h"

namespace demos {

using kvs::ControlDef;
using kvs::Variant;

namespace {

// Faces of the Air class, in the order of its Face setting.
enum Face { HeadingFace, AirspeedFace, AltimeterFace, ClimbFace, HsiFace, AttitudeFace, RmiFace, AdfFace, ObiFace,
            // The cast to int in dial makes each position the Face number, HeadingFace 0 through
            // TurnFace 9, so inserting or reordering entries changes every face after it.
            TurnFace };

// Colours travel as a signed 32-bit long Variant; values such as 0xFFFFFF stay below the sign bit
// and pass through unchanged.
Variant color(kvs::Color c) { return Variant::longInt(static_cast<int32_t>(c)); }

ControlDef dial(const char* name, Face face, double l, double t, double w, double h) {
    ControlDef d = kvs::Ctl::instrument(controls::Air::contract(), QString::fromLatin1(name));
    d.at(l, t, w, h).set("Face", static_cast<int>(face));
    return d;
}

// A coloured arc of the airspeed scale; `inner`: drawn inside the scale (the flap range).
ControlDef& band(ControlDef& d, int index, double from, double to, kvs::Color c, bool inner = false) {
    // Each call writes BandIndex first and then the four settings of that band, so the five values
    // for one band stay together in one chain.
    return d.set("BandIndex", index).set("BandFrom", from).set("BandTo", to).set("BandColor", color(c))
        .set("BandInner", inner);
}

ControlDef airspeed() {
    ControlDef d = dial("SPEED", AirspeedFace, 1800, 0, 1800, 1800);
    d.set("Legend", "AIRSPEED").set("Units", "KNOTS");
    // With ScaleMin 40, ScaleMax 200 and 8 majors, each major mark is (200 - 40) / 8 = 20 knots,
    // spread over a 320-degree sweep starting at 10.
    d.set("ScaleMin", 40).set("ScaleMax", 200).set("ScaleStart", 10).set("ScaleSweep", 320)
        .set("ScaleMajor", 8).set("ScaleMinor", 4).set("BandCount", 4);
    band(d, 0, 45, 85, 0xFFFFFF, true);
    band(d, 1, 55, 130, 0x30B030);
    band(d, 2, 130, 165, 0x00D0F0);
    // BandCount 4 matches indices 0 to 3; band 3 spans only 164 to 166, a 2-knot mark.
    band(d, 3, 164, 166, 0x2020E0);
    // The starting airspeed of 95 is the same value Form_Load writes.
    return d.set("AirSpeed", 95);
}

ControlDef climb() {
    ControlDef d = dial("Climb", ClimbFace, 5400, 0, 1800, 1800);
    return d.set("Legend", "CLIMB").set("Units", "100 ft/min").set("ScaleMax", 2000).set("ScaleMajor", 4)
        .set("ScaleMinor", 5);
}

ControlDef hsi() {
    ControlDef d = dial("HSI", HsiFace, 15, 2055, 1950, 2250);
    return d.set("Legend", "VOR1").set("Legends", "TTG,DME,CRS").set("Readouts", "00.0,00.0,000");
}

ControlDef turn() {
    ControlDef d = dial("turn", TurnFace, 1965, 5325, 3300, 1215);
    return d.set("Legend", "2 MIN.").set("ScaleMax", 20).set("RateMark", 10);
}

}  // namespace

kvs::FormDef Air::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Aircraft Cockpit");
    f.clientWidth = 7215;
    f.clientHeight = 7155;
    f.backColor = 0x00C0C0C0;
    f.font = kvs::FontDef{QStringLiteral("MS Sans Serif"), 8.25, true};
    // The list ends with two timers, Timer1 every 50 and Timer2 every 200, so four attitude steps
    // run for each flight-model step.
    f.controls = {
        dial("Heading", HeadingFace, 0, 0, 1800, 1800),
        airspeed(),
        dial("Alt", AltimeterFace, 3600, 0, 1800, 1800).set("Legend", "ALT").set("Units", "100 FEET"),
        climb(),
        hsi(),
        dial("Horizon", AttitudeFace, 1965, 2055, 3300, 3255),
        dial("RMI", RmiFace, 5265, 2055, 1950, 2235).set("Legend", "RMI"),
        dial("ADF", AdfFace, 15, 4305, 1950, 2250).set("Legend", "ADF"),
        dial("OBI", ObiFace, 5265, 4290, 1950, 2250),
        turn(),
        kvs::Ctl::timer("Timer1").every(50),
        kvs::Ctl::timer("Timer2").every(200),
    };
    return f;
}

}  // namespace demos
