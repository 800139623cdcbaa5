#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Menu frames, warning and error reports, pauses and conclusions.
//
// Every routine that talks to the user carries an identity triple: its name
// (a text of 11 characters, 20 in some routines), its version (4) and its
// date (10), stored blank-padded as written. The frames print them.

struct routine_identity {
    std::string name;     // blank-padded to its declared length (11 or 20)
    std::string version;  // 4 characters
    std::string date;     // 10 characters

    routine_identity(std::string_view name, std::string_view version, std::string_view date,
                     std::size_t name_length = 11);
};

// Three head lines of a menu on iuout.
void submenuhead(std::string_view cname, std::string_view cversion, std::string_view cdate);
void submenuhead(const routine_identity& id);
// One closing line of a menu on iuout.
void menutail();
// The rule of 43 '-' that sets off the parts of a menu, on iuout.
void write_menu_rule();

// Nine-line error head on iuerrout.
void errorhead(std::string_view cname, std::string_view cversion, std::string_view cdate);
void errorhead(const routine_identity& id);
// Four-line warning head on iuerrout.
void warninghead(std::string_view cname, std::string_view cversion, std::string_view cdate);
void warninghead(const routine_identity& id);

// Pause while lpause is set, then the closing rule of an error (50 '*') or a
// warning (50 '/') block.
void errortail00();
void warningtail00();
// The hourglass picture, then warningtail00.
void warningtail0();

// Conclusion with the STOP question (0 recoverable, other values
// unrecoverable); pauses whatever lpause is. A Yes ends the run (status 0).
void errortail01(std::int32_t iflag);

// Conclusion by severity: 0 recoverable (RESUME asked), 1 unrecoverable (STOP
// asked), 2 stopped by the program (ends the run with status 255, a failure);
// any other value does nothing. A stop chosen by the user ends with status 0.
void errorstop(std::int32_t iflag);

// Yes-or-no question on the given channels; ierr is always 0.
void inlogicdef2(bool& lv, std::string_view question, bool lvdef, std::int32_t iunitin,
                 std::int32_t iunitout, std::int32_t& ierr);

// The sad face on iuout.
void sorryface();

// ---- shared by the yes/no questions and the prompts -----------------------

// Decides a yes-or-no answer by its first character: y, Y, 1 give true; n, N,
// 0 false; a blank, line feed or carriage return (an empty line) lvdef. Any
// other character leaves lv alone and returns false after the help box
// (framed on iuout with id, its lines on unitout), preceded by an error
// report unless the character was h or H: the question is then asked again.
bool yes_no_decided(bool& lv, char first, bool lvdef, const routine_identity& id, std::int32_t unitout);

// A prompt or pause channel with no line left. The console's own end is met
// inside read_line (run_ending.h); any other channel ends the run the same
// way rather than asking for ever.
[[noreturn]] void stop_at_end_of_input();
