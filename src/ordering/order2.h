#pragma once
// Order form page 2: quantities per product row with volume pricing, shipping,
// the grand total, and printing the order file.

#include "platform/form.h"

namespace ordering {

class Order2 : public kvs::Form {
    Q_OBJECT
public:
    Order2();
    kvs::FormDef design() override;

    // Recomputes the grand total from the shown row totals and shipping amount.
    void GetTotal();
    // Tests the order and writes the order file. False when the file could not
    // be created or written (the user has been told why); true otherwise, also
    // when a missing entry cut the file short.
    bool CreateOrderFile();

protected:
    void Form_Load() override;

private:
    void Text1_Change(int16_t index);
    void Option1_Click(int16_t index);
    void Command2_Click();
    void Command1_Click();
};

// Product rows from the top of the table (order row indices).
extern const int kRowsFromTop[18];

}  // namespace ordering
