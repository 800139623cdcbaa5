#include "gral/channels.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <istream>
#include <map>
#include <memory>
#include <ostream>

#include "gral/console_input.h"
#include "gral/layout.h"
#include "gral/run_end.h"
#include "sio_inc.h"

namespace textio {
namespace {

// Lines gathered and handed to a stream in large pieces: a line then costs a
// copy, not a pass through the stream's layers. The owner says when the
// gathered lines must reach the stream (before a read, a flush, a closing).
class gathered_lines {
public:
    gathered_lines() = default;
    gathered_lines(const gathered_lines&) = delete;
    gathered_lines& operator=(const gathered_lines&) = delete;

    void put(std::string_view text, std::ostream& out)
    {
        if (text.size() > kGathered - gathered_ || !lines_) return put_after_hand_over(text, out);
        std::memcpy(lines_.get() + gathered_, text.data(), text.size());
        gathered_ += text.size();
    }

    void hand_over(std::ostream& out)
    {
        if (gathered_ == 0) return;
        const std::size_t size = gathered_;
        gathered_ = 0;
        write_out(std::string_view(lines_.get(), size), out);
    }

    bool empty() const { return gathered_ == 0; }

    // Room for a line of size characters at the end of what is gathered,
    // with slack characters beyond it that may be written over; null when
    // the line is too long to be gathered.
    char* room(std::size_t size, std::size_t slack, std::ostream& out)
    {
        if (size + slack > kGathered - gathered_ || !lines_) {
            if (size + slack >= kGathered) return nullptr;
            hand_over(out);
            if (!lines_) lines_ = std::make_unique<char[]>(kGathered);
        }
        char* p = lines_.get() + gathered_;
        gathered_ += size;
        return p;
    }

private:
    static constexpr std::size_t kGathered = std::size_t{1} << 16;

    [[gnu::noinline]] void put_after_hand_over(std::string_view text, std::ostream& out)
    {
        if (text.size() > kGathered - gathered_) {
            hand_over(out);
            if (text.size() >= kGathered) return write_out(text, out);
        }
        if (!lines_) lines_ = std::make_unique<char[]>(kGathered);
        std::memcpy(lines_.get() + gathered_, text.data(), text.size());
        gathered_ += text.size();
    }

    // A short write marks the stream bad, as an insertion would.
    static void write_out(std::string_view text, std::ostream& out)
    {
        std::streambuf* buffer = out.rdbuf();
        const auto size = static_cast<std::streamsize>(text.size());
        if (buffer == nullptr || buffer->sputn(text.data(), size) != size) out.setstate(std::ios::badbit);
    }

    std::unique_ptr<char[]> lines_;
    std::size_t gathered_ = 0;
};

// A file open on a channel. Reading and writing share one position, as a
// sequential file does: a write after reads cuts the file there first. The
// lines written are gathered; they reach the stream before a read, a flush,
// a wait for the console and the closing.
struct file_channel {
    std::string path;
    std::fstream stream;
    bool writing = false;
    bool last_line_unended = false;  // the last line read ended the file without a newline
    int lock = -1;                   // holds the advisory lock of a file opened to be written

    file_channel() = default;
    file_channel(const file_channel&) = delete;
    file_channel& operator=(const file_channel&) = delete;
    // The lock is let go only once every line has reached the file: another
    // run that takes the file next must find it whole.
    ~file_channel()
    {
        hand_over();
        stream.close();
        if (lock >= 0) ::close(lock);
    }

    void put(std::string_view text) { lines_.put(text, stream); }
    char* room(std::size_t size, std::size_t slack) { return lines_.room(size, slack, stream); }
    void hand_over() { lines_.hand_over(stream); }

private:
    gathered_lines lines_;
};

struct console_binding {
    std::istream* in = nullptr;
    std::ostream* out = nullptr;
    bool input_ended = false;
};

console_binding& console()
{
    static console_binding binding;
    return binding;
}

// The console lines not yet handed to the bound output stream. They reach it
// before every read, at flush_console and close_all, and before the console
// is bound again.
constinit gathered_lines console_gathered;

gathered_lines& console_lines() { return console_gathered; }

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

    file_channel* find(int unit) const
    {
        if (unit >= 0 && unit < kDirect) return direct_[unit];
        auto it = table_.find(unit);
        return it == table_.end() ? nullptr : it->second.get();
    }

    void put(int unit, std::unique_ptr<file_channel> file)
    {
        if (unit >= 0 && unit < kDirect) direct_[unit] = file.get();
        table_[unit] = std::move(file);
    }

    void erase(int unit)
    {
        if (unit >= 0 && unit < kDirect) direct_[unit] = nullptr;
        table_.erase(unit);
    }

    void clear()
    {
        std::fill(std::begin(direct_), std::end(direct_), nullptr);
        table_.clear();
    }

    // The array alone, for the lines written: it needs no start-up.
    static file_channel* direct(int unit) { return direct_[unit]; }

    template <class Visit>
    void for_each(Visit&& visit) const
    {
        for (const auto& [unit, file] : table_) visit(*file);
    }

private:
    static constinit inline file_channel* direct_[kDirect] = {};
    std::map<int, std::unique_ptr<file_channel>> table_;
};

file_table& files()
{
    static file_table table;
    return table;
}

file_channel* file_on(int unit)
{
    if (unit >= 0 && unit < file_table::kDirect) return file_table::direct(unit);
    return files().find(unit);
}

// A sequential write ends the file at the record written: what follows the
// last line read is cut. Once the end was reached, tellg gives -1 and the
// lines go after the last one, which gets the newline it may lack.
[[gnu::noinline]] void begin_writing(file_channel& file)
{
    const auto position = file.stream.tellg();
    file.stream.clear();
    if (position >= 0) {
        file.stream.close();
        std::error_code ignored;
        std::filesystem::resize_file(file.path, static_cast<std::uintmax_t>(position), ignored);
        file.stream.open(file.path, std::ios::in | std::ios::out | std::ios::binary | std::ios::ate);
    } else {
        file.stream.seekp(0, std::ios::end);
        if (file.last_line_unended) file.stream << '\n';
    }
    file.writing = true;
}

[[noreturn]] void end_of_console_input()
{
    if (console().input_ended) end_run(kStatusFailure);
    console().input_ended = true;
    write(iocom.iuerrout, "(1x,a)", {"===> END OF CONSOLE INPUT: STOPPING EXECUTION"});
    flush_console();
    end_run(kStatusFailure);
}

// Set by an interrupt, a termination request or a hang-up: the console input
// has ended, whatever lines are still buffered.
volatile std::sig_atomic_t console_interrupted = 0;

// Lines read from files are cut here: the longest line of any file the system
// reads is far shorter. The rest of a longer line is passed over.
constexpr std::size_t kLongestFileLine = 4096;

// Reads a line of a file as std::getline does (the stream's end and failure
// flags included), keeping at most kLongestFileLine characters of it. A file
// without end (a device) may hold an endless line: an interrupt ends the
// reading of it as it ends a wait for the console.
bool read_file_line(std::fstream& stream, std::string& line)
{
    line.clear();
    if (!stream.good()) {
        stream.setstate(std::ios::failbit);
        return false;
    }
    std::streambuf* buffer = stream.rdbuf();
    for (std::size_t count = 0;; ++count) {
        if (count % kLongestFileLine == kLongestFileLine - 1) end_run_if_interrupted();
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            stream.setstate(count == 0 ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
            return count != 0;
        }
        if (c == '\n') return true;
        if (line.size() < kLongestFileLine) line.push_back(static_cast<char>(c));
    }
}

// Only async-signal-safe calls: the flag, and /dev/null put in place of the
// standard input, so that a read blocked on it (restarted after the handler)
// meets the end of the input at once.
extern "C" void end_console_input_on_signal(int)
{
    console_interrupted = 1;
    const int null_input = ::open("/dev/null", O_RDONLY);
    if (null_input >= 0) {
        ::dup2(null_input, STDIN_FILENO);
        ::close(null_input);
    }
}

}  // namespace

void end_run_if_interrupted()
{
    if (console_interrupted != 0) end_of_console_input();
}

void end_console_input_on_interrupt()
{
    struct sigaction action {};
    action.sa_handler = end_console_input_on_signal;
    sigemptyset(&action.sa_mask);
    // A second signal acts at once: the user insists.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal_number, &action, nullptr);
    // A console output that is gone (a closed pipe) must not kill the run
    // with a plot half written: the lines are lost, the run goes on.
    std::signal(SIGPIPE, SIG_IGN);
}

void flush_console()
{
    std::ostream* out = console().out;
    if (out == nullptr) return;
    console_lines().hand_over(*out);
    out->flush();
}

void hand_over_before_waiting()
{
    flush_console();
    files().for_each([](file_channel& file) {
        if (!file.writing) return;
        file.hand_over();
        file.stream.flush();
    });
}

void bind_console(std::istream& in, std::ostream& out)
{
    flush_console();
    console() = console_binding{&in, &out, false};
}

bool is_console_input(int unit)
{
    return unit == kConsoleInput && file_on(unit) == nullptr;
}

// The file a line on the channel goes to, ready for writing.
file_channel* file_for_writing(int unit)
{
    file_channel* file = file_on(unit);
    if (file != nullptr && !file->writing) begin_writing(*file);
    return file;
}

// Lines sent to a channel that is neither the console nor an open file are
// dropped: no routine of the system writes there.
void write_line(int unit, std::string_view line)
{
    if (file_channel* file = file_for_writing(unit)) {
        file->put(line);
        file->put("\n");
    } else if (unit == kConsoleOutput && console().out != nullptr) {
        console_lines().put(line, *console().out);
        console_lines().put("\n", *console().out);
    }
}

void write_ended_line(int unit, std::string_view line)
{
    if (file_channel* file = file_for_writing(unit)) {
        file->put(line);
    } else if (unit == kConsoleOutput) {
        if (std::ostream* out = console().out) console_lines().put(line, *out);
    }
}

char* line_room(int unit, std::size_t size, std::size_t slack)
{
    if (file_channel* file = file_for_writing(unit)) return file->room(size, slack);
    if (unit == kConsoleOutput) {
        if (std::ostream* out = console().out) return console_lines().room(size, slack, *out);
    }
    return nullptr;
}

bool read_line(int unit, std::string& line)
{
    if (file_channel* file = file_on(unit)) {
        if (file->writing) {
            file->hand_over();
            file->stream.flush();
            file->writing = false;
        }
        if (!read_file_line(file->stream, line)) return false;
        file->last_line_unended = file->stream.eof();
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    if (unit != kConsoleInput || console().in == nullptr) return false;
    // What was written must be seen before the user is waited for: the
    // prompt on the console, the drawing in its file.
    if (!holds_complete_line(*console().in)) hand_over_before_waiting();
    if (console_interrupted != 0 || console().input_ended || !std::getline(*console().in, line)) {
        end_of_console_input();
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

namespace {

// Takes the advisory lock that a run holds on a regular file while it writes
// it, before the file is cut: a refused opening leaves the other run's file
// whole. A device or a pipe is not locked: it is no file of a run's own. The
// descriptor, or -1 when the file cannot be opened for writing (a pipe that
// no one reads included: waiting for one would hang the run) or another run
// holds it.
int lock_for_writing(const std::string& path, std::string_view status, open_failure* why)
{
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (status == "new" ? O_EXCL : 0);
    const int lock = ::open(path.c_str(), flags, 0666);
    if (lock < 0) return -1;
    struct stat file {};
    if (::fstat(lock, &file) != 0 || !S_ISREG(file.st_mode)) return lock;
    // Where the file system keeps no such locks, the file is written unlocked.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        if (why != nullptr) *why = open_failure::held_by_another_run;
        ::close(lock);
        return -1;
    }
    return lock;
}

}  // namespace

bool open_file(int unit, const std::string& path, std::string_view status, open_failure* why)
{
    if (why != nullptr) *why = open_failure::cannot_open;
    close(unit);
    if (path.empty()) return false;
    namespace fs = std::filesystem;
    std::error_code error;
    const bool exists = fs::exists(path, error);
    if (status == "old" && !exists) return false;
    if (status == "new" && exists) return false;
    if (exists && fs::is_directory(path, error)) return false;

    auto file = std::make_unique<file_channel>();
    // A file opened to be written must be writable, and is this run's alone
    // while it is open. A file the user may only read (a colour table from a
    // shared folder) still opens for reading.
    const bool to_be_read = status == "old";
    if (!to_be_read) {
        file->lock = lock_for_writing(path, status, why);
        if (file->lock < 0) return false;
    }
    auto mode = std::ios::in | std::ios::out | std::ios::binary;
    if (!exists || status == "replace") mode |= std::ios::trunc;
    file->stream.open(path, mode);
    if (!file->stream.is_open() && to_be_read) file->stream.open(path, std::ios::in | std::ios::binary);
    if (!file->stream.is_open()) return false;
    // The file itself, its links followed: what path_of shows, and what a
    // write after reads cuts and opens again. Taken apart by its letters
    // alone, a name such as link/../plot.ps would name another file.
    file->path = fs::canonical(path, error).string();
    if (error) file->path = fs::absolute(path, error).string();
    if (error) file->path = path;
    files().put(unit, std::move(file));
    return true;
}

bool is_regular_file(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

bool is_open(int unit) { return file_on(unit) != nullptr; }

std::string path_of(int unit)
{
    const file_channel* file = file_on(unit);
    return file == nullptr ? std::string() : file->path;
}

void close(int unit) { files().erase(unit); }

bool write_failed(int unit)
{
    const file_channel* file = file_on(unit);
    return file != nullptr && file->stream.bad();
}

bool flush_file(int unit)
{
    file_channel* file = file_on(unit);
    if (file == nullptr) return true;
    file->hand_over();
    file->stream.flush();
    return !file->stream.bad();
}

void close_all()
{
    files().clear();
    flush_console();
}

}  // namespace textio
