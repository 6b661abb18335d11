/*
 * Typed view of the linear gauge: the pointer and range members can be read and written, the value
 * limits are read-only, the band members are write-only, and ShowPropertyPages is a no-argument
 * method. All are forwarded to the wrapped Dispatch by DispId. contract() pairs each id with its
 * name and access kind and lists the Change and Slide events, built once as a function-local
 * static.
 */
#pragma once
// The linear gauge class: members and events the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class Scalex : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    // These ids are not in numeric order. The contract and the accessors both refer to them by
    // name, so the order they are declared in has no effect.
    static constexpr DispId PointerIndexId = 38;
    static constexpr DispId PointerValueId = 51;
    static constexpr DispId RangeLowId = 47;
    static constexpr DispId RangeHighId = 48;
    static constexpr DispId ValueMinId = 57;
    static constexpr DispId ValueMaxId = 56;
    static constexpr DispId BandIndexId = 3;
    static constexpr DispId BandValueId = 11;
    static constexpr DispId ShowPropertyPagesId = 89;
    static constexpr DispId ChangeEvent = 1;
    static constexpr DispId SlideEvent = 2;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        // The first list holds the events; the second holds the members with their access kinds.
        static const kvs::InstrumentContract c{"Scalex",
                                               {{ChangeEvent, "Change"}, {SlideEvent, "Slide"}},
                                               {{PointerIndexId, "PointerIndex", Access::GetPut},
                                                {PointerValueId, "PointerValue", Access::GetPut},
                                                {RangeLowId, "RangeLow", Access::GetPut},
                                                {RangeHighId, "RangeHigh", Access::GetPut},
                                                {ValueMinId, "ValueMin", Access::Get},
                                                {ValueMaxId, "ValueMax", Access::Get},
                                                {BandIndexId, "BandIndex", Access::Put},
                                                {BandValueId, "BandValue", Access::Put},
                                                {ShowPropertyPagesId, "ShowPropertyPages", Access::Method}}};
        return c;
    }

    Variant PointerIndex() const { return get(PointerIndexId); }
    void setPointerIndex(const Variant& v) const { put(PointerIndexId, v); }
    Variant PointerValue() const { return get(PointerValueId); }
    void setPointerValue(const Variant& v) const { put(PointerValueId, v); }
    Variant RangeLow() const { return get(RangeLowId); }
    void setRangeLow(const Variant& v) const { put(RangeLowId, v); }
    Variant RangeHigh() const { return get(RangeHighId); }
    void setRangeHigh(const Variant& v) const { put(RangeHighId, v); }
    // ValueMin and ValueMax are Get-only in the contract, so they have no setters.
    Variant ValueMin() const { return get(ValueMinId); }
    Variant ValueMax() const { return get(ValueMaxId); }
    // BandIndex and BandValue are Put-only, so they have setters and no getters.
    void setBandIndex(const Variant& v) const { put(BandIndexId, v); }
    void setBandValue(const Variant& v) const { put(BandValueId, v); }
    void ShowPropertyPages() const { call(ShowPropertyPagesId); }
};

}  // namespace controls
