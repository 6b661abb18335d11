/*
 * Typed view of the rolling-digit counter: Value reads and writes its id through the wrapped
 * Dispatch, and ShowPropertyPages calls its id with no arguments. contract() publishes these two
 * members, and no events, in a function-local static built on the first call and reused afterward.
 */
#pragma once
// The rolling-digit counter class: members and events the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class Odometer : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    static constexpr DispId ValueId = 13;
    static constexpr DispId ShowPropertyPagesId = 31;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        static const kvs::InstrumentContract c{"Odometer",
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
