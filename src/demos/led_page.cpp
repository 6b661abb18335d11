/*
 * Drives the LED page. The constructor binds the timer, click and double-click events by name, and
 * Form_Load seeds a phase and a step per bar. Timer1 advances the four pulsing LED5 bars and
 * Timer2 sets LED10 to a random level. The two click handlers copy one LED's value into the other.
 * LED arrays receive the index the event passes; single LEDs use the default -1.
 */
#include "demos/led_page.h"

#include "controls/led.h"
#include "platform/instrument_control.h"
#include "platform/random.h"

#include <cmath>

namespace demos {

using controls::Variant;

namespace {
controls::LED led(kvs::Form& f, const char* name, int index = -1) {
    return controls::LED(f.instrument(QString::fromLatin1(name), index));
}
Variant valueOf(kvs::Form& f, const char* name) {
    return Variant(static_cast<kvs::DefaultValueSource*>(&f.instrument(QString::fromLatin1(name))));
}
}  // namespace

LED::LED() : Form(QStringLiteral("LED")) {
    on(QStringLiteral("Timer1_Timer"), [this] { Timer1_Timer(); });
    on(QStringLiteral("Timer2_Timer"), [this] { Timer2_Timer(); });
    on(QStringLiteral("LED2_Click"), [this] { LED2_Click(); });
    on(QStringLiteral("LED4_Click"), [this] { LED4_Click(); });
    // Every LED but LED10 opens its property pages on a double-click.
    for (const char* name : {"LED1", "led2", "LED3", "led4", "LED6", "LED8", "LED9"}) {
        const QString n = QString::fromLatin1(name);
        // n is captured by value, so each handler keeps its own name after the loop moves on.
        on(n + QStringLiteral("_DblClick"), [this, n] { controls::LED(instrument(n)).ShowPropertyPages(); });
    }
    for (const char* name : {"led5", "LED7"}) {
        const QString n = QString::fromLatin1(name);
        on(n + QStringLiteral("_DblClick"),
           [this, n](int16_t Index) { controls::LED(instrument(n, Index)).ShowPropertyPages(); });
    }
}

// Start phases and steps, drawn alternately bar by bar after a reseed.
void LED::Form_Load() {
    kvs::reseedRandom();
    for (int i = 0; i <= 4; ++i) {
        Phase[static_cast<size_t>(i)] = kvs::randomFraction() * 3.14159f;
        PhaseStep[static_cast<size_t>(i)] = kvs::randomFraction() * 0.2f;
    }
}

// One pulse step of the four bars: 32 sin^2 of each phase.
void LED::Timer1_Timer() {
    for (int i = 0; i <= 3; ++i) {
        const auto k = static_cast<size_t>(i);
        kvs::reseedRandom();
        const double s = std::sin(static_cast<double>(Phase[k]));
        // sin² keeps the value between 0 and 32, the bars' Max: a phase of π/4 gives 32 × 0.5 =
        // 16.
        led(*this, "LED5", i).setValue(Variant(32.0 * s * s));
        Phase[k] = Phase[k] + PhaseStep[k];
    }
}

// The fraction is scaled by 32767, LED10's Max, so it sets the lit share of the row.
void LED::Timer2_Timer() { led(*this, "LED10").setValue(Variant(kvs::randomFraction() * 32767.0f)); }

// Reads LED2 through its default value, so clicking LED2 copies its state into LED4; LED4_Click
// does the reverse.
void LED::LED2_Click() { led(*this, "LED4").setValue(valueOf(*this, "LED2")); }

void LED::LED4_Click() { led(*this, "LED2").setValue(valueOf(*this, "LED4")); }

}  // namespace demos
