#include "support/recording_instrument.h"

namespace kvs {

QString DispatchCall::text() const {
    // `member` is null when `traceName` found no unique contract name, so the trace falls back to
    // the numeric id.
    const QString name = member ? QString::fromLatin1(member) : QString::number(id);
    switch (kind) {
    case Get: return QStringLiteral("get %1 -> %2").arg(name, value.debugText());
    case Put: return QStringLiteral("put %1 %2").arg(name, value.debugText());
    case Call: {
        QStringList a;
        // `byRef` may be shorter than `args`, so the size check keeps the index in range. A
        // missing entry counts as not by reference.
        for (size_t i = 0; i < args.size(); ++i)
            a << (i < byRef.size() && byRef[i] ? QStringLiteral("ByRef ") : QString()) + args[i].debugText();
        // With no arguments the text ends at the name, with no trailing space.
        return a.isEmpty() ? QStringLiteral("call %1").arg(name) : QStringLiteral("call %1 %2").arg(name, a.join(QLatin1Char(' ')));
    }
    }
    // Reached only for a kind outside the enum, which gives an empty string.
    return {};
}

RecordingInstrument::RecordingInstrument(const InstrumentContract& contract) : contract_(contract) {}

// The member's name, unless another member shares it (a default member beside its named
// twin): then the trace shows the id, so that the two stay apart.
const char* RecordingInstrument::traceName(DispId id) const {
    const char* name = contract_.memberName(id);
    if (!name) return nullptr;
    for (const MemberInfo& m : contract_.members)
        if (m.id != id && qstrcmp(m.name, name) == 0) return nullptr;
    return name;
}

// For a member indexed by a selector, the selector's current value is read from its own slot at 0,
// and an absent or empty one counts as 0. Example: after `indexBy(NeedleValue, NeedleIndex)` and a
// put of NeedleIndex 1, a put of NeedleValue is filed under {NeedleValue, 1}.
std::pair<DispId, int> RecordingInstrument::key(DispId id) const {
    auto it = indexedBy_.find(id);
    if (it == indexedBy_.end()) return {id, 0};
    auto sel = store_.find({it->second, 0});
    return {id, sel == store_.end() || sel->second.isEmpty() ? 0 : sel->second.toLong()};
}

Variant RecordingInstrument::getProperty(DispId id) {
    auto it = store_.find(key(id));
    // A member never put or preset answers Double 0.0, and the trace records that answer.
    Variant v = it == store_.end() ? Variant(0.0) : it->second;
    calls_.push_back({DispatchCall::Get, id, v, {}, traceName(id)});
    return v;
}

void RecordingInstrument::putProperty(DispId id, const Variant& value) {
    calls_.push_back({DispatchCall::Put, id, value, {}, traceName(id)});
    // The trace keeps the value as passed, but the store keeps `resolved()`, so a later get does
    // not depend on the caller's variable.
    store_[key(id)] = value.resolved();
}

Variant RecordingInstrument::callMethod(DispId id, const std::vector<Variant>& args) {
    // References are copied: the caller's variables may be gone when the test reads the calls.
    DispatchCall c{DispatchCall::Call, id, Variant(), {}, traceName(id)};
    for (const auto& a : args) {
        c.args.push_back(a.dereferenced());
        c.byRef.push_back(a.isByRef());
    }
    calls_.push_back(std::move(c));
    // Every method call answers an empty Variant.
    return Variant();
}

void RecordingInstrument::indexBy(DispId valueId, DispId selectorId) { indexedBy_[valueId] = selectorId; }

void RecordingInstrument::preset(DispId id, const Variant& v, std::optional<int> selector) {
    // Without an explicit selector, an indexed member is preset under the selector's current
    // value, and any other member under 0.
    store_[{id, selector.value_or(indexedBy_.count(id) ? key(id).second : 0)}] = v;
}

Variant RecordingInstrument::stored(DispId id, std::optional<int> selector) const {
    // Unlike `getProperty`, this answers an empty Variant for an absent slot and records nothing.
    auto it = store_.find({id, selector.value_or(indexedBy_.count(id) ? key(id).second : 0)});
    return it == store_.end() ? Variant() : it->second;
}

std::vector<QString> RecordingInstrument::callTexts() const {
    std::vector<QString> out;
    for (const auto& c : calls_) out.push_back(c.text());
    return out;
}

// `fire` itself adds nothing to `calls_`.
void RecordingInstrument::fire(DispId id, std::vector<Variant> args) { raiseEvent(id, args); }

}  // namespace kvs
