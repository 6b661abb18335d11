#pragma once

namespace shell {

// Registers the maker's logo ("kvs-logo") and the 6D tile ("tile-6d").
void registerShellPictures();

}  // namespace shell
