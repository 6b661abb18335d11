/*
 * Resolves dispatch ids to names for one instrument contract. Event ids are looked up in the
 * class's own event list first, then among the stock mouse and key events. Member ids are looked
 * up in the member list first, then Value and Caption. Each lookup is a linear scan and returns
 * nullptr for an id it does not know.
 */
#include "platform/dispatch.h"

namespace kvs {

const char* InstrumentContract::eventName(DispId id) const {
    // The class's own entries are searched first, so an event it declares with a stock id is
    // reported under the class's name.
    for (const auto& e : events)
        if (e.id == id) return e.name;
    switch (id) {
    case dispid::Click: return "Click";
    case dispid::DblClick: return "DblClick";
    case dispid::KeyDown: return "KeyDown";
    case dispid::KeyPress: return "KeyPress";
    case dispid::KeyUp: return "KeyUp";
    case dispid::MouseDown: return "MouseDown";
    case dispid::MouseMove: return "MouseMove";
    case dispid::MouseUp: return "MouseUp";
    default: return nullptr;
    }
}

const MemberInfo* InstrumentContract::member(DispId id) const {
    for (const auto& m : members)
        if (m.id == id) return &m;
    return nullptr;
}

const char* InstrumentContract::memberName(DispId id) const {
    if (const auto* m = member(id)) return m->name;
    if (id == dispid::Value) return "Value";
    if (id == dispid::Caption) return "Caption";
    return nullptr;
}

}  // namespace kvs
