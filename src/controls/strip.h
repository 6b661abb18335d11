/*
 * Typed view of the strip chart. The appearance and mode members are write-only, and Pause can be
 * read and written. AddValue, Clear, AddArray, AddTextStamp and AddSymbolStamp are methods, and
 * everything is forwarded to the wrapped Dispatch by DispId. Method arguments are packed in order
 * into the vector that call passes on. contract() lists these members, with no events, in a static
 * built on first use.
 */
#pragma once
// The strip chart class: members the pages use.

#include "controls/instrument_ref.h"

namespace controls {

class Strip : public InstrumentRef {
public:
    using InstrumentRef::InstrumentRef;

    // Caption uses the shared caption id from kvs::dispid rather than a class-specific number.
    static constexpr DispId CaptionId = kvs::dispid::Caption;
    static constexpr DispId AxisOriginId = 24;
    static constexpr DispId StampColorId = 39;
    static constexpr DispId CaptionIndexId = 58;
    static constexpr DispId PauseId = 63;
    static constexpr DispId DisplayModeId = 71;
    static constexpr DispId StampModeId = 76;
    static constexpr DispId AddValueId = 85;
    static constexpr DispId ClearId = 86;
    static constexpr DispId AddArrayId = 87;
    static constexpr DispId AddTextStampId = 92;
    static constexpr DispId AddSymbolStampId = 93;

    static const kvs::InstrumentContract& contract() {
        using kvs::Access;
        // Every property except Pause is Put-only, so Pause is the only member with a getter.
        static const kvs::InstrumentContract c{"Strip",
                                               {},
                                               {{CaptionId, "Caption", Access::Put},
                                                {AxisOriginId, "AxisOrigin", Access::Put},
                                                {StampColorId, "StampColor", Access::Put},
                                                {CaptionIndexId, "CaptionIndex", Access::Put},
                                                {PauseId, "Pause", Access::GetPut},
                                                {DisplayModeId, "DisplayMode", Access::Put},
                                                {StampModeId, "StampMode", Access::Put},
                                                {AddValueId, "AddValue", Access::Method},
                                                {ClearId, "Clear", Access::Method},
                                                {AddArrayId, "AddArray", Access::Method},
                                                {AddTextStampId, "AddTextStamp", Access::Method},
                                                {AddSymbolStampId, "AddSymbolStamp", Access::Method}}};
        return c;
    }

    void setCaption(const Variant& v) const { put(CaptionId, v); }
    void setAxisOrigin(const Variant& v) const { put(AxisOriginId, v); }
    void setStampColor(const Variant& v) const { put(StampColorId, v); }
    void setCaptionIndex(const Variant& v) const { put(CaptionIndexId, v); }
    Variant Pause() const { return get(PauseId); }
    void setPause(const Variant& v) const { put(PauseId, v); }
    void setDisplayMode(const Variant& v) const { put(DisplayModeId, v); }
    void setStampMode(const Variant& v) const { put(StampModeId, v); }
    // variable, value
    void AddValue(const Variant& variable, const Variant& value) const { call(AddValueId, {variable, value}); }
    // Clear takes no arguments. Its result, like every method result in this view, is discarded.
    void Clear() const { call(ClearId); }
    // variable, a block of doubles (by reference)
    void AddArray(const Variant& variable, const Variant& block) const { call(AddArrayId, {variable, block}); }
    // Both stamp methods take a position first. AddTextStamp passes the text as a second argument,
    // while AddSymbolStamp passes the position alone.
    void AddTextStamp(const Variant& position, const Variant& text) const { call(AddTextStampId, {position, text}); }
    void AddSymbolStamp(const Variant& position) const { call(AddSymbolStampId, {position}); }
};

}  // namespace controls
