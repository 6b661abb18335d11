/*
 * Typed view of the numeric LED display: Value and DisplayMode are write-only, DisplayText can be
 * read and written, and ShowPropertyPages is a no-argument method. All of them are forwarded to
 * the wrapped Dispatch by DispId. contract() names these members, with no events, in a static
 * built on first use.
 */
#pragma once
// The numeric LED display class: members and events the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class Digitel : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    static constexpr DispId ValueId = 8;
    static constexpr DispId DisplayModeId = 19;
    static constexpr DispId DisplayTextId = 23;
    static constexpr DispId ShowPropertyPagesId = 31;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        static const kvs::InstrumentContract c{"Digitel",
                                               {},
                                               {{ValueId, "Value", Access::Put},
                                                {DisplayModeId, "DisplayMode", Access::Put},
                                                {DisplayTextId, "DisplayText", Access::GetPut},
                                                {ShowPropertyPagesId, "ShowPropertyPages", Access::Method}}};
        return c;
    }

    // Value is Put-only in the contract, so it has no matching getter.
    void setValue(const Variant& v) const { put(ValueId, v); }
    void setDisplayMode(const Variant& v) const { put(DisplayModeId, v); }
    Variant DisplayText() const { return get(DisplayTextId); }
    void setDisplayText(const Variant& v) const { put(DisplayTextId, v); }
    void ShowPropertyPages() const { call(ShowPropertyPagesId); }
};

}  // namespace controls
