/*
 * Typed view of the selector switch. Value and the item color and attribute are read, while
 * ItemIndex and the applied color and attribute members are written. ShowPropertyPages is a
 * no-argument method, and every accessor is forwarded to the wrapped Dispatch by DispId.
 * contract() marks every member GetPut except that method, and lists the Change event, in a static
 * built on first use.
 */
#pragma once
// The selector switch class: members and events the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class Selector : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    static constexpr DispId ValueId = 29;
    static constexpr DispId ItemIndexId = 59;
    static constexpr DispId ItemColorId = 23;
    static constexpr DispId ItemAttributeId = 24;
    static constexpr DispId AppliedColorId = 2;
    static constexpr DispId AppliedAttributeId = 3;
    static constexpr DispId AppliedColor2Id = 36;
    static constexpr DispId ShowPropertyPagesId = 76;
    static constexpr DispId ChangeEvent = 1;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        // Built once on the first call; later calls return the same object.
        static const kvs::InstrumentContract c{"Selector",
                                               {{ChangeEvent, "Change"}},
                                               {{ValueId, "Value", Access::GetPut},
                                                {ItemIndexId, "ItemIndex", Access::GetPut},
                                                {ItemColorId, "ItemColor", Access::GetPut},
                                                {ItemAttributeId, "ItemAttribute", Access::GetPut},
                                                {AppliedColorId, "AppliedColor", Access::GetPut},
                                                {AppliedAttributeId, "AppliedAttribute", Access::GetPut},
                                                {AppliedColor2Id, "AppliedColor2", Access::GetPut},
                                                {ShowPropertyPagesId, "ShowPropertyPages", Access::Method}}};
        return c;
    }

    // Although every property is GetPut in the contract, the view exposes only one direction for
    // each: Value, ItemColor and ItemAttribute are read, and the rest are written.
    Variant Value() const { return get(ValueId); }
    void setItemIndex(const Variant& v) const { put(ItemIndexId, v); }
    Variant ItemColor() const { return get(ItemColorId); }
    Variant ItemAttribute() const { return get(ItemAttributeId); }
    // AppliedColor, AppliedAttribute and AppliedColor2 each write to their own id.
    void setAppliedColor(const Variant& v) const { put(AppliedColorId, v); }
    void setAppliedAttribute(const Variant& v) const { put(AppliedAttributeId, v); }
    void setAppliedColor2(const Variant& v) const { put(AppliedColor2Id, v); }
    void ShowPropertyPages() const { call(ShowPropertyPagesId); }
};

}  // namespace controls
