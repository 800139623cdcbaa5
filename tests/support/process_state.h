#pragma once

// What a process is doing, as /proc shows it, for a test that waits for a
// state the process has reached rather than for a time: whether a thread
// sleeps in a call that waits, and on what; how much the process has read
// and written; whether a signal sent to it is still waiting to be taken.
// What a thread waits on is read as a debugger reads it, which a process may
// do for a child of its own.

#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace process_state {

// The bound of a wait for a state: far beyond what a machine loaded at three
// jobs a core takes to get there, and short enough that a process that never
// gets there fails its test before ctest's two minutes.
inline constexpr std::chrono::seconds kPatience{60};

// Waits until reached() holds, looking every few milliseconds; false when it
// still does not once the time given has passed.
template <class Condition>
bool eventually(Condition&& reached, std::chrono::milliseconds limit = kPatience)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (reached()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A file of /proc for the thread (0: the process's main thread).
inline std::string thread_file(pid_t pid, pid_t thread, const char* name)
{
    return "/proc/" + std::to_string(pid) + "/task/" + std::to_string(thread == 0 ? pid : thread) + "/" + name;
}

// The thread's state: 'R' running, 'S' asleep in a call that waits, 'T'
// stopped, 'Z' ended and not yet waited for; 0 when it is gone.
inline char state_of(pid_t pid, pid_t thread = 0)
{
    std::ifstream stat(thread_file(pid, thread, "stat"));
    std::string line;
    if (!std::getline(stat, line)) return 0;
    // The command's name, between parentheses, may hold blanks.
    const auto name_end = line.rfind(')');
    return name_end == std::string::npos || name_end + 2 >= line.size() ? 0 : line[name_end + 2];
}

// Whether the thread sleeps in the system call of that number. Where the
// call cannot be looked at (/proc/PID/syscall is for those who may trace the
// process), a thread asleep counts as asleep in it.
inline bool sleeps_in(long call, pid_t pid, pid_t thread = 0)
{
    if (state_of(pid, thread) != 'S') return false;
    std::ifstream shown(thread_file(pid, thread, "syscall"));
    if (!shown) return true;
    std::string number;
    return shown >> number && number == std::to_string(call);
}

// Whether the thread sleeps in a wait for a descriptor: a read, a write or a
// poll (the waits of the programs for their console and files).
inline bool waits_on_descriptor(pid_t pid, pid_t thread = 0)
{
#ifdef SYS_poll
    if (sleeps_in(SYS_poll, pid, thread)) return true;
#endif
    return sleeps_in(SYS_ppoll, pid, thread) || sleeps_in(SYS_read, pid, thread) || sleeps_in(SYS_write, pid, thread);
}

// A count of /proc/PID/io: rchar (bytes read, from whatever it read),
// syscw (write calls made); -1 when that cannot be looked at.
inline long long io_count(pid_t pid, const std::string& key)
{
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string name;
    long long value = -1;
    while (io >> name >> value) {
        if (name == key + ":") return value;
    }
    return -1;
}

inline long long bytes_read(pid_t pid) { return io_count(pid, "rchar"); }

// How many writes the process has made (a drawing makes one for each piece
// it shows).
inline long long writes_made(pid_t pid) { return io_count(pid, "syscw"); }

// Whether a signal sent to the process waits to be taken: a signal the
// process catches stays so until its handler is entered, one it ignores is
// dropped when it is sent.
inline bool signal_pending(pid_t pid, int signal_number)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("SigPnd:") && !line.starts_with("ShdPnd:")) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        if ((mask >> (signal_number - 1) & 1) != 0) return true;
    }
    return false;
}

inline std::string read_text(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The system call the main thread is in, with its arguments, as
// /proc/PID/task/TID/syscall tells it; none while it runs outside one or
// when it cannot be read.
struct system_call {
    long number = -1;
    std::uint64_t argument[6] = {};
    std::string line;  // the whole of what the system tells, to compare two looks
};

inline std::optional<system_call> current_call(pid_t pid)
{
    system_call call;
    call.line = read_text(thread_file(pid, 0, "syscall"));
    std::istringstream fields(call.line);
    if (!(fields >> call.number) || call.number < 0) return std::nullopt;
    for (std::uint64_t& argument : call.argument) fields >> std::hex >> argument;
    if (!fields) return std::nullopt;
    return call;
}

// The descriptors that a call waits to read: the first argument of a read,
// the descriptors watched for input in the array of a poll.
inline std::vector<int> descriptors_read(pid_t pid, const system_call& call)
{
    std::vector<int> read;
    switch (call.number) {
        case SYS_read:
        case SYS_readv:
        case SYS_recvfrom:
        case SYS_recvmsg:
            read.push_back(static_cast<int>(call.argument[0]));
            break;
#ifdef SYS_poll
        case SYS_poll:
#endif
        case SYS_ppoll: {
            const std::uint64_t count = call.argument[1];
            if (count == 0 || count > 64) break;
            std::vector<pollfd> watched(count);
            std::ifstream memory("/proc/" + std::to_string(pid) + "/mem", std::ios::binary);
            memory.seekg(static_cast<std::streamoff>(call.argument[0]));
            memory.read(reinterpret_cast<char*>(watched.data()),
                        static_cast<std::streamsize>(count * sizeof(pollfd)));
            if (!memory) break;
            for (const pollfd& one : watched) {
                if ((one.events & POLLIN) != 0) read.push_back(one.fd);
            }
            break;
        }
        default:
            break;
    }
    return read;
}

// Whether the process's main thread is asleep waiting to read its standard
// input, as at a question whose answer has not been typed: every line typed
// before has been taken.
inline bool waits_for_input(pid_t pid)
{
    const std::optional<system_call> call = current_call(pid);
    if (!call || state_of(pid) != 'S') return false;
    bool reads_input = false;
    for (const int descriptor : descriptors_read(pid, *call)) reads_input = reads_input || descriptor == 0;
    // Still in the same call after it was looked at: the look was not torn.
    const std::optional<system_call> again = current_call(pid);
    return reads_input && again && again->line == call->line && state_of(pid) == 'S';
}

// A number of the main thread's /proc status (its first, for a line of
// several); -1 when it cannot be read.
inline long status_number(pid_t pid, const std::string& key)
{
    std::istringstream status(read_text(thread_file(pid, 0, "status")));
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(key + ":")) return std::stol(line.substr(key.size() + 1));
    }
    return -1;
}

// How often the main thread has given up the processor to wait.
inline long waits_begun(pid_t pid) { return status_number(pid, "voluntary_ctxt_switches"); }

// The process's resident memory in KiB.
inline long resident_kib(pid_t pid) { return status_number(pid, "VmRSS"); }

// Whether the process's main thread sleeps in a wait that does not end (on
// a server that does not answer, say): asleep in the same system call at
// two looks a twentieth of a second apart, without having woken between
// them.
inline bool asleep_in_one_wait(pid_t pid)
{
    const std::optional<system_call> call = current_call(pid);
    const long waits = waits_begun(pid);
    if (!call || waits < 0 || state_of(pid) != 'S') return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::optional<system_call> again = current_call(pid);
    return again && again->line == call->line && state_of(pid) == 'S' && waits_begun(pid) == waits;
}

}  // namespace process_state
