// Design data of the angular gauge page: positions, and each gauge's face.
#include "demos/dialvane_page.h"

#include "controls/dialvane.h"

namespace demos {

using kvs::ControlDef;
using kvs::Variant;
using kvs::Ctl::instrument;

namespace {

constexpr kvs::Color kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0x1C1CD8, kOrange = 0x008CFF;
constexpr kvs::Color kChrome = 0xC4C4C4, kCream = 0xE8F6FB;

// Wraps a colour as the long-integer variant the colour properties take; needle() and colors()
// build the same variant inline.
Variant color(kvs::Color c) { return Variant::longInt(static_cast<int32_t>(c)); }

// Each gauge starts from the Dialvane contract under its own control name; the helpers below then
// add properties in call order.
ControlDef gauge(const char* name) { return instrument(controls::Dialvane::contract(), QString::fromLatin1(name)); }

// The selected scale: range and angles.
ControlDef& scale(ControlDef& d, int index, double min, double max, double start, double sweep) {
    // ScaleIndex is set first so the range and angles after it, and the place() and ticks() calls
    // that follow, apply to that scale; for example scale(d, 1, 0, 15, 0, 360) selects the
    // stopwatch's scale 1 before its sub-dial is placed.
    return d.set("ScaleIndex", index).set("ScaleMin", min).set("ScaleMax", max).set("ScaleStart", start)
        .set("ScaleSweep", sweep);
}
// Like ticks(), it carries no index and relies on the ScaleIndex already selected, so it is called
// after scale(). The values are relative, which lets the edgewise meters put the centre beyond 1.
ControlDef& place(ControlDef& d, double cx, double cy, double radius) {
    return d.set("ScaleCenterX", cx).set("ScaleCenterY", cy).set("ScaleRadius", radius);
}
// Majors and minors are counts; length and font size are relative. The returned reference lets
// callers chain band settings onto the same scale.
ControlDef& ticks(ControlDef& d, int majors, int minors, double length, double font) {
    return d.set("ScaleMajor", majors).set("ScaleMinor", minors).set("ScaleTickLength", length)
        .set("ScaleFontSize", font);
}
// NeedleIndex goes first so the Needle properties after it apply to that needle. NeedleScale ties
// the needle to one of the gauge's scales, which is how the clock's second hand reads the hidden
// 60 scale.
ControlDef& needle(ControlDef& d, int index, int scaleIndex, int style, kvs::Color color, double length,
                   double width, double tail, double value) {
    const Variant colorValue = Variant::longInt(static_cast<int32_t>(color));
    return d.set("NeedleIndex", index).set("NeedleScale", scaleIndex).set("NeedleStyle", style)
        .set("NeedleColor", colorValue).set("NeedleLength", length)
        .set("NeedleWidth", width).set("NeedleTail", tail).set("NeedleValue", value);
}
// Sets face, bezel and caption colours in one call and returns d, so a gauge can chain more colour
// properties such as HubColor.
ControlDef& colors(ControlDef& d, kvs::Color face, kvs::Color bezel, kvs::Color text) {
    return d.set("FaceColor", Variant::longInt(static_cast<int32_t>(face)))
        .set("BezelColor", Variant::longInt(static_cast<int32_t>(bezel)))
        .set("CaptionColor", Variant::longInt(static_cast<int32_t>(text)));
}
// Panel ammeter: cream face in a black frame, a 90-degree arc over the pivot.
ControlDef ammeter() {
    ControlDef d = gauge("Dialvane1");
    // FaceShape 1 is shared with the edgewise meters and the weather panel; the round gauges leave
    // it unset.
    d.at(15, 0, 2475, 1755).set("Caption", "Amps").set("FaceShape", 1);
    colors(d, kCream, 0x3A3A3A, 0x202020);
    // Start -48 with sweep 96 gives an arc from -48 to 48, symmetric about angle 0, carrying 0 to
    // 10.
    scale(d, 0, 0, 10, -48, 96);
    place(d, 0.5, 0.99, 1.8);
    // The band covers 8 to 10, the top fifth of the 0 to 10 range.
    ticks(d, 10, 5, 0.1, 0.13).set("ScaleBandFrom", 8).set("ScaleBandTo", 10).set("ScaleBandColor", color(kRed));
    d.set("CaptionY", 0.66).set("CaptionSize", 0.12).set("HubSize", 0.075);
    // Value 5 starts the needle at mid-scale.
    needle(d, 0, 0, 0, 0x202020, 0.97, 0.035, 0.1, 5);
    return d;
}

// Tachometer: black face, chrome ring, red line from 6500.
ControlDef tachometer() {
    ControlDef d = gauge("Dialvane2");
    // Units x1000 means the scale's numbers are thousands of RPM.
    d.at(2550, 0, 2445, 1725).set("Caption", "RPM").set("Units", "x1000");
    colors(d, 0x262626, kChrome, 0xE0E0E0).set("HubColor", color(0x303030));
    // Start -120 with sweep 240 spreads 0 to 8 over 240 degrees, so each unit is 240 / 8 = 30
    // degrees.
    scale(d, 0, 0, 8, -120, 240).set("ScaleColor", color(0xF0F0F0));
    place(d, 0.5, 0.5, 0.93);
    // The band from 6.5 to 8 is the red line: scaled by 1000 it covers 6500 to 8000 RPM.
    ticks(d, 8, 5, 0.12, 0.17).set("ScaleBandFrom", 6.5).set("ScaleBandTo", 8).set("ScaleBandColor", color(0x2828E8));
    d.set("CaptionY", 0.66).set("CaptionSize", 0.09).set("UnitsY", 0.78).set("UnitsSize", 0.065);
    // Value 3.2 reads 3200 RPM.
    needle(d, 0, 0, 0, kOrange, 0.9, 0.06, 0.22, 3.2);
    return d;
}

// Pressure gauge with a low marker (0), the value (1) and a high marker (2), all turned by the mouse.
ControlDef pressure() {
    ControlDef d = gauge("Dialvane9");
    d.at(4950, -30, 2505, 1875).set("Caption", "Min/Max Demo").set("Units", "PSI").set("MouseTurn", true);
    colors(d, kWhite, kChrome, 0x202020);
    // Start -135 with sweep 270 over 0 to 1000 gives 0.27 degrees per PSI.
    scale(d, 0, 0, 1000, -135, 270).set("ScaleNumeralStep", 2);
    place(d, 0.5, 0.5, 0.93);
    ticks(d, 10, 5, 0.11, 0.14);
    // NeedleCount 3 is set before needles 1 and 2 are configured below.
    d.set("CaptionY", 0.885).set("CaptionSize", 0.07).set("UnitsY", 0.66).set("NeedleCount", 3);
    needle(d, 0, 0, 0, 0xC85A1E, 0.9, 0.05, 0.12, 200);
    needle(d, 1, 0, 0, 0x202020, 0.8, 0.075, 0.18, 500);
    needle(d, 2, 0, 0, kRed, 0.9, 0.05, 0.12, 800);
    // The last needle() call left needle 2 selected; this leaves NeedleIndex at 1, the value
    // needle, in the built definition.
    return d.set("NeedleIndex", 1);
}

// Stopwatch: the 60 dial with sub-dials to 15 (top) and 5 (bottom).
ControlDef stopwatch() {
    ControlDef d = gauge("Dialvane6");
    // Three scales and three needles are declared before scales 1 and 2 and needles 1 and 2 are
    // set up.
    d.at(-15, 1770, 2505, 2295).set("ScaleCount", 3).set("NeedleCount", 3);
    colors(d, kWhite, kChrome, 0x202020);
    // Start 0 with sweep 360 puts 60 round the full face, 6 degrees per unit.
    scale(d, 0, 0, 60, 0, 360);
    place(d, 0.5, 0.5, 0.95);
    ticks(d, 12, 5, 0.08, 0.12);
    scale(d, 1, 0, 15, 0, 360).set("ScaleSubFace", true).set("ScaleSubFaceColor", color(0xF2F2F2));
    // The two sub-dial centres at 0.31 and 0.69 sit 0.19 either side of the main centre, each with
    // radius 0.25.
    place(d, 0.5, 0.31, 0.25);
    ticks(d, 3, 5, 0.18, 0.42).set("ScaleArc", false);
    scale(d, 2, 0, 5, 0, 360).set("ScaleSubFace", true).set("ScaleSubFaceColor", color(0xF2F2F2));
    place(d, 0.5, 0.69, 0.25);
    ticks(d, 5, 2, 0.18, 0.42).set("ScaleArc", false);
    d.set("HubSize", 0.06);
    // Needle 0 rides the 60 dial with style 2, also used by the clock's second hand. Needles 1 and
    // 2 are bound to the sub-dials through NeedleScale 1 and 2.
    needle(d, 0, 0, 2, kRed, 0.93, 0.035, 0.22, 0);
    needle(d, 1, 1, 0, 0x202020, 0.82, 0.12, 0.2, 0);
    needle(d, 2, 2, 0, 0x202020, 0.82, 0.12, 0.2, 0);
    return d;
}

// Wall clock: hour and minute hands on the 12 scale, the second hand on an unseen 60 scale.
ControlDef clock() {
    ControlDef d = gauge("Dialvane5");
    d.at(2550, 1800, 2445, 2265).set("Caption", "Clock Demo").set("ScaleCount", 2).set("NeedleCount", 3);
    colors(d, 0xF4F8FA, 0x4A8CB0, 0x303030);
    scale(d, 0, 0, 12, 0, 360).set("ScaleArc", false);
    place(d, 0.5, 0.5, 0.95);
    ticks(d, 12, 5, 0.1, 0.17);
    // Scale 1 repeats scale 0's centre and radius but stays hidden, so a 0 to 60 range shares the
    // same circle.
    scale(d, 1, 0, 60, 0, 360).set("ScaleVisible", false);
    place(d, 0.5, 0.5, 0.95);
    d.set("CaptionY", 0.7).set("CaptionSize", 0.075).set("HubSize", 0.06);
    // The hour and minute hands both read scale 0 (0 to 12); the hour hand is the shorter, 0.52
    // against 0.8.
    needle(d, 0, 0, 1, 0x202020, 0.52, 0.08, 0.14, 0);
    needle(d, 1, 0, 1, 0x202020, 0.8, 0.055, 0.14, 0);
    needle(d, 2, 1, 2, kRed, 0.88, 0.028, 0.24, 0);
    return d;
}

// Rotating dial: a heading card on black that turns under the fixed index at the top.
ControlDef rotatingDial() {
    ControlDef d = gauge("Dialvane7");
    // MarkerCount 5 is declared, but markers 0 and 1 are hidden below, so three are shown.
    d.at(5070, 1800, 2295, 2265).set("ScaleCount", 2).set("MarkerCount", 5);
    colors(d, 0x000000, 0x8C8C8C, kWhite).set("HubColor", color(0x505050)).set("BackColor", color(0x000000));
    // With a 360 sweep the maximum lands on the same angle as the minimum, so ScaleShowMax false
    // leaves only the 0 label there.
    scale(d, 0, 0, 360, 0, 360).set("ScaleColor", color(kWhite)).set("ScaleShowMax", false).set("ScaleTurns", true);
    place(d, 0.5, 0.5, 0.95);
    ticks(d, 12, 6, 0.1, 0.12);
    // Scale 1 is an inner ring at half the radius; its four labels pair with the four majors set
    // by ticks(d, 4, ...).
    scale(d, 1, 0, 360, 0, 360).set("ScaleColor", color(0x00D2FF)).set("ScaleTurns", true)
        .set("ScaleLabels", "N,E,S,W");
    place(d, 0.5, 0.5, 0.5);
    ticks(d, 4, 3, 0.12, 0.3);
    for (int k = 0; k <= 1; ++k) d.set("MarkerIndex", k).set("MarkerVisible", false);
    d.set("MarkerIndex", 2).set("MarkerStyle", 0).set("MarkerColor", color(0x00D2FF)).set("MarkerRadius", 1.06)
        .set("MarkerSize", 0.12);
    // Only marker 3 sets MarkerScale, tying it to the inner scale 1; markers 2 and 4 set none.
    d.set("MarkerIndex", 3).set("MarkerStyle", 1).set("MarkerColor", color(0x40D040)).set("MarkerRadius", 0.6)
        .set("MarkerSize", 0.09).set("MarkerScale", 1);
    d.set("MarkerIndex", 4).set("MarkerStyle", 2).set("MarkerColor", color(0xFFC040)).set("MarkerRadius", 0.78)
        .set("MarkerSize", 0.1);
    needle(d, 0, 0, 0, kOrange, 0.44, 0.08, 0.15, 0);
    return d;
}

// Edgewise meters: a shallow arc over a pivot far below the window.
ControlDef edgewise(const char* name, const char* caption, double l, double t, double w, double h) {
    ControlDef d = gauge(name);
    d.at(l, t, w, h).set("Caption", caption).set("FaceShape", 1).set("BezelWidth", 0.07);
    colors(d, 0x2A2A2A, 0x9A9A9A, 0xE8E8E8);
    // The range -30 to 30 maps onto a 50-degree arc from -25 to 25, so 0 sits in the middle at 50
    // / 60 ≈ 0.83 degrees per unit.
    scale(d, 0, -30, 30, -25, 50).set("ScaleColor", color(0xF0F0F0));
    // The large radius from a centre well outside the window makes the 50-degree arc nearly flat
    // across it.
    place(d, 0.5, 2.95, 5.7);
    ticks(d, 6, 5, 0.055, 0.068);
    d.set("CaptionX", 0.085).set("CaptionY", 0.87).set("CaptionSize", 0.16);
    needle(d, 0, 0, 0, kOrange, 1.0, 0.022, 0, 0);
    return d;
}

// Weather panel: three sub-dials on a walnut plate.
ControlDef weather() {
    ControlDef d = gauge("Dialvane8");
    d.at(0, 4950, 7395, 1905).set("FaceShape", 1).set("ScaleCount", 3).set("NeedleCount", 3);
    colors(d, 0x1E2D46, 0x3C8CB4, 0x202020);
    const char* captions[] = {"Fahrenheit", "Barometer", "Hygrometer"};
    // Centres at 1/6, 1/2 and 5/6 of the width put one dial in the middle of each third of the
    // panel.
    const double x[] = {1.0 / 6, 0.5, 5.0 / 6};
    // The loop gives each scale its sub-face, caption and centre. scale() then reselects each
    // index to set range and angles, and each ticks() call after it applies to that same scale.
    for (int i = 0; i < 3; ++i) {
        d.set("ScaleIndex", i).set("ScaleSubFace", true).set("ScaleSubFaceColor", color(kCream))
            .set("ScaleCaption", captions[i]);
        place(d, x[i], 0.5, 0.84);
    }
    // Temperature runs from -20 to 120, with a band from 90 to 120.
    scale(d, 0, -20, 120, -135, 270).set("ScaleBandFrom", 90).set("ScaleBandTo", 120)
        .set("ScaleBandColor", color(kRed));
    ticks(d, 7, 4, 0.1, 0.15);
    scale(d, 1, 28, 31, -135, 270).set("ScaleNumeralStep", 2);
    ticks(d, 6, 5, 0.1, 0.15);
    scale(d, 2, 0, 100, -135, 270).set("ScaleNumeralStep", 2).set("ScaleBandFrom", 40).set("ScaleBandTo", 60)
        .set("ScaleBandColor", color(0x3CAA3C));
    ticks(d, 10, 2, 0.1, 0.15);
    d.set("HubSize", 0.08).set("HubColor", color(0x2A5A7A));
    // The start values 72, 29.92 and 45 each fall inside their own scale's range.
    needle(d, 0, 0, 0, 0x202020, 0.86, 0.06, 0.2, 72);
    needle(d, 1, 1, 0, 0x202020, 0.86, 0.06, 0.2, 29.92);
    needle(d, 2, 2, 0, 0x202020, 0.86, 0.06, 0.2, 45);
    return d;
}

}  // namespace

// The order of f.controls is the order below. The three Command1 buttons share one name with
// indices 0 to 2 and sit 840 apart: 765 wide plus a 75 gap.
kvs::FormDef Dialvane::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Korvane Software, Inc. - Dialvane ActiveX Demo");
    f.clientWidth = 7380;
    // The hint label ends at 6840 + 330 = 7170, exactly the client height.
    f.clientHeight = 7170;
    f.controls = {
        ammeter(),
        tachometer(),
        pressure(),
        stopwatch(),
        clock(),
        rotatingDial(),
        kvs::Ctl::button("Command1", 0).at(60, 4290, 765, 435).caption("&Start").font("MS Sans Serif", 8.25, true),
        kvs::Ctl::button("Command1", 1).at(900, 4290, 765, 435).caption("S&top").font("MS Sans Serif", 8.25, true),
        kvs::Ctl::button("Command1", 2).at(1740, 4290, 765, 435).caption("&Reset").font("MS Sans Serif", 8.25, true),
        edgewise("Dialvane3", "Roll", 2550, 4080, 2445, 825),
        edgewise("Dialvane4", "Pitch", 5040, 4080, 2355, 825),
        weather(),
        kvs::Ctl::label("Label1").at(0, 6840, 7395, 330)
            .caption("Double-Click on Angular Gauge to Show Property Pages")
            .fore(0xFF0000).font("Arial", 14.25).align(kvs::Align::Center),
        kvs::Ctl::timer("Timer1").every(50),
        kvs::Ctl::timer("Timer2").every(100),
        kvs::Ctl::timer("Timer3").every(1000),
        kvs::Ctl::timer("Timer4").every(200),
    };
    return f;
}

}  // namespace demos
