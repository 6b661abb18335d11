/*
 * Tests date and time formatting by pattern, and the clock-based texts that read the current time.
 * Most cases format a fixed QDateTime through formatDateTime and compare the exact text. The clock
 * tests switch the shared Clock between real and virtual time, so the ClockTexts fixture puts it
 * back into real time after each test.
 */
#include "platform/clock.h"
#include "platform/datetime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace kvs {
namespace {

// One formatting case: the time of day, the pattern, and the text the pattern must produce for
// that time.
struct PatternCase {
    QTime time;
    const char* pattern;
    const char* text;
};

// "n" and "nn" give minutes, and "m" or "mm" after an hour also gives minutes. An AM/PM marker
// turns the hour into 12-hour form, where hour 0 is shown as 12 AM and hour 12 as 12 PM. The case
// of the marker in the pattern carries into the text, and quoted text is copied as it stands.
TEST(FormatDateTime, TimePatterns) {
    const QDate day(2026, 12, 16);
    const PatternCase cases[] = {
        {QTime(13, 5, 9), "hh", "13"},
        {QTime(13, 5, 9), "nn", "05"},
        {QTime(13, 5, 9), "ss", "09"},
        {QTime(13, 5, 9), "hh:mm:ss", "13:05:09"},
        {QTime(3, 5, 9), "hh:mm:ss", "03:05:09"},
        {QTime(3, 5, 9), "h:n:s", "3:5:9"},
        {QTime(13, 5, 9), "h:mm AMPM", "1:05 PM"},
        {QTime(0, 7, 0), "h:mm AMPM", "12:07 AM"},
        {QTime(12, 0, 0), "h:mm AMPM", "12:00 PM"},
        {QTime(11, 59, 0), "h:mm AMPM", "11:59 AM"},
        {QTime(23, 15, 0), "hh:nn AM/PM", "11:15 PM"},
        {QTime(9, 15, 0), "h:nn am/pm", "9:15 am"},
        {QTime(21, 15, 0), "h A/P", "9 P"},
        {QTime(13, 5, 9), "mm:ss", "05:09"},  // minutes before seconds
        {QTime(13, 5, 9), "hh\"h\"nn", "13h05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateTime(QDateTime(day, c.time), QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.pattern;
}

// "y" is the day of the year. Feb 14 is 31 + 14 = 45, and Dec 31 of the leap year 2024 is 366.
// "dddd" and "mmmm" give full names, while "ddd" and "mmm" give three-letter ones.
TEST(FormatDateTime, DatePatterns) {
    const struct {
        QDate date;
        const char* pattern;
        const char* text;
    } cases[] = {
        {QDate(2026, 2, 4), "m", "2"},
        {QDate(2026, 2, 4), "d", "4"},
        {QDate(2026, 12, 31), "m/d", "12/31"},
        {QDate(2026, 2, 4), "mm/dd/yy", "02/04/26"},
        {QDate(2026, 2, 4), "yyyy", "2026"},
        {QDate(2026, 2, 14), "y", "45"},
        {QDate(2024, 12, 31), "y", "366"},
        {QDate(2026, 12, 16), "dddd, mmmm d", "Wednesday, December 16"},
        {QDate(2026, 12, 16), "ddd mmm", "Wed Dec"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatDateTime(QDateTime(c.date, QTime(8, 0)), QString::fromLatin1(c.pattern)),
                  QString::fromLatin1(c.text))
            << c.pattern;
}

// With no pattern the general date is used. A time of exactly midnight drops the time part and
// leaves only the date.
TEST(FormatDateTime, EmptyPatternGivesGeneralDate) {
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2026, 12, 16), QTime(13, 5, 9)), QString()), "12/16/2026 1:05:09 PM");
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2026, 12, 16), QTime(0, 0)), QString()), "12/16/2026");
}

class ClockTexts : public ::testing::Test {
protected:
    // The clock is shared by every test, so a virtual time left behind would leak into the tests
    // that follow.
    void TearDown() override { Clock::useRealTime(); }
};

// In real time the time of day is the local one, offset included (a zone far
// from UTC, so that a missing offset shows), taken without a look-up per call.
TEST_F(ClockTexts, RealTimeOfDayIsLocal) {
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "XST-5:30");  // UTC+05:30 as a rule of its own, no zone file needed
    tzset();
    const int64_t ours = Clock::localMsOfDay();
    const int64_t system = QTime::currentTime().msecsSinceStartOfDay();
    const int64_t apart = std::abs(ours - system);
    // The two reads can land on either side of midnight, so a gap close to a whole day counts as a
    // match too.
    EXPECT_TRUE(apart < 1000 || apart > 86400000 - 1000) << ours << " " << system;
    EXPECT_NEAR(secondsSinceMidnight(), static_cast<double>(ours) / 1000, 1.0);
    // A null value means TZ was unset before the test, which is different from being set to an
    // empty value. The original state is restored exactly, and tzset makes the C library read it
    // again.
    if (zone.isNull()) qunsetenv("TZ"); else qputenv("TZ", zone);
    tzset();
}

TEST_F(ClockTexts, CurrentTimeTextsReadTheClock) {
    // 13:05:09.250, with milliseconds, so secondsSinceMidnight has a fraction to check.
    Clock::useVirtualTime(QDateTime(QDate(2026, 12, 16), QTime(13, 5, 9, 250)));
    EXPECT_EQ(timeText(), "1:05:09 PM");
    EXPECT_EQ(formatNow(QStringLiteral("hh:mm:ss")), "13:05:09");
    EXPECT_DOUBLE_EQ(secondsSinceMidnight(), 13 * 3600 + 5 * 60 + 9.25);
    // Adding 11 hours to 13:05:09.250 gives 00:05:09.250 on the next day. The hour becomes 12 AM,
    // the day becomes 17, and the seconds since midnight restart at 309.25.
    Clock::advance(11 * 3600 * 1000);  // past midnight
    EXPECT_EQ(timeText(), "12:05:09 AM");
    EXPECT_EQ(formatNow(QStringLiteral("d")), "17");
    EXPECT_DOUBLE_EQ(secondsSinceMidnight(), 5 * 60 + 9.25);
}

}  // namespace
}  // namespace kvs
