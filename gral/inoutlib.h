#pragma once

#include <cstdint>

// Fills the console settings record iocom; prints the settings table only
// when iflag is 0.
void initsio2(std::int32_t iflag);
// The settings table, on channel iunit (its frame on iuout).
void writesio(std::int32_t iunit);
