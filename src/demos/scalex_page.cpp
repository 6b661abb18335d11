#include "demos/scalex_page.h"

#include "controls/scalex.h"
#include "platform/instrument_control.h"
#include "platform/random.h"

#include <cmath>

namespace demos {

using controls::Variant;

namespace {

controls::Scalex gauge(kvs::Form& f, const char* name) {
    return controls::Scalex(f.instrument(QString::fromLatin1(name)));
}
Variant index(int k) { return Variant(static_cast<int16_t>(k)); }
double random() { return static_cast<double>(kvs::randomFraction()); }

}  // namespace

Scalex::Scalex() : Form(QStringLiteral("Scalex")) {
    on(QStringLiteral("Timer1_Timer"), [this] { Timer1_Timer(); });
    on(QStringLiteral("Timer2_Timer"), [this] { Timer2_Timer(); });
    on(QStringLiteral("Timer3_Timer"), [this] { Timer3_Timer(); });
    on(QStringLiteral("Command1_Click"), [this] { Command1_Click(); });
    on(QStringLiteral("Scalex1_Slide"), [this] { Scalex1_Slide(); });
    on(QStringLiteral("Scalex3_Slide"), [this] { Scalex3_Slide(); });
    on(QStringLiteral("Therm_Slide"), [this] { therm_Slide(); });
    for (const char* name : {"Scalex1", "Scalex2", "Scalex3", "Scalex5", "Therm"}) {
        const QString n = QString::fromLatin1(name);
        on(n + QStringLiteral("_DblClick"), [this, n] { controls::Scalex(instrument(n)).ShowPropertyPages(); });
    }
    for (const char* name : {"Scalex6", "Scalex7"}) {
        const QString n = QString::fromLatin1(name);
        on(n + QStringLiteral("_DblClick"),
           [this, n](int16_t Index) { controls::Scalex(instrument(n, Index)).ShowPropertyPages(); });
    }
}

// The range's ends follow its arrows, which keep at least 5 apart; dragging the
// range moves both arrows to its ends.
void Scalex::Scalex1_Slide() {
    const auto sx = gauge(*this, "Scalex1");
    const int16_t n = sx.PointerIndex().toInteger();
    switch (n) {
    case 0: {
        sx.setPointerIndex(index(0));
        const double low = sx.RangeLow().toDouble();
        const double high = sx.RangeHigh().toDouble();
        sx.setPointerIndex(index(1));
        sx.setPointerValue(Variant(low));
        sx.setPointerIndex(index(2));
        sx.setPointerValue(Variant(high));
        break;
    }
    case 1: {
        sx.setPointerIndex(index(1));
        double v = sx.PointerValue().toDouble();
        sx.setPointerIndex(index(0));
        if (v > sx.RangeHigh().toDouble() - 5) v = sx.RangeHigh().toDouble() - 5;
        sx.setRangeLow(Variant(v));
        sx.setPointerIndex(index(1));
        sx.setPointerValue(Variant(v));
        break;
    }
    case 2: {
        sx.setPointerIndex(index(2));
        double v = sx.PointerValue().toDouble();
        sx.setPointerIndex(index(0));
        if (v < sx.RangeLow().toDouble() + 5) v = sx.RangeLow().toDouble() + 5;
        sx.setRangeHigh(Variant(v));
        sx.setPointerIndex(index(2));
        sx.setPointerValue(Variant(v));
        break;
    }
    default:
        break;
    }
}

// Pointer 2 is the product of pointers 0 and 1; dragging it sets both to its
// square root. A negative product has no real root: both then go to 0, the
// nearest real answer.
void Scalex::Scalex3_Slide() {
    const auto sx = gauge(*this, "Scalex3");
    const int16_t n = sx.PointerIndex().toInteger();
    if (n == 0 || n == 1) {
        sx.setPointerIndex(index(0));
        const double a = sx.PointerValue().toDouble();
        sx.setPointerIndex(index(1));
        const double b = sx.PointerValue().toDouble();
        sx.setPointerIndex(index(2));
        sx.setPointerValue(Variant(a * b));
    } else if (n == 2) {
        sx.setPointerIndex(index(2));
        const double c = sx.PointerValue().toDouble();
        const double root = c > 0 ? std::sqrt(c) : 0.0;
        sx.setPointerIndex(index(0));
        sx.setPointerValue(Variant(root));
        sx.setPointerIndex(index(1));
        sx.setPointerValue(Variant(root));
    }
}

// Random walks of the voltmeter and of the two factors; the product follows.
void Scalex::Timer1_Timer() {
    const auto volts = gauge(*this, "Scalex2");
    volts.setPointerValue(Variant(volts.PointerValue().toDouble() + 0.5 * random() - 0.25));

    const auto sx = gauge(*this, "Scalex3");
    sx.setPointerIndex(index(0));
    sx.setPointerValue(Variant(sx.PointerValue().toDouble() + random() - 0.5));
    const double a = sx.PointerValue().toDouble();
    sx.setPointerIndex(index(1));
    sx.setPointerValue(Variant(sx.PointerValue().toDouble() + random() - 0.5));
    const double b = sx.PointerValue().toDouble();
    sx.setPointerIndex(index(2));
    sx.setPointerValue(Variant(a * b));
}

// Temperature walk; the column and the markers follow.
void Scalex::Timer2_Timer() {
    const auto th = gauge(*this, "Therm");
    th.setPointerIndex(index(0));
    const float sixR = 6.0f * kvs::randomFraction();
    th.setPointerValue(Variant(th.PointerValue().toDouble() + static_cast<double>(sixR) - 3));
    therm_Slide();
}

// The column reaches the temperature; the maximum marker never stays below
// it, the minimum marker never above it.
void Scalex::therm_Slide() {
    const auto th = gauge(*this, "Therm");
    th.setPointerIndex(index(0));
    const double t = th.PointerValue().toDouble();
    th.setBandIndex(index(1));
    th.setBandValue(Variant(t));
    th.setPointerIndex(index(1));
    if (th.PointerValue().toDouble() < t) th.setPointerValue(Variant(t));
    th.setPointerIndex(index(2));
    if (th.PointerValue().toDouble() > t) th.setPointerValue(Variant(t));
}

// "&Reset": both markers restart from the current temperature.
void Scalex::Command1_Click() {
    const auto th = gauge(*this, "Therm");
    th.setPointerIndex(index(0));
    const double t = th.PointerValue().toDouble();
    th.setPointerIndex(index(1));
    th.setPointerValue(Variant(t));
    th.setPointerIndex(index(2));
    th.setPointerValue(Variant(t));
}

// Bid and ask step by at most a quarter and are held within the gauge's bounds.
void Scalex::Timer3_Timer() {
    const auto sx = gauge(*this, "Scalex5");
    for (int k = 0; k <= 1; ++k) {
        sx.setPointerIndex(index(k));
        sx.setPointerValue(Variant(sx.PointerValue().toDouble() + 0.25 - 0.5 * random()));
        // Each bound and the value are read afresh, the bound first.
        const double max = sx.ValueMax().toDouble();
        if (max < sx.PointerValue().toDouble()) {
            sx.setPointerValue(Variant(sx.ValueMax().toDouble()));
            continue;
        }
        const double min = sx.ValueMin().toDouble();
        if (min > sx.PointerValue().toDouble()) sx.setPointerValue(Variant(sx.ValueMin().toDouble()));
    }
}

}  // namespace demos
