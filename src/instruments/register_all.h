#pragma once

namespace instruments {

// Registers every instrument class with the host; programs call it once at start.
void registerAll();

}  // namespace instruments
