/*
 * Checks number labels built from a printf-style format. formatNumberLabel turns a format and a
 * double into text, and NumberFormat parses the format once, reports through isValid whether it is
 * accepted, and gives text for any value. A malformed format is not an error: its text is the
 * format itself, whatever the value.
 */
#include "platform/printf_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kvs {
namespace {

// One table row: the format, the value fed to it, and the exact text expected.
struct LabelCase {
    const char* format;
    double value;
    const char* text;
};

// Rounding follows the shown precision, so 99.7 under %0.0f gives 100 and 24.96 under %0.1f gives
// 25.0; flags, width, an l modifier, literal text and %% around the single conversion all pass
// through.
TEST(NumberFormat, LabelsOfThePercentDisplays) {
    const LabelCase cases[] = {
        {"%0.f ", 32, "32 "},
        {"%0.f ", 31.6, "32 "},
        {"%0.1f", 19, "19.0"},
        {"%0.1f", 24.96, "25.0"},
        {"%0.f %%", 10.4, "10 %"},
        {"%0.f", 0, "0"},
        {"%0.1f %%", 17, "17.0 %"},
        {"%0.0f %%", 99.7, "100 %"},
        {"%0.2f Percent", 79, "79.00 Percent"},
        {"%0.0f Percent Complete", 40.2, "40 Percent Complete"},
        {"%.3f", 1.23456, "1.235"},
        {"%f", 2, "2.000000"},
        {"%5.1f|", 3.14, "  3.1|"},
        {"%-5.1f|", 3.14, "3.1  |"},
        {"%05.1f", 3.14, "003.1"},
        {"%05.1f", -3.14, "-03.1"},
        {"%+.0f", 7, "+7"},
        {"% .0f", 7, " 7"},
        {"%#.0f", 7, "7."},
        {"Done: %.0f%%!", 50, "Done: 50%!"},
        {"%.0f", -0.3, "0"},   // no minus on a value that shows as zero
        {"%.1f", -2.26, "-2.3"},
        {"%0.1lf", 2.26, "2.3"},
        {"no number", 5, "no number"},
        {"100%% sure", 5, "100% sure"},
        {"", 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumberLabel(QString::fromLatin1(c.format), c.value), QString::fromLatin1(c.text)) << c.format;
}

// Rejected formats: other conversions, a lone or trailing %, two conversions, star width or
// precision, a positional argument, and width or precision too large.
TEST(NumberFormat, MalformedFormatsShowTheirOwnText) {
    const char* formats[] = {
        "%d", "%s", "%n", "%x %%", "%", "50%", "%0.1", "%.1f %.1f", "%*.1f", "%.*f",
        "%1000f", "%.99f", "%99999999999999999999.1f", "%.1f %", "%1$f",
    };
    for (const char* f : formats) {
        const NumberFormat nf(QString::fromLatin1(f));
        EXPECT_FALSE(nf.isValid()) << f;
        EXPECT_EQ(nf.text(12.5), QString::fromLatin1(f)) << f;
    }
}

TEST(NumberFormat, OddValuesGiveShortTexts) {
    EXPECT_EQ(formatNumberLabel("%0.1f %%", std::numeric_limits<double>::quiet_NaN()), "nan %");
    EXPECT_EQ(formatNumberLabel("%05.0f", std::numeric_limits<double>::infinity()), "  inf");
    EXPECT_EQ(formatNumberLabel("%.0f", -std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(formatNumberLabel("%.0f", 1e20), "100000000000000000000");
    // The widest and most precise numbers still accepted.
    EXPECT_EQ(formatNumberLabel("%64.0f", 1).size(), 64);
    EXPECT_EQ(formatNumberLabel("%.20f", 0.5), "0.50000000000000000000");
}

}  // namespace
}  // namespace kvs
