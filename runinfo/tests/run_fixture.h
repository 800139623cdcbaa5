#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "int_sys/platform.h"
#include "runinfo_3_inc.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

// A console and a machine whose every answer the test fixes: the local date
// and time, user, host, processor (an Intel at 2.4 GHz, system version
// refused: "MacOS?"), the system clock and the processor time. The run
// record starts empty; the real machine comes back afterwards.
class RunInfoTest : public ConsoleTest {
protected:
    RunInfoTest()
    {
        runinfo3com = runinfo3com_record{};
        auto& machine = sysplatform::platform();
        machine.local_time = [this] { return sysplatform::local_date_time{date_, time_}; };
        machine.node_name = [this] { return host_; };
        machine.login_name = [this] { return user_; };
        machine.selector = [](std::string_view selector) -> std::optional<std::int32_t> {
            if (selector == "sysa") return 10;
            if (selector == "mclk") return 2400;
            return std::nullopt;
        };
        machine.system_clock = [this] { return clock_; };
        machine.processor_time = [this] { return cpu_; };
    }

    ~RunInfoTest() override { sysplatform::platform() = sysplatform::linux_platform(); }

    // The facts the machine gives, as digit texts (yyyymmdd, hhmmss) for the
    // moment.
    std::string date_ = "20240305";
    std::string time_ = "142509";
    std::optional<std::string> host_ = std::string("geolab");
    std::string user_ = "mvh";
    sysplatform::clock_reading clock_{5000, sysplatform::kClockRate, sysplatform::kClockMax};
    float cpu_ = 0.25f;
};

// The head of the swpinfo menu and of its initialisation.
inline const std::string kSwpinfoHead =
    transcript::menu_head(" @ subroutine swpinfo               v1.1 2021-02-27");
