// The numeric LED page against recording doubles: the exact calls of each
// handler, the day of the year, the bank sign's turn, the time codes, the
// counters and the blinking clock.
#include "controls/digitel.h"
#include "demos/vexel_page.h"
#include "instruments/digitel_display.h"
#include "instruments/kit/number_fit.h"
#include "instruments/register_all.h"
#include "platform/datetime.h"
#include "platform/instrument_registry.h"
#include "platform/intrinsic_controls.h"
#include "platform/numbers.h"
#include "platform/property_pages.h"
#include "platform/random.h"
#include "support/test_program.h"

#include <QTest>
#include <QWidget>
#include <cmath>
#include <limits>

namespace {

using controls::Digitel;
using kvs::Variant;
using Calls = std::vector<QString>;

// These are the seven display names on the page, used by the tests to clear and check calls.
const char* const kDisplays[] = {"Digitel1", "Digitel2", "Digitel3", "Digitel4", "Digitel5", "Digitel6", "Digitel7"};

class VexelPageTest : public kvs::testing::ProgramTest {
protected:
    demos::Vexel& page() { return kvs::form<demos::Vexel>(); }
    // The recording instruments must be installed before load creates the displays. Their calls
    // are cleared afterwards, so the tests see only what the handlers write.
    void loadPage() {
        useRecordingInstruments();
        page().load();
        for (const char* n : kDisplays) rec(n).clearCalls();
    }
    kvs::RecordingInstrument& rec(const char* name) { return recorder(page(), QString::fromLatin1(name)); }
    // at builds a local date and time, noon by default.
    static QDateTime at(int y, int m, int d, int hh = 12, int nn = 0, int ss = 0, int ms = 0) {
        return QDateTime(QDate(y, m, d), QTime(hh, nn, ss, ms));
    }
};

// The three digits that a reseed at this moment draws, then the fourth fraction.
struct Draws {
    QString millis;
    float fourth;
};
Draws drawsAfterReseed() {
    const uint32_t before = kvs::randomState();
    kvs::reseedRandom();
    // millis starts with the point, so it can be appended directly after the seconds of a time
    // code.
    Draws d{QStringLiteral("."), 0};
    for (int i = 0; i < 3; ++i) d.millis += QString::number(static_cast<int>(kvs::randomFraction() * 10.0f));
    d.fourth = kvs::randomFraction();
    kvs::setRandomState(before);
    return d;
}

// A generator state and a moment within `second` whose reseed draws `digits`:
// a reseed keeps the state's low byte, so the byte picks among sequences.
bool arrangeDigits(const QDateTime& second, const char* digits) {
    // Moments are tried every 3 ms through the second, each with all 256 low-byte states. On
    // success the virtual clock and the generator state are left set for the handler's reseed; if
    // no combination draws the digits, it returns false.
    for (int ms = 0; ms < 1000; ms += 3) {
        kvs::Clock::setVirtualNow(second.addMSecs(ms));
        for (uint32_t low = 0; low < 256; ++low) {
            kvs::setRandomState(low);
            if (drawsAfterReseed().millis == QLatin1Char('.') + QLatin1String(digits)) return true;
        }
    }
    return false;
}

TEST_F(VexelPageTest, FormHasItsFramesLabelsDisplaysAndTimers) {
    loadPage();
    EXPECT_EQ(page().caption(), "Numeric LED Examples");
    EXPECT_EQ(page().frame("Frame2").caption(), "Time Codes");
    EXPECT_EQ(page().frame("Frame1", 0).caption(), "Bank Clock");
    EXPECT_EQ(page().frame("Frame1", 1).caption(), "VCR Clock");
    EXPECT_EQ(page().label("Label1", 0).caption(), "Double-Click on Numeric LED to Show Property Pages");
    EXPECT_EQ(page().label("Label1", 1).caption(), "hh:mm:ss");
    EXPECT_EQ(page().label("Label1", 2).caption(), "IRIG Time");
    // Timer1 turns the bank sign, Timer2 writes the time codes and counters, and Timer3 blinks the
    // VCR clock.
    const std::pair<const char*, int> timers[] = {{"Timer1", 2000}, {"Timer2", 1000}, {"Timer3", 400}};
    for (const auto& [name, ms] : timers) {
        EXPECT_EQ(page().timer(name).interval(), ms) << name;
        EXPECT_TRUE(page().timer(name).isEnabled()) << name;
    }
    // Each display in its frame, on the window colour the page gives it.
    const struct {
        const char* name;
        const char* frame;
        int frameIndex;
        kvs::Color back;
    } displays[] = {
        {"Digitel3", "Frame2", -1, 0x00400000}, {"Digitel2", "Frame2", -1, 0x00000000},
        {"Digitel1", "Frame1", 0, 0x00000000},  {"Digitel7", "Frame1", 1, 0x00000000},
        {"Digitel5", nullptr, 0, 0x8000000F},   {"Digitel4", nullptr, 0, 0x00404040},
        {"Digitel6", nullptr, 0, 0x00808080},
    };
    for (const auto& d : displays) {
        auto& r = rec(d.name);
        EXPECT_EQ(r.className(), "Digitel");
        QWidget* parent = r.parentWidget();
        // A display with no frame must sit directly on the page's client widget.
        QWidget* expected = d.frame ? page().frame(d.frame, d.frameIndex).clientWidget() : page().client();
        EXPECT_EQ(parent, expected) << d.name;
        // found makes a missing BackColor setting fail the test, rather than passing silently.
        bool found = false;
        for (const auto& [k, v] : r.settings())
            if (k == "BackColor") {
                found = true;
                EXPECT_EQ(static_cast<kvs::Color>(v.toLong()), d.back) << d.name;
            }
        EXPECT_TRUE(found) << d.name;
    }
}

// ---- day of the year ----------------------------------------------------------

struct DayCase {
    QDate date;
    const char* text;
};

class VexelDayOfYearTest : public VexelPageTest, public ::testing::WithParamInterface<DayCase> {};

// The day text is computed once at load and carries a leading space, for example " 45".
TEST_P(VexelDayOfYearTest, LoadComputesTheDayOnceAsASignedText) {
    setNow(QDateTime(GetParam().date, QTime(10, 30)));
    loadPage();
    EXPECT_EQ(page().DayOfYearText, GetParam().text);
}

// The cases include the month boundaries, leap days and year ends. 2100 and 1900 count as leap
// years, so 1 March 2100 gives 61 where the calendar gives 60.
INSTANTIATE_TEST_SUITE_P(
    Days, VexelDayOfYearTest,
    ::testing::Values(DayCase{QDate(2024, 1, 1), " 1"}, DayCase{QDate(2023, 1, 1), " 1"},
                      DayCase{QDate(2024, 1, 31), " 31"}, DayCase{QDate(2024, 2, 14), " 45"},
                      DayCase{QDate(2024, 2, 28), " 59"}, DayCase{QDate(2023, 2, 28), " 59"},
                      DayCase{QDate(2024, 2, 29), " 60"}, DayCase{QDate(2024, 3, 1), " 61"},
                      DayCase{QDate(2023, 3, 1), " 60"}, DayCase{QDate(2024, 7, 4), " 186"},
                      DayCase{QDate(2023, 7, 4), " 185"}, DayCase{QDate(2024, 12, 31), " 366"},
                      DayCase{QDate(2023, 12, 31), " 365"}, DayCase{QDate(2000, 12, 31), " 366"},
                      // Every fourth year counts as a leap year, centuries too.
                      DayCase{QDate(2100, 3, 1), " 61"}, DayCase{QDate(2100, 12, 31), " 366"},
                      DayCase{QDate(1900, 12, 31), " 366"}));

// Every day of a leap year and of a common year, and of a century year that
// the rule counts as a leap year though the calendar does not.
TEST_F(VexelPageTest, DayOfYearForEveryDayOfTheYear) {
    useRecordingInstruments();
    for (int year : {2024, 2023, 2100}) {
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
            setNow(QDateTime(d, QTime(8, 0)));
            page().load();
            // QDate::dayOfYear follows the Gregorian calendar, in which 2100 is a common year, so
            // one is added from March to match the page's rule.
            const int expected = d.dayOfYear() + (year == 2100 && d.month() >= 3 ? 1 : 0);
            ASSERT_EQ(page().DayOfYearText, QStringLiteral(" %1").arg(expected)) << d.toString(Qt::ISODate).toStdString();
            // The page is unloaded each time, so the next load recomputes the day from the new
            // date.
            page().unload();
        }
    }
}

TEST_F(VexelPageTest, LoadResetsTheStateAndFillsTheMonthTable) {
    useRecordingInstruments();
    page().BankStep = 2;
    page().TickCount = 99;
    page().load();
    EXPECT_EQ(page().BankStep, 0);
    EXPECT_EQ(page().TickCount, 0);
    // DaysBeforeMonth holds the days before each month of a common year, from index 1, with a zero
    // at each end. For example, entry 4 is 31+28+31=90.
    const std::array<int16_t, 13> table{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 0};
    EXPECT_EQ(page().DaysBeforeMonth, table);
    // Load only computes state; no display is read or written.
    for (const char* n : kDisplays) EXPECT_TRUE(rec(n).calls().empty()) << n << ": the load step calls no display";
    EXPECT_TRUE(fatalErrors.empty());
}

// ---- bank sign ----------------------------------------------------------------------

TEST_F(VexelPageTest, BankSignShowsTimeFahrenheitAndCelsiusTwoSecondsEach) {
    // 13:05 is shown as "1:05 PM".
    setNow(at(2026, 3, 9, 13, 5, 0));
    loadPage();
    auto& sign = rec("Digitel1");
    const struct {
        int second;
        const char* text;
        int16_t nextStep;
    } turn[] = {
        {2, "1:05 PM", 1}, {4, "+53.1 F", 2}, {6, "+10.3 C", 0}, {8, "1:05 PM", 1}, {10, "+53.1 F", 2}, {12, "+10.3 C", 0},
    };
    int shown = 0;
    for (const auto& t : turn) {
        sign.clearCalls();
        // Time is advanced to one millisecond before each two-second mark to prove that nothing
        // fires early; the next millisecond must then fire.
        advance((t.second - shown) * 1000 - 1);
        EXPECT_TRUE(sign.calls().empty()) << "nothing before " << t.second << " s";
        advance(1);
        shown = t.second;
        // Every turn writes DisplayMode 1 first, so the text shows even if the display was left in
        // number mode, and then the text.
        const Calls expected{"put DisplayMode Integer(1)", QStringLiteral("put DisplayText String(\"%1\")").arg(t.text)};
        EXPECT_EQ(sign.callTexts(), expected) << t.second << " s";
        EXPECT_EQ(page().BankStep, t.nextStep) << t.second << " s";
    }
}

// Hour 0 shows as 12 AM and hour 12 as 12 PM; the hour has no leading zero.
TEST_F(VexelPageTest, BankSignTimeIsATwelveHourClock) {
    loadPage();
    auto& sign = rec("Digitel1");
    const std::pair<QTime, const char*> times[] = {
        {QTime(0, 7), "12:07 AM"}, {QTime(8, 5), "8:05 AM"}, {QTime(12, 0), "12:00 PM"}, {QTime(23, 59), "11:59 PM"}};
    for (const auto& [time, text] : times) {
        setNow(QDateTime(QDate(2026, 5, 1), time));
        page().BankStep = 0;
        sign.clearCalls();
        page().Timer1_Timer();
        EXPECT_EQ(sign.callTexts(), (Calls{"put DisplayMode Integer(1)", QStringLiteral("put DisplayText String(\"%1\")").arg(text)}));
    }
    // A step outside the turn writes nothing and counts on.
    page().BankStep = 7;
    sign.clearCalls();
    page().Timer1_Timer();
    EXPECT_TRUE(sign.calls().empty());
    EXPECT_EQ(page().BankStep, 8);
}

// A display that refuses every write.
class RefusingDisplay : public kvs::RecordingInstrument {
public:
    RefusingDisplay() : RecordingInstrument(Digitel::contract()) {}
    void putProperty(kvs::DispId id, const Variant& v) override {
        RecordingInstrument::putProperty(id, v);
        if (id == refused) kvs::raise(kvs::ErrorCode::InvalidPropertyValue);
    }
    kvs::DispId refused = -1;
};

TEST_F(VexelPageTest, BankSignSkipsAFailingStatementAndGoesOn) {
    // Every Digitel the page creates becomes a RefusingDisplay; for any other contract the
    // override returns nullptr.
    kvs::setInstrumentOverride([](const kvs::InstrumentContract& c) -> kvs::Instrument* {
        if (&c == &Digitel::contract()) return new RefusingDisplay;
        return nullptr;
    });
    page().load();
    // The static_cast holds because the override above built this instrument.
    auto& sign = static_cast<RefusingDisplay&>(page().instrument("Digitel1").instrument());
    for (kvs::DispId refused : {Digitel::DisplayModeId, Digitel::DisplayTextId}) {
        sign.refused = refused;
        for (int16_t step = 0; step <= 2; ++step) {
            page().BankStep = step;
            sign.clearCalls();
            page().Timer1_Timer();
            // Even when the first write raises, the second is still made and the step advances;
            // fatalErrors stays empty below.
            ASSERT_EQ(sign.calls().size(), 2u) << refused << " step " << step;
            EXPECT_EQ(sign.calls()[0].id, Digitel::DisplayModeId);
            EXPECT_EQ(sign.calls()[1].id, Digitel::DisplayTextId);
            EXPECT_EQ(page().BankStep, step == 2 ? 0 : step + 1) << refused << " step " << step;
        }
    }
    EXPECT_TRUE(fatalErrors.empty());
}

// ---- time codes and counters ----------------------------------------------------------

struct TimeCodeCase {
    QDateTime when;
    const char* digits;
    const char* timeCode;
    const char* clock;
};

class VexelTimeCodeTest : public VexelPageTest, public ::testing::WithParamInterface<TimeCodeCase> {};

TEST_P(VexelTimeCodeTest, TimeCodeIsDayTimeAndThreeDigitsDrawnAfterAReseed) {
    const TimeCodeCase& c = GetParam();
    setNow(c.when);
    loadPage();
    // The clock and generator are arranged so that the handler's reseed draws the case's three
    // digits.
    ASSERT_TRUE(arrangeDigits(c.when, c.digits));
    page().Timer2_Timer();
    EXPECT_EQ(rec("Digitel2").callTexts(), (Calls{QStringLiteral("put DisplayText String(\"%1\")").arg(c.timeCode)}));
    EXPECT_EQ(rec("Digitel3").callTexts(), (Calls{QStringLiteral("put DisplayText String(\"%1\")").arg(c.clock)}));
}

// The day is written without leading space or padding, so 5 January gives "5:". 1 June 2026 is day
// 151+1=152.
INSTANTIATE_TEST_SUITE_P(
    Codes, VexelTimeCodeTest,
    ::testing::Values(TimeCodeCase{QDateTime(QDate(2026, 2, 14), QTime(14, 3, 27)), "508", "45:14:03:27.508", "14:03:27"},
                      TimeCodeCase{QDateTime(QDate(2026, 1, 5), QTime(14, 3, 27)), "508", "5:14:03:27.508", "14:03:27"},
                      TimeCodeCase{QDateTime(QDate(2026, 1, 9), QTime(8, 5, 3)), "007", "9:08:05:03.007", "08:05:03"},
                      TimeCodeCase{QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), "999", "366:23:59:59.999", "23:59:59"},
                      TimeCodeCase{QDateTime(QDate(2026, 6, 1), QTime(0, 0, 0)), "000", "152:00:00:00.000", "00:00:00"}));

TEST_F(VexelPageTest, EachSecondWritesTimeCodesThenTheCounters) {
    // Load happens a second earlier, so the day is fixed at load and Timer2 runs one second later.
    setNow(at(2026, 2, 14, 14, 3, 26, 250));
    loadPage();
    setNow(at(2026, 2, 14, 14, 3, 27, 250));
    // The draws are predicted at the very moment the handler will reseed, so they match the
    // handler's own.
    const Draws d = drawsAfterReseed();
    page().Timer2_Timer();
    EXPECT_EQ(rec("Digitel2").callTexts(), (Calls{QStringLiteral("put DisplayText String(\"45:14:03:27%1\")").arg(d.millis)}));
    EXPECT_EQ(rec("Digitel3").callTexts(), (Calls{"put DisplayText String(\"14:03:27\")"}));
    // Both integer counters receive the tick count, 1 after the first tick, as Integer.
    EXPECT_EQ(rec("Digitel4").callTexts(), (Calls{"put Value Integer(1)"}));
    EXPECT_EQ(rec("Digitel5").callTexts(), (Calls{"put Value Integer(1)"}));
    // Digitel6 receives the Single from dividedCount with the fourth fraction, and the expected
    // text uses the same numberText formatting.
    const float q = demos::dividedCount(1, d.fourth);
    EXPECT_EQ(rec("Digitel6").callTexts(), (Calls{QStringLiteral("put Value Single(%1)").arg(kvs::numberText(q))}));
}

TEST_F(VexelPageTest, CountersAfterTheFifthTick) {
    loadPage();
    advance(4999);
    for (const char* n : kDisplays) rec(n).clearCalls();
    // The draws of the fifth tick: a reseed at its moment, from the state the fourth left.
    const QDateTime before = kvs::Clock::now();
    setNow(before.addMSecs(1));
    const Draws d = drawsAfterReseed();
    setNow(before);
    advance(1);
    EXPECT_EQ(page().TickCount, 5);
    EXPECT_EQ(rec("Digitel4").callTexts(), (Calls{"put Value Integer(5)"}));
    EXPECT_EQ(rec("Digitel5").callTexts(), (Calls{"put Value Integer(5)"}));
    ASSERT_EQ(rec("Digitel6").calls().size(), 1u);
    const Variant v = rec("Digitel6").calls()[0].value;
    EXPECT_EQ(v.type(), kvs::VarType::Single);
    // The quotient is count/(3r−1), computed in double and rounded to Single. For example, r=0.5
    // gives 5/0.5=10.
    EXPECT_EQ(v.toSingle(), static_cast<float>(5 / (3 * static_cast<double>(d.fourth) - 1)));
}

TEST_F(VexelPageTest, DividedCountKeepsItsSignAndStaysFinite) {
    const float third = 1.0f / 3.0f;  // the single nearest one third, just above it
    const struct {
        int16_t count;
        float r;
        float expected;
    } table[] = {
        {5, 0.0f, -5.0f},
        {5, 0.5f, 10.0f},
        {5, 0.99999994f, 2.5000002f},
        {1, 0.25f, -4.0f},
        {0, 0.7f, 0.0f},
        {-32768, 0.0f, 32768.0f},
    };
    for (const auto& row : table) EXPECT_FLOAT_EQ(demos::dividedCount(row.count, row.r), row.expected) << row.count << " " << row.r;
    // Next to one third the quotient is huge but finite, on either side.
    const float above = demos::dividedCount(32767, third);
    const float below = demos::dividedCount(32767, std::nextafter(third, 0.0f));
    EXPECT_GT(above, 1e11f);
    EXPECT_LT(below, -1e11f);
    EXPECT_TRUE(std::isfinite(above) && std::isfinite(below));
}

// The count wraps from 32767 to 0 instead of overflowing, and a zero count makes the quotient 0.
TEST_F(VexelPageTest, CountPassing32767RollsOverToZero) {
    loadPage();
    page().TickCount = 32766;
    page().Timer2_Timer();
    EXPECT_EQ(page().TickCount, 32767);
    EXPECT_EQ(rec("Digitel4").callTexts().back(), "put Value Integer(32767)");
    page().Timer2_Timer();
    EXPECT_EQ(page().TickCount, 0);
    EXPECT_EQ(rec("Digitel4").callTexts().back(), "put Value Integer(0)");
    EXPECT_EQ(rec("Digitel5").callTexts().back(), "put Value Integer(0)");
    EXPECT_EQ(rec("Digitel6").calls().back().value.toSingle(), 0.0f);
    page().Timer2_Timer();
    EXPECT_EQ(page().TickCount, 1);
    EXPECT_TRUE(fatalErrors.empty());
}

TEST_F(VexelPageTest, TimeCodeKeepsTheDayOfTheOpeningAcrossMidnight) {
    setNow(at(2026, 2, 14, 23, 59, 58, 500));
    loadPage();
    // Timer2 fires at 23:59:59.500 and at 00:00:00.500. The day stays 45 because it is computed
    // only at load; reloading gives 46.
    advance(2000);  // 00:00:00.500 on 15 February
    const QString code = rec("Digitel2").calls().back().value.toString();
    EXPECT_TRUE(code.startsWith("45:00:00:00.")) << code.toStdString();
    page().unload();
    page().load();
    EXPECT_EQ(page().DayOfYearText, " 46");
}

// ---- VCR clock -----------------------------------------------------------------------

TEST_F(VexelPageTest, VcrClockWritesTheOtherOfTwelveAndEmpty) {
    // Timer3 reads the text and writes "12:00" only when it is empty; anything else, even a single
    // space, is replaced by the empty text.
    loadPage();
    auto& vcr = rec("Digitel7");
    const std::pair<const char*, const char*> table[] = {{"", "12:00"}, {"12:00", ""}, {" ", ""}, {"88:88", ""}};
    for (const auto& [held, written] : table) {
        vcr.preset(Digitel::DisplayTextId, Variant(QString::fromLatin1(held)));
        vcr.clearCalls();
        page().Timer3_Timer();
        EXPECT_EQ(vcr.callTexts(), (Calls{QStringLiteral("get DisplayText -> String(\"%1\")").arg(held),
                                          QStringLiteral("put DisplayText String(\"%1\")").arg(written)}))
            << held;
    }
}

// ---- property pages ----------------------------------------------------------------------

TEST_F(VexelPageTest, DoubleClickOpensThatDisplaysPages) {
    // A DblClick fired on one display must call ShowPropertyPages on that display alone.
    loadPage();
    for (const char* target : kDisplays) {
        for (const char* n : kDisplays) rec(n).clearCalls();
        rec(target).fire(kvs::dispid::DblClick);
        for (const char* n : kDisplays) {
            if (QByteArray(n) == target) EXPECT_EQ(rec(n).callTexts(), (Calls{"call ShowPropertyPages"})) << n;
            else EXPECT_TRUE(rec(n).calls().empty()) << n;
        }
    }
}

}  // namespace

// ---- the real displays on the page -------------------------------------------------------

namespace {

class VexelRealPageTest : public kvs::testing::ProgramTest {
protected:
    // registerAll installs the real displays, and the clock is fixed before load, so the day is 45
    // and the first tick shows 14:03:26.
    void SetUp() override {
        ProgramTest::SetUp();
        instruments::registerAll();
        setNow(QDateTime(QDate(2026, 2, 14), QTime(14, 3, 25)));
        page().load();
    }
    demos::Vexel& page() { return kvs::form<demos::Vexel>(); }
    instruments::DigitelDisplay& display(const char* name) {
        return dynamic_cast<instruments::DigitelDisplay&>(page().instrument(QString::fromLatin1(name)).instrument());
    }
};

TEST_F(VexelRealPageTest, DisplaysReadAsThePageWritesAtEveryTick) {
    EXPECT_EQ(display("Digitel2").shownText(), "888:88:88:88.888") << "the configured text until the first tick";
    EXPECT_EQ(display("Digitel7").shownText(), "");
    // Timer3 toggles the VCR clock every 400 ms, Timer2 ticks every 1000 ms and Timer1 turns the
    // sign every 2000 ms. For example, at 2000 ms the VCR has toggled five times and shows
    // "12:00".
    const struct {
        int ms;
        const char* vcr;
        const char* sign;
        const char* clock;
        const char* count;
    } steps[] = {
        {400, "12:00", "", "", "0"},         {800, "", "", "", "0"},
        {1000, "", "", "14:03:26", "1"},     {1200, "12:00", "", "14:03:26", "1"},
        {2000, "12:00", "2:03 PM", "14:03:27", "2"}, {4000, "", "+53.1 F", "14:03:29", "4"},
        {6000, "12:00", "+10.3 C", "14:03:31", "6"}, {8000, "", "2:03 PM", "14:03:33", "8"},
    };
    int at = 0;
    for (const auto& s : steps) {
        advance(s.ms - at);
        at = s.ms;
        EXPECT_EQ(display("Digitel7").shownText(), s.vcr) << s.ms;
        EXPECT_EQ(display("Digitel1").shownText(), s.sign) << s.ms;
        EXPECT_EQ(display("Digitel3").shownText(), s.clock) << s.ms;
        EXPECT_EQ(display("Digitel4").shownText(), s.count) << s.ms;
        EXPECT_EQ(display("Digitel5").shownText(), s.count) << s.ms;
    }
    // At 8000 ms the time code shows day 45 and 14:03:33; its milliseconds come from the draws.
    EXPECT_TRUE(display("Digitel2").shownText().startsWith("45:14:03:33.")) << display("Digitel2").shownText().toStdString();
    // The third counter shows its quotient with two decimals, or in exponent form when it is too large.
    const QString six = display("Digitel6").shownText();
    // Digitel6 must show its value as fittedNumberText formats it for 8 digits and 2 decimals.
    EXPECT_EQ(six, instruments::kit::fittedNumberText(display("Digitel6").value(), 8, 2));
    EXPECT_TRUE(fatalErrors.empty());
}

TEST_F(VexelRealPageTest, DoubleClickOnADisplayOpensItsOwnPages) {
    std::vector<kvs::Instrument*> opened;
    // The opener is replaced so no dialog opens; it records which instrument asked.
    kvs::setPropertyPagesOpener([&](kvs::Instrument& i) { opened.push_back(&i); });
    page().show();
    for (const char* name : kDisplays) {
        opened.clear();
        auto& d = display(name);
        // A real mouse double-click at the widget's centre must open the pages of that display
        // exactly once.
        QTest::mouseDClick(&d, Qt::LeftButton, {}, d.rect().center());
        ASSERT_EQ(opened.size(), 1u) << name;
        EXPECT_EQ(opened[0], &d) << name;
    }
}

}  // namespace
