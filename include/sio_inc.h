#pragma once

#include <cstdint>

// Console settings: the four console channels, the plot and command file
// flags, the pause switch and the three output levels. Zero until initsio2
// fills it; afterwards only lplotopen changes.
struct iocom_record {
    std::int32_t iuin = 0;      // prompts read here
    std::int32_t iuout = 0;     // menus, prompts and report bodies
    std::int32_t iuerrin = 0;   // pauses and the RESUME/STOP answers
    std::int32_t iuerrout = 0;  // heads and tails of warning and error blocks
    bool lplotopen = false;     // a plot file or window is open
    bool lcmdopen = false;      // a command file is open (selects the pause wording)
    bool lpause = false;        // pause after a warning or an error
    // Output levels: [0] minimum, [1] more, [2] maximum. Only [1] is tested.
    bool lwito[3] = {false, false, false};
};

inline iocom_record iocom;
