#pragma once

#include <cstdint>

// The one entry to all curve parameters (fixed, level, running point).
// inter 4 and 5 reset them all (4 through each setter's menu, then this
// menu), 6 prints them as a table, other even values run the menu, other odd
// values do nothing.
void scall(std::int32_t inter);
