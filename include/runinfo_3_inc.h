#pragma once

#include <cstdint>
#include <string>

// The run record: who runs what, where, since when. Filled once at start by
// smaininfo2 (run code 0, command 0, routine level 1), then read by the start
// and end banners and by the run information block drawn on each page. Only
// the run information code and the command change afterwards.
inline constexpr std::int32_t nrunlevels = 3;  // routine levels the record keeps

struct runinfo3com_record {
    std::int32_t irout = 0;      // current routine level; 1 is the main program
    std::int32_t icmnd = 0;      // main-menu command shown on the plot
    std::int32_t irunicode = 0;  // run information code 0..3
    std::int32_t iclock0 = 0;    // system clock count at start
    float cpu0 = 0.0f;           // processor time at start, seconds
    std::string routname[nrunlevels];  // 11 characters each, by level
    std::string routvers[nrunlevels];  // 4 characters each
    std::string routdate[nrunlevels];  // 10 characters each
    std::string ostext;    // 13 characters: system name and version
    std::string hardtext;  // 15 characters: processor kind and clock
    std::string hosttext;  // 35 characters: host name
    std::string usertext;  // 10 characters: login name
    std::string date0;     // 10 characters: start date yyyy-mm-dd
    std::string time0;     // 8 characters: start time hh:mm:ss

    runinfo3com_record()
        : ostext(13, ' '), hardtext(15, ' '), hosttext(35, ' '), usertext(10, ' '), date0(10, ' '), time0(8, ' ')
    {
        for (std::string& name : routname) name.assign(11, ' ');
        for (std::string& version : routvers) version.assign(4, ' ');
        for (std::string& date : routdate) date.assign(10, ' ');
    }
};

inline runinfo3com_record runinfo3com;
