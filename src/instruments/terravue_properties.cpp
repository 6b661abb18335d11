// The moving map's property table: saved settings, property pages and
// dispatch ids, one line per member.
#include "instruments/terravue_map.h"

#include "controls/terravue.h"
#include "instruments/kit/binding.h"
#include "instruments/terravue_art.h"

#include <cmath>

namespace instruments {

using controls::Terravue;
using kit::Redraw;
using kvs::PropType;
using kvs::Variant;

// Registers each property, page, dispatch id and scripted method with one Binder, whose default
// change callback calls staticChanged; each field is listed after the page call it belongs to.
void TerravueMap::buildTable() {
    // A face change here is a change of the static layer: area, picture, grid, waypoints.
    kit::Binder b(*this, [this] { staticChanged(); });
    // A member of the selected object that moves it or turns it: repaints where it was and is.
    auto objectNumber = [this](auto& set, double MapObject::*member) {
        // The setter writes through the member pointer into the object at index i. An unchanged
        // value returns early with no repaint, and any real change calls objectsMoved. `set` is
        // captured by reference, so the container passed in must outlive the setter; here it is
        // the member objects_.
        return [this, &set, member](int i, const Variant& v) {
            const double next = v.toDouble();
            if (set[i].*member == next) return;
            set[i].*member = next;
            objectsMoved();
        };
    };
    // Builds a setter for one MapView member. The value must be finite, and when `positive` is set
    // it must also be above zero; `!(x > 0)` also catches NaN. For example, a radius of 0 or -5
    // goes to refuseValue, while a centre of -5 does not. The change is made on a copy of view_
    // and applied through setView in one step.
    auto viewMember = [this](double MapView::*member, bool positive) {
        return [this, member, positive](const Variant& v) {
            const double x = v.toDouble();
            if (!std::isfinite(x) || (positive && !(x > 0))) kit::refuseValue(QStringLiteral("view %1").arg(x));
            MapView n = view_;
            n.*member = x;
            setView(n);
        };
    };

    b.page("Map");
    b.field("ExtentXMax", extentXMax_, {.id = Terravue::ExtentXMaxId});
    b.field("ExtentXMin", extentXMin_, {.id = Terravue::ExtentXMinId});
    b.field("ExtentYMax", extentYMax_, {.id = Terravue::ExtentYMaxId});
    b.field("ExtentYMin", extentYMin_, {.id = Terravue::ExtentYMinId});
    // "(none)" is put ahead of the names from mapPictureNames, so it is the first choice and each
    // picture follows it.
    b.choice("MapPicture", picture_, QStringList{QStringLiteral("(none)")} + mapPictureNames());
    b.field("PictureLeft", pictureLeft_);
    b.field("PictureRight", pictureRight_);
    b.field("PictureTop", pictureTop_);
    b.field("PictureBottom", pictureBottom_);

    b.page("View");
    // The getter reports the mode as an int16_t. The setter turns the variant into an index
    // against the same two names, returns early when nothing changes, and otherwise calls follow.
    b.bind("MappingMode", PropType::Choice, [this] { return Variant(static_cast<int16_t>(mappingMode_)); },
           [this](const Variant& v) {
               const int m = kit::detail::choiceIndex(v, {QStringLiteral("Fixed"), QStringLiteral("Floating")});
               if (m == mappingMode_) return;
               mappingMode_ = m;
               follow();
           },
           {.id = Terravue::MappingModeId})
        .choices = {QStringLiteral("Fixed"), QStringLiteral("Floating")};
    b.bind("ViewCenterX", PropType::Number, [this] { return Variant(view_.centerX); },
           viewMember(&MapView::centerX, false), {.id = Terravue::ViewCenterXId});
    b.bind("ViewCenterY", PropType::Number, [this] { return Variant(view_.centerY); },
           viewMember(&MapView::centerY, false), {.id = Terravue::ViewCenterYId});
    // The page minimum of 0.001 comes on top of the setter's own refusal of zero, negative and
    // non-finite radii.
    b.bind("ViewRadius", PropType::Number, [this] { return Variant(view_.radius); },
           viewMember(&MapView::radius, true), {.id = Terravue::ViewRadiusId, .min = 0.001});
    // These flags use Redraw::None, so changing either one repaints nothing.
    b.field("PanEnabled", panEnabled_, {.id = Terravue::PanEnabledId, .redraw = Redraw::None});
    b.field("ZoomEnabled", zoomEnabled_, {.id = Terravue::ZoomEnabledId, .redraw = Redraw::None});

    b.page("Grid");
    b.field("GridRefX", gridRefX_, {.id = Terravue::GridRefXId});
    b.field("GridRefY", gridRefY_, {.id = Terravue::GridRefYId});
    b.field("GridDeltaX", gridDeltaX_, {.id = Terravue::GridDeltaXId, .min = 0});
    b.field("GridDeltaY", gridDeltaY_, {.id = Terravue::GridDeltaYId, .min = 0});
    b.color("GridColor", gridColor_);

    b.page("Objects");
    // ObjectCount sizes the list and ObjectIndex picks which object the per-object properties
    // below read and write; Redraw::Dynamic is given for the whole list.
    auto o = b.items(objects_, {.count = "ObjectCount", .selector = "ObjectIndex", .redraw = Redraw::Dynamic});
    o.field("ObjectLabel", &MapObject::label);
    o.bind("ObjectX", PropType::Number, [](const MapObject& x) { return Variant(x.x); }, objectNumber(objects_, &MapObject::x));
    o.bind("ObjectY", PropType::Number, [](const MapObject& x) { return Variant(x.y); }, objectNumber(objects_, &MapObject::y));
    // These use Redraw::None because the objectNumber setter already calls objectsMoved on a real
    // change.
    o.bind("ObjectHeading", PropType::Number, [](const MapObject& x) { return Variant(x.heading); },
           objectNumber(objects_, &MapObject::heading), {.id = Terravue::ObjectHeadingId, .redraw = Redraw::None});
    o.bind("FOVHeading", PropType::Number, [](const MapObject& x) { return Variant(x.fovHeading); },
           objectNumber(objects_, &MapObject::fovHeading), {.id = Terravue::FOVHeadingId, .redraw = Redraw::None});
    o.color("ObjectColor", &MapObject::color);
    // ObjectSize is bounded to 4..200 and repaints only the dynamic layer, since it changes the
    // objects and not the map.
    b.field("ObjectSize", objectSize_, {.redraw = Redraw::Dynamic, .min = 4, .max = 200});
    b.field("ShowHeading", showHeading_, {.id = Terravue::ShowHeadingId, .redraw = Redraw::Dynamic});
    b.field("HeadingLength", headingLength_, {.redraw = Redraw::Dynamic, .min = 0, .max = 500});
    b.choice("ObjectFOVStyle", fovStyle_, {"None", "Bounds", "Shaded"},
             {.id = Terravue::ObjectFOVStyleId, .redraw = Redraw::Dynamic});
    b.field("FOVAngle", fovAngle_, {.redraw = Redraw::Dynamic, .min = 0, .max = 360});
    b.field("FOVRange", fovRange_, {.redraw = Redraw::Dynamic, .min = 0});
    b.bind("Breadtrails", PropType::Boolean, [this] { return Variant(breadtrails_); },
           [this](const Variant& v) {
               // An unchanged value returns early; any change, whether on or off, clears every
               // object's trail before update.
               const bool on = v.toBool();
               if (on == breadtrails_) return;
               breadtrails_ = on;
               // A trail starts afresh each time it is switched on.
               for (auto& x : objects_) x.trail.clear();
               update();
           },
           {.id = Terravue::BreadtrailsId});
    b.bind("TrailLength", PropType::Integer, [this] { return Variant(static_cast<int16_t>(trailLength_)); },
           [this](const Variant& v) {
               // Values outside 1..kMaxTrail go to refuseValue. Shortening trims each trail from
               // the front, where the oldest crumbs are, so a 50-crumb trail with n = 20 keeps its
               // latest 20.
               const int n = v.toInteger();
               if (n < 1 || n > kMaxTrail) kit::refuseValue(QStringLiteral("TrailLength %1").arg(n));
               trailLength_ = n;
               for (auto& x : objects_)
                   while (static_cast<int>(x.trail.size()) > n) x.trail.pop_front();
               update();
           },
           {.min = 1, .max = kMaxTrail});
    b.color("TrailColor", trailColor_, {.redraw = Redraw::Dynamic});
    b.color("FOVColor", fovColor_, {.redraw = Redraw::Dynamic});

    b.page("Waypoints");
    // WaypointIndex selects the waypoint that the per-waypoint fields act on, and it also carries
    // a dispatch id.
    auto w = b.items(waypoints_, {.count = "WaypointCount", .selector = "WaypointIndex",
                                  .selectorId = Terravue::WaypointIndexId});
    w.field("WaypointX", &Waypoint::x);
    w.field("WaypointY", &Waypoint::y);
    w.field("WaypointLabel", &Waypoint::label, {.id = Terravue::WaypointLabelId});
    b.color("WaypointColor", waypointColor_);
    // LabelSize is also part of each tag sprite's cache key in tagOf, so changing it rebuilds the
    // tags.
    b.field("LabelSize", labelSize_, {.min = 4, .max = 72});

    b.page("Colors");
    // The BackColor property is held in seaColor_.
    b.color("BackColor", seaColor_);
    b.color("OffAreaColor", offAreaColor_);

    b.method("ShowPropertyPages", Terravue::ShowPropertyPagesId, [this] { showPropertyPages(); });
    b.method("SetWaypoints", Terravue::SetWaypointsId, [this](const std::vector<Variant>& args) {
        // Exactly one argument is accepted, read as a double array; any other count raises
        // InvalidProcedureCall.
        if (args.size() != 1) kvs::raise(kvs::ErrorCode::InvalidProcedureCall, QStringLiteral("SetWaypoints"));
        setWaypoints(args[0].toDoubleArray());
        return Variant();
    });
    b.method("MoveObject", Terravue::MoveObjectId, [this](const std::vector<Variant>& args) {
        // Takes three or four arguments: index, x, y, and an optional fourth that is 0.0 when
        // omitted. For example, MoveObject(2, 10, 20) passes 0.0.
        if (args.size() < 3 || args.size() > 4) kvs::raise(kvs::ErrorCode::InvalidProcedureCall, QStringLiteral("MoveObject"));
        moveObject(args[0].toInteger(), args[1].toDouble(), args[2].toDouble(), args.size() > 3 ? args[3].toDouble() : 0.0);
        return Variant();
    });
}

}  // namespace instruments
