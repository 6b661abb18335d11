/*
 * Drives the odometer page. Form_Load sets three counters to start values a few steps below a
 * rollover. Each of three timers then adds its own step to one counter by reading its value and
 * writing back the sum. Double-clicking any counter opens its property pages.
 */
#include "demos/odometer_page.h"

#include "controls/odometer.h"
#include "platform/instrument_control.h"

namespace demos {

using controls::Variant;

namespace {
controls::Odometer counter(kvs::Form& f, const char* name) { return controls::Odometer(f.instrument(QString::fromLatin1(name))); }

// Reads the counter, adds in double precision and writes the sum back.
void count(kvs::Form& f, const char* name, double increment) {
    const auto c = counter(f, name);
    c.setValue(Variant(c.Value().toDouble() + increment));
}
}  // namespace

Odometer::Odometer() : Form(QStringLiteral("Odometer")) {
    on(QStringLiteral("Timer1_Timer"), [this] { Timer1_Timer(); });
    on(QStringLiteral("Timer2_Timer"), [this] { Timer2_Timer(); });
    on(QStringLiteral("Timer3_Timer"), [this] { Timer3_Timer(); });
    // Each counter gets its own double-click handler, and n is captured by value so each handler
    // keeps its own name.
    for (const char* name : {"Odometer1", "Odometer2", "Odometer3"}) {
        const QString n = QString::fromLatin1(name);
        on(n + QStringLiteral("_DblClick"), [this, n] { controls::Odometer(instrument(n)).ShowPropertyPages(); });
    }
}

void Odometer::Form_Load() {
    // 982, 9996 and 99996 sit 18 and 4 steps of one unit below 1000, 10000 and 100000. Odometer3
    // needs a long value because 99996 exceeds int16_t's 32767.
    counter(*this, "Odometer1").setValue(Variant(static_cast<int16_t>(982)));
    counter(*this, "Odometer2").setValue(Variant(static_cast<int16_t>(9996)));
    counter(*this, "Odometer3").setValue(Variant::longInt(99996));
}

void Odometer::Timer1_Timer() { count(*this, "Odometer1", 1); }
// At 0.005 a tick, Odometer2 takes 800 ticks to climb from 9996 to 10000.
void Odometer::Timer2_Timer() { count(*this, "Odometer2", 0.005); }
void Odometer::Timer3_Timer() { count(*this, "Odometer3", 0.05); }

}  // namespace demos
