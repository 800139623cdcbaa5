#pragma once

#include <cstdint>
#include <string_view>

// Keeping the run record (runinfo_3_inc.h).

// Records the main program (name 11, version 4, date 10 characters) as
// routine level 1 and gathers the run's facts: run code 0 (with the heading
// of swpinfo and "INITIALISING RUN INFO"), user, host, system, processor,
// start date and time, processor time and clock count. Once, at start.
void smaininfo2(std::string_view cname, std::string_view cversion, std::string_view cdate);

// The run information code 0..3 (what the start banner and the plotted block
// show), in the modes of the settings routines: 0 and 1 take irunicode
// (reset to 0 with a warning when outside 0..3), 2 and 3 the stored code, 4
// and 5 the default 0 (5 announcing it); 0, 2 and 4 then ask it in the
// dialogue. The code is stored and handed back; any other mode is refused
// with a warning and changes nothing.
void swpinfo(std::int32_t& irunicode, std::int32_t inter);

// The main-menu command shown by the next plotted block.
void scmndinfo(std::int32_t icmnd);
