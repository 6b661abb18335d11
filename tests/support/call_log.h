#pragma once
// Recording doubles that also write every call into one log shared by the
// whole page, "Name: put Heading Double(3)", so a test sees the order across
// instruments.

#include "platform/form.h"
#include "support/recording_instrument.h"

#include <map>
#include <vector>

namespace kvs::testing {

class CallLog {
public:
    // Every instrument created from now on records into this log.
    void install();
    // Names the log's entries by the page's instrument controls ("Knob3(4)" for a
    // member of an array); call after the page loads.
    void nameInstruments(Form& page, const std::vector<QString>& names);
    void clear() { entries_.clear(); }
    std::vector<QString> texts() const;
    // The entries of one instrument, without its name.
    std::vector<QString> textsOf(const QString& name) const;

private:
    struct Entry {
        const Instrument* who;
        QString text;
    };
    std::vector<Entry> entries_;
    std::map<const Instrument*, QString> names_;
    friend class LoggingInstrument;
};

}  // namespace kvs::testing
