#pragma once

// What a test sees, through /proc, of a program it started: whether its main
// thread waits to read its standard input or sleeps in a wait that does not
// end, and how much it has written. What a thread waits on is read as a
// debugger reads it, which a process may do for a child of its own.

#include <poll.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace process_watch {

inline std::string read_text(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::string main_thread(pid_t pid)
{
    return "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid);
}

// The state letter of the program's main thread ('R' running, 'S' asleep in
// a wait, ...); 0 when it cannot be read.
inline char state_of(pid_t pid)
{
    // The name in parentheses may hold blanks: the state follows the last ')'.
    const std::string stat = read_text(main_thread(pid) + "/stat");
    const auto close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? '\0' : stat[close + 2];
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
    call.line = read_text(main_thread(pid) + "/syscall");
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

// Whether the program's main thread is asleep waiting to read its standard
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

// How often the main thread has given up the processor to wait.
inline long waits_begun(pid_t pid)
{
    std::istringstream status(read_text(main_thread(pid) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    }
    return -1;
}

// Whether the program's main thread sleeps in a wait that does not end (on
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

// How many writes the program has made (a drawing makes one for each piece
// it shows); -1 when it cannot be read.
inline long long writes_made(pid_t pid)
{
    std::istringstream io(read_text("/proc/" + std::to_string(pid) + "/io"));
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "syscw:") return value;
    }
    return -1;
}

// Waits, polling, until the condition holds; false when it did not within
// the bound.
template <typename Condition>
bool within(std::chrono::seconds bound, Condition condition)
{
    const auto give_up = std::chrono::steady_clock::now() + bound;
    for (;;) {
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace process_watch
