#pragma once

#include <string>

// Short texts about the moment and the machine, for the run information.
// Each fills the caller's fixed-length text from its first position, cut or
// blank-padded to its length, and never fails: what the platform cannot tell
// has a fallback text.

// Local date as yyyy-mm-dd and time of day as hh:mm:ss.
void date10_time8(std::string& cdate, std::string& ctime);

// The node name of the machine, or "Macintosh" when the platform cannot tell.
void hostname(std::string& name);

// The login name of the user, or blanks.
void username(std::string& name);

// Processor, "-", clock speed: e.g. PPC603ev-300MHz, i86-?MHz.
void hardinfo(std::string& text);

// "MacOS" with the system version: e.g. MacOSX.6.8, MacOS_1068, MacOS?.
void osversion(std::string& text);
