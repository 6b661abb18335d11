// Design data of the numeric LED page: the frames, the seven displays, the
// labels, the hint and the timers.
#include "demos/vexel_page.h"

#include "controls/digitel.h"

namespace demos {

using kvs::ControlDef;
using kvs::Variant;

namespace {

Variant color(kvs::Color c) { return Variant::longInt(static_cast<int32_t>(c)); }

// A display: its window colour, its segments and how many digit cells it has.
ControlDef display(const char* name, kvs::Color back, kvs::Color lit, int digits) {
    ControlDef d = kvs::Ctl::instrument(controls::Digitel::contract(), QString::fromLatin1(name));
    d.set("BackColor", color(back)).set("LitColor", color(lit)).set("Digits", digits);
    return d;
}

// A text display: it shows its text from the start.
ControlDef textDisplay(const char* name, kvs::Color back, kvs::Color lit, int digits, const char* text) {
    ControlDef d = display(name, back, lit, digits);
    d.set("DisplayMode", 1).set("DisplayText", text);
    return d;
}

ControlDef boldLabel(int index, const char* caption) {
    return kvs::Ctl::label(QStringLiteral("Label1"), index).caption(QString::fromLatin1(caption))
        .font(QStringLiteral("MS Sans Serif"), 9.75, true);
}

}  // namespace

kvs::FormDef Vexel::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Numeric LED Examples");
    f.clientWidth = 7245;
    f.clientHeight = 7155;
    f.backColor = 0x00C0C0C0;
    f.font = kvs::FontDef{QStringLiteral("MS Sans Serif"), 8.25, true, false, false};
    auto& c = f.controls;

    c.push_back(kvs::Ctl::frame(QStringLiteral("Frame2")).at(1020, 60, 5565, 3135).caption(QStringLiteral("Time Codes"))
                    .font(QStringLiteral("MS Sans Serif"), 12));
    c.push_back(boldLabel(1, "hh:mm:ss").at(150, 330, 975, 255).in(QStringLiteral("Frame2")));
    // A blue-green vacuum fluorescent clock behind navy glass.
    c.push_back(textDisplay("Digitel3", 0x00400000, 0x00FFE868, 6, "").at(150, 570, 5295, 1095).in(QStringLiteral("Frame2"))
                    .set("Slant", 0.07).set("UnlitLevel", 0.12));
    c.push_back(boldLabel(2, "IRIG Time").at(180, 1740, 1185, 255).in(QStringLiteral("Frame2")));
    // A red LED time code reader.
    c.push_back(textDisplay("Digitel2", 0x00000000, 0x002828FF, 12, "888:88:88:88.888").at(120, 2040, 5295, 975)
                    .in(QStringLiteral("Frame2")).set("Slant", 0.06).set("UnlitLevel", 0.14));

    c.push_back(kvs::Ctl::frame(QStringLiteral("Frame1"), 0).at(1140, 3390, 2565, 1335).caption(QStringLiteral("Bank Clock")));
    // An amber sign: unlit segments stay dark.
    c.push_back(textDisplay("Digitel1", 0x00000000, 0x0010A8FF, 7, "").at(210, 315, 2220, 855)
                    .in(QStringLiteral("Frame1"), 0).set("UnlitLevel", 0.0).set("Thickness", 0.13));
    c.push_back(kvs::Ctl::frame(QStringLiteral("Frame1"), 1).at(3960, 3390, 2580, 1335).caption(QStringLiteral("VCR Clock")));
    // A video recorder's fluorescent clock.
    c.push_back(textDisplay("Digitel7", 0x00000000, 0x00D8FF70, 4, "").at(195, 270, 2265, 900)
                    .in(QStringLiteral("Frame1"), 1).set("UnlitLevel", 0.0).set("Slant", 0.08));

    // The counters: a liquid crystal panel, a green and a yellow LED display.
    c.push_back(display("Digitel5", kvs::sys::ButtonFace, 0x00202820, 5).at(2490, 4830, 2700, 855)
                    .set("UnlitLevel", 0.07).set("BorderStyle", 1).set("Decimals", 0));
    c.push_back(display("Digitel4", 0x00404040, 0x0040F040, 5).at(1020, 5700, 2670, 855).set("Decimals", 0)
                    .set("UnlitLevel", 0.12));
    c.push_back(display("Digitel6", 0x00808080, 0x0000F0FF, 8).at(3930, 5730, 2655, 840).set("Decimals", 2)
                    .set("UnlitLevel", 0.12));

    c.push_back(kvs::Ctl::label(QStringLiteral("Label1"), 0).at(-30, 6780, 7395, 330)
                    .caption(QStringLiteral("Double-Click on Numeric LED to Show Property Pages")).align(kvs::Align::Center)
                    .fore(0x00FF0000).font(QStringLiteral("Arial"), 14.25));
    c.push_back(kvs::Ctl::timer(QStringLiteral("Timer1")).every(2000));
    c.push_back(kvs::Ctl::timer(QStringLiteral("Timer2")).every(1000));
    c.push_back(kvs::Ctl::timer(QStringLiteral("Timer3")).every(400));
    return f;
}

}  // namespace demos
