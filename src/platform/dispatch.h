#pragma once
// Members of instrument controls reached by dispatch id.

#include "platform/variant.h"

#include <vector>

namespace kvs {

using DispId = int;

namespace dispid {
constexpr DispId Value = 0;
constexpr DispId Caption = -518;
constexpr DispId BackColor = -501;
constexpr DispId Click = -600;
constexpr DispId DblClick = -601;
constexpr DispId KeyDown = -602;
constexpr DispId KeyPress = -603;
constexpr DispId KeyUp = -604;
constexpr DispId MouseDown = -605;
constexpr DispId MouseMove = -606;
constexpr DispId MouseUp = -607;
}  // namespace dispid

class Dispatch {
public:
    virtual ~Dispatch() = default;
    // Each raises a RuntimeError for a member the class lacks (438) or a value it refuses (380).
    virtual Variant getProperty(DispId id) = 0;
    virtual void putProperty(DispId id, const Variant& value) = 0;
    virtual Variant callMethod(DispId id, const std::vector<Variant>& args = {}) = 0;
};

enum class Access { Get, Put, GetPut, Method };

struct MemberInfo {
    DispId id;
    const char* name;
    Access access;
};

struct EventInfo {
    DispId id;
    const char* name;
};

// What the pages know of a class: its name, the members they call and its own
// events. Written once, in the class's header in src/controls/.
struct InstrumentContract {
    const char* className;
    std::vector<EventInfo> events;    // the class's own events
    std::vector<MemberInfo> members;  // the members the pages use
    // The name of an event id: the class's own, then the stock events; nullptr if unknown.
    const char* eventName(DispId id) const;
    // The name of a member id (Value and Caption included); nullptr if unknown.
    const char* memberName(DispId id) const;
    const MemberInfo* member(DispId id) const;
};

}  // namespace kvs
