#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The line-layout facility. Every line the system writes, on the console or
// into a file or a text, is laid out by an edit-descriptor layout such as
// "(1x,a,1x,i12)". A layout is parsed once and kept; building one at run time
// as text is part of the system. The lines go where they are asked for: into
// strings and texts here, onto channels through write.h.
namespace textio {

// One value to be written: a 32-bit integer, a float, a logical or a text.
// Doubles are refused at compile time: every REAL of the system is a float.
class value {
public:
    enum class kind { integer, real, logical, text };

    value(std::int32_t v) : kind_(kind::integer), integer_(v) {}
    value(float v) : kind_(kind::real), real_(v) {}
    value(bool v) : kind_(kind::logical), logical_(v) {}
    value(std::string_view v) : kind_(kind::text), text_(v) {}
    value(const char* v) : kind_(kind::text), text_(v) {}
    value(const std::string& v) : kind_(kind::text), text_(v) {}
    value(double) = delete;

    kind type() const { return kind_; }
    std::int32_t integer() const { return kind_ == kind::integer ? integer_ : 0; }
    float real() const { return kind_ == kind::real ? real_ : 0.0f; }
    bool logical() const { return kind_ == kind::logical && logical_; }
    std::string_view text() const { return kind_ == kind::text ? text_ : std::string_view(); }

private:
    // One of the four, as the kind says: a value is built for every field of
    // every line, so it holds no more than it needs.
    kind kind_;
    union {
        std::int32_t integer_;
        float real_;
        bool logical_;
        std::string_view text_;
    };
};

class line_destination;

// A layout parsed once and held by its user: writing through it needs no
// look-up of the text. For the lines written most often (the points of a
// plot file). The parsed form lives for the run; copies share it.
class bound_layout {
public:
    // Parses the layout, or finds it parsed; an invalid layout throws
    // std::invalid_argument, as writing it would.
    explicit bound_layout(std::string_view layout);

private:
    friend void lay_out_into(line_destination& destination, const bound_layout& layout,
                             std::span<const value> values);
    const void* parsed_;
};

// The lines that a layout produces for the values (one or more lines: a slash
// ends a line, and when values remain after the last descriptor a new line
// begins).
std::vector<std::string> lay_out(std::string_view layout, std::span<const value> values);

// Where a writer of lines (write.h) has the lines of a layout go. Each line
// comes whole, its newline included. A line of literals and A fields (most
// lines are) is built in place, in room the destination gives, when it gives
// any; every other line is handed to put.
class line_destination {
public:
    // Room for one line of size characters, its newline included, followed
    // by slack characters that may be written over and are not part of the
    // line; null: the line goes to put.
    virtual char* room(std::size_t size, std::size_t slack) = 0;
    virtual void put(std::string_view line) = 0;

protected:
    ~line_destination() = default;
};

// The lines that a layout produces for the values, sent to destination.
void lay_out_into(line_destination& destination, std::string_view layout, std::span<const value> values);
void lay_out_into(line_destination& destination, const bound_layout& layout, std::span<const value> values);

// Writes into a fixed-length text: the first line fills it from its first
// position, the rest of the text is set to blanks (a longer line is cut).
void write_text(std::string& text, std::string_view layout, std::initializer_list<value> values);

// Where a line written by a layout holds each value: the fields of a layout
// of one line, in order, with the kind of value each writes and its columns.
// For reading such a line back by the same layout (reader.h); a layout with
// a new line or a field without a width cannot be read back and is refused
// with std::invalid_argument.
struct field_columns {
    value::kind kind;
    std::size_t first;  // counted from 0
    std::size_t width;
};
std::vector<field_columns> field_columns_of(std::string_view layout);

}  // namespace textio
