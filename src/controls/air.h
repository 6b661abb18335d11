/*
 * Gives the cockpit page a typed view of an aircraft instrument. Each accessor becomes a
 * getProperty, putProperty or callMethod on the Dispatch the view was built over, keyed by one of
 * the DispId constants below. contract() publishes the same ids with their names and access kinds,
 * and it lists no events. The view keeps only a pointer to that Dispatch, so the Dispatch must
 * outlive it.
 */
#pragma once
// The aircraft instrument class: members the cockpit page uses.

#include "controls/instrument_ref.h"

namespace controls {

class Air : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    // These dispatch ids are read by both the contract entries and the accessors below, so
    // changing a number here changes both together.
    static constexpr DispId CompassHeadingId = 11;
    static constexpr DispId AltitudeId = 24;
    static constexpr DispId AirSpeedId = 30;
    static constexpr DispId ClimbRateId = 46;
    static constexpr DispId HSIHeadingId = 52;
    static constexpr DispId AHPitchId = 72;
    static constexpr DispId AHRollId = 73;
    static constexpr DispId TurnRateId = 89;
    static constexpr DispId ADFBearingId = 92;
    static constexpr DispId OBICourseId = 96;
    static constexpr DispId RMIBearingId = 114;
    static constexpr DispId RedrawId = 128;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        // Built once, on the first call, as a function-local static, and returned by reference
        // from then on. The empty braces are the event list, since this class declares none.
        static const kvs::InstrumentContract c{"Air",
                                               {},
                                               {{CompassHeadingId, "CompassHeading", Access::GetPut},
                                                {AltitudeId, "Altitude", Access::GetPut},
                                                {AirSpeedId, "AirSpeed", Access::GetPut},
                                                {ClimbRateId, "ClimbRate", Access::GetPut},
                                                {HSIHeadingId, "HSIHeading", Access::Put},
                                                {AHPitchId, "AHPitch", Access::GetPut},
                                                {AHRollId, "AHRoll", Access::GetPut},
                                                {TurnRateId, "TurnRate", Access::Put},
                                                {ADFBearingId, "ADFBearing", Access::Put},
                                                {OBICourseId, "OBICourse", Access::Put},
                                                {RMIBearingId, "RMIBearing", Access::Put},
                                                {RedrawId, "Redraw", Access::Method}}};
        return c;
    }

    Variant CompassHeading() const { return get(CompassHeadingId); }
    void setCompassHeading(const Variant& v) const { put(CompassHeadingId, v); }
    Variant Altitude() const { return get(AltitudeId); }
    void setAltitude(const Variant& v) const { put(AltitudeId, v); }
    Variant AirSpeed() const { return get(AirSpeedId); }
    void setAirSpeed(const Variant& v) const { put(AirSpeedId, v); }
    Variant ClimbRate() const { return get(ClimbRateId); }
    void setClimbRate(const Variant& v) const { put(ClimbRateId, v); }
    // HSIHeading, TurnRate, ADFBearing, OBICourse and RMIBearing are Put-only in the contract, so
    // they have setters and no getters.
    void setHSIHeading(const Variant& v) const { put(HSIHeadingId, v); }
    Variant AHPitch() const { return get(AHPitchId); }
    void setAHPitch(const Variant& v) const { put(AHPitchId, v); }
    Variant AHRoll() const { return get(AHRollId); }
    void setAHRoll(const Variant& v) const { put(AHRollId, v); }
    void setTurnRate(const Variant& v) const { put(TurnRateId, v); }
    void setADFBearing(const Variant& v) const { put(ADFBearingId, v); }
    void setOBICourse(const Variant& v) const { put(OBICourseId, v); }
    void setRMIBearing(const Variant& v) const { put(RMIBearingId, v); }
    // No arguments are passed, and the Variant that call returns is discarded.
    void Redraw() const { call(RedrawId); }
};

}  // namespace controls
