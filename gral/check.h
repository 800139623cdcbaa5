#pragma once

#include <cstdint>
#include <string_view>

// Value checks against an inclusive interval, reported in a framed block.

void cinvin(std::int32_t iv, std::int32_t ivmin, std::int32_t ivmax, std::string_view croutine,
            std::string_view cvar, std::int32_t& ierr);
void crevin2(std::string_view cvar, float& rv, float rvmin, float rvmax, std::string_view croutine,
             std::int32_t igravity, std::int32_t& ierr);
