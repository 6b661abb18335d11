// The price table picture, drawn at run time from the shared unit prices.

#include "ordering/pricing_page.h"

#include "platform/format.h"
#include "platform/pictures.h"
#include "shell/shared_module.h"

#include <QFont>
#include <QPainter>

namespace ordering {

namespace {

// The picture is 430 by 308 pixels, and the three column widths add up to its width (161 + 192 +
// 77 = 430).
constexpr int kWidth = 430, kHeight = 308;
constexpr int kColumnWidth[3] = {161, 192, 77};
// Each name line of a row takes kRowHeight - 1 = 13 pixels.
constexpr int kHeadingHeight = 27, kRowHeight = 14;

const QColor kRed(255, 0, 0), kNavy(0, 0, 128), kGreen(0, 128, 0);

QFont tableFont(bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(10);
    f.setBold(bold);
    f.setStyleStrategy(QFont::NoAntialias);  // few colours, crisp at this size
    return f;
}

// Paints white, then the edge and column rules, the heading and one band per row. `y` always holds
// the next free pixel row.
void drawPriceTable(QPainter& p) {
    p.fillRect(QRect(0, 0, kWidth, kHeight), Qt::white);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);

    const int x1 = kColumnWidth[0], x2 = x1 + kColumnWidth[1];
    auto hrule = [&](int y) { p.fillRect(QRect(0, y, kWidth, 1), Qt::black); };
    // Text is inset 3 pixels from the left rule and 2 from the right, and centred vertically in
    // its band.
    auto cell = [&](int left, int right, int top, int bottom, const QColor& colour, int flags, const QString& text) {
        p.setPen(colour);
        p.drawText(QRect(left + 3, top, right - left - 5, bottom - top), flags | Qt::AlignVCenter, text);
    };

    // Top and left edges, column rules.
    hrule(0);
    p.fillRect(QRect(0, 0, 1, kHeight), Qt::black);
    p.fillRect(QRect(x1, 0, 1, kHeight), Qt::black);
    p.fillRect(QRect(x2, 0, 1, kHeight), Qt::black);

    // Heading row, ruled twice under.
    p.setFont(tableFont(true));
    // Row 0 holds the top rule, so the heading spans rows 1 to 27.
    int y = 1;
    cell(0, x1, y, y + kHeadingHeight, kRed, Qt::AlignHCenter, QStringLiteral("ActiveX (32-bit Controls)\nDescription"));
    cell(x1, x2, y, y + kHeadingHeight, kNavy, Qt::AlignHCenter, QStringLiteral("ActiveX Control Name"));
    cell(x2, kWidth, y, y + kHeadingHeight, kGreen, Qt::AlignHCenter, QStringLiteral("Registration\nPrice"));
    y += kHeadingHeight;
    hrule(y);
    // The rules fall at 28 and 30, leaving a gap at 29, and the first row starts at 31.
    hrule(y + 2);
    y += 3;

    p.setFont(tableFont(false));
    const auto& rows = priceTableRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const PriceTableRow& r = rows[i];
        // Rows 16 and 17, the two libraries, get a second rule two pixels below the previous one,
        // like the heading. With sixteen 14-pixel rows, the first library row starts at 257.
        const bool library = i >= 16;
        if (library) {  // doubles the rule above
            hrule(y + 1);
            y += 2;
        }
        const int lines = static_cast<int>(r.names.size());
        // The last row fills the rest of the picture. The Quorrel row starts at 273 and gets 308 -
        // 273 = 35 pixels for its three lines instead of 39.
        const int height = i + 1 == rows.size() ? kHeight - y : lines * (kRowHeight - 1);
        cell(0, x1, y, y + height, kRed, Qt::AlignLeft, r.description);
        cell(x1, x2, y, y + height, kNavy, Qt::AlignHCenter, r.names.join(QLatin1Char('\n')));
        cell(x2, kWidth, y, y + height, kGreen, Qt::AlignHCenter, priceTableText(r));
        y += height;
        // The last row has no rule under it. The extra pixel is the rule's own row.
        if (i + 1 < rows.size()) hrule(y);
        y += 1;
    }
}

}  // namespace

// Built on first call. Drawing order follows this list, while orderRow selects the shared unit
// price, so the two orders differ.
const std::vector<PriceTableRow>& priceTableRows() {
    static const std::vector<PriceTableRow> rows = {
        {QStringLiteral("Angular Gauge"), {QStringLiteral("Dialvane")}, 1},
        {QStringLiteral("Aircraft Dynamics"), {QStringLiteral("Vantrel")}, 17},
        {QStringLiteral("Aircraft Instruments"), {QStringLiteral("Air")}, 0},
        {QStringLiteral("Dashvin Instruments"), {QStringLiteral("Car")}, 2},
        {QStringLiteral("Joystick Control"), {QStringLiteral("JoyStick")}, 13},
        {QStringLiteral("Knob Control"), {QStringLiteral("Knob")}, 3},
        {QStringLiteral("LED Control"), {QStringLiteral("LED")}, 4},
        {QStringLiteral("Linear Gauge"), {QStringLiteral("Scalex")}, 5},
        {QStringLiteral("Moving Map"), {QStringLiteral("Terravue")}, 15},
        {QStringLiteral("Numeric LED"), {QStringLiteral("Digitel")}, 6},
        {QStringLiteral("Odometer Control"), {QStringLiteral("Odometer")}, 7},
        {QStringLiteral("Percentage Bar Control"), {QStringLiteral("Percent")}, 8},
        {QStringLiteral("Knob Style Discrete Selector"), {QStringLiteral("Selector")}, 9},
        {QStringLiteral("Slider Control"), {QStringLiteral("Slider")}, 10},
        {QStringLiteral("Strip Chart Control"), {QStringLiteral("Strip")}, 14},
        {QStringLiteral("Toggle Switch Control"), {QStringLiteral("Toggle")}, 11},
        {QStringLiteral("Skelvar ActiveX Library"), {QStringLiteral("Vantrel, Air, JoyStick, Terravue")}, 16},
        {QStringLiteral("Quorrel ActiveX Library"),
         {QStringLiteral("Dialvane, Knob, LED, Scalex, Digitel,"), QStringLiteral("Odometer, Percent, Selector,"),
          QStringLiteral("Slider, Strip Chart, and Toggle")},
         12},
    };
    return rows;
}

QString priceTableText(const PriceTableRow& row) {
    // Reads the shared price on every call, so each drawing shows the current value.
    return kvs::formatNumber(shell::shared().UnitPrice(row.orderRow), QStringLiteral("$###,###,##0.00"));
}

void registerPriceTablePicture() {
    // The static initializer runs the registration only once. Pricing's constructor and design()
    // both call this, and their repeat calls do nothing.
    static const bool once = [] {
        // Redrawn when a price changes.
        kvs::registerPicture(QLatin1String(kPriceTablePicture), QSize(kWidth, kHeight), drawPriceTable, [] {
            QString prices;
            // Joins every shown price into one string, so a change in any price changes the
            // returned text.
            for (const PriceTableRow& r : priceTableRows()) prices += priceTableText(r);
            return prices;
        });
        return true;
    }();
    (void)once;
}

}  // namespace ordering
