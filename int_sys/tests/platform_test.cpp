#include "int_sys/platform.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using sysplatform::architecture_code;
using sysplatform::rated_clock_mhz;

TEST(LinuxPlatform, ArchitectureCodeOfTheMachineName)
{
    struct row {
        std::string_view machine;
        std::optional<std::int32_t> code;
    };
    const row rows[] = {
        {"x86_64", 10}, {"i686", 10},  {"i386", 10},           {"ppc", 2},
        {"ppc64le", 2}, {"m68k", 1},   {"aarch64", std::nullopt}, {"riscv64", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& r : rows) EXPECT_EQ(architecture_code(r.machine), r.code) << r.machine;
}

// Only the clock the maker states in the model name is the processor's rated
// clock; the momentary "cpu MHz" follows frequency scaling and is not used.
TEST(LinuxPlatform, RatedClockFromTheModelName)
{
    struct row {
        std::string_view model;
        std::optional<std::int32_t> mhz;
    };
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

TEST(LinuxPlatform, RefusesWhatLinuxCannotTellTruthfully)
{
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
    const sysplatform::clock_reading first = machine.system_clock();
    const sysplatform::clock_reading later = machine.system_clock();
    EXPECT_EQ(first.rate, 1000000);
    EXPECT_EQ(first.max, 2147483647);
    EXPECT_GE(first.count, 0);
    EXPECT_GE(later.count, first.count) << "a test run is far shorter than the clock's 35 minutes";
    EXPECT_GE(machine.processor_time(), 0.0f);
}

}  // namespace
