/*
 * Routes write calls to lay_out_into with a line destination. channel_lines builds lines in room
 * the channel gives and ends each one on that channel. reported_lines offers no room and hands
 * each whole line to write_reported_line. The initializer_list overloads view their values as a
 * span.
 */
#include "gral/write.h"

#include "gral/channels.h"

namespace textio {
namespace {

// A channel as a destination of lines.
class channel_lines final : public line_destination {
public:
    explicit channel_lines(int unit) : unit_(unit) {}
    char* room(std::size_t size, std::size_t slack) override { return line_room(unit_, size, slack); }
    void put(std::string_view line) override { write_ended_line(unit_, line); }

private:
    int unit_;
};

// Lines that report: they go whole to write_reported_line.
class reported_lines final : public line_destination {
public:
    explicit reported_lines(int unit) : unit_(unit) {}
    // Unlike channel_lines, offers no room in a channel buffer.
    char* room(std::size_t, std::size_t) override { return nullptr; }
    void put(std::string_view line) override { write_reported_line(unit_, line); }

private:
    int unit_;
};

std::span<const value> all_of(std::initializer_list<value> values)
{
    // The span points into the initializer_list's array, so it stays valid only while the calling
    // write runs.
    return std::span<const value>(values.begin(), values.size());
}

}  // namespace

void write(int unit, std::string_view layout, std::span<const value> values)
{
    channel_lines lines(unit);
    lay_out_into(lines, layout, values);
}

void write(int unit, std::string_view layout, std::initializer_list<value> values)
{
    // Shares the span overload's path, so both forms lay out the same lines.
    write(unit, layout, all_of(values));
}

void write(int unit, const bound_layout& layout, std::initializer_list<value> values)
{
    channel_lines lines(unit);
    lay_out_into(lines, layout, all_of(values));
}

void write_report(int unit, std::string_view layout, std::initializer_list<value> values)
{
    reported_lines lines(unit);
    lay_out_into(lines, layout, all_of(values));
}

}  // namespace textio
