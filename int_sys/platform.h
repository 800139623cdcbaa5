#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the machine tells the system texts and the run information: the local
// date and time, the node name, the login name, the answers of the system
// information selectors, the system clock and the processor time. They ask
// only through platform(), so tests replace single calls there and the rest
// of the program sees the real machine.
namespace sysplatform {

// The local date as 8 digits (year, month, day) and the time of day as 6
// digits (hour, minute, second).
struct local_date_time {
    std::string date;
    std::string time;
};

// One reading of the system clock: the count, the counts per second and the
// highest count, after which the count starts again from 0.
struct clock_reading {
    std::int32_t count = 0;
    std::int32_t rate = 0;
    std::int32_t max = 0;
};

// The system clock of this machine counts microseconds from its first reading
// in the run, up to this count.
inline constexpr std::int32_t kClockRate = 1000000;
inline constexpr std::int32_t kClockMax = 2147483647;

struct platform_calls {
    std::function<local_date_time()> local_time;
    // The node name of the machine; nullopt when the call fails.
    std::function<std::optional<std::string>()> node_name;
    // The login name of the user; empty when there is none.
    std::function<std::string()> login_name;
    // The 32-bit answer to a four-character selector ('sysa', 'cput',
    // 'mclk', 'pclk', 'sys1', 'sys2', 'sys3', 'sysv'); nullopt when refused.
    std::function<std::optional<std::int32_t>(std::string_view selector)> selector;
    std::function<clock_reading()> system_clock;
    // The processor time used by the process so far, in seconds.
    std::function<float()> processor_time;
};

// The calls in force.
platform_calls& platform();

// The calls of this machine (Linux).
platform_calls linux_platform();

// The clock count after the given microseconds from the first reading: from
// 0 up to kClockMax, then from 0 again.
std::int32_t clock_count(std::int64_t microseconds);

// The Linux answer of 'sysa' for a machine name as uname reports it: 10 for
// the Intel x86 family, 2 for PowerPC, 1 for the 68000 family; nullopt for
// any other architecture, which has no code of its own among the selector's
// answers.
std::optional<std::int32_t> architecture_code(std::string_view machine);

// The rated clock in MHz that a processor's model name states as its last
// word ("... CPU @ 2.40GHz", "... 800MHz"); nullopt when it states none.
std::optional<std::int32_t> rated_clock_mhz(std::string_view model_name);

// The whole content of a file; nullopt when it cannot be read.
using file_reader = std::function<std::optional<std::string>(const std::string& path)>;

// The processor clock in whole MHz, as the kernel tells it through the files
// that read gives: the rated clock of the first model name of /proc/cpuinfo;
// else the highest clock of the first processor's frequency scaling
// (/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq, in kHz); else the
// first "cpu MHz" of /proc/cpuinfo. nullopt when none of them tells a clock
// of 1 MHz or more.
std::optional<std::int32_t> processor_clock_mhz(const file_reader& read);

// The standard streams a program was started without.
struct missing_standard_streams {
    bool input = false;
    bool output = false;
    bool errors = false;
};

// Opens the null device on each of the standard input, output and error that
// the program was started without, so that no file the run opens later takes
// their place and receives console lines; tells which they were.
missing_standard_streams open_missing_standard_streams();

}  // namespace sysplatform
