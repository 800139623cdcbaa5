#pragma once

#include <cstdint>
#include <string>

// The level parameters of a curve family (plevblock). The first six
// arguments are worked on in place and keep what is stored (the calculation
// type too, which is not stored): icaltype 0 or 1 number of levels given,
// 2 increment given and recomputed to end on the final value, 3 increment
// given and kept, 4 a single level at the initial value. plevnamea is a
// fixed-length text. inter: the mode of the curve setters.
void sclevel2(float& plevia, float& plevfa, float& plevda, std::int32_t& npleva, std::int32_t& icaltype,
              std::string& plevnamea, std::int32_t inter);
