#include "ordering/order_pricing.h"

#include "platform/format.h"
#include "platform/numbers.h"

namespace ordering {

namespace {

// Copies beyond breakpoint k, from the whole text read as one number; a text
// that is not wholly one number ("2x") counts by its numeric value instead.
double beyond(const QString& text, double q, double k) {
    double whole = q;
    if (!kvs::tryWholeTextNumber(text, &whole)) whole = q;
    return kvs::numericValue(kvs::numberText(whole - k));
}

}  // namespace

RowPrice priceRow(float unitPrice, const QString& quantityText) {
    RowPrice r;
    const double p = unitPrice;
    const double q = kvs::numericValue(quantityText);
    if (!(q > 0 && q <= 999999)) return r;

    // Each step is one double operation, in this order.
    if (q == 1) {
        r.tier = 1;
        r.total = q * p;
    } else if (1 < q && q < 11) {
        r.tier = 2;
        r.m = beyond(quantityText, q, 1);
        const double a = p * 0.667;
        const double b = a * r.m;
        r.total = b + p;
    } else if (10 < q && q < 26) {
        r.tier = 3;
        r.m = beyond(quantityText, q, 10);
        const double base = (p * 0.667) * 9 + p;
        const double c = r.m * 0.5;
        r.total = base + p * c;
    } else if (25 < q && q < 51) {
        r.tier = 4;
        r.m = beyond(quantityText, q, 25);
        double base = (p * 0.667) * 9 + p;
        base = base + p * 7.5;
        const double c = p * 0.33;
        r.total = base + c * r.m;
    } else if (q > 50) {
        r.tier = 5;
        r.m = beyond(quantityText, q, 50);
        double base = (p * 0.667) * 9 + p;
        base = base + p * 7.5;
        base = base + (p * 0.33) * 25;
        const double c = p * 0.25;
        r.total = base + c * r.m;
    }
    r.kind = r.tier > 0 ? RowPrice::Kind::Priced : RowPrice::Kind::NoTier;
    r.quantity = kvs::roundToLong(q);
    return r;
}

QString rowTotalText(double total) {
    return kvs::formatNumber(kvs::wholeTextNumber(kvs::signedNumberText(total)),
                             QStringLiteral("#########.00"));
}

QString shippingText(int shipMethod) {
    switch (shipMethod) {
    case 1: return QStringLiteral("5.00");
    case 2: return QStringLiteral("22.50");
    default: return QStringLiteral("0.00");
    }
}

float sumOfTexts(const QStringList& texts) {
    float s = 0;
    for (const QString& t : texts) s = kvs::toSingle(static_cast<double>(s) + kvs::numericValue(t));
    return s;
}

QString grandTotalText(float total) { return kvs::formatNumber(total, QStringLiteral("$###,###,##0.00")); }

}  // namespace ordering
