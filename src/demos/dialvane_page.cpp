/*
 * Animates the nine-gauge page. The constructor binds four timers, the indexed Command1 buttons, a
 * change handler, a turn handler and a double-click on each gauge; Form_Load shows the clock and
 * starts its timer. The multi-needle gauges are driven by selecting a NeedleIndex, ScaleIndex or
 * MarkerIndex and then reading or writing the value, so the selection is shared state and each
 * access must follow its own select. The Step and Clock fields carry values between ticks.
 */
#include "demos/dialvane_page.h"

#include "controls/dialvane.h"
#include "platform/datetime.h"
#include "platform/instrument_control.h"
#include "platform/intrinsic_controls.h"
#include "platform/numbers.h"
#include "platform/random.h"

namespace demos {

using controls::Variant;

namespace {
controls::Dialvane gauge(kvs::Form& f, const char* name) { return controls::Dialvane(f.instrument(QString::fromLatin1(name))); }
}  // namespace

Dialvane::Dialvane() : Form(QStringLiteral("Dialvane")) {
    on(QStringLiteral("Timer1_Timer"), [this] { Timer1_Timer(); });
    on(QStringLiteral("Timer2_Timer"), [this] { Timer2_Timer(); });
    on(QStringLiteral("Timer3_Timer"), [this] { Timer3_Timer(); });
    on(QStringLiteral("Timer4_Timer"), [this] { Timer4_Timer(); });
    on(QStringLiteral("Command1_Click"), [this](int16_t i) { Command1_Click(i); });
    on(QStringLiteral("Dialvane7_Change"), [this] { Dialvane7_Change(); });
    on(QStringLiteral("Dialvane9_Turn"), [this] { Dialvane9_Turn(); });
    for (int k = 1; k <= 9; ++k) {
        const QString name = QStringLiteral("Dialvane%1").arg(k);
        on(name + QStringLiteral("_DblClick"), [this, name] { controls::Dialvane(instrument(name)).ShowPropertyPages(); });
    }
}

void Dialvane::Form_Load() {
    Timer3_Timer();  // the clock shows the time from the first moment
    timer(QStringLiteral("Timer3")).setEnabled(true);
    // Timer4_Timer adds these steps each tick; before Form_Load they are 0, and the roll and pitch
    // needles would not move.
    PitchStep = 1.0f;
    RollStep = 2.0f;
}

// Stopwatch: needle 1 counts ticks to 15, carrying into needle 0 (to 60), which carries into needle 2 (to 5).
void Dialvane::Timer1_Timer() {
    const auto dv = gauge(*this, "Dialvane6");
    dv.setNeedleIndex(Variant(1));
    // Needle 1 was just selected, so this reads the tick counter; 15 plus one gives 16, which is
    // above 15, so it wraps to 0 and carries.
    Variant a = Variant(dv.NeedleValue().toDouble() + 1);
    if (a.toDouble() > 15) {
        a = Variant(0);
        dv.setNeedleIndex(Variant(0));
        Variant b = Variant(dv.NeedleValue().toDouble() + 1);
        if (b.toDouble() > 60) {
            b = Variant(0);
            dv.setNeedleIndex(Variant(2));
            Variant c = Variant(dv.NeedleValue().toDouble() + 1);
            if (c.toDouble() > 5) c = Variant(0);
            dv.setNeedleValue(c);
        }
        // After a carry into needle 2 the index is left at 2, so needle 0 is selected again before
        // its new value is written.
        dv.setNeedleIndex(Variant(0));
        dv.setNeedleValue(b);
    }
    dv.setNeedleIndex(Variant(1));
    dv.setNeedleValue(a);
}

// Random walk of the ammeter.
void Dialvane::Timer2_Timer() {
    const auto dv = gauge(*this, "Dialvane1");
    kvs::reseedRandom();
    const float r = kvs::randomFraction();
    const float twoR = 2.0f * r;
    // 2r - 1 moves the needle at most one unit either way; r = 0.75 adds 0.5.
    dv.setNeedleValue(Variant(dv.NeedleValue().toDouble() + static_cast<double>(twoR) - 1));
}

// Clock: hour on a 12-hour dial, minutes scaled to the 12 scale, seconds on the 60 scale.
void Dialvane::Timer3_Timer() {
    ClockHour = kvs::toSingle(kvs::numericValue(kvs::formatNow(QStringLiteral("hh"))));
    // Hour 13 becomes 1, while hours 12 and 0 stay as they are.
    if (ClockHour > 12) ClockHour = kvs::toSingle(static_cast<double>(ClockHour) - 12);
    // Multiplying the minutes by 0.2 maps 60 onto 12, so 45 minutes sits at 9 on the hour scale.
    ClockMinute = kvs::toSingle(kvs::numericValue(kvs::formatNow(QStringLiteral("nn"))) * 0.2);
    ClockSecond = kvs::toSingle(kvs::numericValue(kvs::formatNow(QStringLiteral("ss"))));
    const auto dv = gauge(*this, "Dialvane5");
    dv.setNeedleIndex(Variant(0));
    dv.setNeedleValue(Variant(ClockHour));
    dv.setNeedleIndex(Variant(1));
    dv.setNeedleValue(Variant(ClockMinute));
    dv.setNeedleIndex(Variant(2));
    dv.setNeedleValue(Variant(ClockSecond));
}

// Roll and pitch swing between -30 and 30; the dial turns one unit a tick.
void Dialvane::Timer4_Timer() {
    const auto roll = gauge(*this, "Dialvane3");
    roll.setNeedleValue(Variant(roll.NeedleValue().toDouble() + static_cast<double>(RollStep)));
    // Roll moves 2 a tick; from 0 it reaches 30 in 15 ticks, and the >= comparison turns it
    // exactly there.
    if (roll.NeedleValue().toDouble() >= 30) RollStep = -2.0f;
    if (roll.NeedleValue().toDouble() <= -30) RollStep = 2.0f;

    const auto pitch = gauge(*this, "Dialvane4");
    pitch.setNeedleValue(Variant(pitch.NeedleValue().toDouble() + static_cast<double>(PitchStep)));
    if (pitch.NeedleValue().toDouble() >= 30) PitchStep = -1.0f;
    if (pitch.NeedleValue().toDouble() <= -30) PitchStep = 1.0f;

    const auto dial = gauge(*this, "Dialvane7");
    dial.setNeedleValue(Variant(dial.NeedleValue().toDouble() + 1));
    if (dial.NeedleValue().toDouble() >= 360) dial.setNeedleValue(Variant(0));
    Dialvane7_Change();
}

// The dial's scales and markers follow its needle.
void Dialvane::Dialvane7_Change() {
    const auto dv = gauge(*this, "Dialvane7");
    dv.setScaleIndex(Variant(0));
    dv.setScaleOffset(Variant(dv.NeedleValue().toDouble()));
    dv.setScaleIndex(Variant(1));
    dv.setScaleOffset(Variant(dv.NeedleValue().toDouble()));
    for (int k = 2; k <= 4; ++k) {
        dv.setMarkerIndex(Variant(k));
        dv.setMarkerValue(Variant(dv.NeedleValue().toDouble()));
    }
}

// Low (0) and high (2) markers push each other and the value needle (1) so that they stay in order.
void Dialvane::Dialvane9_Turn() {
    const auto dv = gauge(*this, "Dialvane9");
    // The value and the dragged needle's index are read before pushIf changes NeedleIndex; read
    // afterwards, they would belong to another needle.
    const float v = dv.NeedleValue().toSingle();
    const int16_t n = dv.NeedleIndex().toInteger();
    auto pushIf = [&](int k, bool whenGreater) {
        dv.setNeedleIndex(Variant(k));
        const float other = dv.NeedleValue().toSingle();
        // Dragging the low needle 0 to 50 with the value needle at 40 pushes needle 1 to 50, and
        // needle 2 too if it is below 50.
        if (whenGreater ? other > v : other < v) dv.setNeedleValue(Variant(v));
    };
    switch (n) {
    case 0:
        pushIf(1, false);
        pushIf(2, false);
        break;
    case 1:
        pushIf(0, true);
        pushIf(2, false);
        break;
    case 2:
        pushIf(0, true);
        pushIf(1, true);
        break;
    default:
        return;
    }
    // Restores the dragged needle as the selected one; the default case returns before changing
    // anything.
    dv.setNeedleIndex(Variant(n));
}

void Dialvane::Command1_Click(int16_t Index) {
    switch (Index) {
    case 0:
        timer(QStringLiteral("Timer1")).setEnabled(true);
        break;
    case 1:
        timer(QStringLiteral("Timer1")).setEnabled(false);
        break;
    case 2: {
        const auto dv = gauge(*this, "Dialvane6");
        for (int k = 0; k <= 2; ++k) {
            dv.setNeedleIndex(Variant(k));
            // Leaves needle 2 selected; Timer1_Timer selects needle 1 before its first read, so
            // the next tick still counts correctly.
            dv.setNeedleValue(Variant(0));
        }
        break;
    }
    default:
        break;
    }
}

}  // namespace demos
