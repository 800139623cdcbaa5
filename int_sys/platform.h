#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What the machine tells the system texts: the local date and time, the node
// name, the login name and the answers of the system information selectors.
// The system texts ask only through platform(), so tests replace single calls
// there and the rest of the program sees the real machine.
namespace sysplatform {

// The local date as 8 digits (year, month, day) and the time of day as 6
// digits (hour, minute, second).
struct local_date_time {
    std::string date;
    std::string time;
};

struct platform_calls {
    std::function<local_date_time()> local_time;
    // The node name of the machine; nullopt when the call fails.
    std::function<std::optional<std::string>()> node_name;
    // The login name of the user; empty when there is none.
    std::function<std::string()> login_name;
    // The 32-bit answer to a four-character selector ('sysa', 'cput',
    // 'mclk', 'pclk', 'sys1', 'sys2', 'sys3', 'sysv'); nullopt when refused.
    std::function<std::optional<std::int32_t>(std::string_view selector)> selector;
};

// The calls in force.
platform_calls& platform();

// The calls of this machine (Linux).
platform_calls linux_platform();

// The Linux answer of 'sysa' for a machine name as uname reports it: 10 for
// the Intel x86 family, 2 for PowerPC, 1 for the 68000 family; nullopt for
// any other architecture, which has no code of its own among the selector's
// answers.
std::optional<std::int32_t> architecture_code(std::string_view machine);

// The rated clock in MHz that a processor's model name states as its last
// word ("... CPU @ 2.40GHz", "... 800MHz"); nullopt when it states none.
std::optional<std::int32_t> rated_clock_mhz(std::string_view model_name);

}  // namespace sysplatform
