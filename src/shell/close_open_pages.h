#pragma once

namespace shell {

// Closes every page whose flag is set: its link turns blue, the page unloads,
// the flag clears.
void CloseOpenPages();

}  // namespace shell
