#include "platform/dispatch.h"

namespace kvs {

const char* InstrumentContract::eventName(DispId id) const {
    for (const auto& [eid, name] : events)
        if (eid == id) return name;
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

}  // namespace kvs
