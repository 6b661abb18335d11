/*
 * Typed view of the percent display: the overall Value uses the default-member id, while
 * PortionIndex and PortionAmount use their own ids, all forwarded to the wrapped Dispatch.
 * contract() lists these members, ShowPropertyPages and the Change event, in a static built once
 * on first use.
 */
#pragma once
// The percent display class: members and events the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class Percent : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    static constexpr DispId PortionIndexId = 12;
    static constexpr DispId PortionAmountId = 37;
    static constexpr DispId ShowPropertyPagesId = 48;
    static constexpr DispId ChangeEvent = 1;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        static const kvs::InstrumentContract c{"Percent",
                                               {{ChangeEvent, "Change"}},
                                               {{kvs::dispid::Value, "Value", Access::GetPut},
                                                {PortionIndexId, "PortionIndex", Access::GetPut},
                                                {PortionAmountId, "PortionAmount", Access::GetPut},
                                                {ShowPropertyPagesId, "ShowPropertyPages", Access::Method}}};
        return c;
    }

    Variant Value() const { return get(kvs::dispid::Value); }
    void setValue(const Variant& v) const { put(kvs::dispid::Value, v); }
    // PortionIndex is GetPut in the contract but has only a setter here, whereas PortionAmount has
    // both.
    void setPortionIndex(const Variant& v) const { put(PortionIndexId, v); }
    Variant PortionAmount() const { return get(PortionAmountId); }
    void setPortionAmount(const Variant& v) const { put(PortionAmountId, v); }
    void ShowPropertyPages() const { call(ShowPropertyPagesId); }
};

}  // namespace controls
