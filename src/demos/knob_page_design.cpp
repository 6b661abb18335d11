// Design data of the knob page: the rectangle and its seven knobs, four single
// knobs and the mixing console.
#include "demos/knob_page.h"

#include "controls/knob.h"
#include "demos/knob_pictures.h"

namespace demos {

using kvs::ControlDef;
using kvs::Variant;

namespace {

constexpr kvs::Color kGrey = 0x00C0C0C0, kBlack = 0x000000, kWhite = 0xFFFFFF;

// Both overloads yield the long-integer variant the colour properties take; one builds it from
// components with kvs::rgb, the other wraps an existing colour.
Variant color(int r, int g, int b) { return Variant::longInt(static_cast<int32_t>(kvs::rgb(r, g, b))); }
Variant color(kvs::Color c) { return Variant::longInt(static_cast<int32_t>(c)); }

// The default index -1 makes a single knob; a non-negative index adds a member to the Knob2 or
// Knob3 array.
ControlDef knob(const char* name, int index = -1) {
    return kvs::Ctl::instrument(controls::Knob::contract(), QString::fromLatin1(name), index);
}
// Sets range and starting value in one call; each caller's value lies inside its range, for
// example 192 within 0 to 255.
ControlDef& range(ControlDef& d, double min, double max, double value) {
    return d.set("Min", min).set("Max", max).set("Value", value);
}
// Ticks and minors are counts; radius and length are relative to the knob.
ControlDef& scale(ControlDef& d, int ticks, int minors, double radius, double length) {
    return d.set("TickCount", ticks).set("MinorTicks", minors).set("ScaleRadius", radius).set("TickLength", length);
}

// A small dark knob under the panel, −100 to 100, centred at 0.
ControlDef driveKnob(int index, double left) {
    // Knob3 indices 0 to 3. Knob3_Turn adds their -100 to 100 value to the rectangle's base, so
    // the shape can move or grow by up to 100 either way, and 0 leaves it as designed.
    ControlDef d = knob("Knob3", index);
    d.at(left, 2745, 615, 615);
    range(d, -100, 100, 0).set("Resolution", 1).set("SmallChange", 5);
    d.set("Style", "Plain").set("KnobSize", 0.66).set("BackColor", color(kGrey)).set("KnobColor", color(0x2A2A2A))
        .set("CapColor", color(0x4A4A4A)).set("IndicatorColor", color(kWhite)).set("ScaleColor", color(0x202020))
        .set("Numerals", false);
    scale(d, 10, 1, 0.97, 0.2);
    return d;
}

// A colour knob right of the panel, 0 to 255 at 192, with its colour on the cap and the arc.
ControlDef colourKnob(int index, double top, double height, Variant tint) {
    // Knob3 indices 4 to 6 feed the fill colour in Knob3_Turn. The range 0 to 255 matches one
    // colour byte, and 192 on all three starts the fill at the page's grey.
    ControlDef d = knob("Knob3", index);
    d.at(2610, top, 735, height);
    range(d, 0, 255, 192).set("Resolution", 1).set("SmallChange", 8);
    // The tint goes both on the cap and on the arc, so each knob shows the colour component it
    // controls.
    d.set("Style", "Plain").set("KnobSize", 0.6).set("BackColor", color(kGrey)).set("KnobColor", color(0x303030))
        .set("CapColor", tint).set("IndicatorColor", color(kWhite)).set("ScaleColor", color(0x202020))
        .set("Numerals", false).set("ArcColor", tint).set("ArcWidth", 0.14).set("ArcRadius", 0.97)
        .set("ArcSegments", 0);
    scale(d, 0, 1, 0.8, 0);
    return d;
}

// Turned aluminium on a grey panel, 0 to 10.
ControlDef volumeKnob() {
    ControlDef d = knob("Knob1");
    d.at(225, 3930, 1500, 1365);
    range(d, 0, 10, 4).set("Resolution", 0.1).set("SmallChange", 0.5);
    d.set("Style", "Knurled").set("KnobSize", 0.58).set("Caption", "Volume").set("CaptionPosition", "Bottom")
        .set("CaptionSize", 0.13).set("BackColor", color(kGrey)).set("KnobColor", color(0xB4B4B4))
        .set("CapColor", color(0xD2D2D2)).set("IndicatorColor", color(0x202020)).set("ScaleColor", color(0x101010))
        .set("CaptionColor", color(0x101010)).set("NumeralSize", 0.17);
    scale(d, 10, 2, 0.78, 0.1);
    return d;
}

// A pointer knob on a cream dial plate, 0 to 100.
ControlDef pointerKnob() {
    ControlDef d = knob("Knob4");
    d.at(1770, 3915, 1500, 1365);
    range(d, 0, 100, 35).set("Resolution", 1).set("SmallChange", 2);
    d.set("Style", "Pointer").set("KnobSize", 0.66).set("Caption", "Tone").set("CaptionPosition", "Bottom")
        .set("CaptionSize", 0.13).set("BackColor", color(kGrey)).set("KnobColor", color(0x1E2A3C))
        .set("CapColor", color(0x1E2A3C)).set("IndicatorColor", color(kWhite)).set("PlateRadius", 1.0)
        .set("PlateColor", color(0xDCEEF6)).set("ScaleColor", color(0x202830)).set("CaptionColor", color(0x101010))
        .set("NumeralSize", 0.14).set("NumeralStep", 2).set("StartAngle", -135).set("SweepAngle", 270);
    scale(d, 10, 2, 0.7, 0.09);
    return d;
}

// A black skirted knob over a balance scale from L to R.
ControlDef balanceKnob() {
    ControlDef d = knob("Knob5");
    d.at(240, 5310, 1500, 1365);
    range(d, -50, 50, 0).set("Resolution", 1).set("SmallChange", 5);
    // Labels holds eleven comma-separated entries: L first, C sixth and R last. The empty entries
    // leave the marks between them unlabelled.
    d.set("Style", "Skirted").set("KnobSize", 0.66).set("Caption", "Balance").set("CaptionPosition", "Bottom")
        .set("CaptionSize", 0.13).set("BackColor", color(kGrey)).set("KnobColor", color(0x1A1A1A))
        .set("CapColor", color(0x1A1A1A)).set("IndicatorColor", color(kWhite)).set("ScaleColor", color(0x101010))
        .set("CaptionColor", color(0x101010)).set("NumeralSize", 0.19).set("Labels", "L,,,,,C,,,,,R")
        .set("StartAngle", -120).set("SweepAngle", 240);
    scale(d, 10, 1, 0.8, 0.1);
    return d;
}

// A soft rubber knob inside a ring of lamps.
ControlDef ringKnob() {
    ControlDef d = knob("Knob6");
    d.at(1770, 5310, 1500, 1365);
    range(d, 0, 100, 60).set("Resolution", 1).set("SmallChange", 2);
    // ArcSegments 21 gives the ring of lamps; the colour knobs pass 0.
    d.set("Style", "Soft").set("KnobSize", 0.62).set("Caption", "Drive").set("CaptionPosition", "Bottom")
        .set("CaptionSize", 0.13).set("BackColor", color(0x262626)).set("KnobColor", color(0x3A3A3A))
        .set("IndicatorColor", color(255, 170, 40)).set("ScaleColor", color(0xB0B0B0))
        .set("CaptionColor", color(0xE0E0E0)).set("Numerals", false).set("ArcColor", color(255, 150, 30))
        .set("ArcWidth", 0.13).set("ArcRadius", 0.95).set("ArcSegments", 21);
    scale(d, 0, 1, 0.8, 0);
    return d;
}

// One knob of the console: its text above, white scale on black.
struct ConsoleRow {
    // One row shared by all three channels: its caption, its range and the cap colour that marks
    // it.
    const char* text;
    double min, max;
    Variant cap;
};

ControlDef consoleKnob(int index, double left, int row, const ConsoleRow& r, double value) {
    ControlDef d = knob("Knob2", index);
    // Rows stack 1200 apart from 630. Row 0 begins just under the channel labels, which end at 390
    // + 225 = 615. Row 4 runs from 5430 to 6630, above the hint label at 6840.
    d.at(left, 630 + 1200 * row, 1215, 1200);
    range(d, r.min, r.max, value).set("Resolution", 0.5).set("SmallChange", 0.5);
    d.set("Style", "Plain").set("KnobSize", 0.56).set("Caption", r.text).set("CaptionPosition", "Top")
        .set("CaptionSize", 0.16).set("BackColor", color(kBlack)).set("KnobColor", color(0x242424))
        .set("CapColor", r.cap).set("IndicatorColor", color(kWhite)).set("ScaleColor", color(0xE8E8E8))
        .set("CaptionColor", color(0xE8E8E8)).set("NumeralSize", 0.24).set("NumeralStep", 5);
    scale(d, 10, 1, 0.78, 0.11);
    return d;
}

void console(std::vector<ControlDef>& c) {
    // The three DB rows span -10 to 10; Reverb and Gain span 0 to 10.
    const ConsoleRow rows[5] = {{"High (DB)", -10, 10, color(70, 130, 220)},
                                {"Mid (DB)", -10, 10, color(60, 170, 90)},
                                {"Low (DB)", -10, 10, color(210, 70, 50)},
                                {"Reverb", 0, 10, color(230, 180, 40)},
                                {"Gain", 0, 10, color(205, 205, 205)}};
    // Channel 1 holds knobs 10 to 14, channel 2 knobs 5 to 9, channel 3 knobs 0 to 4.
    struct Column {
        double left;
        int first;
        double values[5];
    };
    // The column lefts are 1260 apart and match the channel labels. Each values list gives the
    // five rows' starting positions from top to bottom, and each lies inside its row's range.
    const Column columns[3] = {{3660, 10, {2, -1, 3, 4, 7}}, {4920, 5, {0, 1.5, -2, 2, 5}}, {6180, 0, {-3, 2, 0, 6, 8}}};
    // Knobs are pushed column by column, so channel 1's knobs 10 to 14 come before channel 2's 5
    // to 9 in the control list.
    for (const Column& col : columns)
        for (int row = 0; row < 5; ++row) c.push_back(consoleKnob(col.first + row, col.left, row, rows[row], col.values[row]));
}

}  // namespace

kvs::FormDef Knob::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Korvane Software, Inc. - Knob ActiveX Demo");
    f.clientWidth = 7380;
    f.clientHeight = 7155;
    f.backColor = kGrey;
    f.font = kvs::FontDef{QStringLiteral("MS Sans Serif"), 8.25, true, false, false};
    auto& c = f.controls;

    // Shape1 is the frame; Shape2 is the rectangle that Form_Load measures and Knob3_Turn moves,
    // sizes and colours by name.
    c.push_back(kvs::Ctl::shape(QStringLiteral("Shape1")).at(300, 405, 2115, 2055).fill(kGrey).border(kBlack, 2));
    c.push_back(kvs::Ctl::shape(QStringLiteral("Shape2")).at(810, 1155, 1035, 705)
                    .shapeOf(kvs::ShapeKind::RoundedRectangle).fill(kGrey).border(0x0000FF, 2));
    const double driveLeft[4] = {90, 720, 1380, 1980};
    for (int k = 0; k < 4; ++k) c.push_back(driveKnob(k, driveLeft[k]));
    const double imageLeft[4] = {150, 780, 1410, 2040};
    // Image k sits under drive knob k, so each picture shows what its knob does. The images start
    // at 3375, just below the knobs, which end at 2745 + 615 = 3360.
    for (int k = 0; k < 4; ++k)
        c.push_back(kvs::Ctl::image(QStringLiteral("Image1"), k).at(imageLeft[k], 3375, 465, 465)
                        .pic(QLatin1String(kKnobPictures[k])));
    // The colour knobs stack at tops 300, 1020 and 1770 and are tinted red, green and blue,
    // matching the order of the components Knob3_Turn reads from indices 4, 5 and 6.
    c.push_back(colourKnob(4, 300, 705, color(220, 30, 30)));
    c.push_back(colourKnob(5, 1020, 735, color(30, 170, 50)));
    c.push_back(colourKnob(6, 1770, 750, color(40, 80, 230)));

    c.push_back(volumeKnob());
    c.push_back(pointerKnob());
    c.push_back(balanceKnob());
    c.push_back(ringKnob());

    const double channelLeft[3] = {3660, 4920, 6180};
    for (int k = 0; k < 3; ++k)
        c.push_back(kvs::Ctl::label(QStringLiteral("Label1"), k).at(channelLeft[k], 390, 1215, 225)
                        .caption(QStringLiteral("Channel %1").arg(k + 1)).fore(0x0000FF).back(kBlack)
                        .align(kvs::Align::Center));
    console(c);
    // Index 3 continues the Label1 array after the three channel labels.
    c.push_back(kvs::Ctl::label(QStringLiteral("Label1"), 3).at(0, 6840, 7395, 330)
                    .caption(QStringLiteral("Double-Click on Knob to Show Property Pages")).fore(0x00FF0000)
                    .font(QStringLiteral("Arial"), 14.25).align(kvs::Align::Center));
    return f;
}

}  // namespace demos
