#pragma once
// Creation of instruments by class name.

#include <QString>
#include <functional>

namespace kvs {

class Instrument;

using InstrumentFactory = std::function<Instrument*(const QString& className)>;

// Registers the implementation of a class.
void registerInstrumentClass(const QString& className, std::function<Instrument*()> make);
// Creates an instrument of the class (override first, then registered classes);
// an unknown class raises a run-time error.
Instrument* createInstrument(const QString& className);
// Tests: every creation goes to this factory while it is set (it may return
// nullptr to fall back to the registered class).
void setInstrumentOverride(InstrumentFactory factory);

}  // namespace kvs
