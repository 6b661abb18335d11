/*
 * Typed view of the automobile gauge for the dashboard page: Value reads and writes its id through
 * the wrapped Dispatch, and ShowPropertyPages calls its id with no arguments. contract() lists
 * these two members and no events, in a function-local static built on first use.
 */
#pragma once
// The automobile gauge class: members the dashboard page uses.

#include "controls/instrument_ref.h"

namespace controls {

class Car : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    static constexpr DispId ValueId = 0;
    static constexpr DispId ShowPropertyPagesId = 54;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        static const kvs::InstrumentContract c{"Car",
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
