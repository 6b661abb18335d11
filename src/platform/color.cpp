/*
 * Converts between colour numbers and QColor. Plain colours keep red in the low byte, and system
 * colours (high bit set) map through a fixed table of RGB values. colorFromNumber checks a number
 * written as a colour before it is used, so only the two accepted forms get through.
 */
#include "platform/color.h"

#include "platform/errors.h"

namespace kvs {

namespace {
// Indexes with no entry, such as 2 or 255, fall back to the button-face grey.
QColor systemColor(int index) {
    switch (index) {
    case 0: return QColor(0xc8, 0xc8, 0xc8);  // scroll bars
    case 1: return QColor(0x3a, 0x6e, 0xa5);  // desktop
    case 5: return Qt::white;                 // window background
    case 8: return Qt::black;                 // window text
    case 12: return QColor(0xab, 0xab, 0xab); // application workspace
    case 13: return QColor(0x33, 0x66, 0xcc); // highlight
    case 14: return Qt::white;                // highlight text
    case 15: return QColor(0xf0, 0xf0, 0xf0); // button face
    case 16: return QColor(0xa0, 0xa0, 0xa0); // button shadow
    case 18: return Qt::black;                // button text
    case 20: return Qt::white;                // button highlight
    default: return QColor(0xf0, 0xf0, 0xf0);
    }
}
}  // namespace

QColor toQColor(Color c) {
    // With the high bit set, only the low byte picks the table entry, so 0x80000008 gives black.
    if (c & 0x80000000u) return systemColor(static_cast<int>(c & 0xFF));
    // Red is taken from the low byte, so 0x0000FF gives QColor(255, 0, 0) and 0xFF0000 gives blue.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

Color fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

Color colorFromNumber(int32_t value) {
    const auto c = static_cast<Color>(value);
    // Only 0x80000000 to 0x800000FF count as system colours. They are negative as int32_t, so the
    // range test must be skipped for them; 0x80000100 is negative and not a system colour, so it
    // raises.
    const bool system = (c & 0xFFFFFF00u) == 0x80000000u;
    if (!system && (value < 0 || value > 0x00FFFFFF))
        raise(ErrorCode::InvalidPropertyValue, QStringLiteral("colour %1").arg(value));
    return c;
}

}  // namespace kvs
