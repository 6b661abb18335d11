/*
 * Keeps a name-keyed table of instrument factories and creates instruments by the contract's class
 * name, letting an installed override factory answer first.
 */
#include "platform/instrument_registry.h"

#include "platform/dispatch.h"
#include "platform/errors.h"
#include "platform/instrument.h"

#include <QHash>

namespace kvs {

namespace {
QHash<QString, std::function<Instrument*()>>& classes() {
    static QHash<QString, std::function<Instrument*()>> c;
    return c;
}
InstrumentFactory& override_() {
    static InstrumentFactory f;
    return f;
}
}  // namespace

void registerInstrumentClass(const QString& className, std::function<Instrument*()> make) {
    // Registering a name again replaces its factory.
    classes().insert(className, std::move(make));
}

Instrument* createInstrument(const InstrumentContract& contract) {
    // The override may return null to fall back to the registered class.
    if (override_())
        if (Instrument* i = override_()(contract)) return i;
    const QString className = QString::fromLatin1(contract.className);
    auto it = classes().constFind(className);
    if (it == classes().constEnd())
        kvs::raise(ErrorCode::FileNotFound, QStringLiteral("instrument class %1 is not available").arg(className));
    return (*it)();
}

void setInstrumentOverride(InstrumentFactory factory) { override_() = std::move(factory); }

}  // namespace kvs
