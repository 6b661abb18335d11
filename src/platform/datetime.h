#pragma once
// Date and time texts, all read from the one clock (see clock.h).

#include <QDateTime>
#include <QString>

namespace kvs {

// Patterns: "hh" "nn" "ss" (24-hour clock, two digits), "h" "n" "s" (no padding),
// "hh:mm:ss" ("mm" after an hour is minutes), "h:mm AMPM" / "AM/PM" (12-hour
// clock, "AM"/"PM"), "m" "mm" (month), "d" "dd" (day), "yy" "yyyy" (year),
// and literal characters. An empty pattern gives the default date-time text.
QString formatDateTime(const QDateTime& when, const QString& pattern);

// The current time of day in the default time format ("h:mm:ss AM/PM", e.g. "1:05:09 PM").
QString timeText();
// The current time by pattern.
QString formatNow(const QString& pattern);

// Seconds since midnight of the clock, with fractions (the platform's Timer).
double secondsSinceMidnight();

}  // namespace kvs
