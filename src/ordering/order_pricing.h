#pragma once
// Pricing of one order row with the volume discount, and the grand total.

#include <QString>
#include <QStringList>
#include <cstdint>

namespace ordering {

struct RowPrice {
    enum class Kind {
        OutOfRange,  // empty, not a number, <= 0 or > 999999: total "0.00", quantity 0
        NoTier,      // 0 < q < 1: the total keeps its text, quantity still stored
        Priced,
    };
    Kind kind = Kind::OutOfRange;
    int tier = 0;        // 1 to 5 when priced
    double m = 0;        // copies beyond the tier's breakpoint (tiers 2 to 5)
    double total = 0;    // row total in dollars when priced
    int32_t quantity = 0;  // count to store: q rounded, halves to even
};

// Prices `quantityText` copies at `unitPrice` each.
RowPrice priceRow(float unitPrice, const QString& quantityText);

// A row total as shown: "#########.00" of its signed number text.
QString rowTotalText(double total);

// Shipping amount label text of a shipping method (0 EMail, 1 Priority, 2 Express).
QString shippingText(int shipMethod);

// Single-precision sum of the numeric values of the texts, in order.
float sumOfTexts(const QStringList& texts);
// A grand total as shown: "$###,###,##0.00".
QString grandTotalText(float total);

}  // namespace ordering
