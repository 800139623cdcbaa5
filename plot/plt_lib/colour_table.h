#pragma once

#include <cstdint>

// The colour table as a whole: 4 and 5 store the default table of 19 colours
// (4 then opens the menu), any other even mode opens the menu (table display,
// colour count, single colours, colour table file), any other odd mode does
// nothing.
void scolortable(std::int32_t inter);
