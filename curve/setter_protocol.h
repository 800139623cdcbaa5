#pragma once

#include <cstdint>

// The mode protocol shared by every curve setter (scptnp, scptif, scptd,
// scptnam, sclevel2, scparfixnb, scparfix1). The mode is read, never changed,
// and no value is rejected: 2 and 3 start from the record, 4 and 5 from the
// defaults, every other value from the caller's arguments; every even value,
// negative ones included, opens the setter's menu. Each setter then runs its
// checks and stores its arguments.
namespace curve {

// Step 1: loads the record or the defaults into the arguments; the other
// modes leave them as the caller gave them.
template <class LoadRecord, class LoadDefaults>
void load_start_values(std::int32_t inter, LoadRecord load_record, LoadDefaults load_defaults)
{
    if (inter == 2 || inter == 3) load_record();
    if (inter == 4 || inter == 5) load_defaults();
}

// Step 2: the setter's menu runs until the user answers 99.
inline bool opens_menu(std::int32_t inter) { return inter % 2 == 0; }

// The lines every curve menu shares.
void write_exit_line();            // the code 99 that leaves the menu

}  // namespace curve
