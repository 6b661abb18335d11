// Design data of the moving map page: the map with its saved settings, the
// column of switches beside it and the scroll bars under it.
#include "demos/moving_map_page.h"

#include "controls/terravue.h"

namespace demos {

using kvs::ControlDef;

namespace {

// Text colour of the two mouse hint labels in the column.
constexpr kvs::Color kRed = 0x0000FF;
// Left edge and width of the column of switches. The map spans 120 to 5385 across, so the column
// starts just to its right at 5520.
constexpr double kColumn = 5520, kColumnWidth = 1575;

// The map: a coastal picture on an area of -1000..1000 both ways, the 747 as object 0.
ControlDef map() {
    // Builds the map from the Terravue contract and sets its saved properties by name. Form_Load
    // later reads ObjectFOVStyle 2, MappingMode 0, the view values and the grid values back into
    // the options, the Floating box and bars 0 to 6.
    ControlDef d = kvs::Ctl::instrument(controls::Terravue::contract(), QStringLiteral("Terravue1"));
    d.at(120, 120, 5265, 5325)
        .set("ExtentXMax", 1000).set("ExtentXMin", -1000).set("ExtentYMax", 1000).set("ExtentYMin", -1000)
        .set("MapPicture", "Coast")
        .set("PictureLeft", -610).set("PictureRight", 610).set("PictureTop", 1000).set("PictureBottom", -1000)
        .set("ObjectCount", 1).set("ObjectIndex", 0).set("ObjectLabel", "747")
        .set("ViewCenterX", 0).set("ViewCenterY", 0).set("ViewRadius", 800)
        .set("GridRefX", 0).set("GridRefY", 0).set("GridDeltaX", 200).set("GridDeltaY", 200)
        .set("ObjectFOVStyle", 2).set("FOVAngle", 50).set("FOVRange", 160)
        .set("MappingMode", 0).set("Breadtrails", true).set("ShowHeading", true);
    return d;
}

// Each bar index moves 245 further down from 5580, so bar 6 sits at 7050 and ends at 7275, inside
// the 7320 client height. The arguments are the range ends and the starting value.
ControlDef bar(int index, int min, int max, int value) {
    return kvs::Ctl::hScroll(QStringLiteral("HScroll1"), index)
        .at(120, 5580 + 245 * index, 4000, 225).range(min, max).val(value);
}

// Label at the same top as bar index. Label1 indices 0 to 6 are taken by these labels, which is
// why the FOVStyle heading uses index 7.
ControlDef barLabel(int index, const char* caption) {
    return kvs::Ctl::label(QStringLiteral("Label1"), index).at(4380, 5580 + 245 * index, 1800, 225).caption(caption);
}

}  // namespace

kvs::FormDef MovingMap::design() {
    kvs::FormDef f;
    f.caption = QStringLiteral("Korvane Software, Inc. - Moving Map ActiveX");
    f.clientWidth = 7245;
    f.clientHeight = 7320;
    // Option1 indices 0 to 2 follow the style numbers, and the bar ranges here are what Form_Load
    // clamps the map's values into. Timer1 ticks every 50 and drives Timer1_Timer's spiral.
    f.controls = {
        map(),
        kvs::Ctl::checkBox("Check1").at(kColumn, 120, kColumnWidth, 255).caption("Breadtrails"),
        kvs::Ctl::label("Label1", 7).at(kColumn, 500, kColumnWidth, 225).caption("FOVStyle"),
        kvs::Ctl::option("Option1", 0).at(kColumn + 120, 740, kColumnWidth - 120, 255).caption("None"),
        kvs::Ctl::option("Option1", 1).at(kColumn + 120, 1010, kColumnWidth - 120, 255).caption("Bounds"),
        kvs::Ctl::option("Option1", 2).at(kColumn + 120, 1280, kColumnWidth - 120, 255).caption("Shaded"),
        kvs::Ctl::checkBox("Check2").at(kColumn, 1680, kColumnWidth, 255).caption("Floating"),
        kvs::Ctl::checkBox("Check3").at(kColumn, 2010, kColumnWidth, 255).caption("ShowHeading"),
        kvs::Ctl::label("Label2").at(kColumn, 2460, kColumnWidth, 225).caption("Mouse Location:"),
        kvs::Ctl::textBox("Text1").at(kColumn, 2710, kColumnWidth, 315),
        kvs::Ctl::textBox("Text2").at(kColumn, 3085, kColumnWidth, 315),
        kvs::Ctl::label("Label3", 0).at(kColumn, 3560).caption("Pan with Left Mouse").fore(kRed).autosize(),
        kvs::Ctl::checkBox("Pan").at(kColumn, 3800, kColumnWidth, 255).caption("Pan").val(1),
        kvs::Ctl::label("Label3", 1).at(kColumn, 4200).caption("Zoom with Right Mouse").fore(kRed).autosize(),
        kvs::Ctl::checkBox("Zoom").at(kColumn, 4440, kColumnWidth, 255).caption("Zoom").val(1),
        kvs::Ctl::button("Command1").at(kColumn, 4920, kColumnWidth, 405).caption("&Property Pages"),
        bar(0, 100, 2000, 100),
        bar(1, -1000, 1000, 0),
        bar(2, -1000, 1000, 0),
        bar(3, -1000, 1000, 0),
        bar(4, 0, 1000, 0),
        bar(5, -1000, 1000, 0),
        bar(6, 0, 1000, 0),
        barLabel(0, "ViewRadius"),
        barLabel(1, "ViewCenterX"),
        barLabel(2, "ViewCenterY"),
        barLabel(3, "GridRefX"),
        barLabel(4, "GridDeltaX"),
        barLabel(5, "GridRefY"),
        barLabel(6, "GridDeltaY"),
        kvs::Ctl::timer("Timer1").every(50),
    };
    return f;
}

}  // namespace demos
