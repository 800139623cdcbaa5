#pragma once

#include <cstdint>

// The symbol attributes of the plot (record plt2blk), read by ussymbol as it
// draws. Modes 0..5 as for every attribute setter (3 stores the loaded value
// again); any other mode is refused after the menu that an even mode shows.

// Symbol size in cm (default 0.4); the symbol radius is half of it.
void ssymbolsize(float& size, std::int32_t inter);
// Symbol type (default 1; a negative type draws the shape filled). Mode 102
// prints the symbol list only; 200 asks for a type without storing it.
void ssymboltype(std::int32_t& type, std::int32_t inter);
