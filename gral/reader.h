#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The one input reader: lines as texts, and free-format items read from a
// channel (over as many lines as the items need) or from a text.
//
// A free-format item begins after blanks and tabs and ends at a blank, a tab,
// a comma, a slash or the end of the line. A comma where an item would begin
// is a null value and a slash ends the list: either leaves the variable as it
// was. An integer item is an optional sign and decimal digits within the
// 32-bit range; a real item an optional sign, digits with at most one point
// and an optional exponent (E, D or Q in either case, or a bare sign), or an
// item beginning, after its sign, with I or N: infinity or not-a-number (the
// callers decide whether they accept those). A text item is quoted with ' or "
// (a doubled quote stands for one) or runs to the next separator.
namespace textio {

enum class read_status {
    ok,           // a value was stored, or a null item left the variable as it was
    bad_item,     // the item is not of the asked kind; the rest of the line is dropped
    end_of_file,  // a file channel or text ran out of lines
};

class list_reader {
public:
    // Reads the lines of a channel; each reader begins with a fresh line, as
    // every read statement does, and the rest of its last line is dropped.
    explicit list_reader(int unit);
    // Reads the items of one text, such as a prompt's answer.
    explicit list_reader(std::string_view text);

    read_status read(std::int32_t& v);
    read_status read(float& v);
    // Stores a text item into a fixed-length field, cut or blank-padded.
    read_status read(std::string& field);

private:
    enum class item_kind { value, null, end_of_list, end_of_input };
    // Moves to where the next item begins, reading lines as needed.
    item_kind seek_item();
    // The item from the present position to the next separator.
    std::string_view take_plain_item();
    // A quoted text item, which may go on over the following lines.
    read_status take_quoted_item(std::string& text);
    read_status bad_item();
    bool next_line();

    std::optional<int> unit_;   // empty: the items of one text
    std::string line_;
    std::size_t pos_ = 0;
    bool have_line_ = false;
    bool ended_ = false;        // a slash ended the list
    bool after_value_ = false;  // a comma now separates rather than nulls
};

// Parses one whole item; false when it is not of the kind.
bool parse_integer_item(std::string_view item, std::int32_t& v);
bool parse_real_item(std::string_view item, float& v);

// Reads one line from a channel into a fixed-length field (cut or
// blank-padded; an empty line gives blanks). False at the end of a file.
bool read_text(int unit, std::string& field);

// One variable of a line read back by the layout that wrote it.
using laid_out_variable = std::variant<std::int32_t*, bool*, std::string*>;

// Reads one line from a channel by the layout that wrote it (layout.h), each
// field from its own columns; a line too short reads as if filled with
// blanks. An I field holds an integer item, its blanks ignored (blanks alone
// read 0); an L field T or F in either case after blanks and an optional
// point, whatever follows ignored; an A field is taken as it stands, its
// width the text's length. The variables are filled in order; false when the
// channel has no line or a field cannot be read (the variables from that
// field on keep what they held).
bool read_laid_out(int unit, std::string_view layout, std::initializer_list<laid_out_variable> variables);

}  // namespace textio
