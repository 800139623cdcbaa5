#pragma once

#include <cstdint>

// Closes the setting of the running point: with the count given derives the
// increment, with the increment given derives the count and checks the loop.
// icaltype: 0 or 1 count given; 2 increment given, recomputed so that the
// last point lands on ptf; 3 increment given and kept; 100 more than these
// builds no texts. An even inter shows the curves menu first and lets the
// user see and change a derived count. Neither argument is changed.
void scptend(std::int32_t icaltype, std::int32_t inter);
