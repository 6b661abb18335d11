#pragma once
// The pages behind the slots of PageOpen.

#include "platform/color.h"

namespace kvs {
class Form;
}

namespace shell {

// One slot: its built page, or the look of the placeholder that stands in for it.
struct PageRow {
    int slot;
    kvs::Form& (*page)();  // nullptr: not built yet, the placeholder serves the slot
    const char* name;      // placeholder: form name, caption, client size in twips, colour
    const char* caption;
    double width, height;
    kvs::Color back;
};

// The page of a slot of PageOpen; slot 2 is the current order page by OrderPage.
// A slot outside the table is a subscript error.
kvs::Form& pageOfSlot(int slot);
// The row of a slot (the same error outside the table).
const PageRow& pageRow(int slot);
constexpr int kPageSlots = 19;

}  // namespace shell
