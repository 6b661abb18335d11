#pragma once

namespace kvs {
class Form;
}

namespace shell {

// The page of a slot of PageOpen; slot 2 is the current order page by OrderPage.
kvs::Form& pageOfSlot(int slot);

}  // namespace shell
