/*
 * Runs the percent page. Timer1 moves four portions of Percent2 at random and copies each one to
 * Percent4 and Percent5. Timer2 fills Percent3 and copies it to Percent6 and Percent7, and Timer3
 * ends the pause that Timer2 starts at 100. Timer2 and Timer3 each disable themselves and enable
 * the other, so with Timer3 disabled in the design they take turns. A change to any of Percent8 to
 * Percent12 is copied to the other four through mirror, and a double-click on any of the twelve
 * displays opens its property pages.
 */
#include "demos/percent_page.h"

#include "controls/percent.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/random.h"

namespace demos {

using controls::Variant;

namespace {
controls::Percent display(kvs::Form& f, const QString& name) { return controls::Percent(f.instrument(name)); }
// Converts the literal and defers to the QString overload, which the constructor and mirror call
// with built names.
controls::Percent display(kvs::Form& f, const char* name) { return display(f, QString::fromLatin1(name)); }
// percentName(8) gives "Percent8"; both the double-click wiring and mirror find their displays
// this way.
QString percentName(int k) { return QStringLiteral("Percent%1").arg(k); }
}  // namespace

Percent::Percent() : Form(QStringLiteral("Percent")) {
    on(QStringLiteral("Timer1_Timer"), [this] { Timer1_Timer(); });
    on(QStringLiteral("Timer2_Timer"), [this] { Timer2_Timer(); });
    on(QStringLiteral("Timer3_Timer"), [this] { Timer3_Timer(); });
    on(QStringLiteral("Percent8_Change"), [this] { Percent8_Change(); });
    on(QStringLiteral("Percent9_Change"), [this] { Percent9_Change(); });
    on(QStringLiteral("Percent10_Change"), [this] { Percent10_Change(); });
    on(QStringLiteral("Percent11_Change"), [this] { Percent11_Change(); });
    on(QStringLiteral("Percent12_Change"), [this] { Percent12_Change(); });
    // k runs from 1 to 12, so every display, including Percent1, opens its property pages on
    // double-click.
    for (int k = 1; k <= 12; ++k) {
        const QString name = percentName(k);
        on(name + QStringLiteral("_DblClick"), [this, name] { display(*this, name).ShowPropertyPages(); });
    }
}

// Each portion of Percent2 walks by a step in [-1, 1) and stays within [0, 25];
// Percent4 and Percent5 show the same four portions.
void Percent::Timer1_Timer() {
    const auto walker = display(*this, "Percent2");
    const auto pie = display(*this, "Percent4");
    const auto bars = display(*this, "Percent5");
    // Portions 0 to 3 are the four that wanderers sets up in the design. Each amount is read and
    // written after portion p is selected on that display.
    for (int16_t p = 0; p <= 3; ++p) {
        walker.setPortionIndex(Variant(p));
        const float r = kvs::randomFraction();
        const float twoR = 2.0f * r;
        // twoR - 1 lies in [-1, 1): an r of 0.8 adds 0.6 and an r of 0.1 takes away 0.8. The
        // product is formed in float before it is widened.
        walker.setPortionAmount(Variant(walker.PortionAmount().toDouble() + static_cast<double>(twoR) - 1));
        // The clamp comes after the step, so 24.7 plus 0.6 is stored as 25, not 25.3.
        if (walker.PortionAmount().toDouble() > 25) walker.setPortionAmount(Variant(25));
        if (walker.PortionAmount().toDouble() < 0) walker.setPortionAmount(Variant(0));
        pie.setPortionIndex(Variant(p));
        // Copies the clamped amount from Percent2, so all three displays agree on each portion.
        pie.setPortionAmount(Variant(walker.PortionAmount().toDouble()));
        bars.setPortionIndex(Variant(p));
        bars.setPortionAmount(Variant(walker.PortionAmount().toDouble()));
    }
}

// Percent3 gains [0, 3) a tick, Percent6 and Percent7 follow; at 100 the fill pauses.
void Percent::Timer2_Timer() {
    const auto lead = display(*this, "Percent3");
    const float r = kvs::randomFraction();
    const float threeR = 3.0f * r;
    // Adds from 0 up to just under 3 each tick. From the design's 17 the fill needs at least 28
    // ticks to reach 100, and from 0 after a restart at least 34.
    lead.setPortionAmount(Variant(lead.PortionAmount().toDouble() + static_cast<double>(threeR)));
    display(*this, "Percent6").setPortionAmount(Variant(lead.PortionAmount().toDouble()));
    display(*this, "Percent7").setPortionAmount(Variant(lead.PortionAmount().toDouble()));
    // Once the amount reaches 100, Timer2 stops and Timer3 starts, so the full displays hold still
    // until Timer3 fires.
    if (lead.PortionAmount().toDouble() >= 100) {
        timer(QStringLiteral("Timer2")).setEnabled(false);
        timer(QStringLiteral("Timer3")).setEnabled(true);
    }
}

// End of the pause: Percent3 and Percent6 start again from 0; Percent7 keeps its value
// until the next fill step.
void Percent::Timer3_Timer() {
    // Disables itself first, so it fires once per pause.
    timer(QStringLiteral("Timer3")).setEnabled(false);
    display(*this, "Percent3").setPortionAmount(Variant(0));
    display(*this, "Percent6").setPortionAmount(Variant(0));
    timer(QStringLiteral("Timer2")).setEnabled(true);
}

void Percent::mirror(int changed) {
    // Passes the changed display as a value source, so each other display takes that display's
    // default value.
    auto* source = static_cast<kvs::DefaultValueSource*>(&instrument(percentName(changed)));
    // Indices 8 to 12 are exactly the mouse-enabled displays; mirror(9) writes Percent8, 10, 11
    // and 12.
    for (int k = 8; k <= 12; ++k)
        if (k != changed) display(*this, percentName(k)).setValue(Variant(source));
}

void Percent::Percent8_Change() { mirror(8); }
void Percent::Percent9_Change() { mirror(9); }
void Percent::Percent10_Change() { mirror(10); }
void Percent::Percent11_Change() { mirror(11); }
void Percent::Percent12_Change() { mirror(12); }

}  // namespace demos
