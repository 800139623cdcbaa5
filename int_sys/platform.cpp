#include "int_sys/platform.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>

namespace sysplatform {
namespace {

local_date_time linux_local_time()
{
    const std::time_t now = std::time(nullptr);
    std::tm moment{};
    localtime_r(&now, &moment);
    // The platform hands the moment over as digit texts, as the date-and-time
    // facility of the system always did; the texts are laid out afterwards.
    char date[16] = {};
    char time[16] = {};
    std::strftime(date, sizeof date, "%Y%m%d", &moment);
    std::strftime(time, sizeof time, "%H%M%S", &moment);
    return {date, time};
}

std::optional<std::string> linux_node_name()
{
    utsname names{};
    if (uname(&names) != 0) return std::nullopt;
    return std::string(names.nodename);
}

std::string linux_login_name()
{
    // Only the session's own login name: a run without one (no controlling
    // terminal, no login record) shows blanks, not some other account name.
    char login[256] = {};
    if (getlogin_r(login, sizeof login) != 0) return {};
    return login;
}

std::optional<std::string> read_whole_file(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return content;
}

std::optional<std::int32_t> linux_selector(std::string_view selector)
{
    if (selector == "sysa") {
        utsname names{};
        if (uname(&names) != 0) return std::nullopt;
        return architecture_code(names.machine);
    }
    if (selector == "mclk") return processor_clock_mhz(read_whole_file);
    // 'cput' names processor models by codes of another system's own
    // numbering, 'pclk' would be the same clock again, in Hz, and the
    // version selectors ask for the version of that other system: Linux
    // tells none of these truthfully.
    return std::nullopt;
}

clock_reading linux_system_clock()
{
    using std::chrono::steady_clock;
    static const steady_clock::time_point first = steady_clock::now();
    const auto since_first = std::chrono::duration_cast<std::chrono::microseconds>(steady_clock::now() - first);
    return {clock_count(since_first.count()), kClockRate, kClockMax};
}

float linux_processor_time()
{
    timespec used{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0) return 0.0f;
    return static_cast<float>(static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9);
}

bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

bool is_white(char c) { return is_blank_or_tab(c) || c == '\n' || c == '\r'; }

std::string_view without_white(std::string_view text)
{
    while (!text.empty() && is_white(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_white(text.back())) text.remove_suffix(1);
    return text;
}

// The value of the first "key : value" line of /proc/cpuinfo with this key;
// blanks and tabs may stand between the key and the colon.
std::optional<std::string_view> cpuinfo_field(std::string_view cpuinfo, std::string_view key)
{
    while (!cpuinfo.empty()) {
        const auto end = cpuinfo.find('\n');
        const std::string_view line = cpuinfo.substr(0, end);
        cpuinfo.remove_prefix(end == std::string_view::npos ? cpuinfo.size() : end + 1);
        if (!line.starts_with(key)) continue;
        const auto colon = line.find(':', key.size());
        if (colon == std::string_view::npos) continue;
        const std::string_view between = line.substr(key.size(), colon - key.size());
        if (!std::ranges::all_of(between, is_blank_or_tab)) continue;
        return line.substr(colon + 1);
    }
    return std::nullopt;
}

// A number of whole digits and optional decimals ("2.40", "2096.001",
// "2100000"), times scale, with what is finer than 1 dropped; kept in
// integers so that 2.40 times 1000 is exactly 2400. nullopt when the text is
// no such number or the result leaves the 32-bit range.
std::optional<std::int32_t> scaled_number(std::string_view number, std::int32_t scale)
{
    const auto point = number.find('.');
    const std::string_view whole_digits = number.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    const auto all_digits = [](std::string_view digits) {
        return digits.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (whole_digits.empty() || !all_digits(whole_digits) || !all_digits(decimals)) return std::nullopt;

    std::int64_t whole = 0;
    const auto parsed = std::from_chars(whole_digits.data(), whole_digits.data() + whole_digits.size(), whole);
    if (parsed.ec != std::errc() || whole > std::numeric_limits<std::int32_t>::max() / scale) return std::nullopt;

    std::int64_t result = whole * scale;
    std::int32_t place = scale;
    for (const char digit : decimals) {
        place /= 10;
        if (place == 0) break;  // finer than 1
        result += (digit - '0') * place;
    }
    if (result > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(result);
}

// A clock below 1 MHz (a kernel that reports 0) tells nothing.
std::optional<std::int32_t> told_clock(std::optional<std::int32_t> mhz)
{
    if (mhz && *mhz >= 1) return mhz;
    return std::nullopt;
}

}  // namespace

platform_calls& platform()
{
    static platform_calls calls = linux_platform();
    return calls;
}

platform_calls linux_platform()
{
    return {linux_local_time, linux_node_name, linux_login_name, linux_selector, linux_system_clock,
            linux_processor_time};
}

std::int32_t clock_count(std::int64_t microseconds)
{
    constexpr std::int64_t period = std::int64_t{kClockMax} + 1;
    return static_cast<std::int32_t>(microseconds % period);
}

std::optional<std::int32_t> architecture_code(std::string_view machine)
{
    if (machine == "x86_64" || machine == "i386" || machine == "i486" || machine == "i586" ||
        machine == "i686") {
        return 10;
    }
    if (machine.starts_with("ppc")) return 2;
    if (machine == "m68k") return 1;
    return std::nullopt;
}

std::optional<std::int32_t> rated_clock_mhz(std::string_view model_name)
{
    while (!model_name.empty() && is_blank_or_tab(model_name.back())) model_name.remove_suffix(1);
    std::size_t start = model_name.size();
    while (start > 0 && !is_blank_or_tab(model_name[start - 1])) --start;
    std::string_view word = model_name.substr(start);

    std::int32_t scale = 0;  // MHz per unit of the stated number
    if (word.ends_with("GHz")) {
        scale = 1000;
    } else if (word.ends_with("MHz")) {
        scale = 1;
    } else {
        return std::nullopt;
    }
    word.remove_suffix(3);
    return scaled_number(word, scale);
}

std::optional<std::int32_t> processor_clock_mhz(const file_reader& read)
{
    const std::optional<std::string> cpuinfo = read("/proc/cpuinfo");
    if (cpuinfo) {
        if (const auto model = cpuinfo_field(*cpuinfo, "model name")) {
            if (const auto rated = rated_clock_mhz(*model)) return rated;
        }
    }
    if (const auto max_freq = read("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")) {
        if (const auto khz = scaled_number(without_white(*max_freq), 1)) {
            if (const auto mhz = told_clock(*khz / 1000)) return mhz;
        }
    }
    if (cpuinfo) {
        if (const auto current = cpuinfo_field(*cpuinfo, "cpu MHz")) {
            if (const auto mhz = told_clock(scaled_number(without_white(*current), 1))) return mhz;
        }
    }
    return std::nullopt;
}

missing_standard_streams open_missing_standard_streams()
{
    // In order: the lowest free descriptor is the one missing, the lower
    // ones are open.
    const auto fill = [](int fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
        const int opened = open("/dev/null", O_RDWR);
        if (opened != -1 && opened != fd) close(opened);
        return true;
    };
    missing_standard_streams missing;
    missing.input = fill(STDIN_FILENO);
    missing.output = fill(STDOUT_FILENO);
    missing.errors = fill(STDERR_FILENO);
    return missing;
}

}  // namespace sysplatform
