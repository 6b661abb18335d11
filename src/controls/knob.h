/*
 * Typed view of the knob: Value is read-only and goes through the shared default-member id
 * kvs::dispid::Value rather than a class-specific one, and ShowPropertyPages is a no-argument
 * method. contract() lists both members plus the Turn event, built once as a static.
 */
#pragma once
// The knob class: members and events the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class Knob : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    static constexpr DispId ShowPropertyPagesId = 96;
    static constexpr DispId TurnEvent = 1;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        static const kvs::InstrumentContract c{"Knob",
                                               {{TurnEvent, "Turn"}},
                                               {{kvs::dispid::Value, "Value", Access::Get},
                                                {ShowPropertyPagesId, "ShowPropertyPages", Access::Method}}};
        return c;
    }

    Variant Value() const { return get(kvs::dispid::Value); }
    void ShowPropertyPages() const { call(ShowPropertyPagesId); }
};

}  // namespace controls
