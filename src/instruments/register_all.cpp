#include "instruments/register_all.h"

namespace instruments {

void registerAll() {}

}  // namespace instruments
