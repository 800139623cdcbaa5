/*
 * Checks the Linux platform in two ways. Table tests cover its pure helpers: architecture codes,
 * rated-clock parsing, the order in which clock sources are read through a fake file reader, and
 * the wrap of the clock count. Live tests call linux_platform() itself, checking the selectors it
 * refuses and the clock and processor time it reports. The fake reader answers only the two paths
 * it knows and fails the test on a read of any other path.
 */
#include "int_sys/platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using sysplatform::architecture_code;
using sysplatform::rated_clock_mhz;

TEST(LinuxPlatform, ArchitectureCodeOfTheMachineName)
{
    struct row {
        std::string_view machine;
        std::optional<std::int32_t> code;
    };
    // x86 machine names give 10, ppc names 2 and m68k 1; other architectures and the empty name
    // have no code.
    const row rows[] = {
        {"x86_64", 10}, {"i686", 10},  {"i386", 10},           {"ppc", 2},
        {"ppc64le", 2}, {"m68k", 1},   {"aarch64", std::nullopt}, {"riscv64", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& r : rows) EXPECT_EQ(architecture_code(r.machine), r.code) << r.machine;
}

// The clock the maker states in the model name is the processor's rated
// clock.
TEST(LinuxPlatform, RatedClockFromTheModelName)
{
    struct row {
        std::string_view model;
        std::optional<std::int32_t> mhz;
    };
    // The clock must be the last word, ending in GHz or MHz, and trailing blanks and tabs are
    // dropped. GHz is multiplied by 1000 and truncated, so 3.1239 gives 3123, and MHz fractions
    // are truncated, so 1.5 gives 1. No leading digit, two points, a sign, or a value past
    // 2147483647 MHz (2147484 GHz is 2147484000) all give nullopt.
    const row rows[] = {
        {" Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz", 2400},
        {" Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz", 1900},
        {" Intel(R) Pentium(R) 4 CPU 1.70GHz", 1700},
        {" Intel(R) Celeron(R) CPU 2.66GHz \t", 2660},
        {" Genuine CPU 800MHz", 800},
        {" CPU @ 3GHz", 3000},
        {" CPU @ 3.1239GHz", 3123},
        {" CPU @ 1.5MHz", 1},
        {" AMD EPYC 7B13", std::nullopt},
        {" AMD EPYC", std::nullopt},
        {"", std::nullopt},
        {" CPU @ GHz", std::nullopt},
        {" CPU @ .5GHz", std::nullopt},
        {" CPU @ 2.4.1GHz", std::nullopt},
        {" CPU @ -2GHz", std::nullopt},
        {" CPU @ 2147484GHz", std::nullopt},
        {" CPU @ 99999999999999999999MHz", std::nullopt},
    };
    for (const auto& r : rows) EXPECT_EQ(rated_clock_mhz(r.model), r.mhz) << "'" << r.model << "'";
}

// The rated clock first; then the highest clock of frequency scaling, as the
// momentary "cpu MHz" follows the scaling down.
TEST(LinuxPlatform, ProcessorClockFromWhatTheKernelTells)
{
    // Each processor's cpu MHz differs from the stated clock and from the other's, so every row
    // shows which source won.
    const std::string intel_two_cpus = "processor\t: 0\n"
                                       "model name\t: Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz\n"
                                       "cpu MHz\t\t: 1200.000\n\n"
                                       "processor\t: 1\n"
                                       "model name\t: Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz\n"
                                       "cpu MHz\t\t: 3300.000\n";
    const std::string epyc = "processor\t: 0\nmodel name\t: AMD EPYC\ncpu MHz\t\t: 2096.001\n\n"
                             "processor\t: 1\nmodel name\t: AMD EPYC\ncpu MHz\t\t: 800.000\n";
    const std::string epyc_no_mhz = "processor\t: 0\nmodel name\t: AMD EPYC\n";
    struct row {
        const char* what;
        std::optional<std::string> cpuinfo;   // /proc/cpuinfo
        std::optional<std::string> max_freq;  // cpu0's cpuinfo_max_freq, in kHz
        std::optional<std::int32_t> mhz;
    };
    // In the first row, the cpufreq value of 3300000 kHz and the cpu MHz of 1200 are both passed
    // over for the stated 2400. Next, 3529052 kHz is truncated to 3529 MHz. A cpufreq value that
    // is unreadable or below 1 MHz falls back to the first cpu MHz: 2096.001 gives 2096.
    const row rows[] = {
        {"the model name states a clock", intel_two_cpus, "3300000\n", 2400},
        {"cpufreq's highest clock, before cpu MHz", epyc, "3529052\n", 3529},
        {"cpufreq without cpuinfo", std::nullopt, "2100000\n", 2100},
        {"only cpu MHz: the first processor's", epyc, std::nullopt, 2096},
        {"cpufreq unreadable as a number", epyc, "unknown\n", 2096},
        {"cpufreq below 1 MHz", epyc, "0\n", 2096},
        {"cpu MHz of 0 tells nothing", "model name\t: AMD EPYC\ncpu MHz\t\t: 0.000\n", std::nullopt, std::nullopt},
        {"cpu MHz not a number", "cpu MHz\t\t: fast\n", std::nullopt, std::nullopt},
        {"a longer key is another field", "cpu MHz dynamic : 5000\n", std::nullopt, std::nullopt},
        {"no clock in the model name and none elsewhere", epyc_no_mhz, std::nullopt, std::nullopt},
        {"nothing readable", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& r : rows) {
        // Captures the row by reference; it is called only within this iteration.
        const auto read = [&r](const std::string& path) -> std::optional<std::string> {
            if (path == "/proc/cpuinfo") return r.cpuinfo;
            if (path == "/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") return r.max_freq;
            ADD_FAILURE() << "reads " << path;
            return std::nullopt;
        };
        EXPECT_EQ(sysplatform::processor_clock_mhz(read), r.mhz) << r.what;
    }
}

TEST(LinuxPlatform, RefusesWhatLinuxCannotTellTruthfully)
{
    // Every selector checked here is refused, including one that is not in the selector list.
    const auto ask = sysplatform::linux_platform().selector;
    for (const auto selector : {"cput", "pclk", "sys1", "sys2", "sys3", "sysv", "none"}) {
        EXPECT_EQ(ask(selector), std::nullopt) << selector;
    }
}

// The clock counts microseconds from its first reading and, after its
// highest count, starts again from 0.
TEST(LinuxPlatform, ClockCountWrapsAfterItsMaximum)
{
    struct row {
        std::int64_t microseconds;
        std::int32_t count;
    };
    // 2147483648 is one past kClockMax, so the count starts again at 0. The last row is three full
    // cycles plus 5, which gives 5.
    const row rows[] = {
        {0, 0},
        {1, 1},
        {2147483646, 2147483646},
        {2147483647, 2147483647},
        {2147483648, 0},
        {2147483649, 1},
        {3 * std::int64_t{2147483648} + 5, 5},
    };
    for (const auto& r : rows) EXPECT_EQ(sysplatform::clock_count(r.microseconds), r.count) << r.microseconds;
}

TEST(LinuxPlatform, ClockAndProcessorTimeOfThisMachine)
{
    const auto machine = sysplatform::linux_platform();
    // Two readings in a row; only a wrap between them could make the second smaller.
    const sysplatform::clock_reading first = machine.system_clock();
    const sysplatform::clock_reading later = machine.system_clock();
    EXPECT_EQ(first.rate, 1000000);
    EXPECT_EQ(first.max, 2147483647);
    EXPECT_GE(first.count, 0);
    EXPECT_GE(later.count, first.count) << "a test run is far shorter than the clock's 35 minutes";
    EXPECT_GE(machine.processor_time(), 0.0f);
}

}  // namespace
