/*
 * Keeps the single SharedModule in a function-local static that is created on first use.
 */
#include "shell/shared_module.h"

namespace shell {

namespace {
SharedModule& instance() {
    static SharedModule m;
    return m;
}
}  // namespace

SharedModule& shared() { return instance(); }

void resetSharedModule() { instance() = SharedModule{}; }

}  // namespace shell
