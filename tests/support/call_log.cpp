/*
 * Wraps each instrument created after install() in a recording double that forwards every property
 * read, property write and method call to RecordingInstrument, then appends the text of
 * calls().back() to the shared CallLog with its own address. nameInstruments maps those addresses
 * to control names on a loaded page, so it must run after the instruments exist. texts() then
 * labels every entry, with "?" for an unnamed address, and textsOf() keeps only one name's
 * entries.
 */
#include "support/call_log.h"

#include "platform/instrument_control.h"
#include "platform/instrument_registry.h"

namespace kvs::testing {

class LoggingInstrument : public RecordingInstrument {
public:
    LoggingInstrument(const InstrumentContract& cls, CallLog& log) : RecordingInstrument(cls), log_(log) {}
    Variant getProperty(DispId id) override {
        Variant v = RecordingInstrument::getProperty(id);
        note();
        return v;
    }
    void putProperty(DispId id, const Variant& value) override {
        RecordingInstrument::putProperty(id, value);
        note();
    }
    Variant callMethod(DispId id, const std::vector<Variant>& args) override {
        Variant v = RecordingInstrument::callMethod(id, args);
        note();
        return v;
    }

private:
    // Runs after the base call has returned, so calls() is read once that call is done.
    void note() { log_.entries_.push_back({this, calls().back().text()}); }
    CallLog& log_;
};

void CallLog::install() {
    setInstrumentOverride([this](const InstrumentContract& cls) -> Instrument* { return new LoggingInstrument(cls, *this); });
}

void CallLog::nameInstruments(Form& page, const std::vector<QString>& names) {
    // Clearing first means a second call replaces all earlier names.
    names_.clear();
    // "Knob3(4)" names a member of a control array.
    for (const QString& n : names) {
        const qsizetype open = n.indexOf(QLatin1Char('('));
        // open > 0 requires a name before the parenthesis; for "Knob3(4)", open is 5, the name is
        // "Knob3" and mid(6, 8 - 5 - 2) gives "4".
        if (open > 0 && n.endsWith(QLatin1Char(')')))
            names_[&page.instrument(n.left(open), n.mid(open + 1, n.size() - open - 2).toInt()).instrument()] = n;
        else
            names_[&page.instrument(n).instrument()] = n;
    }
}

std::vector<QString> CallLog::texts() const {
    std::vector<QString> out;
    for (const Entry& e : entries_) {
        auto it = names_.find(e.who);
        out.push_back((it == names_.end() ? QStringLiteral("?") : it->second) + QStringLiteral(": ") + e.text);
    }
    return out;
}

std::vector<QString> CallLog::textsOf(const QString& name) const {
    std::vector<QString> out;
    for (const Entry& e : entries_) {
        auto it = names_.find(e.who);
        if (it != names_.end() && it->second == name) out.push_back(e.text);
    }
    return out;
}

}  // namespace kvs::testing
