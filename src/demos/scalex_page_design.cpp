// Design data of the linear gauge page: positions, and each gauge's face.
#include "demos/scalex_page.h"

#include "controls/scalex.h"

namespace demos {

using kvs::ControlDef;
using kvs::Variant;

namespace {

// Colours are kvs::Color values that reach the control only through color(), which turns them into
// long Variants.
constexpr kvs::Color kWhite = 0xFFFFFF, kInk = 0x202020, kRed = 0x2020D0, kGreen = 0x30A030;
constexpr kvs::Color kBlue = 0xC06020, kAmber = 0x00A0F0, kChrome = 0xB8B8B8;

// The arrow ends of the range gauge, in a 0..1000 box: tip to the right, and its mirror.
const char* const kRightArrow = "400,0,  500,0,  1000,500,  500,1000,  400,1000";
// Each x of the right arrow is mirrored as 1000 − x: 400 becomes 600, 1000 becomes 0, and the tip
// moves from x 1000 to x 0.
const char* const kLeftArrow = "600,0,  500,0,  0,500,  500,1000,  600,1000";

enum Orientation { Horizontal = 0, Vertical = 1 };
// The enumerators are passed as plain ints, so the number of each style is the value stored in
// PointerStyle.
enum PointerStyle { Needle = 0, Bar = 1, Triangle = 2, Shape = 3, Range = 4 };
enum BandStyle { Strip = 0, Column = 1 };

// The colour is narrowed to int32_t so the Variant carries a long.
Variant color(kvs::Color c) { return Variant::longInt(static_cast<int32_t>(c)); }

// An index of −1 is the default used for single controls; Scalex7 and the Scalex6 bar gauges pass
// explicit array indices.
ControlDef gauge(const char* name, int index = -1) {
    return kvs::Ctl::instrument(controls::Scalex::contract(), QString::fromLatin1(name), index);
}

ControlDef& face(ControlDef& d, int orientation, kvs::Color faceColor, kvs::Color bezel, kvs::Color text) {
    return d.set("Orientation", orientation).set("FaceColor", color(faceColor)).set("BezelColor", color(bezel))
        .set("CaptionColor", color(text));
}
ControlDef& caption(ControlDef& d, const char* text, double x, double y, double size) {
    return d.set("Caption", text).set("CaptionX", x).set("CaptionY", y).set("CaptionSize", size);
}
// The selected scale: bounds, ticks, and where it lies (fractions of the face:
// from/to along it, position across it).
ControlDef& scale(ControlDef& d, int index, double min, double max, double step, int minors) {
    // ScaleIndex is set first in the chain, so the bounds and ticks that follow land on the scale
    // it selects. pointer(), band() and text() use the same pattern with their own index
    // properties.
    return d.set("ScaleIndex", index).set("ValueMin", min).set("ValueMax", max).set("ScaleStep", step)
        .set("ScaleMinor", minors);
}
ControlDef& lay(ControlDef& d, double from, double to, double position, bool flip, double tick, double font) {
    return d.set("ScaleFrom", from).set("ScaleTo", to).set("ScalePosition", position).set("ScaleFlip", flip)
        .set("ScaleTickLength", tick).set("ScaleFontSize", font);
}
// The selected pointer: its style, colour, value, and where it lies across the
// face (position) with its size across and width along.
ControlDef& pointer(ControlDef& d, int index, int style, kvs::Color c, double value, double position, double size,
                    double width) {
    // PointerIndex leads the chain so every later property lands on that pointer.
    return d.set("PointerIndex", index).set("PointerStyle", style).set("PointerColor", color(c))
        .set("PointerPosition", position).set("PointerSize", size).set("PointerWidth", width)
        .set("PointerValue", value);
}
ControlDef& band(ControlDef& d, int index, int style, kvs::Color c, double from, double to, double position,
                 double size) {
    return d.set("BandIndex", index).set("BandStyle", style).set("BandColor", color(c)).set("BandStart", from)
        .set("BandValue", to).set("BandPosition", position).set("BandSize", size);
}
// A text at a place of the face; with a pointer, that pointer's value follows it.
ControlDef& text(ControlDef& d, int index, const char* t, double x, double y, double size, int ofPointer = -1,
                 int decimals = 2) {
    return d.set("TextIndex", index).set("Text", t).set("TextX", x).set("TextY", y).set("TextSize", size)
        .set("TextPointer", ofPointer).set("TextDecimals", decimals);
}

// A horizontal range 0..500 with two arrows at its ends, all dragged by the mouse.
ControlDef scaleRange() {
    ControlDef d = gauge("Scalex1");
    // The counts are set before any scale or pointer index is selected, so indices 0 to 2 already
    // exist when pointer() picks them.
    d.at(60, 75, 3690, 1350).set("ScaleCount", 1).set("PointerCount", 3);
    face(d, Horizontal, kWhite, kChrome, kInk);
    caption(d, "Scale Range Example", 0.5, 0.16, 0.17);
    scale(d, 0, 0, 500, 50, 5).set("ScaleNumeralStep", 2);
    lay(d, 0.06, 0.94, 0.6, true, 0.13, 0.15);
    // The range pointer spans 250 to 350, the same values the two arrows start at below.
    pointer(d, 0, Range, 0xD08030, 250, 0.76, 0.22, 0).set("RangeLow", 250).set("RangeHigh", 350);
    // In each arrow, PointerAnchor equals the x of that shape's tip: 1000 for the right arrow and
    // 0 for the left arrow.
    pointer(d, 1, Shape, kRed, 250, 0.76, 0.26, 0.2).set("PointerShape", kRightArrow).set("PointerAnchor", 1000);
    pointer(d, 2, Shape, kRed, 350, 0.76, 0.26, 0.2).set("PointerShape", kLeftArrow).set("PointerAnchor", 0);
    // PointerIndex has to be reselected for each pointer, because PointerDrag goes to whichever
    // pointer is currently selected.
    for (int k = 0; k <= 2; ++k) d.set("PointerIndex", k).set("PointerDrag", true);
    // Selecting pointer 0 last leaves the first pointer as the selected one in the saved design.
    return d.set("PointerIndex", 0);
}

// A panel voltmeter 0..5 with its needle.
ControlDef volts() {
    ControlDef d = gauge("Scalex2");
    d.at(60, 1635, 3675, 1305).set("PointerCount", 1).set("BandCount", 1);
    face(d, Horizontal, 0xE8F6FB, 0x3A3A3A, kInk);
    caption(d, "Volts", 0.5, 0.84, 0.17);
    scale(d, 0, 0, 5, 1, 10);
    lay(d, 0.06, 0.94, 0.55, true, 0.16, 0.17);
    // The red strip covers 4.5 to 5, the top tenth of the 0 to 5 scale.
    band(d, 0, Strip, kRed, 4.5, 5, 0.5, 0.06);
    pointer(d, 0, Needle, kInk, 3, 0.42, 0.5, 0.025);
    return d;
}

// Three vertical scales side by side, one pointer on each.
ControlDef multipleScales() {
    ControlDef d = gauge("Scalex3");
    d.at(3780, -30, 2145, 3120).set("ScaleCount", 3).set("PointerCount", 3);
    face(d, Vertical, kWhite, kChrome, kInk);
    caption(d, "Multiple Scales", 0.5, 0.045, 0.095);
    const double at[] = {0.25, 0.57, 0.89};
    const double ends[] = {10, 10, 100};
    for (int i = 0; i < 3; ++i) {
        // The step is a tenth of the scale's end: 1 for the two scales that end at 10, and 10 for
        // the scale that ends at 100.
        scale(d, i, 0, ends[i], ends[i] / 10, 5).set("ScaleNumeralStep", 2);
        // Each scale lies 0.04 to the left of its column, and its pointer lies 0.015 to the right
        // of it, so the triangles sit beside their ticks.
        lay(d, 0.05, 0.87, at[i] - 0.04, true, 0.06, 0.08);
    }
    const kvs::Color colors[] = {kBlue, kGreen, kRed};
    const double values[] = {3, 7, 21};
    for (int i = 0; i < 3; ++i) {
        // PointerScale ties pointer i to scale i; without it, the value 21 would be measured
        // against a 0 to 10 scale. pointer() then reselects the same index.
        d.set("PointerIndex", i).set("PointerScale", i);
        pointer(d, i, Triangle, colors[i], values[i], at[i] + 0.015, 0.1, 0.085).set("PointerDrag", true);
    }
    return d.set("PointerIndex", 0);
}

// A price gauge: bid on the left, ask on the right of one scale 16..24.
ControlDef priceGauge() {
    ControlDef d = gauge("Scalex5");
    d.at(3870, 3090, 1935, 3615).set("PointerCount", 2).set("TextCount", 2);
    face(d, Vertical, 0x202020, 0x707070, 0xF0F0F0);
    caption(d, "KVS", 0.5, 0.05, 0.17);
    scale(d, 0, 16, 24, 1, 4).set("ScaleColor", color(0xF0F0F0));
    lay(d, 0.04, 0.8, 0.42, false, 0.1, 0.11);
    // The bid pointer is mirrored and sits at 0.32, left of the scale at 0.42; the ask pointer
    // sits at 0.82, to its right.
    pointer(d, 0, Triangle, 0x50D050, 16.25, 0.32, 0.18, 0.09).set("PointerMirror", true);
    pointer(d, 1, Triangle, 0x5050F0, 16.5, 0.82, 0.18, 0.09);
    // The fifth argument ties this text to a pointer: 0 is the bid and 1 is the ask, so each label
    // shows its pointer's value to the default 2 decimals.
    text(d, 0, "Bid", 0.26, 0.14, 0.095, 0).set("TextColor", color(0x50D050));
    text(d, 1, "Ask", 0.74, 0.14, 0.095, 1).set("TextColor", color(0x5050F0));
    return d.set("PointerIndex", 0);
}

// A thermometer -26..112: the column (band 1) in its tube, maximum and minimum markers beside it.
ControlDef thermometer() {
    ControlDef d = gauge("Therm");
    d.at(5880, 30, 1485, 6255).set("PointerCount", 3).set("BandCount", 2).set("TextCount", 2);
    face(d, Vertical, 0xF4F4F4, kChrome, kInk);
    scale(d, 0, -26, 112, 10, 5);
    lay(d, 0.17, 0.86, 0.4, true, 0.12, 0.12);
    // The strip runs from the scale's low end −26 up to 32, just beside the scale at 0.4.
    band(d, 0, Strip, 0xE0A040, -26, 32, 0.415, 0.03);
    // The column lies at 0.64 and reaches 50, the same position and value as needle 0.
    band(d, 1, Column, 0x2020E0, -26, 50, 0.64, 0.14);
    pointer(d, 0, Needle, 0x1010A0, 50, 0.64, 0.16, 0.012).set("PointerDrag", true);
    // The maximum (red, to the right at 0.84) and minimum (blue, mirrored, to the left at 0.49)
    // markers both start at the needle's value of 50.
    pointer(d, 1, Triangle, kRed, 50, 0.84, 0.16, 0.11).set("PointerDrag", true);
    pointer(d, 2, Triangle, kBlue, 50, 0.49, 0.14, 0.11).set("PointerDrag", true).set("PointerMirror", true);
    // The last two arguments tie "Max:" to pointer 1 and "Min:" to pointer 2, each shown with 1
    // decimal.
    text(d, 0, "Max:", 0.5, 0.035, 0.12, 1, 1).set("TextColor", color(kRed));
    text(d, 1, "Min:", 0.5, 0.075, 0.12, 2, 1).set("TextColor", color(kBlue));
    return d.set("PointerIndex", 0);
}

// A level meter 0..100 with green, amber and red zones.
ControlDef levelMeter() {
    ControlDef d = gauge("Scalex7", 0);
    d.at(90, 3105, 975, 3540).set("PointerCount", 1).set("BandCount", 3);
    face(d, Vertical, 0x303030, 0x808080, 0xE0E0E0);
    caption(d, "%", 0.5, 0.04, 0.26);
    scale(d, 0, 0, 100, 10, 2).set("ScaleColor", color(0xE0E0E0)).set("ScaleNumeralStep", 2);
    lay(d, 0.04, 0.9, 0.64, true, 0.13, 0.2);
    // The three strips meet at 70 and 90 and together cover 0 to 100; the pointer at 72 falls in
    // the amber zone.
    band(d, 0, Strip, kGreen, 0, 70, 0.72, 0.12);
    band(d, 1, Strip, kAmber, 70, 90, 0.72, 0.12);
    band(d, 2, Strip, kRed, 90, 100, 0.72, 0.12);
    pointer(d, 0, Triangle, kWhite, 72, 0.9, 0.22, 0.12);
    return d;
}

// One of the nine narrow bar gauges, each with its fixed value.
ControlDef barGauge(int index) {
    // Both tables have nine entries, so the index must be in 0 to 8, the range design() loops
    // over.
    static const double lefts[] = {1320, 1020, 1620, 1920, 2220, 2520, 2805, 3105, 3405};
    static const double values[] = {64, 38, 82, 55, 91, 47, 73, 29, 60};
    ControlDef d = gauge("Scalex6", index);
    d.at(lefts[index], 3105, 300, 3540).set("PointerCount", 1);
    face(d, Vertical, 0x303030, 0x808080, 0xE0E0E0).set("BezelWidth", 0.12);
    scale(d, 0, 0, 100, 10, 1).set("ScaleColor", color(0x606060)).set("ScaleNumerals", false);
    // The scale lies at the face's edge (position 0), its ticks take the full length 1.0, and its
    // numerals are turned off.
    lay(d, 0.08, 0.96, 0.0, false, 1.0, 0.2);
    // The colour comes from strict thresholds: 91 is red, 82 and 73 are amber, and 64 is green; a
    // value of exactly 70 would still be green.
    pointer(d, 0, Bar, values[index] > 90 ? kRed : values[index] > 70 ? kAmber : kGreen, values[index], 0.5, 0.7,
            0);
    return d;
}

}  // namespace

// Builds the form from the gauges above plus a reset button, a hint label and three timers. Each
// control definition is stored in f.controls.
kvs::FormDef Scalex::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Korvane Software, Inc.  -  Scalex Examples");
    f.clientWidth = 7395;
    f.clientHeight = 7170;
    f.backColor = 0xC0C0C0;
    f.controls = {scaleRange(), volts(), multipleScales(), priceGauge(), thermometer(), levelMeter()};
    // The nine bar gauges become Scalex6 array elements 0 to 8, matching the helper's tables.
    for (int i = 0; i <= 8; ++i) f.controls.push_back(barGauge(i));
    f.controls.push_back(kvs::Ctl::button("Command1").at(6180, 6375, 945, 345).caption("&Reset"));
    f.controls.push_back(kvs::Ctl::label("Label1")
                             .at(0, 6840, 7395, 330)
                             .caption("Double-Click on Linear Gauge to Show Property Pages")
                             .fore(0xFF0000)
                             .font("Arial", 14.25)
                             .align(kvs::Align::Center));
    // The three timers get intervals of 55, 250 and 1000; their ticks are handled by Timer1_Timer,
    // Timer2_Timer and Timer3_Timer.
    f.controls.push_back(kvs::Ctl::timer("Timer1").every(55));
    f.controls.push_back(kvs::Ctl::timer("Timer2").every(250));
    f.controls.push_back(kvs::Ctl::timer("Timer3").every(1000));
    return f;
}

}  // namespace demos
