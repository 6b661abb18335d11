#pragma once
// The placeholder of a slot whose page is not built yet: an empty form at the
// caption, size and colour of its row in the page table.

#include "platform/form.h"

namespace shell {

// The placeholder form of a slot (one form object per slot).
kvs::Form& placeholderPage(int slot);

}  // namespace shell
