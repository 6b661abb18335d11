/*
 * Runs the moving map page. The constructor routes each named control event to its handler.
 * Form_Load gives the map five waypoints and copies the map's current settings into the check
 * boxes, options and scroll bars. After that, each timer tick moves object 0 one step along a
 * spiral around the centre of the map area. The handlers read and write the map through a fresh
 * map() handle each time, so the form keeps no copy of the map's state beyond the spiral's Radius
 * and heading. All seven scroll bars share one handler and reach their property through
 * kBarMembers, by the bar's index.
 */
#include "demos/moving_map_page.h"

#include "controls/terravue.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cmath>

namespace demos {

using controls::Terravue;
using controls::Variant;

namespace {

// Wraps the form's instrument named Terravue1 in a new Terravue handle on every call, so handlers
// take one per call rather than keeping one.
Terravue map(kvs::Form& f) { return Terravue(f.instrument(QStringLiteral("Terravue1"))); }

// The map property each scroll bar drives, by the bar's index.
struct BarMember {
    // A const getter and setter pair as member pointers, so one loop or handler can reach any
    // bar-driven property by index.
    Variant (Terravue::*get)() const;
    void (Terravue::*set)(const Variant&) const;
};
// The order must match the bar indices and labels in the design: 0 is ViewRadius, 1 ViewCenterX,
// and so on to 6 GridDeltaY. Reordering only this table would send bars to the wrong property.
constexpr BarMember kBarMembers[] = {
    {&Terravue::ViewRadius, &Terravue::setViewRadius}, {&Terravue::ViewCenterX, &Terravue::setViewCenterX},
    {&Terravue::ViewCenterY, &Terravue::setViewCenterY}, {&Terravue::GridRefX, &Terravue::setGridRefX},
    {&Terravue::GridDeltaX, &Terravue::setGridDeltaX}, {&Terravue::GridRefY, &Terravue::setGridRefY},
    {&Terravue::GridDeltaY, &Terravue::setGridDeltaY},
};
// Must equal both the entry count of kBarMembers and the number of HScroll1 bars. Form_Load loops
// up to it, and HScroll1_Change checks indices against it.
constexpr int kBars = 7;

// A control passed as a value: the map takes its default value.
Variant asValue(kvs::Control& c) { return Variant(static_cast<kvs::DefaultValueSource*>(&c)); }

}  // namespace

// Each handler is registered under the event name the platform raises. Handlers taking an int16_t
// receive the control array index, and the two map position events take X and Y from the first two
// event arguments.
MovingMap::MovingMap() : Form(QStringLiteral("MovingMap")) {
    on(QStringLiteral("Timer1_Timer"), [this] { Timer1_Timer(); });
    on(QStringLiteral("Check1_Click"), [this] { Check1_Click(); });
    on(QStringLiteral("Check2_Click"), [this] { Check2_Click(); });
    on(QStringLiteral("Check3_Click"), [this] { Check3_Click(); });
    on(QStringLiteral("Option1_Click"), [this](int16_t i) { Option1_Click(i); });
    on(QStringLiteral("Pan_Click"), [this] { Pan_Click(); });
    on(QStringLiteral("Zoom_Click"), [this] { Zoom_Click(); });
    on(QStringLiteral("HScroll1_Change"), [this](int16_t i) { HScroll1_Change(i); });
    on(QStringLiteral("HScroll1_Scroll"), [this](int16_t i) { HScroll1_Scroll(i); });
    on(QStringLiteral("Terravue1_ClickPosition"), [this](kvs::EventCall& e) {
        Terravue1_ClickPosition(e.args.at(0).toDouble(), e.args.at(1).toDouble());
    });
    on(QStringLiteral("Terravue1_MovePosition"), [this](kvs::EventCall& e) {
        Terravue1_MovePosition(e.args.at(0).toDouble(), e.args.at(1).toDouble());
    });
    on(QStringLiteral("Command1_Click"), [this] { Command1_Click(); });
}

// Gives the map its waypoints, then shows the map's state in the switches and
// bars; each control that changes writes its state back through its handler.
void MovingMap::Form_Load() {
    const Terravue tv = map(*this);
    // The pairs are flattened below into one x, y list, so these five points become ten values:
    // 50, 50, 50, 250 and so on.
    const double waypoints[5][2] = {{50, 50}, {50, 250}, {250, 50}, {500, 500}, {750, 50}};
    std::vector<double> pairs;
    for (const auto& w : waypoints) pairs.insert(pairs.end(), {w[0], w[1]});
    tv.SetWaypoints(Variant(pairs));
    // Each pass selects waypoint i and then sets a label, so the label is given while that
    // waypoint is selected; waypoint 3 gets signedNumberText(3.0).
    for (int i = 0; i <= 4; ++i) {
        tv.setWaypointIndex(Variant(i));
        tv.setWaypointLabel(Variant(kvs::signedNumberText(static_cast<double>(i))));
    }
    // Check boxes take 1 for checked and 0 for unchecked, so the map's flag is turned into that
    // number.
    checkBox(QStringLiteral("Check1")).setValue(tv.Breadtrails().toBool() ? 1 : 0);
    // A mode other than floating shows as not floating.
    checkBox(QStringLiteral("Check2")).setValue(tv.MappingMode().toLong() == 1 ? 1 : 0);
    checkBox(QStringLiteral("Check3")).setValue(tv.ShowHeading().toBool() ? 1 : 0);
    // A style without an option leaves all three unselected.
    const int32_t style = tv.ObjectFOVStyle().toLong();
    // The option index equals the style number, so the design's style 2 selects Option1(2).
    if (style >= 0 && style <= 2) option(QStringLiteral("Option1"), style).setValue(true);
    // A value beyond a bar's range shows at the nearer end, and the map follows the bar.
    for (int i = 0; i < kBars; ++i) {
        kvs::ScrollBar& bar = scrollBar(QStringLiteral("HScroll1"), i);
        // Reads through the table's getter, clamps into the bar's range and then rounds. With
        // ViewRadius 800 and bar 0 at 100..2000 the bar shows 800, while a radius of 50 would show
        // as 100.
        const double v = (tv.*kBarMembers[i].get)().toDouble();
        bar.setValue(kvs::roundToInteger(std::clamp(v, static_cast<double>(bar.min()), static_cast<double>(bar.max()))));
    }
    // Restarts the spiral at heading 0 and radius 5, from which each tick adds 0.5 to the radius
    // and 5 degrees to the heading.
    HeadingDeg = 0;
    Radius = 5;
}

// The object flies a spiral around the centre of the map area, its heading turning with it.
void MovingMap::Timer1_Timer() {
    // Both sums are rounded to single precision to match the float members. After ten ticks from
    // Form_Load, Radius is 10 and HeadingDeg is 50; the heading keeps growing past 360 and is
    // never wrapped.
    Radius = kvs::toSingle(static_cast<double>(Radius) + 0.5);
    HeadingDeg = kvs::toSingle(static_cast<double>(HeadingDeg) + 5);
    const Terravue tv = map(*this);
    // The object and its field of view turn together to the same heading.
    tv.setObjectHeading(Variant(HeadingDeg));
    tv.setFOVHeading(Variant(HeadingDeg));
    // Dividing by 57.3 approximates the degree-to-radian conversion for cos and sin: 90 degrees
    // gives about 1.571.
    HeadingRad = kvs::toSingle(static_cast<double>(HeadingDeg) / 57.3);
    // Midpoint of the extent; with the design's -1000..1000 on both axes this is (0, 0).
    const double cx = tv.ExtentXMin().toDouble() + (tv.ExtentXMax().toDouble() - tv.ExtentXMin().toDouble()) / 2;
    const double cy = tv.ExtentYMin().toDouble() + (tv.ExtentYMax().toDouble() - tv.ExtentYMin().toDouble()) / 2;
    // x falls as cos grows and y rises with sin. On the first tick (Radius 5.5, heading 5) this
    // gives about (-5.48, 0.48) around (0, 0).
    const double x = cx - static_cast<double>(Radius) * std::cos(static_cast<double>(HeadingRad));
    const double y = cy + static_cast<double>(Radius) * std::sin(static_cast<double>(HeadingRad));
    // Moves object 0, the one object the design sets, to the new point, with 0.0 as the last
    // argument.
    tv.MoveObject(Variant(0), Variant(x), Variant(y), Variant(0.0));
}

// Hands the map the check box itself through asValue, unlike Check3, which passes a boolean.
void MovingMap::Check1_Click() { map(*this).setBreadtrails(asValue(checkBox(QStringLiteral("Check1")))); }

void MovingMap::Check2_Click() {
    // Writes mode 1 when checked and 0 when not, matching Form_Load, which shows only mode 1 as
    // checked.
    map(*this).setMappingMode(Variant(checkBox(QStringLiteral("Check2")).value() != 0 ? 1 : 0));
}

void MovingMap::Check3_Click() { map(*this).setShowHeading(Variant(checkBox(QStringLiteral("Check3")).value() != 0)); }

// The option's array index is passed as the style number, the same mapping Form_Load uses.
void MovingMap::Option1_Click(int16_t Index) { map(*this).setObjectFOVStyle(Variant(Index)); }

// Pan and Zoom are not read in Form_Load; their boxes start from the design's value of 1.
void MovingMap::Pan_Click() { map(*this).setPanEnabled(Variant(checkBox(QStringLiteral("Pan")).value() != 0)); }

void MovingMap::Zoom_Click() { map(*this).setZoomEnabled(Variant(checkBox(QStringLiteral("Zoom")).value() != 0)); }

void MovingMap::HScroll1_Change(int16_t Index) {
    // Any index outside 0..6 raises SubscriptOutOfRange; otherwise the bar itself is passed, so
    // the map takes the bar's default value.
    if (Index < 0 || Index >= kBars) kvs::raise(kvs::ErrorCode::SubscriptOutOfRange);
    (map(*this).*kBarMembers[Index].set)(asValue(scrollBar(QStringLiteral("HScroll1"), Index)));
}

// Dragging the thumb updates the map as it moves, exactly like a finished change.
void MovingMap::HScroll1_Scroll(int16_t Index) { HScroll1_Change(Index); }

// Shows the reported map position, X in Text1 and Y in Text2.
void MovingMap::Terravue1_ClickPosition(double X, double Y) {
    textBox(QStringLiteral("Text1")).setText(kvs::numberText(X));
    textBox(QStringLiteral("Text2")).setText(kvs::numberText(Y));
}

// Moving over the map refreshes the same read-out that a click fills.
void MovingMap::Terravue1_MovePosition(double X, double Y) { Terravue1_ClickPosition(X, Y); }

void MovingMap::Command1_Click() { map(*this).ShowPropertyPages(); }

}  // namespace demos
