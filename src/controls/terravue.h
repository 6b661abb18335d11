/*
 * Wraps a moving-map instrument behind typed accessors. Each property getter reads through get
 * with its dispatch id, each setter writes through put, and the three methods go through call with
 * their arguments packed into a list. The static contract names the instrument, its two events and
 * every member with its access kind, and the accessors follow it: the Get-only extents have no
 * setter and the Put-only members have no getter. The class adds no fields, so all state lives in
 * the InstrumentRef it was built from.
 */
#pragma once
// The moving map class: members and events the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class Terravue : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    // The ids are not contiguous, and each appears twice, here and in the contract table. Every
    // accessor passes one to get, put or call, so changing a number changes which member of the
    // instrument is addressed.
    static constexpr DispId ExtentXMaxId = 1;
    static constexpr DispId ExtentXMinId = 2;
    static constexpr DispId ExtentYMaxId = 3;
    static constexpr DispId ExtentYMinId = 4;
    static constexpr DispId MappingModeId = 5;
    static constexpr DispId ViewCenterXId = 29;
    static constexpr DispId ViewCenterYId = 30;
    static constexpr DispId ViewRadiusId = 31;
    static constexpr DispId ObjectHeadingId = 38;
    static constexpr DispId WaypointIndexId = 44;
    static constexpr DispId WaypointLabelId = 45;
    static constexpr DispId BreadtrailsId = 57;
    static constexpr DispId FOVHeadingId = 58;
    static constexpr DispId ShowHeadingId = 62;
    static constexpr DispId ObjectFOVStyleId = 63;
    static constexpr DispId GridDeltaXId = 70;
    static constexpr DispId GridDeltaYId = 71;
    // GridRefY takes 77 and GridRefX 78, the reverse of the X-before-Y order of the other pairs,
    // so copy these two by name rather than by position.
    static constexpr DispId GridRefYId = 77;
    static constexpr DispId GridRefXId = 78;
    static constexpr DispId ZoomEnabledId = 83;
    static constexpr DispId PanEnabledId = 84;
    static constexpr DispId ShowPropertyPagesId = 95;
    static constexpr DispId SetWaypointsId = 96;
    static constexpr DispId MoveObjectId = 97;
    // The event ids reuse 1 and 2, the same numbers as ExtentXMaxId and ExtentXMinId; they sit in
    // the contract's event list, apart from the member list.
    static constexpr DispId ClickPositionEvent = 1;
    static constexpr DispId MovePositionEvent = 2;

    // The table is a function-local static, built once on the first call (an initialisation the
    // language makes thread-safe) and returned by reference, so every caller sees the same object.
    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        // Arguments run name, events, members; each member entry is id, name and access, and
        // Access::Method marks the three entries reached through call rather than get or put.
        static const kvs::InstrumentContract c{"Terravue",
                                               {{ClickPositionEvent, "ClickPosition"},
                                                {MovePositionEvent, "MovePosition"}},
                                               {{ExtentXMaxId, "ExtentXMax", Access::Get},
                                                {ExtentXMinId, "ExtentXMin", Access::Get},
                                                {ExtentYMaxId, "ExtentYMax", Access::Get},
                                                {ExtentYMinId, "ExtentYMin", Access::Get},
                                                {MappingModeId, "MappingMode", Access::GetPut},
                                                {ViewCenterXId, "ViewCenterX", Access::GetPut},
                                                {ViewCenterYId, "ViewCenterY", Access::GetPut},
                                                {ViewRadiusId, "ViewRadius", Access::GetPut},
                                                {ObjectHeadingId, "ObjectHeading", Access::Put},
                                                {WaypointIndexId, "WaypointIndex", Access::Put},
                                                {WaypointLabelId, "WaypointLabel", Access::Put},
                                                {BreadtrailsId, "Breadtrails", Access::GetPut},
                                                {FOVHeadingId, "FOVHeading", Access::Put},
                                                {ShowHeadingId, "ShowHeading", Access::GetPut},
                                                {ObjectFOVStyleId, "ObjectFOVStyle", Access::GetPut},
                                                {GridDeltaXId, "GridDeltaX", Access::GetPut},
                                                {GridDeltaYId, "GridDeltaY", Access::GetPut},
                                                {GridRefYId, "GridRefY", Access::GetPut},
                                                {GridRefXId, "GridRefX", Access::GetPut},
                                                {ZoomEnabledId, "ZoomEnabled", Access::Put},
                                                {PanEnabledId, "PanEnabled", Access::Put},
                                                {ShowPropertyPagesId, "ShowPropertyPages", Access::Method},
                                                {SetWaypointsId, "SetWaypoints", Access::Method},
                                                {MoveObjectId, "MoveObject", Access::Method}}};
        return c;
    }

    Variant ExtentXMax() const { return get(ExtentXMaxId); }
    Variant ExtentXMin() const { return get(ExtentXMinId); }
    Variant ExtentYMax() const { return get(ExtentYMaxId); }
    Variant ExtentYMin() const { return get(ExtentYMinId); }
    Variant MappingMode() const { return get(MappingModeId); }
    void setMappingMode(const Variant& v) const { put(MappingModeId, v); }
    Variant ViewCenterX() const { return get(ViewCenterXId); }
    void setViewCenterX(const Variant& v) const { put(ViewCenterXId, v); }
    Variant ViewCenterY() const { return get(ViewCenterYId); }
    void setViewCenterY(const Variant& v) const { put(ViewCenterYId, v); }
    Variant ViewRadius() const { return get(ViewRadiusId); }
    void setViewRadius(const Variant& v) const { put(ViewRadiusId, v); }
    // ObjectHeading, WaypointIndex, WaypointLabel, FOVHeading, ZoomEnabled and PanEnabled are Put
    // in the contract, so they cannot be read back through this class; a caller that needs the
    // last value must keep it.
    void setObjectHeading(const Variant& v) const { put(ObjectHeadingId, v); }
    void setWaypointIndex(const Variant& v) const { put(WaypointIndexId, v); }
    void setWaypointLabel(const Variant& v) const { put(WaypointLabelId, v); }
    Variant Breadtrails() const { return get(BreadtrailsId); }
    void setBreadtrails(const Variant& v) const { put(BreadtrailsId, v); }
    void setFOVHeading(const Variant& v) const { put(FOVHeadingId, v); }
    Variant ShowHeading() const { return get(ShowHeadingId); }
    void setShowHeading(const Variant& v) const { put(ShowHeadingId, v); }
    Variant ObjectFOVStyle() const { return get(ObjectFOVStyleId); }
    void setObjectFOVStyle(const Variant& v) const { put(ObjectFOVStyleId, v); }
    Variant GridDeltaX() const { return get(GridDeltaXId); }
    void setGridDeltaX(const Variant& v) const { put(GridDeltaXId, v); }
    Variant GridDeltaY() const { return get(GridDeltaYId); }
    void setGridDeltaY(const Variant& v) const { put(GridDeltaYId, v); }
    Variant GridRefY() const { return get(GridRefYId); }
    void setGridRefY(const Variant& v) const { put(GridRefYId, v); }
    Variant GridRefX() const { return get(GridRefXId); }
    void setGridRefX(const Variant& v) const { put(GridRefXId, v); }
    void setZoomEnabled(const Variant& v) const { put(ZoomEnabledId, v); }
    void setPanEnabled(const Variant& v) const { put(PanEnabledId, v); }
    void ShowPropertyPages() const { call(ShowPropertyPagesId); }
    // The waypoints as (x, y) pairs in waypoint order.
    void SetWaypoints(const Variant& waypoints) const { call(SetWaypointsId, {waypoints}); }
    // Places moving object `number` at (x, y); `z` is its altitude.
    void MoveObject(const Variant& number, const Variant& x, const Variant& y, const Variant& z) const {
        // Arguments go positionally, so number, x, y, z is the order the instrument receives them;
        // swapping two Variants still compiles but delivers the wrong value.
        call(MoveObjectId, {number, x, y, z});
    }
};

}  // namespace controls
