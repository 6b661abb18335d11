#pragma once
// The price list page: the maker, a title, the price table picture and the
// purchase notes. No handlers, no state.

#include "platform/form.h"

#include <QString>
#include <vector>

namespace ordering {

class Pricing : public kvs::Form {
    Q_OBJECT
public:
    Pricing();
    kvs::FormDef design() override;
};

// Name of the price table picture in the picture registry.
inline constexpr char kPriceTablePicture[] = "PriceTable";

// One row of the price table.
struct PriceTableRow {
    QString description;
    QStringList names;  // control names, one text line each
    int orderRow;       // the order row whose unit price it shows
};
const std::vector<PriceTableRow>& priceTableRows();
// The price shown for a row: its order row's unit price, "$###,###,##0.00".
QString priceTableText(const PriceTableRow& row);
// Registers the picture (once); the picture reads the shared unit prices each time it is drawn.
void registerPriceTablePicture();

}  // namespace ordering
