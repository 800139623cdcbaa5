#pragma once

#include <cstdint>

// Draws the current symbol (plt2blk's symboltype and symbolsize) centred on
// each of n points in user units of the current subplot. Only the centre is
// mapped: the size is a page size, converted from cm with the device's length
// factor, so no subplot stretches a symbol. A negative type fills the closed
// shape. n below 1 draws nothing.
void ussymbol(const float* xu, const float* yu, std::int32_t n);
