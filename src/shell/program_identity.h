#pragma once

#include "platform/program.h"

namespace shell {

// Title and version information of KVSdemo.
kvs::ProgramIdentity kvsdemoIdentity();

}  // namespace shell
