#pragma once
// A test double for any instrument class: records every get, put and call with
// its dispatch id and value, and answers gets from a store the test can preset.

#include "platform/instrument.h"

#include <map>
#include <optional>

namespace kvs {

struct DispatchCall {
    enum Kind { Get, Put, Call } kind;
    DispId id;
    Variant value;              // the value put, or the value a get answered
    std::vector<Variant> args;  // method arguments; a reference as the value it held at the call
    std::vector<bool> byRef;    // per argument: passed by reference
    QString text() const;       // "put 77 Double(3)", "get 66 -> Integer(1)", "call 95", "call 93 ByRef Double(1.5)"
};

class RecordingInstrument : public Instrument {
    Q_OBJECT
public:
    explicit RecordingInstrument(QString className);
    QString className() const override { return className_; }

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
    QString className_;
    std::map<DispId, DispId> indexedBy_;
    std::map<std::pair<DispId, int>, Variant> store_;
    std::vector<DispatchCall> calls_;
    PropertyBag settings_;
};

}  // namespace kvs
