/*
 * Runs the slider page's behaviour. The constructor binds each event name to a handler; the named
 * and indexed sliders are looked up through the form on every call rather than kept. Command1
 * buttons step the big-number slider, Timer1 moves the tank, the reversed scale and the equalizer
 * on each tick, and the two Glidex7 faders copy each other on click or slide. Passing a whole
 * slider as a Variant, instead of a number, is how one control hands its value to another.
 */
#include "demos/slider_page.h"

#include "controls/glidex.h"
#include "platform/instrument_control.h"
#include "platform/random.h"

namespace demos {

using controls::Variant;

namespace {
controls::Glidex slider(kvs::Form& f, const char* name, int index = -1) {
    return controls::Glidex(f.instrument(QString::fromLatin1(name), index));
}
// Another slider passed as a value: the receiver takes its default value.
Variant sliderObject(kvs::Form& f, const char* name, int index) {
    // The instrument is looked up by name and index on each call, so the Variant always points at
    // the control currently on the form.
    return Variant(static_cast<kvs::DefaultValueSource*>(&f.instrument(QString::fromLatin1(name), index)));
}
}  // namespace

// Handlers with an int16_t parameter receive the array index of the control that raised the event,
// as with Command1 and Glidex7.
Slider::Slider() : Form(QStringLiteral("Slider")) {
    on(QStringLiteral("Command1_Click"), [this](int16_t i) { Command1_Click(i); });
    on(QStringLiteral("Timer1_Timer"), [this] { Timer1_Timer(); });
    on(QStringLiteral("Glidex7_Click"), [this](int16_t i) { Glidex7_Click(i); });
    on(QStringLiteral("Glidex7_Slide"), [this](int16_t i) { Glidex7_Slide(i); });
    // Glidex1 to Glidex5 are single controls, so their double-click handlers take no index.
    for (int k = 1; k <= 5; ++k) {
        const QString name = QStringLiteral("Glidex%1").arg(k);
        on(name + QStringLiteral("_DblClick"), [this, name] { controls::Glidex(instrument(name)).ShowPropertyPages(); });
    }
    // Glidex6 and Glidex7 are control arrays, so the index from the event picks which element
    // opens its property pages.
    for (const char* array : {"Glidex6", "Glidex7"}) {
        const QString name = QString::fromLatin1(array);
        on(name + QStringLiteral("_DblClick"),
           [this, name](int16_t i) { controls::Glidex(instrument(name, i)).ShowPropertyPages(); });
    }
}

// Big-number steps: "+" 1, "-" -1, "- -" -100, "+ +" 100.
void Slider::Command1_Click(int16_t Index) {
    double step = 0;
    switch (Index) {
    case 0: step = 1; break;
    case 1: step = -1; break;
    case 2: step = -100; break;
    case 3: step = 100; break;
    // An index outside 0..3 leaves the slider untouched.
    default: return;
    }
    const auto big = slider(*this, "Glidex2");
    // The new value is the current one plus the step, for example 50000 + 100 = 50100 for "+ +".
    big.setValue(Variant(big.Value().toDouble() + step));
}

// Random walks of the tank, the reversed scale and the rightmost band; the
// other bands each take the value of their right-hand neighbour.
void Slider::Timer1_Timer() {
    const auto tank = slider(*this, "Glidex4");
    const float r1 = kvs::randomFraction();
    // The step is the draw minus 0.5, so a draw of 0.8 raises the tank by 0.3 and a draw of 0.2
    // lowers it by 0.3.
    tank.setValue(Variant(tank.Value().toDouble() + static_cast<double>(r1) - 0.5));

    const auto reverse = slider(*this, "Glidex5");
    const float twoR = 2.0f * kvs::randomFraction();
    // The draw is scaled to twice its size before 1 is taken off: a draw of 0.8 moves the pointer
    // by 2 × 0.8 − 1 = 0.6.
    reverse.setValue(Variant(reverse.Value().toDouble() + static_cast<double>(twoR) - 1));

    const auto last = slider(*this, "Glidex6", 11);
    const float thirtyR = 30.0f * kvs::randomFraction();
    // Band 11 is the only band that gets a random step: a draw of 0.8 gives 30 × 0.8 − 15 = 9.
    last.setDefaultValue(Variant(last.DefaultValue().toDouble() + static_cast<double>(thirtyR) - 15));

    // Band 11 has already been moved above. Counting up from 0, band i is handed band i+1 before
    // band i+1 is itself updated on this tick; only band 10 is handed an element already changed
    // on this tick.
    for (int i = 0; i <= 10; ++i) slider(*this, "Glidex6", i).setDefaultValue(sliderObject(*this, "Glidex6", i + 1));
}

// The pair follows whichever of them the user moves.
void Slider::Glidex7_Click(int16_t Index) {
    // Index 0 is the fader the user moved, so fader 1 is handed fader 0; otherwise fader 0 is
    // handed fader 1.
    if (Index == 0) slider(*this, "Glidex7", 1).setDefaultValue(sliderObject(*this, "Glidex7", 0));
    else slider(*this, "Glidex7", 0).setDefaultValue(sliderObject(*this, "Glidex7", 1));
}

// Sliding runs the same copy as clicking, so the partner follows while the fader is dragged, not
// only when it is released.
void Slider::Glidex7_Slide(int16_t Index) { Glidex7_Click(Index); }

}  // namespace demos
