// The moving map itself: members, waypoints, objects and trails, floating,
// the mouse (pan, zoom, positions), the cached picture and the page on it.
#include "controls/terravue.h"
#include "demos/moving_map_page.h"
#include "instruments/register_all.h"
#include "instruments/terravue_map.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/property_pages.h"
#include "platform/numbers.h"
#include "support/render.h"
#include "support/test_program.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cmath>

namespace {

using instruments::MapView;
using instruments::TerravueMap;
using kvs::Variant;
using T = controls::Terravue;

// ---- the view ----------------------------------------------------------------------

struct ZoomCase {
    // The factor divides the view radius. The anchor is the widget point whose map position must
    // stay put.
    double factor;
    QPointF anchor;
};

// The view takes centre x, centre y, radius and widget size. The radius spans half the smaller
// side: 150 pixels for 200 units gives a scale of 0.75. The centre (100, -50) maps to the widget
// centre (200, 150), and a larger map y maps to a smaller widget y.
TEST(MapViewTest, MapAndWidgetPositionsRoundTripWithYUp) {
    MapView v{100, -50, 200, QSizeF(400, 300)};
    EXPECT_DOUBLE_EQ(v.scale(), 300.0 / 400);
    EXPECT_EQ(v.toWidget(100, -50), QPointF(200, 150));
    EXPECT_LT(v.toWidget(100, 0).y(), 150) << "north is up";
    for (QPointF p : {QPointF(0, 0), QPointF(399, 299), QPointF(17.5, 260.25)}) {
        const QPointF back = v.toWidget(v.toMap(p));
        EXPECT_NEAR(back.x(), p.x(), 1e-9);
        EXPECT_NEAR(back.y(), p.y(), 1e-9);
    }
}

// Radius 1000 zoomed by 2 becomes 500, with the map point under the anchor unchanged. The last two
// arguments bound the radius: 1000/100 = 10 is raised to 50, and 1000/0.01 = 100000 is cut to
// 4000.
TEST(MapViewTest, ZoomKeepsTheMapPointUnderTheAnchor) {
    const MapView v{0, 0, 1000, QSizeF(351, 355)};
    const ZoomCase cases[] = {{2, {10, 20}}, {0.5, {300, 340}}, {1.37, {175.5, 177.5}}, {8, {0, 0}}};
    for (const auto& c : cases) {
        const MapView z = v.zoomed(c.factor, c.anchor, 1, 1e6);
        EXPECT_NEAR(z.radius, 1000 / c.factor, 1e-9);
        const QPointF before = v.toMap(c.anchor), after = z.toMap(c.anchor);
        EXPECT_NEAR(after.x(), before.x(), 1e-9) << c.factor;
        EXPECT_NEAR(after.y(), before.y(), 1e-9) << c.factor;
    }
    EXPECT_DOUBLE_EQ(v.zoomed(100, {0, 0}, 50, 4000).radius, 50) << "held at the closest view";
    EXPECT_DOUBLE_EQ(v.zoomed(0.01, {0, 0}, 50, 4000).radius, 4000) << "held at the widest view";
}

// A 200-pixel square with radius 100 gives a scale of 1. Panning by (30, -10) pixels moves the map
// point grabbed at (50, 50) to (80, 40).
TEST(MapViewTest, PanMovesTheMapWithTheMouse) {
    const MapView v{0, 0, 100, QSizeF(200, 200)};  // one pixel a map unit
    const MapView p = v.panned({30, -10});
    const QPointF grabbed = v.toMap({50, 50});
    EXPECT_NEAR(p.toWidget(grabbed).x(), 80, 1e-9);
    EXPECT_NEAR(p.toWidget(grabbed).y(), 40, 1e-9);
}

// ---- the instrument ---------------------------------------------------------------------

struct Raised {
    // One raised event, with its first two arguments read as x and y.
    kvs::DispId id;
    double x, y;
};

// Time is virtual, so animations move only when a test calls Clock::advance. The size is the one
// the map has on the page. The sink records only events with positive ids and reads their first
// two arguments.
class TerravueTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvs::Clock::useVirtualTime(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
        map.resize(351, 355);
        map.applySettings({{"ObjectCount", 1}, {"ObjectLabel", "747"}, {"ViewRadius", 1000},
                           {"MapPicture", "Coast"}, {"PictureLeft", -610}, {"PictureRight", 610}});
        map.setEventSink([this](kvs::DispId id, std::vector<Variant>& args) {
            if (id > 0) raised.push_back({id, args.at(0).toDouble(), args.at(1).toDouble()});
        });
    }
    // Real time is restored so that the virtual clock does not carry into other tests.
    void TearDown() override { kvs::Clock::useRealTime(); }
    void put(int id, const Variant& v) { map.putProperty(id, v); }
    Variant get(int id) { return map.getProperty(id); }
    void move(double x, double y) {
        // The MoveObject arguments are the object index, x, y and altitude.
        map.callMethod(T::MoveObjectId, {Variant(0), Variant(x), Variant(y), Variant(0.0)});
    }
    // Presses, then sends four moves with the button held so the map sees a drag, then releases at
    // the end point.
    void drag(Qt::MouseButton b, QPoint from, QPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mousePress(&map, b, mods, from);
        for (int i = 1; i <= 4; ++i) {
            const QPointF at = QPointF(from) + (QPointF(to - from)) * (i / 4.0);
            QMouseEvent e(QEvent::MouseMove, at, map.mapToGlobal(at), Qt::NoButton, b, mods);
            QApplication::sendEvent(&map, &e);
        }
        QTest::mouseRelease(&map, b, mods, to);
    }
    // Converts using the map's view at the moment of the call, so calling it before and after a
    // change compares the two views.
    QPointF mapAt(QPoint p) const { return map.toMap(QPointF(p)); }
    // Passes only when `f` throws RuntimeError with InvalidPropertyValue. No throw is recorded as
    // a failure, and other exception types escape the test.
    static void refuses(const std::function<void()>& f) {
        try {
            f();
            ADD_FAILURE() << "accepted";
        } catch (const kvs::RuntimeError& e) {
            EXPECT_EQ(e.code(), kvs::ErrorCode::InvalidPropertyValue);
        }
    }
    TerravueMap map;
    std::vector<Raised> raised;
};

// Methods need only a method entry. Every other member needs a property with the contract's name,
// plus a getter unless it is put-only and a setter unless it is get-only.
TEST_F(TerravueTest, EveryContractMemberIsThereWithItsAccess) {
    for (const auto& m : T::contract().members) {
        if (m.access == kvs::Access::Method) {
            EXPECT_NE(map.properties().methodById(m.id), nullptr) << m.name;
            continue;
        }
        const auto* p = map.properties().byId(m.id);
        ASSERT_NE(p, nullptr) << m.name;
        EXPECT_EQ(p->name, m.name);
        if (m.access != kvs::Access::Put) { EXPECT_TRUE(p->get) << m.name; }
        if (m.access != kvs::Access::Get) { EXPECT_TRUE(p->set) << m.name; }
    }
}

// Each of these is outside what the map can show: style 3, mode 2, a zero radius, an index with no
// waypoints, object 1 when there is one object, and an odd number of coordinates. The refused puts
// leave style and mode at 0.
TEST_F(TerravueTest, RefusesValuesItCannotShow) {
    refuses([&] { put(T::ObjectFOVStyleId, Variant(3)); });
    refuses([&] { put(T::MappingModeId, Variant(2)); });
    refuses([&] { put(T::ViewRadiusId, Variant(0.0)); });
    refuses([&] { put(T::WaypointIndexId, Variant(1)); });  // no waypoints yet
    refuses([&] { map.callMethod(T::MoveObjectId, {Variant(1), Variant(0.0), Variant(0.0), Variant(0.0)}); });
    refuses([&] { map.callMethod(T::SetWaypointsId, {Variant(std::vector<double>{1, 2, 3})}); });
    EXPECT_EQ(get(T::ObjectFOVStyleId), Variant(0));
    EXPECT_EQ(get(T::MappingModeId), Variant(0));
}

// Six numbers make three waypoints as (x, y) pairs. Labels go to whichever waypoint the index
// selects, and an empty array removes every waypoint.
TEST_F(TerravueTest, WaypointsComeAsPairsAndTakeLabelsBySelection) {
    map.callMethod(T::SetWaypointsId, {Variant(std::vector<double>{50, 50, 50, 250, 750, 50})});
    ASSERT_EQ(map.waypoints().size(), 3u);
    EXPECT_EQ(map.waypoints()[1].y, 250);
    EXPECT_EQ(map.waypoints()[2].x, 750);
    for (int i = 0; i < 3; ++i) {
        put(T::WaypointIndexId, Variant(i));
        put(T::WaypointLabelId, Variant(QStringLiteral(" %1").arg(i)));
    }
    EXPECT_EQ(map.waypoints()[0].label, " 0");
    EXPECT_EQ(map.waypoints()[2].label, " 2");
    map.callMethod(T::SetWaypointsId, {Variant(std::vector<double>{})});
    EXPECT_TRUE(map.waypoints().empty());
}

// The trail keeps the places the object left, up to TrailLength. After eight moves the object is
// at (800, -8) and the crumbs are the places from moves 3 to 7. Moving to 801 leaves a crumb at
// 800. Moving to 802 adds none, because 801 is too close to the last crumb. Switching trails off
// clears the crumbs and stops new ones.
TEST_F(TerravueTest, MoveObjectPlacesItAndTheTrailKeepsItsLength) {
    put(T::BreadtrailsId, Variant(1));
    map.applySettings({{"TrailLength", 5}});
    for (int i = 1; i <= 8; ++i) move(i * 100, -i);
    const auto& o = map.objects()[0];
    EXPECT_EQ(o.x, 800);
    EXPECT_EQ(o.y, -8);
    ASSERT_EQ(o.trail.size(), 5u);
    EXPECT_EQ(o.trail.front(), QPointF(300, -3)) << "the oldest crumbs go first";
    EXPECT_EQ(o.trail.back(), QPointF(700, -7));
    move(801, -8);
    EXPECT_EQ(map.objects()[0].trail.back(), QPointF(800, -8));
    move(802, -8);  // a crumb at 801 would sit on the one at 800
    EXPECT_EQ(map.objects()[0].trail.back(), QPointF(800, -8));
    put(T::BreadtrailsId, Variant(false));
    EXPECT_TRUE(map.objects()[0].trail.empty());
    move(90, 0);
    EXPECT_TRUE(map.objects()[0].trail.empty()) << "no trail while switched off";
    map.callMethod(T::MoveObjectId, {Variant(0), Variant(1.0), Variant(2.0), Variant(3500.0)});
    EXPECT_EQ(map.objects()[0].z, 3500) << "the fourth argument is the altitude";
}

// Switching to floating centres the view on the object at once, and each move re-centres it.
// Switching back leaves the centre where it last was.
TEST_F(TerravueTest, FloatingViewRidesOnTheObject) {
    move(120, -40);
    EXPECT_EQ(get(T::ViewCenterXId), Variant(0.0));
    put(T::MappingModeId, Variant(1));
    EXPECT_EQ(get(T::ViewCenterXId), Variant(120.0)) << "centres at once";
    move(-300, 250);
    EXPECT_EQ(get(T::ViewCenterXId), Variant(-300.0));
    EXPECT_EQ(get(T::ViewCenterYId), Variant(250.0));
    put(T::MappingModeId, Variant(0));
    move(0, 0);
    EXPECT_EQ(get(T::ViewCenterXId), Variant(-300.0)) << "fixed again";
}

// The map point grabbed at (100, 100) ends up under (160, 140). Since y points up, dragging right
// and down moves the centre west (x < 0) and north (y > 0).
TEST_F(TerravueTest, LeftDragPansWithTheMapUnderTheMouse) {
    const QPointF grabbed = mapAt({100, 100});
    drag(Qt::LeftButton, {100, 100}, {160, 140});
    const QPointF now = mapAt({160, 140});
    EXPECT_NEAR(now.x(), grabbed.x(), 1e-6);
    EXPECT_NEAR(now.y(), grabbed.y(), 1e-6);
    EXPECT_LT(get(T::ViewCenterXId).toDouble(), 0);
    EXPECT_GT(get(T::ViewCenterYId).toDouble(), 0);
    EXPECT_TRUE(std::none_of(raised.begin(), raised.end(), [](const Raised& r) { return r.id == T::ClickPositionEvent; }))
        << "a drag is no click";
}

// Dragging 120 pixels up halves the radius from 1000 to 500 around the press point. The same drag
// back down restores 1000.
TEST_F(TerravueTest, RightDragZoomsAroundWhereItStarted) {
    const QPointF anchor = mapAt({80, 250});
    drag(Qt::RightButton, {80, 250}, {80, 130});  // 120 pixels up: twice as close
    EXPECT_NEAR(get(T::ViewRadiusId).toDouble(), 500, 1e-6);
    const QPointF now = mapAt({80, 250});
    EXPECT_NEAR(now.x(), anchor.x(), 1e-6);
    EXPECT_NEAR(now.y(), anchor.y(), 1e-6);
    drag(Qt::RightButton, {80, 130}, {80, 250});
    EXPECT_NEAR(get(T::ViewRadiusId).toDouble(), 1000, 1e-6);
}

// A right click zooms in 2 times over time: after 16 ms the radius lies between 1000 and 500, and
// after 400 ms it settles at 500 with the clicked point still in place. Shift reverses the factor,
// and finishAnimation jumps to the end.
TEST_F(TerravueTest, RightClickZoomsInSmoothlyAndShiftRightClickOut) {
    const QPointF anchor = mapAt({300, 60});
    QTest::mouseClick(&map, Qt::RightButton, Qt::NoModifier, {300, 60});
    kvs::Clock::advance(16);
    const double mid = get(T::ViewRadiusId).toDouble();
    EXPECT_LT(mid, 1000);
    EXPECT_GT(mid, 500) << "in steps, not at once";
    kvs::Clock::advance(400);
    EXPECT_NEAR(get(T::ViewRadiusId).toDouble(), 500, 1e-6);
    EXPECT_NEAR(mapAt({300, 60}).x(), anchor.x(), 1e-6);
    QTest::mouseClick(&map, Qt::RightButton, Qt::ShiftModifier, {300, 60});
    map.finishAnimation();
    EXPECT_NEAR(get(T::ViewRadiusId).toDouble(), 1000, 1e-6);
}

// With pan and zoom off, drags and clicks change nothing. A floating view ignores panning even
// when pan is on again.
TEST_F(TerravueTest, SwitchedOffPanAndZoomLeaveTheView) {
    put(T::PanEnabledId, Variant(false));
    put(T::ZoomEnabledId, Variant(false));
    drag(Qt::LeftButton, {100, 100}, {200, 200});
    drag(Qt::RightButton, {100, 200}, {100, 50});
    QTest::mouseClick(&map, Qt::RightButton, Qt::NoModifier, {30, 30});
    map.finishAnimation();
    EXPECT_EQ(get(T::ViewCenterXId), Variant(0.0));
    EXPECT_EQ(get(T::ViewRadiusId), Variant(1000.0));
    put(T::PanEnabledId, Variant(true));
    put(T::MappingModeId, Variant(1));
    drag(Qt::LeftButton, {100, 100}, {200, 200});
    EXPECT_EQ(get(T::ViewCenterXId), Variant(0.0)) << "a floating view stays on its object";
}

// A click reports the map position under the mouse. A move with no button held reports
// MovePosition the same way.
TEST_F(TerravueTest, ClicksAndMovesReportMapCoordinates) {
    QTest::mouseClick(&map, Qt::LeftButton, Qt::NoModifier, {40, 300});
    ASSERT_FALSE(raised.empty());
    const Raised click = raised.back();
    EXPECT_EQ(click.id, T::ClickPositionEvent);
    const QPointF at = mapAt({40, 300});
    EXPECT_NEAR(click.x, at.x(), 1e-9);
    EXPECT_NEAR(click.y, at.y(), 1e-9);
    EXPECT_LT(click.y, 0) << "below the centre is south";
    raised.clear();
    QMouseEvent hover(QEvent::MouseMove, QPointF(175, 20), map.mapToGlobal(QPointF(175, 20)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&map, &hover);
    ASSERT_FALSE(raised.empty());
    EXPECT_EQ(raised.back().id, T::MovePositionEvent);
    EXPECT_NEAR(raised.back().y, mapAt({175, 20}).y(), 1e-9);
}

// pictureRenders counts drawings of the map picture, and staticRenders counts compositions of the
// static layer. Moving objects and small pans keep the layer. A new radius composes it once more
// from the cached picture, drawing the picture at most once. A grid change composes the layer
// again.
TEST_F(TerravueTest, PictureIsDrawnOnceAndThePerTickMoveKeepsTheStaticLayer) {
    (void)map.grab();
    const int pictures = map.pictureRenders(), layers = map.staticRenders();
    EXPECT_GE(pictures, 1);
    for (int i = 0; i < 20; ++i) {
        move(i * 3, i);
        (void)map.grab();
    }
    EXPECT_EQ(map.staticRenders(), layers) << "objects move over the cached layer";
    // Small pans only shift the layer; the picture is never drawn again.
    for (int i = 1; i <= 5; ++i) {
        put(T::ViewCenterXId, Variant(i * 20.0));
        (void)map.grab();
    }
    EXPECT_EQ(map.staticRenders(), layers);
    put(T::ViewRadiusId, Variant(700.0));
    (void)map.grab();
    EXPECT_EQ(map.staticRenders(), layers + 1) << "a new scale composes the layer afresh";
    EXPECT_LE(map.pictureRenders(), pictures + 1) << "from a cached picture";
    put(T::GridDeltaXId, Variant(100.0));
    (void)map.grab();
    EXPECT_EQ(map.staticRenders(), layers + 2);
}

// Edits on the pages apply to the map at once. Cancel must restore all three waypoints with their
// positions and labels, the selected index and the style. textEdited is emitted by hand because
// setText alone does not emit it.
TEST_F(TerravueTest, PropertyPagesShowAChangeAtOnceAndCancelPutsBackEveryWaypoint) {
    map.callMethod(T::SetWaypointsId, {Variant(std::vector<double>{50, 50, 50, 250, 250, 50})});
    for (int i = 0; i < 3; ++i) {
        put(T::WaypointIndexId, Variant(i));
        put(T::WaypointLabelId, Variant(QStringLiteral(" %1").arg(i)));
    }
    put(T::WaypointIndexId, Variant(1));
    const auto before = map.waypoints();
    std::unique_ptr<QDialog> dialog(kvs::createPropertyPagesDialog(map));
    dialog->findChild<QSpinBox*>("WaypointIndex")->setValue(2);
    dialog->findChild<QDoubleSpinBox*>("WaypointX")->setValue(-400);
    dialog->findChild<QLineEdit*>("WaypointLabel")->setText("moved");
    dialog->findChild<QLineEdit*>("WaypointLabel")->textEdited("moved");
    EXPECT_EQ(map.waypoints()[2].x, -400) << "shows at once";
    dialog->findChild<QSpinBox*>("WaypointCount")->setValue(1);
    EXPECT_EQ(map.waypoints().size(), 1u);
    dialog->findChild<QComboBox*>("ObjectFOVStyle")->setCurrentIndex(2);
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    ASSERT_EQ(map.waypoints().size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(map.waypoints()[i].x, before[i].x) << i;
        EXPECT_EQ(map.waypoints()[i].y, before[i].y) << i;
        EXPECT_EQ(map.waypoints()[i].label, before[i].label) << i;
    }
    EXPECT_EQ(get(T::WaypointIndexId), Variant(1)) << "the selection goes back";
    EXPECT_EQ(get(T::ObjectFOVStyleId), Variant(0));
}

// Both maps get the same settings and moves. Each step, any pixel that differs between successive
// full grabs of the hidden map must lie inside the region repainted on the shown map.
TEST_F(TerravueTest, RepaintingOnlyWhereObjectsMoveLeavesNoTraces) {
    // The shown map repaints by regions; its hidden twin draws each state whole.
    TerravueMap shown;
    const kvs::PropertyBag settings{{"ObjectCount", 1}, {"ObjectLabel", "747"}, {"ViewRadius", 1000}, {"MapPicture", "Coast"},
                                    {"ShowHeading", true}, {"ObjectFOVStyle", 2}, {"Breadtrails", true},
                                    {"TrailLength", 6}, {"GridDeltaX", 200}, {"GridDeltaY", 200}};
    for (TerravueMap* m : {&shown, &map}) {
        m->resize(351, 355);
        m->applySettings(settings);
    }
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    kvs::testing::RepaintSpy paints(shown);
    QImage before = map.grab().toImage();
    for (int i = 1; i <= 12; ++i) {
        // The same spiral form as the page, with a heading step of 47 degrees and the radius
        // growing 40 per step, so the object's old and new places do not overlap.
        const double h = 47.0 * i, r = 100 + 40.0 * i;  // far jumps: old and new places apart
        paints.reset();
        for (TerravueMap* m : {&shown, &map}) {
            m->putProperty(T::ObjectHeadingId, Variant(h));
            m->putProperty(T::FOVHeadingId, Variant(h));
            m->callMethod(T::MoveObjectId, {Variant(0), Variant(-r * std::cos(h / 57.3)), Variant(r * std::sin(h / 57.3)),
                                            Variant(0.0)});
        }
        // Waits up to 500 ms for the shown window to paint after the move.
        QTRY_VERIFY_WITH_TIMEOUT(!paints.region.isEmpty(), 500);
        // The widget is 351 wide, so a region under 300 means the whole map was not repainted.
        EXPECT_LT(paints.region.boundingRect().width(), 300) << "only where the object was and is";
        const QImage after = map.grab().toImage();
        int outside = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y) && !paints.region.contains(QPoint(x, y))) ++outside;
        EXPECT_EQ(outside, 0) << "step " << i << ": pixels changed outside the repainted region";
        before = after;
    }
}

// ---- the page on the real map ------------------------------------------------------------

class MovingMapRealPageTest : public kvs::testing::ProgramTest {
protected:
    // Real instruments are registered before load, so "Terravue1" is a TerravueMap.
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
        page().load();
    }
    demos::MovingMap& page() { return kvs::form<demos::MovingMap>(); }
    TerravueMap& map() { return dynamic_cast<TerravueMap&>(page().instrument("Terravue1").instrument()); }
};

// These values come from the map's settings saved with the page: trails and heading on, the shaded
// style, radius 800, GridDeltaX 200 and five labelled waypoints.
TEST_F(MovingMapRealPageTest, SavedSettingsShowInTheControls) {
    EXPECT_EQ(page().checkBox("Check1").value(), 1);
    EXPECT_EQ(page().checkBox("Check2").value(), 0);
    EXPECT_EQ(page().checkBox("Check3").value(), 1);
    EXPECT_TRUE(page().option("Option1", 2).value());
    EXPECT_EQ(page().scrollBar("HScroll1", 0).value(), 800);
    EXPECT_EQ(page().scrollBar("HScroll1", 4).value(), 200);
    ASSERT_EQ(map().waypoints().size(), 5u);
    EXPECT_EQ(map().waypoints()[3].x, 500);
    EXPECT_EQ(map().waypoints()[4].label, " 4");
    EXPECT_EQ(map().objects()[0].label, "747");
}

// 72 ticks give a radius of 5 + 0.5·72 = 41 and a heading of 5·72 = 360. Crumbs are kept at least
// 2.5 pixels apart on screen, so fewer than 72 remain. After Check2 switches floating on, one tick
// puts the view centre on the object.
TEST_F(MovingMapRealPageTest, The747SpiralsOutWithItsTrail) {
    advance(50 * 72);
    const auto& o = map().objects()[0];
    EXPECT_NEAR(std::hypot(o.x, o.y), 41, 1e-3);
    EXPECT_DOUBLE_EQ(o.heading, 360);
    // Crumbs at least a few pixels apart: few near the centre of the spiral.
    EXPECT_GT(o.trail.size(), 8u);
    EXPECT_LT(o.trail.size(), 72u);
    for (size_t i = 1; i < o.trail.size(); ++i) {
        const QPointF a = map().toWidget(o.trail[i - 1].x(), o.trail[i - 1].y());
        const QPointF b = map().toWidget(o.trail[i].x(), o.trail[i].y());
        EXPECT_GE(std::hypot(a.x() - b.x(), a.y() - b.y()), 2.5) << i;
    }
    page().checkBox("Check2").setValue(1);
    advance(50);
    EXPECT_DOUBLE_EQ(map().view().centerX, map().objects()[0].x) << "floating follows the object";
    EXPECT_TRUE(fatalErrors.empty());
}

// The bars write the view directly. Hovering shows the map coordinates under the mouse in the same
// number text as numberText.
TEST_F(MovingMapRealPageTest, BarsAndMouseDriveTheViewAndTheTextBoxes) {
    page().scrollBar("HScroll1", 0).setValue(400);
    page().scrollBar("HScroll1", 1).setValue(-300);
    EXPECT_EQ(map().view().radius, 400);
    EXPECT_EQ(map().view().centerX, -300);
    QTest::mouseMove(&map(), {175, 177});
    const QPointF at = map().toMap({175, 177});
    EXPECT_EQ(page().textBox("Text1").text(), kvs::numberText(at.x()));
    EXPECT_EQ(page().textBox("Text2").text(), kvs::numberText(at.y()));
}

}  // namespace
