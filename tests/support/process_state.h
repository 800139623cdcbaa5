#pragma once

// What a process is doing, as /proc shows it, for a test that waits for a
// state the process has reached rather than for a time: whether a thread
// sleeps in a call that waits, how much the process has read, whether a
// signal sent to it is still waiting to be taken.

#include <sys/syscall.h>
#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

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

// The bytes the process has read so far, from whatever it read (rchar of
// /proc/PID/io); -1 when that cannot be looked at.
inline long long bytes_read(pid_t pid)
{
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    long long value = -1;
    while (io >> key >> value) {
        if (key == "rchar:") return value;
    }
    return -1;
}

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

}  // namespace process_state
