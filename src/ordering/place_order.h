#pragma once
// Order form page 1: the customer's name, address, contact and payment entries.
// Every entry lives in the shared order data; the page keeps nothing itself.

#include "platform/form.h"

namespace ordering {

class PlaceOrder : public kvs::Form {
    Q_OBJECT
public:
    PlaceOrder();
    kvs::FormDef design() override;

    bool holderEdited() const { return HolderEdited != 0; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    void Command1_Click();
    void Option2_Click(int16_t index);
    void Option1_Click(int16_t index);
    void NameChanged(const QString& box, QString& shared);
    void Text12_Click();
    void Text12_KeyUp();
    void Text4_KeyPress(kvs::EventCall& e);

    int16_t HolderEdited = 0;
};

}  // namespace ordering
