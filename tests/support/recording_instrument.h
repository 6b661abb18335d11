#pragma once
// A test double for any instrument class: records every get, put and call with
// the member's name from the class's contract, and answers gets from a store the
// test can preset.

#include "platform/instrument.h"

#include <map>
#include <optional>

namespace kvs {

struct DispatchCall {
    enum Kind { Get, Put, Call } kind;
    DispId id;
    Variant value;              // the value put, or the value a get answered
    std::vector<Variant> args;  // method arguments; a reference as the value it held at the call
    const char* member = nullptr;  // the contract's name of the member; nullptr: not in it
    std::vector<bool> byRef;    // per argument: passed by reference
    // "put NeedleValue Double(3)", "get NeedleIndex -> Integer(1)", "call ShowPropertyPages",
    // "call Refresh ByRef Double(1.5)"; a member outside the contract shows its id.
    QString text() const;
};

class RecordingInstrument : public Instrument {
    Q_OBJECT
public:
    explicit RecordingInstrument(const InstrumentContract& contract);
    QString className() const override { return QString::fromLatin1(contract_.className); }
    const InstrumentContract& contract() const { return contract_; }

    Variant getProperty(DispId id) override;
    void putProperty(DispId id, const Variant& value) override;
    Variant callMethod(DispId id, const std::vector<Variant>& args = {}) override;
    // Saved settings are kept, not applied: the double has no properties of its own.
    void applySettings(const PropertyBag& bag) override { settings_ = bag; }
    const PropertyBag& settings() const { return settings_; }

    // Values of `valueId` are kept per value of the selector `selectorId`
    // (e.g. a needle value per needle index).
    void indexBy(DispId valueId, DispId selectorId);
    // Presets a stored value (for an indexed value: per selector value).
    void preset(DispId id, const Variant& v, std::optional<int> selector = std::nullopt);
    Variant stored(DispId id, std::optional<int> selector = std::nullopt) const;

    const std::vector<DispatchCall>& calls() const { return calls_; }
    std::vector<QString> callTexts() const;
    void clearCalls() { calls_.clear(); }

    // Raises an event as the real class would.
    void fire(DispId id, std::vector<Variant> args = {});

private:
    std::pair<DispId, int> key(DispId id) const;
    const char* traceName(DispId id) const;
    const InstrumentContract& contract_;
    std::map<DispId, DispId> indexedBy_;
    std::map<std::pair<DispId, int>, Variant> store_;
    std::vector<DispatchCall> calls_;
    PropertyBag settings_;
};

}  // namespace kvs
