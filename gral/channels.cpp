#include "gral/channels.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

#include "gral/console.h"
#include "gral/descriptor_io.h"
#include "gral/file_channel.h"
#include "gral/replacement_opening.h"

namespace textio {
namespace {

// A channel's file and who reports a failed write on it.
struct open_channel {
    std::unique_ptr<file_channel> file;
    void (*report_failure)() = nullptr;
};

// The files open on the channels. Every line written asks which file its
// channel holds, so the channels numbered below kDirect are answered from an
// array kept beside the table.
class file_table {
public:
    static constexpr int kDirect = 128;

    file_table() = default;
    file_table(const file_table&) = delete;
    file_table& operator=(const file_table&) = delete;
    ~file_table() { clear(); }

    open_channel* find(int unit)
    {
        auto it = table_.find(unit);
        return it == table_.end() ? nullptr : &it->second;
    }

    void put(int unit, std::unique_ptr<file_channel> file)
    {
        if (unit >= 0 && unit < kDirect) direct_[unit] = file.get();
        table_[unit] = open_channel{std::move(file)};
    }

    // Takes the channel's file out of the table; the caller closes it.
    std::unique_ptr<file_channel> take(int unit)
    {
        if (unit >= 0 && unit < kDirect) direct_[unit] = nullptr;
        auto it = table_.find(unit);
        if (it == table_.end()) return nullptr;
        std::unique_ptr<file_channel> file = std::move(it->second.file);
        table_.erase(it);
        return file;
    }

    // The files are taken out of the table before they close: a closing
    // that must wait flushes the lines of the files still in it.
    void clear()
    {
        std::fill(std::begin(direct_), std::end(direct_), nullptr);
        std::map<int, open_channel> closing;
        closing.swap(table_);
    }

    // The array alone, for the lines written: it needs no start-up.
    static file_channel* direct(int unit) { return direct_[unit]; }

    template <class Visit>
    void for_each(Visit&& visit)
    {
        for (auto& [unit, channel] : table_) visit(unit, channel);
    }

private:
    static constinit inline file_channel* direct_[kDirect] = {};
    std::map<int, open_channel> table_;
};

file_table& files()
{
    static file_table table;
    return table;
}

file_channel* file_on(int unit)
{
    if (unit >= 0 && unit < file_table::kDirect) return file_table::direct(unit);
    open_channel* channel = files().find(unit);
    return channel == nullptr ? nullptr : channel->file.get();
}

// A line ended the way of other systems is read as this system's.
void strip_carriage_return(std::string& line)
{
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

// Flushes the lines gathered for every file open for writing; the report
// routines of the files that could not take them.
std::vector<void (*)()> flush_files()
{
    std::vector<void (*)()> failures;
    files().for_each([&](int, open_channel& channel) {
        if (!channel.file->writing()) return;
        if (!channel.file->flush() && channel.report_failure != nullptr) {
            failures.push_back(channel.report_failure);
        }
    });
    return failures;
}

// Before a write waits (a console no one reads), what was drawn is flushed
// to its file whatever holds the console; a failure is reported at the
// file's next check.
void flush_files_before_a_write_waits() { flush_files(); }

}  // namespace

void bind_console(std::istream& in, std::ostream& out)
{
    bind_console_streams(in, out);
    call_before_write_waits(flush_files_before_a_write_waits);
}

void flush_before_waiting()
{
    // The files first: a console that no one reads must not hold back a plot.
    const std::vector<void (*)()> failures = flush_files();
    flush_console();
    for (const auto report : failures) report();
}

// Lines sent to a channel that is neither the console nor an open file are
// dropped: no routine of the system writes there.
void write_ended_line(int unit, std::string_view line)
{
    if (file_channel* file = file_on(unit)) {
        file->put(line);
    } else if (unit == kConsoleOutput) {
        put_console_text(line);
    }
}

void write_reported_line(int unit, std::string_view line)
{
    write_ended_line(unit, line);
    if (unit == kConsoleOutput && file_on(unit) == nullptr) console_text_reported(line);
}

char* line_room(int unit, std::size_t size, std::size_t slack)
{
    if (file_channel* file = file_on(unit)) return file->room(size, slack);
    if (unit == kConsoleOutput) return console_room(size, slack);
    return nullptr;
}

line_read read_channel_line(int unit, std::string& line)
{
    line_read read = line_read::ended;
    if (file_channel* file = file_on(unit)) {
        read = file->read_line(line);
    } else if (unit == kConsoleInput && console_bound_for_input()) {
        // What was written must be seen before the user is waited for: the
        // drawing in its file, the prompt on the console.
        if (!console_line_at_hand()) flush_before_waiting();
        read = read_console_line(line);
    }
    if (read == line_read::line) strip_carriage_return(line);
    return read;
}

namespace {

// Opens a file on a channel, the channel's file closed first (it may hold
// the lock of the file opened next).
template <class Open>
bool open_on(int unit, Open&& open)
{
    close(unit);
    std::unique_ptr<file_channel> file = open();
    if (!file) return false;
    files().put(unit, std::move(file));
    return true;
}

}  // namespace

bool open_file(int unit, const std::string& path, std::string_view status, open_failure* why)
{
    return open_on(unit, [&] {
        open_failure reason = open_failure::cannot_open;
        auto file = open_with_status(path, status, reason, files_of_the_console());
        if (why != nullptr) *why = reason;
        return file;
    });
}

bool open_regular_file(int unit, const std::string& path)
{
    return open_on(unit, [&] { return open_regular_to_read(path); });
}

bool open_replacement(int unit, const std::string& path)
{
    return open_on(unit, [&] { return open_replacement_channel(path, files_of_the_console()); });
}

void report_write_failure_with(int unit, void (*report)())
{
    if (open_channel* channel = files().find(unit)) channel->report_failure = report;
}

std::string path_of(int unit)
{
    const file_channel* file = file_on(unit);
    return file == nullptr ? std::string() : file->path();
}

bool close(int unit)
{
    std::unique_ptr<file_channel> file = files().take(unit);
    return file == nullptr || file->close();
}

bool write_failed(int unit)
{
    const file_channel* file = file_on(unit);
    return file != nullptr && file->failed();
}

bool flush_file(int unit)
{
    file_channel* file = file_on(unit);
    return file == nullptr || file->flush();
}

void close_all()
{
    files().clear();
    flush_console();
}

}  // namespace textio
