#pragma once

#include <cstdint>

// Selects the current subplot (1..40) of plt1blk. Modes 2 and 3 return the
// current one in isub (3 changes nothing), 4 to 7 select subplot 1, any other
// mode selects isub, refusing a number outside 1..40 with an error block. An
// even mode shows the change.
void ssubplot(std::int32_t& isub, std::int32_t inter);

// Rebuilds the maps: 7 (a plot has just opened) recomposes the user-to-device
// maps of all 40 subplots with the device's fresh cm-to-device map; 4 and 5
// reset every user-to-cm map to the default (4 offering the dialogue for
// each). Subplot 1 is current afterwards. Other modes only warn.
void splotscaling(std::int32_t inter);
