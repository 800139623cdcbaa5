#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Texts of the system are fixed-length, blank-padded fields. A std::string
// passed as an "out" text keeps its size: that size is the field's length.

// First and last non-blank positions (1-based) of text; only ' ' is blank.
// An all-blank text gives both equal to its length, an empty one 1 and 0.
void textlen(std::int32_t& ifirst, std::int32_t& ilast, std::string_view text);

// Number of characters ival takes when written: digits plus a minus sign.
void integlen(std::int32_t& nchar, std::int32_t ival);

// The text between textlen's positions (one blank for an all-blank text).
std::string_view trimmed(std::string_view text);

// text cut or blank-padded on the right to length.
std::string blank_padded(std::string_view text, std::size_t length);

// Assigns source to the fixed-length field dest, keeping dest's length.
void assign_text(std::string& dest, std::string_view source);
