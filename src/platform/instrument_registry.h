#pragma once
// Creation of instruments by class name.

#include <QString>
#include <functional>

namespace kvs {

class Instrument;
struct InstrumentContract;

using InstrumentFactory = std::function<Instrument*(const InstrumentContract& contract)>;

// Registers the implementation of a class.
void registerInstrumentClass(const QString& className, std::function<Instrument*()> make);
// Creates an instrument of the class (override first, then registered classes);
// an unknown class raises a run-time error.
Instrument* createInstrument(const InstrumentContract& contract);
// Every creation goes to this factory first while it is set (nullptr from it:
// the registered class); tests put their doubles in here.
void setInstrumentOverride(InstrumentFactory factory);

}  // namespace kvs
