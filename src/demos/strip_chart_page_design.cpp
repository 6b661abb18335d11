// Design data of the strip chart page: the chart's face and the controls under it.
#include "demos/strip_chart_page.h"

#include "controls/strip.h"

namespace demos {

using kvs::ControlDef;
using kvs::Variant;

namespace {

// Wraps a colour as a 32-bit long variant, the form every colour property of the chart is set in
// here.
Variant color(kvs::Color c) { return Variant::longInt(static_cast<int32_t>(c)); }

// CaptionIndex comes first in the chain and the other Caption properties follow it, the same
// index-then-property order Check2_Click uses at run time.
ControlDef& caption(ControlDef& d, int index, const char* text, double x, double y, double size, bool bold,
                    kvs::Color c) {
    return d.set("CaptionIndex", index).set("Caption", text).set("CaptionX", x).set("CaptionY", y)
        .set("CaptionSize", size).set("CaptionBold", bold).set("CaptionColor", color(c));
}

// Same pattern for a pen: VariableIndex first, then the pen's name, marker, colour and a 1.5 line
// width.
ControlDef& variable(ControlDef& d, int index, kvs::Color c) {
    return d.set("VariableIndex", index).set("VariableName", "Variable").set("VariableMarker", "None")
        .set("VariableColor", color(c)).set("VariableWidth", 1.5);
}

// A recorder's dark plot with a dim grid and five coloured pens.
ControlDef chart() {
    ControlDef d = kvs::Ctl::instrument(controls::Strip::contract(), QStringLiteral("Strip1"));
    // Sits at the form's top-left corner; its bottom edge at 4665 leaves room for the frames that
    // start at 4890.
    d.at(0, 0, 7095, 4665);
    d.set("BackColor", color(kvs::rgb(44, 48, 54))).set("PlotColor", color(kvs::rgb(12, 16, 20)))
        .set("GridColor", color(kvs::rgb(44, 70, 60))).set("TextColor", color(kvs::rgb(200, 206, 212)))
        .set("HandleColor", color(kvs::rgb(255, 255, 255)));
    // Six divisions over -12 to 12 give 4 units each; the largest generated swing, 9 + 2 on pen 2,
    // stays inside the scale.
    d.set("YMin", -12).set("YMax", 12).set("YDivisions", 6).set("XDivisions", 10);
    // 300 visible points at a 0.1 sample period span 30 time units; at one point per 50 ms tick
    // that fills the plot in 15 seconds.
    d.set("VisiblePoints", 300).set("SamplePeriod", 0.1).set("HistorySize", 20000);
    // Captions are numbered 1 and 2; caption 2 is the foot note that Check2_Click rewrites.
    d.set("CaptionCount", 2);
    caption(d, 1, "KVS Strip Chart ActiveX", 0.5, 0.05, 0.058, true, kvs::rgb(240, 240, 240));
    caption(d, 2, "*  Try dragging the white data handles on the plot axes.", 0.5, 0.89, 0.043, false,
            kvs::rgb(255, 236, 150));
    // Pens 0 to 4 match the five AddValue indices in Timer1_Timer.
    variable(d, 0, kvs::rgb(255, 221, 0));
    variable(d, 1, kvs::rgb(0, 210, 255));
    variable(d, 2, kvs::rgb(255, 96, 200));
    variable(d, 3, kvs::rgb(96, 230, 96));
    variable(d, 4, kvs::rgb(255, 140, 40));
    return d;
}

}  // namespace

// Check1 starts checked and the two burst buttons start disabled, the same state Check1_Click sets
// while the timer runs.
kvs::FormDef StripChart::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("KVS Strip Chart Demo");
    f.clientWidth = 7140;
    f.clientHeight = 6720;
    f.controls = {
        chart(),
        kvs::Ctl::frame("Frame1").at(30, 4890, 1965, 1815).caption("Timer generated data"),
        kvs::Ctl::checkBox("Check1").in("Frame1").at(150, 330, 1695, 255).caption("Timer Enabled").val(1),
        kvs::Ctl::button("StampText").in("Frame1").at(150, 720, 1665, 435).caption("Stamp Text"),
        kvs::Ctl::button("StampSymbol").in("Frame1").at(150, 1230, 1665, 435).caption("Stamp Symbol"),
        kvs::Ctl::frame("Frame2").at(2580, 4890, 1965, 975).caption("Display Mode"),
        kvs::Ctl::option("Option1", 0).in("Frame2").at(150, 300, 1695, 255).caption("Pan").val(1),
        kvs::Ctl::option("Option1", 1).in("Frame2").at(150, 600, 1695, 255).caption("Wrap Around"),
        kvs::Ctl::checkBox("Check2").at(2730, 6060, 1695, 255).caption("Pause"),
        kvs::Ctl::button("Clear").at(5130, 4980, 1875, 435).caption("&Clear"),
        kvs::Ctl::button("FastRate").at(5130, 5580, 1875, 435).caption("Fast Data Rate").disabled(),
        kvs::Ctl::button("VeryFastRate").at(5130, 6180, 1875, 435).caption("Very Fast Data Rate").disabled(),
        kvs::Ctl::timer("Timer1").every(50),
    };
    return f;
}

}  // namespace demos
