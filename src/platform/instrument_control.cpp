/*
 * Wraps a registered instrument as a form control: it creates the instrument by contract, forwards
 * dispatch calls to it and turns its event ids into named form events.
 */
#include "platform/instrument_control.h"

#include "platform/errors.h"
#include "platform/form.h"
#include "platform/instrument.h"
#include "platform/instrument_registry.h"

#include <algorithm>

namespace kvs {

InstrumentControl::InstrumentControl(Form& form, const ControlDef& def, QWidget* parent)
    : Control(form, def), contract_(def.contract) {
    // A definition without a contract raises object required, naming the control.
    if (!contract_) kvs::raise(ErrorCode::ObjectRequired, QStringLiteral("%1 names no instrument class").arg(def.name));
    instrument_ = createInstrument(*contract_);
    instrument_->setParent(parent);
    setWidget(instrument_);
    // Saved settings raise no events: the control joins its form's events only afterwards.
    instrument_->applySettings(def.settings);
    instrument_->setEventSink([this](DispId id, std::vector<Variant>& args) { onEvent(id, args); });
}

InstrumentControl::~InstrumentControl() {
    // Detaching the sink keeps an instrument that outlives this control from calling back into it.
    if (instrument_) instrument_->setEventSink(nullptr);
}

Instrument& InstrumentControl::instrument() const {
    // The pointer clears once the widget is deleted with its window; any later use raises object
    // variable not set.
    if (!instrument_) kvs::raise(ErrorCode::ObjectVariableNotSet, name_);
    return *instrument_;
}

Instrument* InstrumentControl::instrumentIfAny() const { return instrument_.data(); }

Variant InstrumentControl::getProperty(DispId id) { return instrument().getProperty(id); }
void InstrumentControl::putProperty(DispId id, const Variant& value) { instrument().putProperty(id, value); }
Variant InstrumentControl::callMethod(DispId id, const std::vector<Variant>& args) {
    return instrument().callMethod(id, args);
}
Variant InstrumentControl::defaultValue() { return instrument().getProperty(dispid::Value); }

void InstrumentControl::onEvent(DispId id, std::vector<Variant>& args) {
    // Event names are looked up in the contract once per id and cached; ids the contract does not
    // name are dropped.
    auto known = std::find_if(eventNames_.begin(), eventNames_.end(), [id](const auto& e) { return e.first == id; });
    if (known == eventNames_.end()) {
        const char* name = contract_->eventName(id);
        if (!name) return;
        known = eventNames_.insert(eventNames_.end(), {id, QString::fromLatin1(name)});
    }
    // Copied, because a nested event may append to eventNames_ and move its elements away from
    // this iterator.
    const QString event = known->second;  // a handler may raise further events
    raise(event, args);
}

}  // namespace kvs
