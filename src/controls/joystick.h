/*
 * Typed view of the joystick. Each of the four axes, X, Y, Z and R, has a read-only Max and Min
 * and a Position that can be read and written. Release, CenterAxis, CenterAll and
 * ShowPropertyPages are methods. Every accessor forwards to the wrapped Dispatch by the DispId
 * constants below. contract() lists these members together with the button-down, button-up and
 * move events, in a static built on the first call.
 */
#pragma once
// The joystick class: members and events the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class Joystick : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    // Ids are grouped by axis. The contract and the accessors both read these constants, so
    // renumbering one updates both.
    static constexpr DispId XMaxId = 2;
    static constexpr DispId XMinId = 3;
    static constexpr DispId XPositionId = 6;
    static constexpr DispId YPositionId = 9;
    static constexpr DispId YMaxId = 11;
    static constexpr DispId YMinId = 12;
    static constexpr DispId ZPositionId = 15;
    static constexpr DispId ZMaxId = 17;
    static constexpr DispId ZMinId = 18;
    static constexpr DispId RPositionId = 21;
    static constexpr DispId RMaxId = 23;
    static constexpr DispId RMinId = 24;
    static constexpr DispId ReleaseId = 53;
    static constexpr DispId CenterAxisId = 54;
    static constexpr DispId CenterAllId = 55;
    static constexpr DispId ShowPropertyPagesId = 56;
    static constexpr DispId JoyButtonDownEvent = 1;
    static constexpr DispId JoyButtonUpEvent = 2;
    static constexpr DispId JoyMoveEvent = 3;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        // The event list comes first, then the member list. The Max and Min entries are Get-only,
        // which is why they have no setters below.
        static const kvs::InstrumentContract c{
            "Joystick",
            {{JoyButtonDownEvent, "JoyButtonDown"}, {JoyButtonUpEvent, "JoyButtonUp"}, {JoyMoveEvent, "JoyMove"}},
            {{XMaxId, "XMax", Access::Get},
             {XMinId, "XMin", Access::Get},
             {XPositionId, "XPosition", Access::GetPut},
             {YPositionId, "YPosition", Access::GetPut},
             {YMaxId, "YMax", Access::Get},
             {YMinId, "YMin", Access::Get},
             {ZPositionId, "ZPosition", Access::GetPut},
             {ZMaxId, "ZMax", Access::Get},
             {ZMinId, "ZMin", Access::Get},
             {RPositionId, "RPosition", Access::GetPut},
             {RMaxId, "RMax", Access::Get},
             {RMinId, "RMin", Access::Get},
             {ReleaseId, "Release", Access::Method},
             {CenterAxisId, "CenterAxis", Access::Method},
             {CenterAllId, "CenterAll", Access::Method},
             {ShowPropertyPagesId, "ShowPropertyPages", Access::Method}}};
        return c;
    }

    // The axis limits are read-only; only the Position members can be written.
    Variant XMax() const { return get(XMaxId); }
    Variant XMin() const { return get(XMinId); }
    Variant XPosition() const { return get(XPositionId); }
    void setXPosition(const Variant& v) const { put(XPositionId, v); }
    Variant YMax() const { return get(YMaxId); }
    Variant YMin() const { return get(YMinId); }
    Variant YPosition() const { return get(YPositionId); }
    void setYPosition(const Variant& v) const { put(YPositionId, v); }
    Variant ZMax() const { return get(ZMaxId); }
    Variant ZMin() const { return get(ZMinId); }
    Variant ZPosition() const { return get(ZPositionId); }
    void setZPosition(const Variant& v) const { put(ZPositionId, v); }
    Variant RMax() const { return get(RMaxId); }
    Variant RMin() const { return get(RMinId); }
    Variant RPosition() const { return get(RPositionId); }
    void setRPosition(const Variant& v) const { put(RPositionId, v); }
    // Each method wrapper here discards the Variant that call returns.
    void Release() const { call(ReleaseId); }
    // CenterAxis is the only method here that takes an argument, passed as the single element of
    // the call's argument vector.
    void CenterAxis(const Variant& axis) const { call(CenterAxisId, {axis}); }
    void CenterAll() const { call(CenterAllId); }
    void ShowPropertyPages() const { call(ShowPropertyPagesId); }
};

}  // namespace controls
