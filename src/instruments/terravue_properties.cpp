// The moving map's property table: saved settings, property pages and
// dispatch ids, one line per member.
#include "instruments/terravue_map.h"

#include "instruments/terravue_art.h"
#include "platform/errors.h"

#include <algorithm>
#include <cmath>

namespace instruments {

using kvs::PropType;
using kvs::Variant;

namespace {

Variant toVar(double v) { return Variant(v); }
Variant toVar(int v) { return Variant(static_cast<int16_t>(v)); }
Variant toVar(bool v) { return Variant(v); }
Variant toVar(const QString& v) { return Variant(v); }
Variant toVar(kvs::Color v) { return Variant::longInt(static_cast<int32_t>(v)); }

void fromVar(const Variant& v, double& out) { out = v.toDouble(); }
void fromVar(const Variant& v, int& out) { out = v.toInteger(); }
void fromVar(const Variant& v, bool& out) { out = v.toBool(); }
void fromVar(const Variant& v, QString& out) { out = v.toString(); }
void fromVar(const Variant& v, kvs::Color& out) { out = static_cast<kvs::Color>(v.toLong()); }

[[noreturn]] void refuse(const QString& what) { kvs::raise(kvs::ErrorCode::InvalidPropertyValue, what); }

constexpr int kMaxItems = 64;

}  // namespace

void TerravueMap::buildTable() {
    auto& t = table_;
    enum class Then { Static, View, Dynamic };
    // One member: its name, id, type, page, the field it binds and what a change redraws.
    auto prop = [this, &t](const QString& name, kvs::DispId id, PropType type, auto& member, const QString& page,
                           Then then) -> kvs::PropertyDef& {
        using M = std::remove_reference_t<decltype(member)>;
        M* m = &member;
        kvs::PropertyDef d;
        d.name = name;
        d.id = id;
        d.type = type;
        d.page = page;
        d.get = [m] { return toVar(*m); };
        d.set = [this, m, then](const Variant& v) {
            M next{};
            fromVar(v, next);
            if (next == *m) return;
            *m = next;
            if (then == Then::Static) staticChanged();
            else if (then == Then::View) viewChanged();
            else update();
        };
        return t.add(std::move(d));
    };
    // A member of the selected item of a set.
    auto item = [this, &t](const QString& name, kvs::DispId id, PropType type, auto vec, auto field,
                           const int* sel, const QString& page, Then then) -> kvs::PropertyDef& {
        kvs::PropertyDef d;
        d.name = name;
        d.id = id;
        d.type = type;
        d.page = page;
        d.get = [this, vec, field, sel] {
            auto& items = this->*vec;
            using T = std::remove_reference_t<decltype(items[0].*field)>;
            if (items.empty()) return toVar(T{});
            return toVar(items[static_cast<size_t>(*sel)].*field);
        };
        d.set = [this, vec, field, sel, then, name](const Variant& v) {
            auto& items = this->*vec;
            if (items.empty()) refuse(name);
            fromVar(v, items[static_cast<size_t>(*sel)].*field);
            if (then == Then::Static) staticChanged();
            else update();
        };
        return t.add(std::move(d));
    };
    auto number = [&t](const QString& name, kvs::DispId id, const QString& page, std::function<Variant()> get,
                       std::function<void(const Variant&)> set) -> kvs::PropertyDef& {
        kvs::PropertyDef d;
        d.name = name;
        d.id = id;
        d.type = PropType::Number;
        d.page = page;
        d.get = std::move(get);
        d.set = std::move(set);
        return t.add(std::move(d));
    };
    auto selector = [&t](const QString& name, kvs::DispId id, const QString& page, int* sel, auto countOf)
        -> kvs::PropertyDef& {
        kvs::PropertyDef d;
        d.name = name;
        d.id = id;
        d.type = PropType::Integer;
        d.page = page;
        d.min = 0;
        d.max = kMaxItems - 1;
        d.get = [sel] { return toVar(*sel); };
        d.set = [sel, countOf, name](const Variant& v) {
            const int i = v.toInteger();
            if (i < 0 || i >= std::max(1, countOf())) refuse(name);
            *sel = i;
        };
        return t.add(std::move(d));
    };

    const QString area = QStringLiteral("Map"), view = QStringLiteral("View"), grid = QStringLiteral("Grid"),
                  obj = QStringLiteral("Objects"), wp = QStringLiteral("Waypoints"), col = QStringLiteral("Colors");

    prop(QStringLiteral("ExtentXMax"), 1, PropType::Number, extentXMax_, area, Then::Static);
    prop(QStringLiteral("ExtentXMin"), 2, PropType::Number, extentXMin_, area, Then::Static);
    prop(QStringLiteral("ExtentYMax"), 3, PropType::Number, extentYMax_, area, Then::Static);
    prop(QStringLiteral("ExtentYMin"), 4, PropType::Number, extentYMin_, area, Then::Static);
    auto& pic = prop(QStringLiteral("MapPicture"), kvs::kNoDispId, PropType::Text, picture_, area, Then::Static);
    pic.set = [this](const Variant& v) {
        const QString name = v.toString();
        if (!name.isEmpty() && !hasMapPicture(name)) refuse(QStringLiteral("MapPicture"));
        if (name == picture_) return;
        picture_ = name;
        staticChanged();
    };
    prop(QStringLiteral("PictureLeft"), kvs::kNoDispId, PropType::Number, pictureLeft_, area, Then::Static);
    prop(QStringLiteral("PictureRight"), kvs::kNoDispId, PropType::Number, pictureRight_, area, Then::Static);
    prop(QStringLiteral("PictureTop"), kvs::kNoDispId, PropType::Number, pictureTop_, area, Then::Static);
    prop(QStringLiteral("PictureBottom"), kvs::kNoDispId, PropType::Number, pictureBottom_, area, Then::Static);

    auto& mode = prop(QStringLiteral("MappingMode"), 5, PropType::Choice, mappingMode_, view, Then::View);
    mode.choices = {QStringLiteral("Fixed"), QStringLiteral("Floating")};
    mode.set = [this](const Variant& v) {
        const int m = v.toLong();
        if (m != 0 && m != 1) refuse(QStringLiteral("MappingMode"));
        if (m == mappingMode_) return;
        mappingMode_ = m;
        follow();
    };
    number(QStringLiteral("ViewCenterX"), 29, view, [this] { return Variant(view_.centerX); },
           [this](const Variant& v) { MapView n = view_; n.centerX = v.toDouble(); setView(n); });
    number(QStringLiteral("ViewCenterY"), 30, view, [this] { return Variant(view_.centerY); },
           [this](const Variant& v) { MapView n = view_; n.centerY = v.toDouble(); setView(n); });
    number(QStringLiteral("ViewRadius"), 31, view, [this] { return Variant(view_.radius); },
           [this](const Variant& v) {
               const double r = v.toDouble();
               if (!(r > 0) || !std::isfinite(r)) refuse(QStringLiteral("ViewRadius"));
               MapView n = view_;
               n.radius = r;
               setView(n);
           }).min = 1;
    prop(QStringLiteral("PanEnabled"), 84, PropType::Boolean, panEnabled_, view, Then::Dynamic);
    prop(QStringLiteral("ZoomEnabled"), 83, PropType::Boolean, zoomEnabled_, view, Then::Dynamic);

    prop(QStringLiteral("GridRefX"), 78, PropType::Number, gridRefX_, grid, Then::Static);
    prop(QStringLiteral("GridRefY"), 77, PropType::Number, gridRefY_, grid, Then::Static);
    prop(QStringLiteral("GridDeltaX"), 70, PropType::Number, gridDeltaX_, grid, Then::Static).min = 0;
    prop(QStringLiteral("GridDeltaY"), 71, PropType::Number, gridDeltaY_, grid, Then::Static).min = 0;

    // Moving objects.
    auto& objCount = number(QStringLiteral("ObjectCount"), kvs::kNoDispId, obj,
                            [this] { return toVar(static_cast<int>(objects_.size())); },
                            [this](const Variant& v) {
                                const int n = v.toInteger();
                                if (n < 0 || n > kMaxItems) refuse(QStringLiteral("ObjectCount"));
                                objects_.resize(static_cast<size_t>(n));
                                objectSel_ = std::clamp(objectSel_, 0, std::max(0, n - 1));
                                update();
                            });
    objCount.type = PropType::Integer;
    objCount.min = 0;
    objCount.max = kMaxItems;
    selector(QStringLiteral("ObjectIndex"), kvs::kNoDispId, obj, &objectSel_,
             [this] { return static_cast<int>(objects_.size()); });
    const auto O = &TerravueMap::objects_;
    const int* os = &objectSel_;
    item(QStringLiteral("ObjectLabel"), kvs::kNoDispId, PropType::Text, O, &MapObject::label, os, obj, Then::Dynamic);
    item(QStringLiteral("ObjectX"), kvs::kNoDispId, PropType::Number, O, &MapObject::x, os, obj, Then::Dynamic);
    item(QStringLiteral("ObjectY"), kvs::kNoDispId, PropType::Number, O, &MapObject::y, os, obj, Then::Dynamic);
    item(QStringLiteral("ObjectHeading"), 38, PropType::Number, O, &MapObject::heading, os, obj, Then::Dynamic);
    item(QStringLiteral("FOVHeading"), 58, PropType::Number, O, &MapObject::fovHeading, os, obj, Then::Dynamic);
    item(QStringLiteral("ObjectColor"), kvs::kNoDispId, PropType::Color, O, &MapObject::color, os, obj, Then::Dynamic);
    prop(QStringLiteral("ObjectSize"), kvs::kNoDispId, PropType::Number, objectSize_, obj, Then::Dynamic).min = 4;
    prop(QStringLiteral("ShowHeading"), 62, PropType::Boolean, showHeading_, obj, Then::Dynamic);
    prop(QStringLiteral("HeadingLength"), kvs::kNoDispId, PropType::Number, headingLength_, obj, Then::Dynamic);
    auto& fov = prop(QStringLiteral("ObjectFOVStyle"), 63, PropType::Choice, fovStyle_, obj, Then::Dynamic);
    fov.choices = {QStringLiteral("None"), QStringLiteral("Bounds"), QStringLiteral("Shaded")};
    fov.set = [this](const Variant& v) {
        const int s = v.toLong();
        if (s < FovNone || s > FovShaded) refuse(QStringLiteral("ObjectFOVStyle"));
        if (s == fovStyle_) return;
        fovStyle_ = s;
        update();
    };
    prop(QStringLiteral("FOVAngle"), kvs::kNoDispId, PropType::Number, fovAngle_, obj, Then::Dynamic).max = 360;
    prop(QStringLiteral("FOVRange"), kvs::kNoDispId, PropType::Number, fovRange_, obj, Then::Dynamic).min = 0;
    auto& trails = prop(QStringLiteral("Breadtrails"), 57, PropType::Boolean, breadtrails_, obj, Then::Dynamic);
    trails.set = [this](const Variant& v) {
        const bool on = v.toBool();
        if (on == breadtrails_) return;
        breadtrails_ = on;
        // A trail starts afresh each time it is switched on.
        for (auto& o : objects_) o.trail.clear();
        update();
    };
    auto& length = prop(QStringLiteral("TrailLength"), kvs::kNoDispId, PropType::Integer, trailLength_, obj,
                        Then::Dynamic);
    length.min = 1;
    length.max = 5000;
    length.set = [this](const Variant& v) {
        const int n = v.toInteger();
        if (n < 1 || n > 5000) refuse(QStringLiteral("TrailLength"));
        trailLength_ = n;
        for (auto& o : objects_)
            while (static_cast<int>(o.trail.size()) > n) o.trail.pop_front();
        update();
    };

    // Waypoints.
    auto& wpCount = number(QStringLiteral("WaypointCount"), kvs::kNoDispId, wp,
                           [this] { return toVar(static_cast<int>(waypoints_.size())); },
                           [this](const Variant& v) {
                               const int n = v.toInteger();
                               if (n < 0 || n > kMaxItems) refuse(QStringLiteral("WaypointCount"));
                               if (static_cast<size_t>(n) == waypoints_.size()) return;
                               waypoints_.resize(static_cast<size_t>(n));
                               waypointSel_ = std::clamp(waypointSel_, 0, std::max(0, n - 1));
                               staticChanged();
                           });
    wpCount.type = PropType::Integer;
    wpCount.min = 0;
    wpCount.max = kMaxItems;
    selector(QStringLiteral("WaypointIndex"), 44, wp, &waypointSel_,
             [this] { return static_cast<int>(waypoints_.size()); });
    const auto W = &TerravueMap::waypoints_;
    const int* ws = &waypointSel_;
    item(QStringLiteral("WaypointX"), kvs::kNoDispId, PropType::Number, W, &Waypoint::x, ws, wp, Then::Static);
    item(QStringLiteral("WaypointY"), kvs::kNoDispId, PropType::Number, W, &Waypoint::y, ws, wp, Then::Static);
    item(QStringLiteral("WaypointLabel"), 45, PropType::Text, W, &Waypoint::label, ws, wp, Then::Static);
    prop(QStringLiteral("LabelSize"), kvs::kNoDispId, PropType::Number, labelSize_, wp, Then::Static).min = 4;

    prop(QStringLiteral("BackColor"), kvs::kNoDispId, PropType::Color, seaColor_, col, Then::Static);
    prop(QStringLiteral("OffAreaColor"), kvs::kNoDispId, PropType::Color, offAreaColor_, col, Then::Static);
    prop(QStringLiteral("GridColor"), kvs::kNoDispId, PropType::Color, gridColor_, col, Then::Static);
    prop(QStringLiteral("WaypointColor"), kvs::kNoDispId, PropType::Color, waypointColor_, col, Then::Static);
    prop(QStringLiteral("TrailColor"), kvs::kNoDispId, PropType::Color, trailColor_, col, Then::Dynamic);
    prop(QStringLiteral("FOVColor"), kvs::kNoDispId, PropType::Color, fovColor_, col, Then::Dynamic);

    t.addMethod({QStringLiteral("ShowPropertyPages"), 95, [this](const std::vector<Variant>&) {
                     showPropertyPages();
                     return Variant();
                 }});
    t.addMethod({QStringLiteral("SetWaypoints"), 96, [this](const std::vector<Variant>& args) {
                     if (args.size() != 1) kvs::raise(kvs::ErrorCode::InvalidProcedureCall);
                     setWaypoints(args[0].toDoubleArray());
                     return Variant();
                 }});
    t.addMethod({QStringLiteral("MoveObject"), 97, [this](const std::vector<Variant>& args) {
                     if (args.size() < 3 || args.size() > 4) kvs::raise(kvs::ErrorCode::InvalidProcedureCall);
                     moveObject(args[0].toInteger(), args[1].toDouble(), args[2].toDouble(),
                                args.size() > 3 ? args[3].toDouble() : 0.0);
                     return Variant();
                 }});
}

}  // namespace instruments
