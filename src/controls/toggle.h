/*
 * Wraps a toggle-switch instrument whose contract declares no events and three members: Value on
 * the shared kvs::dispid::Value id, SoundEnabled and ShowPropertyPages, reached through get, put
 * and call.
 */
#pragma once
// The toggle switch class: members and events the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class Toggle : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    static constexpr DispId SoundEnabledId = 24;
    static constexpr DispId ShowPropertyPagesId = 39;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        static const kvs::InstrumentContract c{"Toggle",
                                               {},
                                               {{kvs::dispid::Value, "Value", Access::GetPut},
                                                {SoundEnabledId, "SoundEnabled", Access::GetPut},
                                                {ShowPropertyPagesId, "ShowPropertyPages", Access::Method}}};
        return c;
    }

    // Value is GetPut in the contract but only read here, and SoundEnabled likewise has only a
    // setter.
    Variant Value() const { return get(kvs::dispid::Value); }
    void setSoundEnabled(const Variant& v) const { put(SoundEnabledId, v); }
    void ShowPropertyPages() const { call(ShowPropertyPagesId); }
};

}  // namespace controls
