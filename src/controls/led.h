/*
 * Typed view of the LED: Value is read and written through the wrapped Dispatch using the
 * default-member id, aliased here as ValueId, and ShowPropertyPages is a no-argument method.
 * contract() lists both members, with no events, in a static built on first use.
 */
#pragma once
// The LED class: members and events the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class LED : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    static constexpr DispId ValueId = kvs::dispid::Value;
    static constexpr DispId ShowPropertyPagesId = 39;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        static const kvs::InstrumentContract c{"LED",
                                               {},
                                               {{ValueId, "Value", Access::GetPut},
                                                {ShowPropertyPagesId, "ShowPropertyPages", Access::Method}}};
        return c;
    }

    Variant Value() const { return get(ValueId); }
    void setValue(const Variant& v) const { put(ValueId, v); }
    void ShowPropertyPages() const { call(ShowPropertyPagesId); }
};

}  // namespace controls
