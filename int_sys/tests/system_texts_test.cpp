/*
 * Tests the system texts against a replaced platform(). Each test overwrites single calls in the
 * shared platform_calls and checks the exact blank-padded text written into a field of the run
 * record's length. The fixture destructor then puts linux_platform() back. Selector answers come
 * from a map, where a missing key stands for a refused selector. One date test uses the real
 * machine and checks only the shape of the texts.
 */
#include "int_sys/system_texts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "int_sys/platform.h"

namespace {

using sysplatform::platform;

using selector_answers = std::map<std::string, std::int32_t, std::less<>>;

// Each test tells the texts what the machine answers; the real machine comes
// back afterwards.
class SystemTextsTest : public ::testing::Test {
protected:
    // The calls are shared by the whole program, so without this reset a replaced call would stay
    // in force for the tests that follow.
    ~SystemTextsTest() override { platform() = sysplatform::linux_platform(); }

    // A selector missing from the answers is refused.
    static void answer_selectors(selector_answers answers)
    {
        // The map's std::less<> comparator lets find take the string_view without building a
        // string; the answers are moved into the lambda, which owns them.
        platform().selector = [answers = std::move(answers)](std::string_view selector) {
            const auto found = answers.find(selector);
            return found == answers.end() ? std::nullopt : std::optional<std::int32_t>(found->second);
        };
    }
};

TEST_F(SystemTextsTest, HardinfoNamesProcessorAndClock)
{
    struct row {
        selector_answers answers;
        std::string_view text;  // the run record's 15 characters
        std::string_view why;
    };
    // The rows cover each family, each table name, the switch to GHz at 1000 MHz and at 1e9 Hz,
    // 'mclk' coming before 'pclk', and cuts to the 6-character speed.
    const row rows[] = {
        {{{"sysa", 1}}, "68K-?MHz       ", "68000 family"},
        {{{"sysa", 2}}, "PPC-?MHz       ", "PowerPC family"},
        {{{"sysa", 10}}, "i86-?MHz       ", "Intel family"},
        {{{"sysa", 3}}, "CPU?-?MHz      ", "a family outside the list"},
        {{}, "CPU?-?MHz      ", "every selector refused"},
        {{{"sysa", 10}, {"cput", 1}}, "i86-?MHz       ", "code 1 has no name: the family stays"},
        {{{"sysa", 2}, {"cput", 0x105}}, "PPC-?MHz       ", "a code outside the table: the family stays"},
        {{{"cput", 0x108}}, "PPC750-?MHz    ", "a named code replaces even an unknown family"},
        {{{"sysa", 1}, {"cput", 0x0}}, "M68000-?MHz    ", "processor code 0x0"},
        {{{"sysa", 1}, {"cput", 0x2}}, "M68020-?MHz    ", "processor code 0x2"},
        {{{"sysa", 1}, {"cput", 0x3}}, "M68030-?MHz    ", "processor code 0x3"},
        {{{"sysa", 1}, {"cput", 0x4}}, "M68040-?MHz    ", "processor code 0x4"},
        {{{"sysa", 2}, {"cput", 0x101}}, "PPC601-?MHz    ", "processor code 0x101"},
        {{{"sysa", 2}, {"cput", 0x103}}, "PPC603-?MHz    ", "processor code 0x103"},
        {{{"sysa", 2}, {"cput", 0x104}}, "PPC604-?MHz    ", "processor code 0x104"},
        {{{"sysa", 2}, {"cput", 0x106}}, "PPC603e-?MHz   ", "processor code 0x106"},
        {{{"sysa", 2}, {"cput", 0x107}}, "PPC603ev-?MHz  ", "processor code 0x107"},
        {{{"sysa", 2}, {"cput", 0x108}}, "PPC750-?MHz    ", "processor code 0x108"},
        {{{"sysa", 2}, {"cput", 0x109}}, "PPC604e-?MHz   ", "processor code 0x109"},
        {{{"sysa", 2}, {"cput", 0x10A}}, "PPC604ev-?MHz  ", "processor code 0x10A"},
        {{{"sysa", 2}, {"cput", 0x10C}}, "PPC7400-?MHz   ", "processor code 0x10C"},
        {{{"sysa", 2}, {"cput", 0x110}}, "PPC7450-?MHz   ", "processor code 0x110"},
        {{{"sysa", 2}, {"cput", 0x111}}, "PPC7455-?MHz   ", "processor code 0x111"},
        {{{"sysa", 10}, {"cput", 0x69353836}}, "Core-i2-?MHz   ", "processor code 'i586'"},
        {{{"sysa", 10}, {"cput", 0x78EA4FBC}}, "Core-i2-?MHz   ", "processor code 0x78EA4FBC"},
        {{{"sysa", 10}, {"cput", 0x5490B78C}}, "Core-i5-?MHz   ", "processor code 0x5490B78C"},
        {{{"sysa", 10}, {"mclk", 999}}, "i86-999MHz     ", "below 1000 MHz in MHz"},
        {{{"sysa", 10}, {"mclk", 1000}}, "i86-1.0GHz     ", "from 1000 MHz in GHz"},
        {{{"sysa", 10}, {"mclk", 2666}}, "i86-2.7GHz     ", "one decimal, rounded"},
        {{{"sysa", 10}, {"mclk", 9999}}, "i86-10.0GH     ", "10.0GHz is cut to 6 characters"},
        {{{"sysa", 10}, {"mclk", 800}, {"pclk", 2000000000}}, "i86-800MHz     ", "'mclk' first"},
        {{{"sysa", 10}, {"pclk", 2000000000}}, "i86-2.0GHz     ", "'pclk' from 1e9 Hz in GHz"},
        {{{"sysa", 10}, {"pclk", 733000000}}, "i86-733MHz     ", "'pclk' below 1e9 Hz in whole MHz"},
        {{{"sysa", 10}, {"pclk", 999999999}}, "i86-1000MH     ", "999999999 is 1e9 in single precision"},
        {{{"sysa", 10}, {"cput", 0x69353836}, {"mclk", 2400}}, "Core-i2-2.4GHz ", "a whole Intel text"},
        {{{"sysa", 2}, {"cput", 0x107}, {"mclk", 300}}, "PPC603ev-300MHz", "the longest text fills 15 characters"},
    };
    for (const auto& r : rows) {
        answer_selectors(r.answers);
        // Filled with '?' so each row shows that all 15 characters are written.
        std::string text(15, '?');
        hardinfo(text);
        EXPECT_EQ(text, r.text) << r.why;
    }
}

TEST_F(SystemTextsTest, OsversionNamesTheSystemVersion)
{
    struct row {
        selector_answers answers;
        std::string_view text;  // the run record's 13 characters
        std::string_view why;
    };
    // 0x922 and 0x1068 show z4 writing the hexadecimal digits as they are; 0x10A00 has five
    // digits, so it becomes stars. 1000 in all three selectors makes a text longer than 13
    // characters, and the field cuts it.
    const row rows[] = {
        {{{"sys1", 10}, {"sys2", 6}, {"sys3", 8}}, "MacOSX.6.8   ", "major 10 shows as X"},
        {{{"sys1", 11}, {"sys2", 2}, {"sys3", 3}}, "MacOS11.2.3  ", "other majors as numbers"},
        {{{"sys1", 10}, {"sys2", 4}, {"sys3", 11}}, "MacOSX.4.11  ", "two-digit patch"},
        {{{"sys1", 9}, {"sys2", 2}, {"sys3", 2}, {"sysv", 0x922}}, "MacOS9.2.2   ", "the three numbers before 'sysv'"},
        {{{"sys1", 10}, {"sys2", 4}, {"sys3", 1000000}}, "MacOSX.4.****", "a number too wide for its field"},
        {{{"sys1", 10}, {"sys2", 4}, {"sysv", 0x1068}}, "MacOS_1068   ", "'sys3' refused: 'sysv'"},
        {{{"sys2", 4}, {"sys3", 11}, {"sysv", 0x922}}, "MacOS_922    ", "'sys1' refused: 'sysv', three digits"},
        {{{"sysv", 0x10A00}}, "MacOS_****   ", "'sysv' too wide for four hexadecimal digits"},
        {{{"sys1", 10}, {"sys2", 4}}, "MacOS?       ", "no version at all"},
        {{}, "MacOS?       ", "every selector refused"},
        {{{"sys1", 1000}, {"sys2", 1000}, {"sys3", 1000}}, "MacOS1000.100", "cut to 13 characters"},
    };
    for (const auto& r : rows) {
        answer_selectors(r.answers);
        std::string text(13, '?');
        osversion(text);
        EXPECT_EQ(text, r.text) << r.why;
    }
}

TEST_F(SystemTextsTest, Date10Time8LaysOutTheMomentInTheCallersTexts)
{
    // One fixed moment for every row, so only the field lengths vary.
    platform().local_time = [] { return sysplatform::local_date_time{"20220726", "090503"}; };
    struct row {
        std::size_t date_length, time_length;
        std::string_view date, time;
    };
    // Longer fields are blank-padded after the text, and shorter ones keep only its start.
    const row rows[] = {
        {10, 8, "2022-07-26", "09:05:03"},
        {12, 10, "2022-07-26  ", "09:05:03  "},
        {4, 5, "2022", "09:05"},
    };
    for (const auto& r : rows) {
        std::string cdate(r.date_length, '?');
        std::string ctime(r.time_length, '?');
        date10_time8(cdate, ctime);
        EXPECT_EQ(cdate, r.date);
        EXPECT_EQ(ctime, r.time);
    }
}

TEST_F(SystemTextsTest, Date10Time8OfThisMachineHasTheShapeOfADateAndATime)
{
    std::string cdate(10, '?');
    std::string ctime(8, '?');
    date10_time8(cdate, ctime);
    // In the shape, '9' stands for any digit, and every other character must match exactly.
    const auto shaped = [](const std::string& text, std::string_view shape) {
        if (text.size() != shape.size()) return false;
        for (std::size_t i = 0; i < shape.size(); ++i) {
            const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
            if (shape[i] == '9' ? !digit : text[i] != shape[i]) return false;
        }
        return true;
    };
    EXPECT_TRUE(shaped(cdate, "9999-99-99")) << cdate;
    EXPECT_TRUE(shaped(ctime, "99:99:99")) << ctime;
}

TEST_F(SystemTextsTest, HostnameIsTheNodeNameOrMacintosh)
{
    struct row {
        std::optional<std::string> node;
        std::string_view name;  // the run record's 35 characters
    };
    const row rows[] = {
        {"geolab", "geolab                             "},
        {std::nullopt, "Macintosh                          "},
        {"a-node-name-well-beyond-thirty-five-characters", "a-node-name-well-beyond-thirty-five"},
    };
    for (const auto& r : rows) {
        // Captures the row by reference, which holds because hostname is called within the same
        // iteration.
        platform().node_name = [&r] { return r.node; };
        std::string name(35, '?');
        hostname(name);
        EXPECT_EQ(name, r.name);
    }
}

TEST_F(SystemTextsTest, UsernameIsTheLoginNameOrBlanks)
{
    struct row {
        std::string login;
        std::string_view name;  // the run record's 10 characters
    };
    // An empty login name leaves the whole field blank, and a long one is cut to 10 characters.
    const row rows[] = {
        {"geo", "geo       "},
        {"", "          "},
        {"stereonet_user", "stereonet_"},
    };
    for (const auto& r : rows) {
        platform().login_name = [&r] { return r.login; };
        std::string name(10, '?');
        username(name);
        EXPECT_EQ(name, r.name);
    }
}

}  // namespace
