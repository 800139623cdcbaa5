/*
 * Helpers for fixed-length, blank-padded texts. textlen finds the 1-based first and last non-blank
 * positions, trimmed cuts a view between them, and blank_padded and assign_text fit a text to a
 * given length.
 */
#include "gral/text.h"

void textlen(std::int32_t& ifirst, std::int32_t& ilast, std::string_view text)
{
    const auto length = static_cast<std::int32_t>(text.size());
    ifirst = 1;
    // Both scans stop when the positions meet, so "    " ends at 4,4 and an empty text keeps 1,0.
    ilast = length;
    while (ifirst < ilast && text[ifirst - 1] == ' ') ++ifirst;
    while (ifirst < ilast && text[ilast - 1] == ' ') --ilast;
}

void integlen(std::int32_t& nchar, std::int32_t ival)
{
    // Work in 64 bits so that the magnitude of -2147483648 exists.
    std::int64_t magnitude = ival < 0 ? -static_cast<std::int64_t>(ival) : ival;
    // Counts start at one digit, plus one for the minus sign.
    nchar = ival < 0 ? 2 : 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++nchar;
    }
}

std::string_view trimmed(std::string_view text)
{
    std::int32_t first = 0;
    std::int32_t last = 0;
    textlen(first, last, text);
    // Only an empty text gives last below first.
    if (last < first) return {};
    // The 1-based positions become a 0-based offset and a count.
    return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
}

std::string blank_padded(std::string_view text, std::size_t length)
{
    // substr clamps the length, so a shorter text is copied whole and then padded.
    std::string field(text.substr(0, length));
    field.resize(length, ' ');
    return field;
}

void assign_text(std::string& dest, std::string_view source)
{
    dest = blank_padded(source, dest.size());
}
