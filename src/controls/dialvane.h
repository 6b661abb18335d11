/*
 * Typed view of the angular gauge: the needle, scale and marker members are read or written
 * through the wrapped Dispatch by DispId, and ShowPropertyPages is invoked as a method. contract()
 * pairs each id with its name and access kind and also lists the Change and Turn events. The view
 * stores a pointer to the Dispatch, which must outlive it.
 */
#pragma once
// The angular gauge class: members and events the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class Dialvane : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    static constexpr DispId NeedleIndexId = 66;
    static constexpr DispId NeedleValueId = 77;
    static constexpr DispId ScaleIndexId = 44;
    static constexpr DispId ScaleOffsetId = 31;
    static constexpr DispId MarkerIndexId = 52;
    static constexpr DispId MarkerValueId = 54;
    static constexpr DispId ShowPropertyPagesId = 95;
    // Event ids appear only in the contract's event list; no accessor in this view uses them.
    static constexpr DispId ChangeEvent = 1;
    static constexpr DispId TurnEvent = 2;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        static const kvs::InstrumentContract c{"Dialvane",
                                               {{ChangeEvent, "Change"}, {TurnEvent, "Turn"}},
                                               {{NeedleIndexId, "NeedleIndex", Access::GetPut},
                                                {NeedleValueId, "NeedleValue", Access::GetPut},
                                                {ScaleIndexId, "ScaleIndex", Access::GetPut},
                                                {ScaleOffsetId, "ScaleOffset", Access::GetPut},
                                                {MarkerIndexId, "MarkerIndex", Access::GetPut},
                                                {MarkerValueId, "MarkerValue", Access::GetPut},
                                                {ShowPropertyPagesId, "ShowPropertyPages", Access::Method}}};
        return c;
    }

    // NeedleIndex and NeedleValue have both getters and setters. The scale and marker members
    // below are GetPut in the contract, but this view exposes only their setters.
    Variant NeedleIndex() const { return get(NeedleIndexId); }
    void setNeedleIndex(const Variant& v) const { put(NeedleIndexId, v); }
    Variant NeedleValue() const { return get(NeedleValueId); }
    void setNeedleValue(const Variant& v) const { put(NeedleValueId, v); }
    void setScaleIndex(const Variant& v) const { put(ScaleIndexId, v); }
    void setScaleOffset(const Variant& v) const { put(ScaleOffsetId, v); }
    void setMarkerIndex(const Variant& v) const { put(MarkerIndexId, v); }
    void setMarkerValue(const Variant& v) const { put(MarkerValueId, v); }
    void ShowPropertyPages() const { call(ShowPropertyPagesId); }
};

}  // namespace controls
