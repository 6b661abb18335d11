// The moving map page against a recording double: the exact calls of each handler.
#include "controls/terravue.h"
#include "demos/moving_map_page.h"
#include "platform/instrument_registry.h"
#include "platform/intrinsic_controls.h"
#include "support/test_program.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <cmath>

namespace {

using kvs::Variant;
using Calls = std::vector<QString>;
using T = controls::Terravue;

// The bars' map members in bar order.
constexpr int kBarIds[] = {T::ViewRadiusId, T::ViewCenterXId, T::ViewCenterYId, T::GridRefXId,
                           T::GridDeltaXId, T::GridRefYId,    T::GridDeltaYId};

// Reads the text shown on a control's widget by treating it as a QAbstractButton. The tests use it
// for check boxes and option buttons, whose widgets are expected to be buttons.
QString buttonText(kvs::Control& c) { return qobject_cast<QAbstractButton*>(c.widget())->text(); }

// Loads the page with each instrument replaced by a RecordingInstrument. Tests then check the
// exact put, get and call texts that the page's handlers send to "Terravue1", and the values the
// recorder stored, instead of effects on a real map.
class MovingMapPageTest : public kvs::testing::ProgramTest {
protected:
    demos::MovingMap& page() { return kvs::form<demos::MovingMap>(); }
    // The recorder exists only after loadPage has loaded the page, so call this only after
    // loading.
    kvs::RecordingInstrument& map() { return recorder(page(), "Terravue1"); }
    // Loads the page on a double that answers with `saved` (id, value) from the start.
    void loadPage(const std::vector<std::pair<int, Variant>>& saved = {}) {
        // The override has to be installed before load, because the page builds its instruments
        // during load. Presets are applied before the recorder is returned, so the page's load
        // handler already reads the saved values. `saved` is captured by value because the factory
        // runs after this function's argument may be gone.
        kvs::setInstrumentOverride([saved](const kvs::InstrumentContract& cls) -> kvs::Instrument* {
            auto* r = new kvs::RecordingInstrument(cls);
            for (const auto& [id, v] : saved) r->preset(id, v);
            return r;
        });
        // Load runs the page's own load handler, so every call it makes is recorded from the first
        // one.
        page().load();
    }
    // Call texts with control objects shown as "Object".
    Calls calls() {
        Calls out;
        // An object argument prints with its address, which differs from run to run. Replacing the
        // whole text with "Object" keeps the expected lists stable, so "put ViewRadius
        // Object(0x…)" becomes "put ViewRadius Object".
        static const QRegularExpression object(QStringLiteral("Object\\(0x[0-9a-f]+\\)"));
        // `t` is a copy because QString::replace changes the string in place.
        for (QString t : map().callTexts()) out.push_back(t.replace(object, QStringLiteral("Object")));
        return out;
    }
    // Without presets the recorder answers Double(0) for every extent. The timer handler reads
    // these four extents to find the middle of the map area around which it places the spiral.
    void extents(double xMin, double xMax, double yMin, double yMax) {
        map().preset(T::ExtentXMinId, Variant(xMin));
        map().preset(T::ExtentXMaxId, Variant(xMax));
        map().preset(T::ExtentYMinId, Variant(yMin));
        map().preset(T::ExtentYMaxId, Variant(yMax));
    }
};

TEST_F(MovingMapPageTest, FormHasItsCaptionControlsAndTimer) {
    loadPage();
    EXPECT_EQ(page().caption(), "Korvane Software, Inc. - Moving Map ActiveX");
    EXPECT_EQ(map().className(), "Terravue");
    const std::pair<const char*, const char*> boxes[] = {
        {"Check1", "Breadtrails"}, {"Check2", "Floating"}, {"Check3", "ShowHeading"}, {"Pan", "Pan"}, {"Zoom", "Zoom"}};
    for (const auto& [name, caption] : boxes) EXPECT_EQ(buttonText(page().checkBox(name)), caption) << name;
    EXPECT_EQ(page().checkBox("Pan").value(), 1);
    EXPECT_EQ(page().checkBox("Zoom").value(), 1);
    const char* options[] = {"None", "Bounds", "Shaded"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(buttonText(page().option("Option1", i)), options[i]);
    EXPECT_EQ(page().label("Label1", 7).caption(), "FOVStyle");
    EXPECT_EQ(page().label("Label2").caption(), "Mouse Location:");
    EXPECT_EQ(page().label("Label3", 0).caption(), "Pan with Left Mouse");
    EXPECT_EQ(page().label("Label3", 1).caption(), "Zoom with Right Mouse");
    EXPECT_EQ(page().label("Label3", 0).foreColor(), 0x0000FFu);
    EXPECT_EQ(page().button("Command1").caption(), "&Property Pages");
    EXPECT_EQ(page().textBox("Text1").text(), "");
    EXPECT_EQ(page().timer("Timer1").interval(), 50);
    EXPECT_TRUE(page().timer("Timer1").isEnabled());
    struct Bar {
        const char* label;
        int min, max;
    };
    const Bar bars[] = {{"ViewRadius", 100, 2000}, {"ViewCenterX", -1000, 1000}, {"ViewCenterY", -1000, 1000},
                        {"GridRefX", -1000, 1000}, {"GridDeltaX", 0, 1000},      {"GridRefY", -1000, 1000},
                        {"GridDeltaY", 0, 1000}};
    // Seven labels and bars are paired by index. The tops go up in equal steps of 245 from 5580,
    // so the bars stand in bar order, one below the next.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(page().label("Label1", i).caption(), bars[i].label);
        EXPECT_EQ(page().scrollBar("HScroll1", i).min(), bars[i].min) << i;
        EXPECT_EQ(page().scrollBar("HScroll1", i).max(), bars[i].max) << i;
        EXPECT_DOUBLE_EQ(page().scrollBar("HScroll1", i).top(), 5580 + 245 * i);
    }
}

// ---- load ------------------------------------------------------------------------

TEST_F(MovingMapPageTest, LoadGivesFiveLabelledWaypointsThenReadsTheMapsState) {
    // Loading is expected to hand over five waypoints as one flat array, then label each one. The
    // index is written before each label, because a label applies to the selected waypoint. Next
    // come reads of the switch, option and bar members, to which the recorder answers Double(0).
    loadPage();
    const Calls expected{
        "call SetWaypoints DoubleArray(10)",
        "put WaypointIndex Integer(0)", "put WaypointLabel String(\" 0\")", "put WaypointIndex Integer(1)", "put WaypointLabel String(\" 1\")",
        "put WaypointIndex Integer(2)", "put WaypointLabel String(\" 2\")", "put WaypointIndex Integer(3)", "put WaypointLabel String(\" 3\")",
        "put WaypointIndex Integer(4)", "put WaypointLabel String(\" 4\")",
        "get Breadtrails -> Double(0)", "get MappingMode -> Double(0)", "get ShowHeading -> Double(0)", "get ObjectFOVStyle -> Double(0)",
        "put ObjectFOVStyle Integer(0)",  // Option1(0) gets selected and writes its index back
        "get ViewRadius -> Double(0)", "get ViewCenterX -> Double(0)", "get ViewCenterY -> Double(0)", "get GridRefX -> Double(0)",
        "get GridDeltaX -> Double(0)", "get GridRefY -> Double(0)", "get GridDeltaY -> Double(0)"};
    EXPECT_EQ(calls(), expected);
    // Ten doubles are five (x, y) pairs: (50,50), (50,250), (250,50), (500,500), (750,50).
    ASSERT_EQ(map().calls()[0].args.size(), 1u);
    EXPECT_EQ(map().calls()[0].args[0].toDoubleArray(),
              (std::vector<double>{50, 50, 50, 250, 250, 50, 500, 500, 750, 50}));
    // After load the spiral starts at radius 5 with heading 0.
    EXPECT_FLOAT_EQ(page().Radius, 5);
    EXPECT_FLOAT_EQ(page().HeadingDeg, 0);
}

struct LoadCase {
    const char* name;
    std::vector<std::pair<int, Variant>> saved;
    // Only puts are listed, and the waypoint index and label puts are left out because they are
    // the same for every case.
    Calls writes;  // the puts the load step's change handlers make
    // A control's change handler writes its member back only where the saved value changes what
    // the control shows. That is why the cases differ in their writes.
    int check1, check2, check3, option;  // option -1: none selected
    std::vector<int> bars;
};

class MovingMapLoadTest : public MovingMapPageTest, public ::testing::WithParamInterface<LoadCase> {};

// Loads with the saved values preset, then checks both what each control shows and which
// write-backs its change handler made.
TEST_P(MovingMapLoadTest, ControlsShowTheSavedStateAndWriteItBack) {
    const LoadCase& c = GetParam();
    loadPage(c.saved);
    Calls puts;
    for (const QString& t : calls())
        if (t.startsWith("put") && !t.startsWith("put WaypointIndex") && !t.startsWith("put WaypointLabel")) puts.push_back(t);
    EXPECT_EQ(puts, c.writes);
    EXPECT_EQ(page().checkBox("Check1").value(), c.check1);
    EXPECT_EQ(page().checkBox("Check2").value(), c.check2);
    EXPECT_EQ(page().checkBox("Check3").value(), c.check3);
    // The option test compares against `i == c.option`, so an option of -1 expects all three
    // options cleared.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(page().option("Option1", i).value(), i == c.option) << i;
    for (int i = 0; i < 7; ++i) EXPECT_EQ(page().scrollBar("HScroll1", i).value(), c.bars[static_cast<size_t>(i)]) << i;
    // Even saved values that no control can show, such as style 7 or mode 2, must load without a
    // fatal error.
    EXPECT_TRUE(fatalErrors.empty());
}

// A put is expected only where a control's shown value differs from its start. Unsaved members
// read 0, and ViewRadius 0 shows as the bar's minimum, 100, with no write. Halves round to even:
// 300.5 gives 300, -12.5 gives -12 and 7.5 gives 8. Values outside a range show at the nearer end:
// 50000 gives 2000 and -1e9 gives -1000. GridDeltaY -4 shows as 0, its start, so nothing is
// written. With style 7 no option gets selected, so not even ObjectFOVStyle is written. Check
// boxes and bars hand themselves to Breadtrails and to the bar members ("Object"), while
// ShowHeading gets a Boolean.
INSTANTIATE_TEST_SUITE_P(
    SavedStates, MovingMapLoadTest,
    ::testing::Values(
        LoadCase{"TheDesignedMap",
                 {{T::BreadtrailsId, Variant(true)}, {T::MappingModeId, Variant::longInt(0)},
                  {T::ShowHeadingId, Variant(true)}, {T::ObjectFOVStyleId, Variant::longInt(2)},
                  {T::ViewRadiusId, Variant(800.0)}, {T::GridDeltaXId, Variant(200.0)}, {T::GridDeltaYId, Variant(200.0)}},
                 {"put Breadtrails Object", "put ShowHeading Boolean(True)", "put ObjectFOVStyle Integer(2)", "put ViewRadius Object", "put GridDeltaX Object",
                  "put GridDeltaY Object"},
                 1, 0, 1, 2, {800, 0, 0, 0, 200, 0, 200}},
        LoadCase{"FloatingWithBounds",
                 {{T::MappingModeId, Variant::longInt(1)}, {T::ObjectFOVStyleId, Variant::longInt(1)},
                  {T::ViewCenterXId, Variant(-250.0)}, {T::GridRefYId, Variant(1000.0)}},
                 {"put MappingMode Integer(1)", "put ObjectFOVStyle Integer(1)", "put ViewCenterX Object", "put GridRefY Object"},
                 0, 1, 0, 1, {100, -250, 0, 0, 0, 1000, 0}},
        LoadCase{"HalvesRoundToEven",
                 {{T::ViewRadiusId, Variant(300.5)}, {T::ViewCenterYId, Variant(-12.5)}, {T::GridRefXId, Variant(7.5)}},
                 {"put ObjectFOVStyle Integer(0)", "put ViewRadius Object", "put ViewCenterY Object", "put GridRefX Object"},
                 0, 0, 0, 0, {300, 0, -12, 8, 0, 0, 0}},
        LoadCase{"ValuesBeyondTheBarsShowAtTheirEnds",
                 {{T::ViewRadiusId, Variant(50000.0)}, {T::ViewCenterXId, Variant(-1e9)}, {T::GridDeltaYId, Variant(-4.0)}},
                 {"put ObjectFOVStyle Integer(0)", "put ViewRadius Object", "put ViewCenterX Object"},
                 0, 0, 0, 0, {2000, -1000, 0, 0, 0, 0, 0}},
        LoadCase{"StyleAndModeWithoutAControl",
                 {{T::ObjectFOVStyleId, Variant::longInt(7)}, {T::MappingModeId, Variant::longInt(2)}},
                 {}, 0, 0, 0, -1, {100, 0, 0, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The bar itself is handed over, so the map stores the bar's clamped value as a 16-bit integer:
// 2000 rather than the saved 50000.
TEST_F(MovingMapPageTest, BarsBeyondTheirRangeHandTheShownValueToTheMap) {
    loadPage({{T::ViewRadiusId, Variant(50000.0)}});
    EXPECT_EQ(map().stored(T::ViewRadiusId), Variant(static_cast<int16_t>(2000)));
}

// ---- the spiral ------------------------------------------------------------------------

struct TickCase {
    // The tick number is 1-based: tick N is the Nth timer call after load.
    int tick;
    // Text of the Single heading exactly as the recorder prints it.
    const char* heading;
    double dx, dy;  // from the centre
};

class MovingMapTickTest : public MovingMapPageTest, public ::testing::WithParamInterface<TickCase> {};

// Runs tick-1 timer calls, clears the record, then checks one tick in full: two heading puts, six
// extent reads, and MoveObject for object 0 with x and y as Doubles and altitude 0.0.
TEST_P(MovingMapTickTest, ObjectSpiralsWithUnwrappedHeadings) {
    const TickCase& c = GetParam();
    loadPage();
    extents(-1000, 1000, -1000, 1000);
    for (int i = 1; i < c.tick; ++i) page().Timer1_Timer();
    map().clearCalls();
    page().Timer1_Timer();
    const Calls got = calls();
    // Nine calls: two puts, six gets and the MoveObject call.
    ASSERT_EQ(got.size(), 9u);
    EXPECT_EQ(got[0], QStringLiteral("put ObjectHeading Single(%1)").arg(c.heading));
    EXPECT_EQ(got[1], QStringLiteral("put FOVHeading Single(%1)").arg(c.heading));
    EXPECT_EQ(Calls(got.begin() + 2, got.begin() + 8),
              (Calls{"get ExtentXMin -> Double(-1000)", "get ExtentXMax -> Double(1000)", "get ExtentXMin -> Double(-1000)",
                     "get ExtentYMin -> Double(-1000)", "get ExtentYMax -> Double(1000)", "get ExtentYMin -> Double(-1000)"}));
    const auto& move = map().calls().back();
    ASSERT_EQ(move.args.size(), 4u);
    EXPECT_EQ(move.args[0], Variant(static_cast<int16_t>(0)));
    EXPECT_EQ(move.args[1].type(), kvs::VarType::Double);
    EXPECT_EQ(move.args[2].type(), kvs::VarType::Double);
    EXPECT_NEAR(move.args[1].toDouble(), c.dx, 5e-4);
    EXPECT_NEAR(move.args[2].toDouble(), c.dy, 5e-4);
    EXPECT_EQ(move.args[3], Variant(0.0));
}

// The heading grows 5 degrees per tick and is never wrapped, so tick 73 gives 365. The radius
// grows 0.5 per tick from 5. The offset is x = -r·cos(h/57.3), y = r·sin(h/57.3). At tick 1, r =
// 5.5 and h = 5, giving (-5.4791, 0.4793). At tick 18, r = 14 and h = 90, giving (-0.0016, 14.0);
// x is not exactly 0 because 57.3 is only close to the number of degrees in a radian.
INSTANTIATE_TEST_SUITE_P(Ticks, MovingMapTickTest,
                         ::testing::Values(TickCase{1, "5", -5.4791, 0.4793},
                                           TickCase{18, "90", -0.0016, 14.0},
                                           TickCase{36, "180", 23.0, 0.0053},
                                           TickCase{73, "365", -41.3438, 3.5976}));

// With x from 0 to 1000 and y from -500 to 500 the middle is (500, 0), so the first tick's offset
// from the tick cases is shifted by 500 in x only.
TEST_F(MovingMapPageTest, SpiralIsCentredOnTheMapArea) {
    loadPage();
    extents(0, 1000, -500, 500);
    page().Timer1_Timer();
    const auto& move = map().calls().back();
    EXPECT_NEAR(move.args[1].toDouble(), 500 - 5.4791, 5e-4);
    EXPECT_NEAR(move.args[2].toDouble(), 0.4793, 5e-4);
}

// Timer ticks at the 50 ms interval. After 1990 ticks the radius is 5 + 0.5·1990 = 1000 and the
// heading is 5·1990 = 9950. One more tick passes the area's edge and the radius still grows, to
// 1000.5.
TEST_F(MovingMapPageTest, TimerDrivesTheSpiralOutPastTheAreaAndOn) {
    loadPage();
    extents(-1000, 1000, -1000, 1000);
    advance(50 * 1990);
    EXPECT_FLOAT_EQ(page().Radius, 1000);
    EXPECT_FLOAT_EQ(page().HeadingDeg, 9950);
    EXPECT_FLOAT_EQ(page().HeadingRad, static_cast<float>(9950 / 57.3));
    advance(50);
    EXPECT_FLOAT_EQ(page().Radius, 1000.5) << "it keeps growing";
}

// ---- switches, options and bars ---------------------------------------------------------

struct SwitchCase {
    const char* box;
    // Expected writes for turning the box on and then off again.
    Calls onThenOff;
};

class MovingMapSwitchTest : public MovingMapPageTest, public ::testing::WithParamInterface<SwitchCase> {};

// Pan and Zoom start checked, so when a box starts at 1 the first click turns it off. The two
// expected writes are then swapped.
TEST_P(MovingMapSwitchTest, EachClickWritesTheBoxesState) {
    loadPage();
    auto& box = page().checkBox(GetParam().box);
    const int start = box.value();
    map().clearCalls();
    box.setValue(1 - start);
    box.setValue(start);
    Calls expected = GetParam().onThenOff;
    if (start == 1) std::swap(expected[0], expected[1]);
    EXPECT_EQ(calls(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MovingMapSwitchTest,
    ::testing::Values(SwitchCase{"Check1", {"put Breadtrails Object", "put Breadtrails Object"}},
                      SwitchCase{"Check2", {"put MappingMode Integer(1)", "put MappingMode Integer(0)"}},
                      SwitchCase{"Check3", {"put ShowHeading Boolean(True)", "put ShowHeading Boolean(False)"}},
                      SwitchCase{"Pan", {"put PanEnabled Boolean(True)", "put PanEnabled Boolean(False)"}},
                      SwitchCase{"Zoom", {"put ZoomEnabled Boolean(True)", "put ZoomEnabled Boolean(False)"}}),
    [](const auto& info) { return std::string(info.param.box); });

// The box hands itself to Breadtrails, and the map stores its value as a 16-bit integer, 1 or 0.
TEST_F(MovingMapPageTest, BreadtrailsBoxHandsItsValueToTheMap) {
    loadPage();
    page().checkBox("Check1").setValue(1);
    EXPECT_EQ(map().stored(T::BreadtrailsId), Variant(static_cast<int16_t>(1)));
    page().checkBox("Check1").setValue(0);
    EXPECT_EQ(map().stored(T::BreadtrailsId), Variant(static_cast<int16_t>(0)));
}

// The options are clicked in reverse order so that each one writes its own index and not a fixed
// value.
TEST_F(MovingMapPageTest, OptionsWriteTheirIndexAsStyle) {
    loadPage();
    map().clearCalls();
    for (int i : {2, 1, 0}) page().option("Option1", i).setValue(true);
    EXPECT_EQ(calls(), (Calls{"put ObjectFOVStyle Integer(2)", "put ObjectFOVStyle Integer(1)", "put ObjectFOVStyle Integer(0)"}));
}

// Each bar is set to a value inside its range. It should write exactly its own member, in kBarIds
// order, by handing itself over, and the map stores that value as a 16-bit integer.
TEST_F(MovingMapPageTest, EachBarWritesItsMemberOnChange) {
    loadPage();
    for (int i = 0; i < 7; ++i) {
        auto& bar = page().scrollBar("HScroll1", i);
        map().clearCalls();
        bar.setValue(i == 0 ? 640 : 320);
        EXPECT_EQ(calls(), Calls{QStringLiteral("put %1 Object").arg(T::contract().memberName(kBarIds[i]))}) << i;
        EXPECT_EQ(map().stored(kBarIds[i]), Variant(static_cast<int16_t>(i == 0 ? 640 : 320))) << i;
    }
}

// Dragging a thumb is expected to write at each of the three positions, 10, 20 and 30, and once
// more when the thumb is released: four identical puts, with 30 stored last.
TEST_F(MovingMapPageTest, DraggingAThumbWritesEveryStepAndOnceMoreOnRelease) {
    loadPage();
    QScrollBar* bar = page().scrollBar("HScroll1", 1).bar();
    map().clearCalls();
    bar->setSliderDown(true);
    for (int v : {10, 20, 30}) bar->setSliderPosition(v);
    bar->setSliderDown(false);
    EXPECT_EQ(calls(), (Calls{"put ViewCenterX Object", "put ViewCenterX Object", "put ViewCenterX Object", "put ViewCenterX Object"}));
    EXPECT_EQ(map().stored(T::ViewCenterXId), Variant(static_cast<int16_t>(30)));
}

// ---- mouse position, property pages -----------------------------------------------------

struct PositionCase {
    kvs::DispId event;
    Variant x, y;
    const char* text1;
    const char* text2;
};

class MovingMapPositionTest : public MovingMapPageTest, public ::testing::WithParamInterface<PositionCase> {};

// The position events only fill the two text boxes. The handlers make no call on the map, and the
// number text follows the cases below.
TEST_P(MovingMapPositionTest, TextBoxesShowTheNumberTexts) {
    const PositionCase& c = GetParam();
    loadPage();
    map().clearCalls();
    map().fire(c.event, {c.x, c.y});
    EXPECT_EQ(page().textBox("Text1").text(), c.text1);
    EXPECT_EQ(page().textBox("Text2").text(), c.text2);
    EXPECT_TRUE(map().calls().empty());
}

// Whole values lose their ".0", as -3 gives "-3". A third shows 15 significant digits, and 1e20
// shows as "1E+20".
INSTANTIATE_TEST_SUITE_P(Positions, MovingMapPositionTest,
                         ::testing::Values(PositionCase{T::MovePositionEvent, Variant(12.5), Variant(-3.0), "12.5", "-3"},
                                           PositionCase{T::MovePositionEvent, Variant(1.0 / 3), Variant(1e20),
                                                        "0.333333333333333", "1E+20"},
                                           PositionCase{T::ClickPositionEvent, Variant(-999.75), Variant(0.0),
                                                        "-999.75", "0"}));

// The button's only effect is one ShowPropertyPages call. The double-click handler makes no call
// at all.
TEST_F(MovingMapPageTest, ButtonOpensThePropertyPagesAndDoubleClickDoesNothing) {
    loadPage();
    map().clearCalls();
    page().button("Command1").click();
    EXPECT_EQ(calls(), Calls{"call ShowPropertyPages"});
    map().clearCalls();
    map().fire(kvs::dispid::DblClick);
    EXPECT_TRUE(map().calls().empty());
}

// 40 ticks give a radius of 5 + 0.5·40 = 25. Unloading keeps the page's variables, but loading
// again resets the radius to 5 and the heading to 0, and shows Check2 unchecked again.
TEST_F(MovingMapPageTest, ReopeningStartsTheSpiralAfresh) {
    loadPage();
    advance(50 * 40);
    EXPECT_FLOAT_EQ(page().Radius, 25);
    page().unload();
    EXPECT_FLOAT_EQ(page().Radius, 25) << "variables outlive the window";
    page().load();
    EXPECT_FLOAT_EQ(page().Radius, 5);
    EXPECT_FLOAT_EQ(page().HeadingDeg, 0);
    EXPECT_EQ(page().checkBox("Check2").value(), 0);
}

}  // namespace
