#pragma once
// An instrument on a form: created by class from the design data and reached by
// dispatch id; its events run the form's handlers.

#include "platform/control.h"
#include "platform/dispatch.h"

#include <QPointer>
#include <utility>
#include <vector>

namespace kvs {

class Instrument;

class InstrumentControl : public Control, public Dispatch {
    Q_OBJECT
public:
    InstrumentControl(Form& form, const ControlDef& def, QWidget* parent);
    ~InstrumentControl() override;

    Variant getProperty(DispId id) override;
    void putProperty(DispId id, const Variant& value) override;
    Variant callMethod(DispId id, const std::vector<Variant>& args = {}) override;
    Variant defaultValue() override;

    Instrument& instrument() const;
    Instrument* instrumentIfAny() const;
    const InstrumentContract& contract() const { return *contract_; }

private:
    void onEvent(DispId id, std::vector<Variant>& args);
    const InstrumentContract* contract_;
    std::vector<std::pair<DispId, QString>> eventNames_;  // of the events raised so far
    QPointer<Instrument> instrument_;  // the widget goes with its window
};

}  // namespace kvs
