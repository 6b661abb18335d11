// Design data of the LED page: the LEDs, the frame of pulsing bars and the hint.
#include "demos/led_page.h"

#include "controls/led.h"

namespace demos {

using kvs::ControlDef;
using kvs::Ctl::instrument;

namespace {

// Wraps a colour as the long-integer variant the colour properties take.
kvs::Variant color(kvs::Color c) { return kvs::Variant::longInt(static_cast<int32_t>(c)); }

ControlDef led(const char* name, int index = -1) { return instrument(controls::LED::contract(), QString::fromLatin1(name), index); }

// Sets up a single lamp or an array member; the values used here are 1 for lit and 0 for dark.
ControlDef lamp(const char* name, int index, const char* shape, kvs::Color on, double value) {
    ControlDef d = led(name, index);
    d.set("Shape", shape).set("OnColor", color(on)).set("Value", value);
    return d;
}

// A row of `cells` lamps that light from the left with the value.
ControlDef row(const char* name, const char* shape, int cells, double max, kvs::Color on, double value) {
    // With Max equal to Cells, the value counts lamps from the left: LED9, with 8 cells, Max 8 and
    // value 5, lights five.
    ControlDef d = led(name);
    d.set("Shape", shape).set("Cells", cells).set("Max", max).set("OnColor", color(on)).set("Value", value);
    return d;
}

}  // namespace

kvs::FormDef LED::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("LED Examples");
    f.clientWidth = 7245;
    f.clientHeight = 7155;
    f.backColor = 0x00C0C0C0;
    f.font = kvs::FontDef{QStringLiteral("MS Sans Serif"), 8.25, true, false, false};
    auto& c = f.controls;

    // The LED7 members take indices 0, 1, 4 and 3, in that order.
    c.push_back(lamp("LED7", 0, "Round", 0x2020F0, 1).at(90, 135, 1005, 960).set("Bevel", 4));
    c.push_back(lamp("LED7", 1, "Round", 0x30E040, 1).at(1395, 375, 555, 555).set("Bevel", 2));
    c.push_back(lamp("LED7", 4, "Round", 0x10D0F8, 0).at(1995, 375, 555, 555).set("Bevel", 2));
    c.push_back(lamp("LED7", 3, "Bulb", 0x40E0FF, 1).at(2760, 240, 795, 795));
    // Points is a list of ten x,y pairs on a 0 to 1000 grid.
    c.push_back(lamp("LED1", -1, "Polygon", 0x10E0FF, 1).at(3720, 240, 795, 825)
                    .set("Points", "500,1000, 650,650, 1000,650, 750,400, 950,0, 500,250, 50,0, 250,400, 0,650, 350,650")
                    .set("BackColor", color(0x000000)));

    // LED4 and LED2 toggle with the mouse, and their Click handlers then copy each one's value
    // into the other.
    c.push_back(lamp("LED4", -1, "Rectangle", 0x2020E8, 0).at(30, 1200, 4695, 675).set("MouseToggle", true).set("Bevel", 3));
    c.push_back(lamp("LED2", -1, "Rectangle", 0x20C830, 1).at(30, 1920, 4665, 765).set("MouseToggle", true).set("Bevel", 3));
    c.push_back(row("LED8", "Chip", 24, 24, 0x1818F0, 16).at(60, 2835, 4665, 495));
    c.push_back(row("LED9", "Bulb", 8, 8, 0x30D0FF, 5).at(30, 3360, 4665, 825));
    c.push_back(row("LED3", "PanelLamp", 12, 12, 0x20C840, 12).at(30, 4530, 7125, 765)
                    .set("OnColor2", color(0x10C8F8)).set("Zone2", 0.5).set("OnColor3", color(0x2020F0)).set("Zone3", 0.75));
    c.push_back(row("LED6", "PanelLamp", 5, 5, 0xF0A020, 3).at(60, 5550, 3435, 750));
    // Max 32767 matches the range Timer2 writes; value 0 starts the row dark.
    c.push_back(row("LED10", "Chip", 20, 32767, 0x30D040, 0).at(3720, 5550, 3405, 780)
                    .set("OnColor2", color(0x10D0F8)).set("Zone2", 0.6).set("OnColor3", color(0x2020F0)).set("Zone3", 0.85)
                    .set("BackColor", color(0x101010)));

    c.push_back(kvs::Ctl::frame(QStringLiteral("Frame1")).at(4800, 60, 2295, 4125).caption(QStringLiteral("Decay Rate Example")));
    const double lefts[] = {210, 660, 1140, 1620};
    for (int i = 0; i < 4; ++i) {
        ControlDef bar = led("LED5", i);
        // Placed inside Frame1: lefts 210 to 1620 plus the 465 width end at 2085, within the
        // frame's 2295, and 210 + 3855 = 4065 fits its 4125 height.
        bar.at(lefts[i], 210, 465, 3855).in(QStringLiteral("Frame1"));
        // Decay 2.0 + i gives the four bars rates of 2, 3, 4 and 5. Max 32 matches the 0 to 32
        // values Timer1 writes.
        bar.set("Shape", "Rectangle").set("Cells", 16).set("Vertical", true).set("Max", 32)
            .set("OnColor", color(0x30D040)).set("OnColor2", color(0x10D0F8)).set("Zone2", 0.6)
            .set("OnColor3", color(0x2020F0)).set("Zone3", 0.85).set("Decay", 2.0 + i)
            .set("BackColor", color(0x101010)).set("Glow", false);
        c.push_back(bar);
    }

    c.push_back(kvs::Ctl::label(QStringLiteral("Label1")).at(-30, 6780, 7395, 330)
                    .caption(QStringLiteral("Double-Click on LED to Show Property Pages")).align(kvs::Align::Center)
                    .fore(0x00FF0000).font(QStringLiteral("Arial"), 14.25));
    // Timer1 drives the LED5 bars and Timer2 drives LED10; their handlers are bound by name in the
    // page's constructor.
    c.push_back(kvs::Ctl::timer(QStringLiteral("Timer1")).every(150));
    c.push_back(kvs::Ctl::timer(QStringLiteral("Timer2")).every(400));
    return f;
}

}  // namespace demos
