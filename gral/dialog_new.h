#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Prompts: each asks one value on iocom.iuout, reads the answer from
// iocom.iuin, reports a bad answer and asks again until the value is valid.
// ierr is always 0. The question is shown trimmed of its blanks.

void ininteg1(std::int32_t& iv, std::string_view question, std::int32_t& ierr);
void inintegdef(std::int32_t& iv, std::string_view question, std::int32_t ivdef, std::int32_t& ierr);

// The choice of a sub-menu: "your choice", default 99 (the code that leaves).
std::int32_t ask_submenu_choice();
void inintegvin1(std::int32_t& iv, std::string_view question, std::int32_t ivmin, std::int32_t ivmax,
                 std::int32_t& ierr);
void inintegvindef(std::int32_t& iv, std::string_view question, std::int32_t ivdef, std::int32_t ivmin,
                   std::int32_t ivmax, std::int32_t& ierr);
void inrealdef(float& rv, std::string_view question, float rvdef, std::int32_t& ierr);
void inrealvindef(float& rv, std::string_view question, float rvdef, float rvmin, float rvmax,
                  std::int32_t& ierr);

// cv is a fixed-length text: the answer is cut or blank-padded to its size.
void inchar1(std::string& cv, std::string_view question, std::int32_t& ierr);
void inchardef(std::string& cv, std::string_view question, std::string_view cvdef, std::int32_t& ierr);
void inlogicdef(bool& lv, std::string_view question, bool lvdef, std::int32_t& ierr);
