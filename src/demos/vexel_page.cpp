/*
 * Drives the numeric LED page with three timers: Timer1 steps one sign through the time and two
 * fixed temperatures, Timer2 refreshes two time codes and three counters, and Timer3 blinks the
 * seventh display. Form_Load resets BankStep and TickCount and builds DayOfYearText from today's
 * date, which Timer2 then reads on every tick. BankStep holds Timer1's place in its three-step
 * cycle, and only Timer2 advances TickCount. Each of the seven displays opens its property pages
 * on double-click.
 */
#include "demos/vexel_page.h"

#include "controls/digitel.h"
#include "platform/datetime.h"
#include "platform/errors.h"
#include "platform/geometry.h"
#include "platform/instrument_control.h"
#include "platform/numbers.h"
#include "platform/random.h"

#include <limits>

namespace demos {

using controls::Variant;
using kvs::skipOnError;

namespace {
controls::Digitel display(kvs::Form& f, const char* name) { return controls::Digitel(f.instrument(QString::fromLatin1(name))); }

// One random digit, 0 to 9: the whole part of a fraction times ten.
QString randomDigit() {
    // A fraction of 0.73 becomes 7.3 in single precision, whose whole part gives the digit 7.
    const float tenfold = kvs::toSingle(static_cast<double>(kvs::randomFraction()) * 10);
    return kvs::numberText(kvs::wholePart(tenfold));
}
}  // namespace

// Example: count 10 with r = 0.5 gives divisor 0.5 and a reading of 20.
float dividedCount(int16_t count, float r) {
    const double divisor = 3 * static_cast<double>(r) - 1;
    return kvs::toSingle(count / divisor);
}

Vexel::Vexel() : Form(QStringLiteral("Vexel")) {
    on(QStringLiteral("Timer1_Timer"), [this] { Timer1_Timer(); });
    on(QStringLiteral("Timer2_Timer"), [this] { Timer2_Timer(); });
    on(QStringLiteral("Timer3_Timer"), [this] { Timer3_Timer(); });
    // Registers Digitel1 to Digitel7; each lambda captures its own copy of `name`, so every
    // handler opens the right display.
    for (int k = 1; k <= 7; ++k) {
        const QString name = QStringLiteral("Digitel%1").arg(k);
        on(name + QStringLiteral("_DblClick"), [this, name] { controls::Digitel(instrument(name)).ShowPropertyPages(); });
    }
}

// Every statement that fails is skipped.
void Vexel::Form_Load() {
    skipOnError([&] { BankStep = 0; });
    skipOnError([&] { TickCount = 0; });
    // Days before each month in a common year; they fill slots 0 to 11 of the 13-slot table.
    const int16_t before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    for (int i = 0; i < 12; ++i) skipOnError([&] { DaysBeforeMonth[static_cast<size_t>(i)] = before[i]; });

    double m = 0;
    int16_t d = 0;
    int32_t y = 0;
    double day = 0;
    skipOnError([&] { m = kvs::numericValue(kvs::formatNow(QStringLiteral("m"))); });
    skipOnError([&] {
        // The month number less one is the table index: March gives 2, and so 59 days.
        const int16_t month = kvs::roundToInteger(m - 1);
        if (month < 0 || month > 12) kvs::raise(kvs::ErrorCode::SubscriptOutOfRange);
        d = DaysBeforeMonth[static_cast<size_t>(month)];
    });
    skipOnError([&] { y = kvs::roundToLong(kvs::numericValue(kvs::formatNow(QStringLiteral("yyyy")))); });
    // Every fourth year is a leap year, centuries included.
    skipOnError([&] {
        // d >= 59 holds from March on; 10 March of a year divisible by 4 gives 59 + 1 + 10 = 70.
        if (d >= 59 && y % 4 == 0) d = static_cast<int16_t>(d + 1);
    });
    skipOnError([&] { day = kvs::numericValue(kvs::formatNow(QStringLiteral("d"))); });
    // Timer2 trims this text before putting it in the time code.
    skipOnError([&] { DayOfYearText = kvs::signedNumberText(d + day); });

    // Both coordinates are in twips, so the form ends up centred on the screen.
    skipOnError([&] { setLeft((kvs::screenWidthTwips() - width()) / 2); });
    skipOnError([&] { setTop((kvs::screenHeightTwips() - height()) / 2); });
}

// Bank sign: the time, then the two temperatures, two seconds each. Every
// statement that fails is skipped.
void Vexel::Timer1_Timer() {
    const auto sign = display(*this, "Digitel1");
    // Step 2 sets BankStep to -1 so the increment below brings it back to 0, which gives the cycle
    // 0, 1, 2, 0.
    switch (BankStep) {
    case 0:
        skipOnError([&] { sign.setDisplayMode(Variant(int16_t{1})); });
        skipOnError([&] { sign.setDisplayText(Variant(kvs::formatNow(QStringLiteral("h:mm AMPM")))); });
        break;
    case 1:
        skipOnError([&] { sign.setDisplayMode(Variant(int16_t{1})); });
        skipOnError([&] { sign.setDisplayText(Variant(QStringLiteral("+53.1 F"))); });
        break;
    case 2:
        skipOnError([&] { sign.setDisplayMode(Variant(int16_t{1})); });
        skipOnError([&] { sign.setDisplayText(Variant(QStringLiteral("+10.3 C"))); });
        skipOnError([&] { BankStep = -1; });
        break;
    // Any other BankStep shows nothing new but is still incremented.
    default:
        break;
    }
    skipOnError([&] { BankStep = static_cast<int16_t>(BankStep + 1); });
}

// Time codes and counters, every second.
void Vexel::Timer2_Timer() {
    // Reseeds once per tick, before the three digits are drawn.
    kvs::reseedRandom();
    QString millis = QStringLiteral(".");
    for (int i = 0; i < 3; ++i) millis += randomDigit();

    // Gives text such as "70:14:05:09.381": day of year, clock time and three random digits after
    // the point.
    display(*this, "Digitel2").setDisplayText(Variant(DayOfYearText.trimmed() + QLatin1Char(':') +
                                                      kvs::formatNow(QStringLiteral("hh:mm:ss")) + millis));
    display(*this, "Digitel3").setDisplayText(Variant(kvs::formatNow(QStringLiteral("hh:mm:ss"))));

    // The count of a page left open for nine hours passes 32767: it rolls over
    // to 0 and counts on, as a counter of its digits would.
    TickCount = TickCount == std::numeric_limits<int16_t>::max() ? int16_t{0} : static_cast<int16_t>(TickCount + 1);
    display(*this, "Digitel4").setValue(Variant(TickCount));
    display(*this, "Digitel5").setValue(Variant(TickCount));

    // A fresh fraction each tick, so the third counter jumps rather than counting.
    const float r = kvs::randomFraction();
    display(*this, "Digitel6").setValue(Variant(dividedCount(TickCount, r)));
}

// VCR clock: "12:00" on and off.
void Vexel::Timer3_Timer() {
    const auto vcr = display(*this, "Digitel7");
    // Called every 400 ms: a blank display gets "12:00" and a lit one is blanked, so the clock
    // blinks.
    if (!vcr.DisplayText().toString().isEmpty()) vcr.setDisplayText(Variant(QString()));
    else vcr.setDisplayText(Variant(QStringLiteral("12:00")));
}

}  // namespace demos
