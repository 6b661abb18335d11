#include "ordering/order_pricing.h"

#include "platform/errors.h"
#include "platform/format.h"
#include "platform/numbers.h"

namespace ordering {

namespace {

// Copies beyond breakpoint k. The whole text is read as one number; where that
// reading differs from the numeric value ("2x", "10,5") the numeric value counts.
double beyond(double whole, double q, double k) {
    const double copies = whole == q ? whole : q;
    return kvs::numericValue(kvs::numberText(copies - k));
}

// Reads the quantity text; false when it cannot be a count at all (a number
// too large for a double, a hex value beyond 32 bits), which prices as out of range.
bool readQuantity(const QString& text, double* q, double* whole) {
    try {
        *q = kvs::numericValue(text);
        if (!kvs::tryWholeTextNumber(text, whole)) *whole = *q;
        return true;
    } catch (const kvs::RuntimeError&) {
        return false;
    }
}

}  // namespace

RowPrice priceRow(float unitPrice, const QString& quantityText) {
    RowPrice r;
    const double p = unitPrice;
    double q = 0, whole = 0;
    if (!readQuantity(quantityText, &q, &whole) || !(q > 0 && q <= 999999)) return r;

    // Each step is one double operation, in this order.
    if (q == 1) {
        r.tier = 1;
        r.total = q * p;
    } else if (1 < q && q < 11) {
        r.tier = 2;
        r.m = beyond(whole, q, 1);
        const double a = p * 0.667;
        const double b = a * r.m;
        r.total = b + p;
    } else if (10 < q && q < 26) {
        r.tier = 3;
        r.m = beyond(whole, q, 10);
        const double base = (p * 0.667) * 9 + p;
        const double c = r.m * 0.5;
        r.total = base + p * c;
    } else if (25 < q && q < 51) {
        r.tier = 4;
        r.m = beyond(whole, q, 25);
        double base = (p * 0.667) * 9 + p;
        base = base + p * 7.5;
        const double c = p * 0.33;
        r.total = base + c * r.m;
    } else if (q > 50) {
        r.tier = 5;
        r.m = beyond(whole, q, 50);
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
