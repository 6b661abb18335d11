// Design data of the slider page: positions, and each slider's face.
#include "demos/slider_page.h"

#include "controls/glidex.h"

namespace demos {

using kvs::ControlDef;
using kvs::Variant;

namespace {

// These are the colours used for the page, the frames and the labels.
constexpr kvs::Color kGrey = 0x00C0C0C0, kRed = 0x000000FF, kBlue = 0x00FF0000;

Variant color(kvs::Color c) { return Variant::longInt(static_cast<int32_t>(c)); }

ControlDef slider(const char* name, int index = -1) {
    ControlDef d = kvs::Ctl::instrument(controls::Glidex::contract(), QString::fromLatin1(name), index);
    // Every slider starts with the grey BackColor; no later setter in this file overrides it.
    return d.set("BackColor", color(kGrey));
}
// The range first: a value is held within it.
ControlDef& range(ControlDef& d, double min, double max, double value) {
    return d.set("Min", min).set("Max", max).set("Value", value);
}
ControlDef& track(ControlDef& d, double from, double to, double position, double width) {
    return d.set("TrackFrom", from).set("TrackTo", to).set("TrackPosition", position).set("TrackWidth", width);
}
ControlDef& ticks(ControlDef& d, double step, int minors, int numeralStep, double length, double numeralSize) {
    return d.set("TickStep", step).set("MinorTicks", minors).set("NumeralStep", numeralStep).set("TickLength", length)
        .set("NumeralSize", numeralSize);
}
ControlDef& thumb(ControlDef& d, const char* picture, double length, double width, kvs::Color c) {
    return d.set("ThumbPicture", picture).set("ThumbLength", length).set("ThumbWidth", width).set("ThumbColor", color(c));
}

// A gem that rides an elliptical groove on a slate face, the arc filling gold behind it.
ControlDef elliptical() {
    ControlDef d = slider("Glidex3");
    // The arc starts at −135 and sweeps 270, so it ends at 135, leaving a 90-degree gap.
    d.at(30, 570, 2295, 2445).set("Style", "Ellipse").set("Caption", "Elliptical Shape").set("CaptionY", 0.855)
        .set("TextSize", 0.07).set("BackPicture", "Slate").set("TextColor", color(0xE8E8E8))
        .set("TrackColor", color(0x141414)).set("TrackWidth", 0.055).set("Fill", true).set("FillColor", color(0x30B8E8))
        .set("ArcRadius", 0.7).set("ArcStart", -135).set("ArcSweep", 270);
    ticks(d, 10, 2, 2, 0.05, 0.075);
    thumb(d, "Gem", 0.1, 0.12, 0x2020D0);
    d.set("ShowValue", true).set("ValueDigits", 3).set("ValueY", 0.5).set("ValueSize", 0.13);
    return range(d, 0, 100, 50);
}

// A glass tank on a steel plate, level marks to its right.
ControlDef tank() {
    ControlDef d = slider("Glidex4");
    d.at(2400, 120, 2115, 3315).set("Style", "Tank").set("Orientation", "Vertical").set("BackPicture", "Steel")
        .set("Caption", "Tank 16").set("CaptionY", 0.055).set("Label", "Tank Shape").set("LabelY", 0.95)
        .set("TextSize", 0.1).set("FillColor", color(0xB87830)).set("ThumbPicture", "None");
    track(d, 0.12, 0.86, 0.4, 0.5);
    ticks(d, 10, 2, 2, 0.07, 0.085);
    return range(d, 0, 100, 50);
}

// A mercury thermometer on a wooden board.
ControlDef thermometer() {
    ControlDef d = slider("Glidex1");
    d.at(4590, 120, 915, 6405).set("Style", "Thermometer").set("Orientation", "Vertical").set("BackPicture", "Wood")
        .set("Caption", "Celsius").set("CaptionY", 0.025).set("TextSize", 0.19).set("TextColor", color(0xD8F0FF))
        .set("FillColor", color(0x1C1CD8)).set("ThumbPicture", "None");
    track(d, 0.085, 0.935, 0.33, 0.17);
    ticks(d, 5, 5, 2, 0.1, 0.15);
    // The range is −15 to 110 with a value of 50; with ticks every 5, numeral step 2 applies to 25
    // major ticks.
    return range(d, -15, 110, 50);
}

// A horizontal scale running from 20 down to -20, read by a pointer.
ControlDef reverseScale() {
    ControlDef d = slider("Glidex5");
    // With Reverse set, the −20 to 20 range is drawn running from 20 down to −20, as the helper's
    // comment says.
    d.at(60, 3510, 4455, 945).set("Orientation", "Horizontal").set("Reverse", true).set("Caption", "Reverse Scale")
        .set("CaptionY", 0.16).set("TextSize", 0.2).set("FaceColor", color(0xD8D4CC)).set("TrackColor", color(0x303030))
        .set("TickSide", "After");
    track(d, 0.05, 0.95, 0.45, 0.09);
    ticks(d, 5, 5, 1, 0.1, 0.15);
    thumb(d, "Pointer", 0.15, 0.36, 0x2090E0);
    // The starting value of 5 is inside −20 to 20; the timer's random walk moves it from there.
    return range(d, -20, 20, 5);
}

// Small mixing-desk faders on steel.
ControlDef follower(int index, double left) {
    // Both faders are elements of the Glidex7 array, index 0 at left 60 and index 1 at left 1200,
    // and both start at 50.
    ControlDef d = slider("Glidex7", index);
    d.at(left, 4650, 1095, 1245).set("Orientation", "Vertical").set("BackPicture", "Steel")
        .set("TrackColor", color(0x202020));
    track(d, 0.13, 0.87, 0.36, 0.06);
    ticks(d, 25, 5, 2, 0.09, 0.13);
    thumb(d, "Fader", 0.2, 0.46, 0x505050);
    return range(d, 0, 100, 50);
}

// One band of the equalizer: a column of lamps on black; the bands overlap,
// so each keeps its lamps to its left part.
ControlDef band(int index) {
    ControlDef d = slider("Glidex6", index);
    // The bands step 150 apart but are each 195 wide, so neighbours overlap by 45. Band 11 starts
    // at 120 + 1650 = 1770 and ends at 1965, inside Frame2's width of 2115.
    d.at(120 + 150 * index, 210, 195, 1035).in(QStringLiteral("Frame2")).set("Style", "Lamps")
        .set("Orientation", "Vertical").set("Bevel", false).set("FaceColor", color(0x101010))
        .set("TrackColor", color(0x101010)).set("TickStep", 0).set("Lamps", 14).set("ThumbPicture", "None");
    track(d, 0.03, 0.97, 0.38, 0.56);
    return range(d, 0, 100, 50);
}

// The big-number slider: a block thumb on steel and a readout at the top.
ControlDef bigNumber() {
    ControlDef d = slider("Glidex2");
    d.at(90, 570, 1575, 5505).in(QStringLiteral("Frame1")).set("Orientation", "Vertical").set("BackPicture", "Steel")
        .set("TrackColor", color(0x202020)).set("TickSide", "After");
    track(d, 0.09, 0.86, 0.3, 0.07);
    // A tick step of 10000 on the 0 to 100000 range gives ten major divisions.
    ticks(d, 10000, 2, 2, 0.08, 0.085);
    thumb(d, "Block", 0.16, 0.4, 0xC8C8C8);
    d.set("ShowValue", true).set("ValueDigits", 6).set("ValueY", 0.085).set("ValueSize", 0.15);
    // The start of 50000 sits mid-range, where the ±1 and ±100 buttons move it.
    return range(d, 0, 100000, 50000);
}

// The array index, not the caption, picks the step in Command1_Click, so index and caption must
// agree: 3 is "+ +", 0 "+", 1 "-" and 2 "- -".
ControlDef stepButton(int index, double top, const char* caption) {
    return kvs::Ctl::button(QStringLiteral("Command1"), index).at(150, top, 1485, 240).in(QStringLiteral("Frame1"))
        .caption(QString::fromLatin1(caption));
}

}  // namespace

kvs::FormDef Slider::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Korvane Software -  Slider ActiveX Examples");
    f.clientWidth = 7290;
    f.clientHeight = 7110;
    f.backColor = kGrey;
    f.font = kvs::FontDef{QStringLiteral("MS Sans Serif"), 8.25, true, false, false};
    auto& c = f.controls;
    c.push_back(elliptical());
    c.push_back(tank());
    c.push_back(thermometer());
    c.push_back(reverseScale());
    c.push_back(follower(0, 60));
    c.push_back(follower(1, 1200));
    // Each frame is pushed before the controls that name it with in(): Frame2 before the bands,
    // and Frame1 before the big-number slider and its buttons.
    c.push_back(kvs::Ctl::frame(QStringLiteral("Frame2")).at(2370, 4560, 2115, 1305).caption(QStringLiteral("Equalizer"))
                    .fore(kRed).back(kGrey));
    for (int i = 0; i <= 11; ++i) c.push_back(band(i));
    c.push_back(kvs::Ctl::frame(QStringLiteral("Frame1")).at(5520, 30, 1785, 6495).caption(QStringLiteral("Big Number Demo"))
                    .back(kGrey));
    c.push_back(bigNumber());
    c.push_back(stepButton(3, 270, "+ +"));
    c.push_back(stepButton(0, 540, "+"));
    c.push_back(stepButton(1, 5820, "-"));
    c.push_back(stepButton(2, 6060, "- -"));
    c.push_back(kvs::Ctl::label(QStringLiteral("Label2")).at(150, 6180, 4605, 405).fore(kRed).transparentBack().wrap()
                    .caption(QStringLiteral("****NOTE:     If you lose focus on this page at                                "
                                            "startup, hit the <ALT> key.")));
    c.push_back(kvs::Ctl::label(QStringLiteral("Label1"), 6).at(30, 6780, 7395, 330)
                    .caption(QStringLiteral("Double-Click on Slider to Show Property Pages")).fore(kBlue).back(kGrey)
                    .font(QStringLiteral("Arial"), 14.25).align(kvs::Align::Center));
    // Timer1's interval of 55 drives Timer1_Timer, which moves the tank, the reversed scale and
    // the equalizer bands.
    c.push_back(kvs::Ctl::timer(QStringLiteral("Timer1")).every(55));
    return f;
}

}  // namespace demos
