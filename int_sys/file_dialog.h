#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Opens a file on channel iunit with the open status cstatus ("old": the file
// must exist; "unknown": opened or created), talking to the user about it.
// cwhat names the kind of file. Open mode 0 asks for the name, with cfile as
// the default, and asks again after a failure; mode 1 opens cfile or ends
// the run (status 255); any other mode tries cfile again after each failure.
// On return the file is open and cfile holds its base name, cut or
// blank-padded to the length of cfile.
void opef2(std::string& cfile, std::string_view cwhat, std::int32_t iunit, std::string_view cstatus,
           std::int32_t iopenmode);

// The part of cpath after its last '/' (a '/' in the last non-blank position
// is kept with the folder name before it), without the blanks around it;
// nbase is its number of characters, cbase keeps its own length.
void path2basename(std::int32_t& nbase, std::string& cbase, std::string_view cpath);
