/*
 * Typed view of the slider: its value can be reached through its own id or through the shared
 * default-member id kvs::dispid::Value, and ShowPropertyPages is a no-argument method. contract()
 * lists the Slide event and both Value entries, built once as a static.
 */
#pragma once
// The slider class: members and events the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class Glidex : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    static constexpr DispId ValueId = 45;
    static constexpr DispId ShowPropertyPagesId = 77;
    static constexpr DispId SlideEvent = 1;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        static const kvs::InstrumentContract c{"Glidex",
                                               {{SlideEvent, "Slide"}},
                                               {{ValueId, "Value", Access::GetPut},
                                                {kvs::dispid::Value, "Value", Access::GetPut},
                                                {ShowPropertyPagesId, "ShowPropertyPages", Access::Method}}};
        return c;
    }

    Variant Value() const { return get(ValueId); }
    void setValue(const Variant& v) const { put(ValueId, v); }
    // The same number through the default member.
    Variant DefaultValue() const { return get(kvs::dispid::Value); }
    void setDefaultValue(const Variant& v) const { put(kvs::dispid::Value, v); }
    void ShowPropertyPages() const { call(ShowPropertyPagesId); }
};

}  // namespace controls
