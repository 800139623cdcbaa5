/*
 * Parses free-format list items and fixed-column lines. list_reader keeps one current line and a
 * position in it; each read calls seek_item to pass blanks, line ends and commas, then takes a
 * plain or quoted item and parses it with parse_integer_item, parse_real_item or assign_text.
 * after_value_ links successive reads, so a comma right after a value separates while a comma with
 * no value before it is a null; ended_ makes every read after a slash leave its variable alone.
 * read_laid_out instead cuts one line by field_columns_of(layout) and matches each variable's
 * pointer type to its field's kind.
 */
#include "gral/reader.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <vector>

#include "gral/channels.h"
#include "gral/layout.h"
#include "gral/run_ending.h"
#include "gral/text.h"

namespace textio {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The characters that end a plain item; a quote is not one.
bool is_separator(char c) { return is_blank(c) || c == ',' || c == '/'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_sign(char c) { return c == '+' || c == '-'; }

bool is_quote(char c) { return c == '\'' || c == '"'; }

// The columns of an I field: its blanks are ignored, so blanks alone read 0.
bool read_integer_columns(std::string_view columns, std::int32_t& v)
{
    // Only spaces are dropped, wherever they stand: "- 4 2" reads -42, while a tab stays and makes
    // the parse fail.
    std::string digits;
    for (const char c : columns) {
        if (c != ' ') digits += c;
    }
    if (digits.empty()) {
        v = 0;
        return true;
    }
    return parse_integer_item(digits, v);
}

// The columns of an L field: blanks, an optional point, then T or F.
bool read_logical_columns(std::string_view columns, bool& v)
{
    // Blanks alone give npos, which the size check below rejects; "  .t" reads true, and anything
    // after the letter is ignored.
    std::size_t i = columns.find_first_not_of(' ');
    if (i != std::string_view::npos && columns[i] == '.') ++i;
    if (i >= columns.size()) return false;
    switch (columns[i]) {
    case 'T': case 't': v = true; return true;
    case 'F': case 'f': v = false; return true;
    default: return false;
    }
}

bool is_exponent_letter(char c)
{
    switch (c) {
    case 'E': case 'e': case 'D': case 'd': case 'Q': case 'q': return true;
    default: return false;
    }
}

}  // namespace

bool parse_integer_item(std::string_view item, std::int32_t& v)
{
    std::size_t i = 0;
    // '+' is skipped like '-' but does not make the value negative; a bare sign is refused below.
    const bool negative = !item.empty() && item[0] == '-';
    if (!item.empty() && is_sign(item[0])) ++i;
    if (i == item.size()) return false;

    // The magnitude stops growing just past the 32-bit range, so any number
    // of digits can be checked without overflow.
    constexpr std::int64_t past_range = std::int64_t{1} << 32;
    std::int64_t magnitude = 0;
    for (; i < item.size(); ++i) {
        if (!is_digit(item[i])) return false;
        // Once the magnitude reaches 2^32 it stops growing, so it stays below 2^32 * 10 + 9 and no
        // int64 overflow occurs however long the digits run.
        if (magnitude < past_range) magnitude = magnitude * 10 + (item[i] - '0');
    }
    // The negative limit is one larger: "-2147483648" gives magnitude 2^31 and is stored as the
    // smallest int32, while "2147483648" is refused.
    const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
    if (magnitude > limit) return false;
    v = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
    return true;
}

bool parse_real_item(std::string_view item, float& v)
{
    std::size_t i = 0;
    const bool negative = !item.empty() && item[0] == '-';
    if (!item.empty() && is_sign(item[0])) ++i;
    if (i == item.size()) return false;

    // Only the first character after the sign is checked, so "Inf" and "Infinity" both give
    // infinity.
    switch (item[i]) {
    case 'I': case 'i':
        v = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    case 'N': case 'n':
        // The sign is dropped for not-a-number.
        v = std::numeric_limits<float>::quiet_NaN();
        return true;
    default: break;
    }

    // The item is rewritten in the one form from_chars reads (no sign, 'e'
    // before the exponent), so that the decimal value is rounded to float
    // exactly once. Beside it the decimal order of the value is kept: the
    // value lies below 10^order and at or above 10^(order-1). It tells an
    // overflow from an underflow when from_chars finds the value out of range.
    std::string number;
    number.reserve(item.size() + 1);
    std::int64_t order = 0;
    bool significant = false;
    bool point = false;
    std::size_t digits = 0;
    for (; i < item.size(); ++i) {
        const char c = item[i];
        if (c == '.') {
            if (point) return false;
            point = true;
        } else if (is_digit(c)) {
            ++digits;
            if (c != '0') significant = true;
            if (!point && significant) ++order;
            // Worked: "0.05" leaves order 0 through the leading zero, drops it to -1 at the zero
            // after the point and keeps it there at the 5, matching 10^-2 <= 0.05 < 10^-1; "123.4"
            // gives order 3.
            if (point && !significant) --order;
        } else {
            // The first character that is neither digit nor point ends the mantissa; what it may
            // be is checked below.
            break;
        }
        number += c;
    }
    // "." and "-." carry no digit and are refused, while "5." is accepted.
    if (digits == 0) return false;

    if (i < item.size()) {
        if (is_exponent_letter(item[i])) ++i;
        else if (!is_sign(item[i])) return false;
        const bool negative_exponent = i < item.size() && item[i] == '-';
        if (i < item.size() && is_sign(item[i])) ++i;
        // An exponent letter or sign with no digits after it is refused.
        if (i == item.size()) return false;
        constexpr std::int64_t far_out_of_range = 1'000'000'000;
        std::int64_t exponent = 0;
        number += 'e';
        if (negative_exponent) number += '-';
        for (; i < item.size(); ++i) {
            if (!is_digit(item[i])) return false;
            // The exponent stops growing past 10^9, enough to mark it far out of float range
            // without int64 overflow; every digit still goes into number.
            if (exponent < far_out_of_range) exponent = exponent * 10 + (item[i] - '0');
            number += item[i];
        }
        order += negative_exponent ? -exponent : exponent;
    }

    float magnitude = 0.0f;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), magnitude);
    if (end != number.data() + number.size()) return false;
    if (error == std::errc::result_out_of_range) {
        // A positive order means the value is at least 1, so being out of range means overflow:
        // "1e39" has order 40 and gives infinity, "1e-50" has order -49 and gives 0.
        magnitude = order > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    } else if (error != std::errc()) {
        return false;
    }
    // A negative sign gives negative zero for "-0".
    v = negative ? -magnitude : magnitude;
    return true;
}

// Starts with no line, so the first read fetches one.
list_reader::list_reader(int unit) : unit_(unit) {}

// With unit_ empty, next_line fails once this text is used up, and reads then report end_of_input.
list_reader::list_reader(std::string_view text) : line_(text), have_line_(true) {}

bool list_reader::next_line()
{
    pos_ = 0;
    // pos_ is reset first; read_line may instead end the run by unwinding when the console input
    // stops.
    have_line_ = unit_.has_value() && read_line(*unit_, line_);
    return have_line_;
}

list_reader::item_kind list_reader::seek_item()
{
    // ended_ is never cleared, so every read after a slash returns ok and leaves its variable as
    // it was.
    if (ended_) return item_kind::end_of_list;
    for (;;) {
        if (!have_line_ && !next_line()) return item_kind::end_of_input;
        while (pos_ < line_.size() && is_blank(line_[pos_])) ++pos_;
        if (pos_ == line_.size()) {
            // The end of a line separates as a blank does.
            have_line_ = false;
            continue;
        }
        const char c = line_[pos_];
        if (c == ',') {
            ++pos_;
            // Worked, reading three integers from "1,,3": the first comma follows 1 and is
            // skipped; the second finds after_value_ false and is a null, leaving the second
            // variable unchanged; the third read takes 3.
            if (after_value_) {
                after_value_ = false;
                continue;
            }
            return item_kind::null;
        }
        if (c == '/') {
            // The slash is not consumed; ended_ alone answers later calls.
            ended_ = true;
            return item_kind::end_of_list;
        }
        // pos_ now rests on the item's first character.
        return item_kind::value;
    }
}

std::string_view list_reader::take_plain_item()
{
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !is_separator(line_[pos_])) ++pos_;
    // The view points into line_ and is valid only until the next line is read.
    return std::string_view(line_).substr(start, pos_ - start);
}

read_status list_reader::take_quoted_item(std::string& text)
{
    // Takes the opening quote; only the same character closes the item, so 'say "hi"' keeps its
    // double quotes.
    const char quote = line_[pos_++];
    for (;;) {
        if (pos_ == line_.size()) {
            // The text goes on with the next line; the line end adds nothing.
            if (!next_line()) return read_status::end_of_file;
            continue;
        }
        const char c = line_[pos_++];
        if (c != quote) {
            text += c;
        } else if (pos_ < line_.size() && line_[pos_] == quote) {
            text += quote;
            ++pos_;
        } else {
            break;
        }
    }
    // Text right after the closing quote, as in 'ab'c, makes the item bad.
    if (pos_ < line_.size() && !is_separator(line_[pos_])) return bad_item();
    return read_status::ok;
}

read_status list_reader::bad_item()
{
    // Dropping the rest of the line makes the next read begin on a fresh line; clearing
    // after_value_ makes a leading comma there a null.
    pos_ = line_.size();
    after_value_ = false;
    return read_status::bad_item;
}

read_status list_reader::read(std::int32_t& v)
{
    if (const item_kind kind = seek_item(); kind != item_kind::value) {
        // A null and the end of the list both report ok with the variable untouched.
        return kind == item_kind::end_of_input ? read_status::end_of_file : read_status::ok;
    }
    // Parsed into a local so a bad item leaves v as it was.
    std::int32_t parsed = 0;
    if (!parse_integer_item(take_plain_item(), parsed)) return bad_item();
    v = parsed;
    after_value_ = true;
    return read_status::ok;
}

read_status list_reader::read(float& v)
{
    if (const item_kind kind = seek_item(); kind != item_kind::value) {
        return kind == item_kind::end_of_input ? read_status::end_of_file : read_status::ok;
    }
    float parsed = 0.0f;
    if (!parse_real_item(take_plain_item(), parsed)) return bad_item();
    v = parsed;
    after_value_ = true;
    return read_status::ok;
}

read_status list_reader::read(std::string& field)
{
    if (const item_kind kind = seek_item(); kind != item_kind::value) {
        return kind == item_kind::end_of_input ? read_status::end_of_file : read_status::ok;
    }
    std::string text;
    if (is_quote(line_[pos_])) {
        if (const read_status status = take_quoted_item(text); status != read_status::ok) return status;
    } else {
        text = take_plain_item();
    }
    // assign_text fits the item to the field's existing length.
    assign_text(field, text);
    after_value_ = true;
    return read_status::ok;
}

bool read_text(int unit, std::string& field)
{
    std::string line;
    // The whole line is kept, blanks and commas included, with no item parsing.
    if (!read_line(unit, line)) return false;
    assign_text(field, line);
    return true;
}

bool read_laid_out(int unit, std::string_view layout, std::initializer_list<laid_out_variable> variables)
{
    const std::vector<field_columns> fields = field_columns_of(layout);
    // The count mismatch throws before any line is read, so no input is consumed.
    if (fields.size() != variables.size()) {
        throw std::invalid_argument("layout \"" + std::string(layout) + "\" is read into as many variables as it has fields");
    }
    std::string line;
    if (!read_line(unit, line)) return false;
    auto field = fields.begin();
    for (const laid_out_variable& variable : variables) {
        // A field starting past the line's end gets no characters; substr takes at most width
        // characters, and the resize pads any shortfall with blanks.
        std::string columns = field->first < line.size() ? line.substr(field->first, field->width) : std::string();
        columns.resize(field->width, ' ');
        const bool read = std::visit(
            [&](auto* v) {
                using type = std::remove_pointer_t<decltype(v)>;
                if constexpr (std::is_same_v<type, std::int32_t>) {
                    if (field->kind == value::kind::integer) return read_integer_columns(columns, *v);
                } else if constexpr (std::is_same_v<type, bool>) {
                    if (field->kind == value::kind::logical) return read_logical_columns(columns, *v);
                } else {
                    // A text variable receives its columns at full field width, trailing blanks
                    // kept.
                    if (field->kind == value::kind::text) {
                        *v = std::move(columns);
                        return true;
                    }
                }
                // Reached only when the variable's type and the field's kind disagree; a field
                // that merely fails to parse returns false instead.
                throw std::invalid_argument("layout \"" + std::string(layout) + "\" has a field of another kind");
            },
            variable);
        // Stops at the first unreadable field, so the variables after it keep their values.
        if (!read) return false;
        ++field;
    }
    return true;
}

}  // namespace textio
