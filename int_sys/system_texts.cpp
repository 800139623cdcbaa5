/*
 * Builds the short machine texts of the run information from what platform() reports. The family
 * and processor codes become a processor name, and the clock selectors become a speed. The three
 * version selectors, or else the packed version, become a system version. The local date and time
 * become a dashed date and a coloned time. Every answer goes through the calls in force, so
 * replacing one of them in platform() changes the texts without touching this code. Numbers are
 * laid out by textio::write_text in small blank fields and trimmed, and assign_text writes each
 * result into the caller's fixed-length text.
 */
#include "int_sys/system_texts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "gral/layout.h"
#include "gral/text.h"
#include "int_sys/platform.h"

namespace {

using sysplatform::platform;

// One table row: an exact 'cput' answer and the name that replaces the family text when that
// answer comes back.
struct processor_model {
    std::int32_t code;
    std::string_view name;
};

// Answers of 'cput' that have a name; any other code leaves the family text.
constexpr std::array<processor_model, 18> kProcessorModels{{
    {0x0, "M68000"},
    {0x2, "M68020"},
    {0x3, "M68030"},
    {0x4, "M68040"},
    {0x101, "PPC601"},
    {0x103, "PPC603"},
    {0x104, "PPC604"},
    {0x106, "PPC603e"},
    {0x107, "PPC603ev"},
    {0x108, "PPC750"},
    {0x109, "PPC604e"},
    {0x10A, "PPC604ev"},
    {0x10C, "PPC7400"},
    {0x110, "PPC7450"},
    {0x111, "PPC7455"},
    {0x69353836, "Core-i2"},  // the four characters 'i586'
    {0x78EA4FBC, "Core-i2"},
    {0x5490B78C, "Core-i5"},
}};

// A refused 'sysa' and every code other than 1, 2 and 10 give the same unknown text, so hardinfo
// always has a processor part.
std::string_view processor_family(std::optional<std::int32_t> architecture)
{
    if (!architecture) return "CPU?";
    switch (*architecture) {
    case 1:
        return "68K";
    case 2:
        return "PPC";
    case 10:
        return "i86";
    default:
        return "CPU?";
    }
}

// A number laid out in a 4-character working text, trimmed.
std::string number_text(std::string_view layout, textio::value number)
{
    // Four blanks for the layout to fill. An i4 number wider than that, e.g. 1000000, comes back
    // as stars, as the osversion tests show. Trimming drops the leading blanks of a
    // right-justified number, so "   6" becomes "6".
    std::string field(4, ' ');
    textio::write_text(field, layout, {number});
    return std::string(trimmed(field));
}

// The clock speed as a 6-character text: 'mclk' in MHz, else 'pclk' in Hz.
std::string clock_speed()
{
    // Six blanks that assign_text overwrites, so a longer text is cut: 9999 MHz gives 10.0GHz,
    // stored as 10.0GH.
    std::string speed(6, ' ');
    const auto& ask = platform().selector;
    // 'pclk' is asked only when 'mclk' is refused, so a machine answering both shows the 'mclk'
    // figure.
    if (const auto mhz = ask("mclk")) {
        if (*mhz >= 1000) {
            // From 1000 MHz the speed is shown in GHz with one decimal: 2666 / 1000 = 2.666, which
            // f4.1 writes as 2.7.
            assign_text(speed, number_text("(f4.1)", static_cast<float>(*mhz) / 1000.0f) + "GHz");
        } else {
            assign_text(speed, number_text("(i4)", *mhz) + "MHz");
        }
    } else if (const auto hz = ask("pclk")) {
        if (*hz >= 1000000000) {
            assign_text(speed, number_text("(f4.1)", static_cast<float>(*hz) / 1.0e9f) + "GHz");
        } else {
            // Any 32-bit count of Hz is within 2148 MHz either way: the
            // truncation cannot overflow.
            const auto whole_mhz = static_cast<std::int32_t>(static_cast<float>(*hz) / 1.0e6f);
            // The division is done in single precision, so 999999999 Hz becomes 1e9 and gives
            // 1000, which is cut to 1000MH together with its unit.
            assign_text(speed, number_text("(i4)", whole_mhz) + "MHz");
        }
    } else {
        // Both clock selectors refused: only the unit with a question mark.
        assign_text(speed, "?MHz");
    }
    return speed;
}

}  // namespace

// The date is padded to 8 and the time to 6 characters, so the substr calls below stay in range
// even for a short answer. For example, 20220726 and 090503 become 2022-07-26 and 09:05:03.
// write_text fills the caller's texts to their own lengths, so a 4-character date keeps only the
// year.
void date10_time8(std::string& cdate, std::string& ctime)
{
    const auto now = platform().local_time();
    const std::string date = blank_padded(now.date, 8);
    const std::string time = blank_padded(now.time, 6);
    const std::string_view d = date;
    const std::string_view t = time;
    textio::write_text(cdate, "(a4,2('-',a2))", {d.substr(0, 4), d.substr(4, 2), d.substr(6, 2)});
    textio::write_text(ctime, "(2(a2,':'),a2)", {t.substr(0, 2), t.substr(2, 2), t.substr(4, 2)});
}

// A refused node name gives the fixed fallback name rather than an empty text.
void hostname(std::string& name)
{
    const auto node = platform().node_name();
    assign_text(name, node ? std::string_view(*node) : std::string_view("Macintosh"));
}

void username(std::string& name) { assign_text(name, platform().login_name()); }

// The family text is padded to 8 characters, the length of the longest table name, so assign_text
// can put any table name in its place. A matching 'cput' replaces the family whatever 'sysa' said.
// Both parts are trimmed before the '-' join.
void hardinfo(std::string& text)
{
    const auto& ask = platform().selector;
    std::string processor = blank_padded(processor_family(ask("sysa")), 8);
    if (const auto model = ask("cput")) {
        // The first row with an equal code wins; an unlisted code leaves the family text.
        for (const auto& known : kProcessorModels) {
            if (known.code == *model) {
                assign_text(processor, known.name);
                break;
            }
        }
    }
    const std::string speed = clock_speed();
    assign_text(text, std::string(trimmed(processor)) + "-" + std::string(trimmed(speed)));
}

// The three numbered selectors are used only when all of them answer, and a major of 10 is written
// as X. Otherwise the packed 'sysv' answer goes through z4, which writes it as hexadecimal digits,
// so 0x1068 gives 1068.
void osversion(std::string& text)
{
    const auto& ask = platform().selector;
    const auto major = ask("sys1");
    const auto minor = ask("sys2");
    const auto patch = ask("sys3");
    if (major && minor && patch) {
        const std::string major_text = *major == 10 ? std::string("X") : number_text("(i4)", *major);
        assign_text(text, "MacOS" + major_text + "." + number_text("(i4)", *minor) + "." +
                              number_text("(i4)", *patch));
    } else if (const auto version = ask("sysv")) {
        assign_text(text, "MacOS_" + number_text("(z4)", *version));
    } else {
        assign_text(text, "MacOS?");
    }
}
