/*
 * Formats dates and times from patterns in two passes. tokenize turns the pattern into letter
 * runs, literal text and AM/PM markers, and formatDateTime renders each token from the date and
 * the time. "m" is read as a month at first, and a later pass turns a short m run into minutes
 * when it sits next to an hour or a second. Any AM/PM token switches every hour token to the
 * 12-hour clock. The current-time helpers all read Clock.
 */
#include "platform/datetime.h"

#include "platform/clock.h"

namespace kvs {

namespace {

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
const char* const kDayNames[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

QString twoDigits(int v) { return QString::number(v).rightJustified(2, u'0'); }

enum class Kind { Literal, Hour, Minute, Second, Month, Day, Year, DayOfYear, AmPm };

struct Token {
    Kind kind;
    int width = 0;  // letters in the run
    QString text;   // literal text, or the AM/PM form as written
};

// Near the end of s, mid returns fewer characters, so a match that would run past the end fails.
bool startsWithCI(const QString& s, qsizetype pos, QLatin1StringView what) {
    return s.mid(pos, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

std::vector<Token> tokenize(const QString& pattern) {
    std::vector<Token> tokens;
    auto literal = [&](const QString& t) {
        // Literal pieces that follow each other are merged into one token.
        if (!tokens.empty() && tokens.back().kind == Kind::Literal)
            tokens.back().text += t;
        else
            tokens.push_back({Kind::Literal, 0, t});
    };
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        // These markers are tested before letter runs, so the M in "AM/PM" is not taken as a
        // month, and the text is kept as written to preserve its case.
        if (startsWithCI(pattern, i, QLatin1StringView("AM/PM")) || startsWithCI(pattern, i, QLatin1StringView("A/P"))) {
            const qsizetype n = startsWithCI(pattern, i, QLatin1StringView("AM/PM")) ? 5 : 3;
            tokens.push_back({Kind::AmPm, 0, pattern.mid(i, n)});
            i += n;
            continue;
        }
        // "AMPM" in any case is stored as upper-case "AMPM", so it always renders "AM" or "PM" in
        // capitals.
        if (startsWithCI(pattern, i, QLatin1StringView("AMPM"))) {
            tokens.push_back({Kind::AmPm, 0, QStringLiteral("AMPM")});
            i += 4;
            continue;
        }
        if (c == u'"') {
            // An unclosed quote turns the rest of the pattern into literal text, and the quote
            // marks themselves are dropped.
            const qsizetype end = pattern.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end;
            literal(pattern.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        // A backslash makes the next character literal. A backslash at the very end falls through
        // and is written out as itself.
        if (c == u'\\' && i + 1 < pattern.size()) {
            literal(pattern.mid(i + 1, 1));
            i += 2;
            continue;
        }
        if (lc == u'h' || lc == u'n' || lc == u's' || lc == u'm' || lc == u'd' || lc == u'y') {
            qsizetype j = i;
            while (j < pattern.size() && pattern[j].toLower() == lc) ++j;
            const int width = static_cast<int>(j - i);
            Kind kind = Kind::Literal;
            switch (lc.unicode()) {
            case u'h': kind = Kind::Hour; break;
            case u'n': kind = Kind::Minute; break;
            case u's': kind = Kind::Second; break;
            case u'm': kind = Kind::Month; break;
            case u'd': kind = Kind::Day; break;
            // A single y is the day of the year; two or more are the year.
            default: kind = width == 1 ? Kind::DayOfYear : Kind::Year; break;
            }
            tokens.push_back({kind, width, {}});
            i = j;
            continue;
        }
        literal(QString(c));
        ++i;
    }
    // "m"/"mm" right after an hour, or right before a second, is minutes.
    for (size_t k = 0; k < tokens.size(); ++k) {
        // Only runs of one or two m can become minutes; "mmm" and longer stay month names.
        if (tokens[k].kind != Kind::Month || tokens[k].width > 2) continue;
        // Skips literals outward in the given direction to the nearest token that is not literal,
        // or returns null at the end.
        auto neighbour = [&](int step) -> const Token* {
            for (long j = static_cast<long>(k) + step; j >= 0 && j < static_cast<long>(tokens.size()); j += step)
                if (tokens[j].kind != Kind::Literal) return &tokens[j];
            return nullptr;
        };
        const Token* prev = neighbour(-1);
        const Token* next = neighbour(1);
        // In "h:mm", mm becomes minutes because of the hour before it, and in "mm:ss" because of
        // the second after it; in "m/d/yyyy", m stays the month.
        if ((prev && prev->kind == Kind::Hour) || (next && next->kind == Kind::Second))
            tokens[k].kind = Kind::Minute;
    }
    return tokens;
}

// Width 1 gives no padding; any wider run still gives only two digits, so "hhh" for 9 gives "09".
QString padded(int v, int width) { return width >= 2 ? twoDigits(v) : QString::number(v); }

}  // namespace

QString formatDateTime(const QDateTime& when, const QString& pattern) {
    // An empty pattern gives the date as m/d/yyyy. A time of 13:05:09 adds " 1:05:09 PM", and
    // exactly midnight gives the date alone.
    if (pattern.isEmpty()) {
        const QTime t = when.time();
        const QString date = formatDateTime(when, QStringLiteral("m/d/yyyy"));
        if (t == QTime(0, 0)) return date;
        return date + u' ' + formatDateTime(when, QStringLiteral("h:mm:ss AM/PM"));
    }
    const std::vector<Token> tokens = tokenize(pattern);
    bool twelveHour = false;
    // This is decided over all tokens first, so an AM/PM written after the hour still changes it.
    for (const Token& t : tokens)
        if (t.kind == Kind::AmPm) twelveHour = true;

    const QDate date = when.date();
    const QTime time = when.time();
    const bool pm = time.hour() >= 12;
    QString out;
    for (const Token& t : tokens) {
        switch (t.kind) {
        case Kind::Literal: out += t.text; break;
        case Kind::Hour: {
            int h = time.hour();
            // On the 12-hour clock, 0 becomes 12 and 13 becomes 1, while 12 stays 12.
            if (twelveHour) h = h % 12 == 0 ? 12 : h % 12;
            out += padded(h, t.width);
            break;
        }
        case Kind::Minute: out += padded(time.minute(), t.width); break;
        case Kind::Second: out += padded(time.second(), t.width); break;
        case Kind::Month:
            if (t.width <= 2)
                out += padded(date.month(), t.width);
            else
                out += QString::fromLatin1(kMonthNames[date.month() - 1]).left(t.width == 3 ? 3 : -1);
            break;
        case Kind::Day:
            if (t.width <= 2)
                out += padded(date.day(), t.width);
            else
                out += QString::fromLatin1(kDayNames[date.dayOfWeek() - 1]).left(t.width == 3 ? 3 : -1);
            break;
        case Kind::Year:
            // A run of two keeps the last two digits, so year 1999 gives "99".
            out += t.width <= 2 ? twoDigits(date.year() % 100) : QString::number(date.year());
            break;
        case Kind::DayOfYear: out += QString::number(date.dayOfYear()); break;
        case Kind::AmPm:
            if (t.text == QLatin1StringView("AMPM")) {
                out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            } else {
                // "AM/PM", "am/pm", "A/P", "a/p": the case of the written form.
                const qsizetype half = t.text.indexOf(u'/');
                // The text is split at the slash, so "a/p" at 15:00 gives "p" and "AM/PM" at 09:00
                // gives "AM".
                out += pm ? t.text.mid(half + 1) : t.text.left(half);
            }
            break;
        }
    }
    return out;
}

QString timeText() { return formatDateTime(Clock::now(), QStringLiteral("h:mm:ss AM/PM")); }

QString formatNow(const QString& pattern) { return formatDateTime(Clock::now(), pattern); }

// 3661500 ms after local midnight gives 3661.5.
double secondsSinceMidnight() { return static_cast<double>(Clock::localMsOfDay()) / 1000.0; }

}  // namespace kvs
