// The window device's settings file and page setups, without a display.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "plot/device.h"
#include "plot/int_qtz/tests/window_fixture.h"
#include "plot/int_qtz/window_device.h"

namespace {

using qzdevice::window_settings;

using SettingsFileTest = WindowDeviceTest;

// One read case: whether the file exists and what it holds, the expected return of read_settings,
// and the values it must leave in the record.
struct settings_case {
    const char* what;
    bool exists;
    std::string content;
    bool good;
    std::int32_t pagesetup;
    std::int32_t aliasing;
};

// Only the characters in columns 2 and 4 of the first line count: a page setup digit 0 to 4 and
// any aliasing digit, with a blank read as 0. For example, "x2y1 whatever" gives setup 2 and
// aliasing 1. Anything else makes read_settings return false and set the defaults, 1 and 1.
TEST_F(SettingsFileTest, ReadsTheTwoDigitsOrFallsBackToTheDefaults)
{
    const std::vector<settings_case> cases = {
        {"no file", false, "", false, 1, 1},
        {"empty file", true, "", false, 1, 1},
        {"the defaults", true, " 1 1\n   \n", true, 1, 1},
        {"setup 3 without aliasing", true, " 3 0\n   \n", true, 3, 0},
        {"setup 0, no second line, no newline", true, " 0 1", true, 0, 1},
        {"setup 4, aliasing digit other than 0 or 1", true, " 4 7\n", true, 4, 7},
        {"a blank column reads as zero", true, " 2\n", true, 2, 0},
        {"only column 2 and 4 count", true, "x2y1 whatever\n", true, 2, 1},
        {"page setup digit 5", true, " 5 0\n", false, 1, 1},
        {"page setup digit 9", true, " 9 1\n", false, 1, 1},
        {"a letter for the page setup", true, " a 1\n", false, 1, 1},
        {"a sign for the aliasing", true, " 2 -\n", false, 1, 1},
    };
    for (const settings_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(qzdevice::kSettingsFile);
        if (c.exists) write_file(std::string(qzdevice::kSettingsFile), c.content);
        // Starting from 7 and 7 shows that both fields are overwritten, on success and on failure
        // alike.
        window_settings read{7, 7};
        EXPECT_EQ(qzdevice::read_settings(read), c.good);
        EXPECT_EQ(read.pagesetup, c.pagesetup);
        EXPECT_EQ(read.aliasing, c.aliasing);
    }

    // A link to a device giving endless data (whose one line never ends) is no
    // settings file: the defaults, at once.
    std::filesystem::remove(qzdevice::kSettingsFile);
    // The symlink has to be removed-then-created, which is why the file was removed just above.
    std::filesystem::create_symlink("/dev/zero", qzdevice::kSettingsFile);
    window_settings read{7, 7};
    EXPECT_FALSE(qzdevice::read_settings(read));
    EXPECT_EQ(read.pagesetup, 1);
    EXPECT_EQ(read.aliasing, 1);
}

// The longer old content must not survive past the new two lines, and what is written must read
// back as good.
TEST_F(SettingsFileTest, WritesTheDigitsAndABlankLineOverTheOldFile)
{
    write_file(std::string(qzdevice::kSettingsFile), " 1 1\nsome longer old content\nand more\n");
    EXPECT_TRUE(qzdevice::write_settings({4, 0}));
    EXPECT_EQ(read_file(std::string(qzdevice::kSettingsFile)), " 4 0\n    \n");
    window_settings read;
    EXPECT_TRUE(qzdevice::read_settings(read));
    EXPECT_EQ(read.pagesetup, 4);
    EXPECT_EQ(read.aliasing, 0);
}

// Writing over a directory fails without replacing it.
TEST_F(SettingsFileTest, ReportsAFileThatCannotBeWritten)
{
    std::filesystem::create_directory(qzdevice::kSettingsFile);
    EXPECT_FALSE(qzdevice::write_settings({2, 1}));
    EXPECT_TRUE(std::filesystem::is_directory(qzdevice::kSettingsFile));
}

// The requested window content and pixels per cm for a screen of known size.
struct geometry_case {
    std::int32_t screen_width;
    std::int32_t screen_height;
    std::int32_t pagesetup;
    // Order here is top, left, bottom, right, unlike the Top, Bottom, Left, Right of the console
    // table.
    std::int32_t top, left, bottom, right;
    // The expected page scale, as opposed to windevsize.pixpercm.
    float pixels_per_cm;
};

// The usable area is the screen less 44 pixels at top, bottom and right. Fit setups fill its
// height: portrait is 812·21/29.7 = 574 wide at 812/29.7 = 27.34 px/cm. Landscape is 812·29.7/21 =
// 1148 wide at 1148/29.7 = 38.65 px/cm. The 100% setups use 35.43307 px/cm, about 90 dpi, giving
// 744 by 1052 pixels clipped to the usable area. An unknown setup such as 7 takes the whole area
// at 1 px/cm.
TEST(WindowGeometry, CutsTheWindowFromTheUsableScreenArea)
{
    const std::vector<geometry_case> cases = {
        {1440, 900, 0, 44, 0, 856, 1396, 27.34007f},
        {1440, 900, 1, 44, 822, 856, 1396, 27.34007f},
        {1440, 900, 2, 44, 248, 856, 1396, 38.65320f},
        {1440, 900, 3, 44, 652, 856, 1396, 35.43307f},
        {1440, 900, 4, 112, 344, 856, 1396, 35.43307f},
        {1440, 900, 7, 44, 0, 856, 1396, 1.0f},
        // A tall screen: the landscape page keeps the whole usable area, the
        // portrait one cannot move its left edge below 0.
        {1000, 2000, 2, 44, 0, 1956, 956, 32.18855f},
        {1000, 2000, 1, 44, 0, 1956, 956, 1912.0f / 29.7f},
        {1000, 2000, 3, 904, 212, 1956, 956, 35.43307f},
        {1000, 2000, 4, 1212, 0, 1956, 956, 35.43307f},
        // A screen smaller than the 100% page: the usable area whole.
        {800, 600, 3, 44, 12, 556, 756, 35.43307f},
    };
    for (const geometry_case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen_width) + "x" + std::to_string(c.screen_height) + " setup " +
                     std::to_string(c.pagesetup));
        // Reset so that no field from the previous case carries over.
        windevsize = windevsize_record{};
        windevsize.pagesetup = c.pagesetup;
        qzdevice::window_geometry(0, 0, c.screen_height, c.screen_width);
        EXPECT_EQ(windevsize.wintop, c.top);
        EXPECT_EQ(windevsize.winleft, c.left);
        EXPECT_EQ(windevsize.winbottom, c.bottom);
        EXPECT_EQ(windevsize.winright, c.right);
        // The 100% screen scale, whatever the page setup.
        EXPECT_FLOAT_EQ(windevsize.pixpercm, 35.43307f);
        EXPECT_NEAR(qzdevice::page_pixels_per_cm(), c.pixels_per_cm, 1e-4f);
    }
}

// The off-diagonal entries and the offsets are planted first so the test can show that scm2de
// zeroes them. The diagonal becomes the page scale of setup 3.
TEST(WindowGeometry, Scm2deMapsEveryPageCentimetreToThePixelsOfTheSetup)
{
    plt1blk = plt1blk_record{};
    for (auto& offset : plt1blk.cm0tode) {
        offset[0] = 5.0f;
        offset[1] = -5.0f;
    }
    plt1blk.cmtode[0][1] = 9.0f;
    plt1blk.cmtode[1][0] = 9.0f;
    windevsize = windevsize_record{};
    windevsize.pagesetup = 3;
    qzdevice::window_geometry(0, 0, 900, 1440);
    scm2de();
    EXPECT_FLOAT_EQ(plt1blk.cmtodelen, 35.43307f);
    EXPECT_FLOAT_EQ(plt1blk.cmtode[0][0], 35.43307f);
    EXPECT_FLOAT_EQ(plt1blk.cmtode[1][1], 35.43307f);
    EXPECT_EQ(plt1blk.cmtode[0][1], 0.0f);
    EXPECT_EQ(plt1blk.cmtode[1][0], 0.0f);
    for (const auto& offset : plt1blk.cm0tode) {
        EXPECT_EQ(offset[0], 0.0f);
        EXPECT_EQ(offset[1], 0.0f);
    }
}

// Numbers 1 to 16 come in groups of four (Sans, Roman, Mono, then Sans again); within a group the
// order is regular, bold, italic, bold italic. Numbers 0, -1 and 17 give no face.
TEST(WindowFonts, EverySixteenFontNumbersHasAFaceAndNoOtherNumberHas)
{
    // One face reused across all calls; the failing calls come first.
    qz::font_face face{};
    for (std::int32_t ifont : {0, -1, 17}) EXPECT_FALSE(qzdevice::font_of(ifont, face)) << ifont;
    const struct {
        std::int32_t ifont;
        std::string family;
        bool bold;
        bool italic;
    } cases[] = {
        {1, "Nimbus Sans", false, false},    {2, "Nimbus Sans", true, false},   {4, "Nimbus Sans", true, true},
        {5, "Nimbus Roman", false, false},   {7, "Nimbus Roman", false, true},  {9, "Nimbus Mono PS", false, false},
        {12, "Nimbus Mono PS", true, true},  {13, "Nimbus Sans", false, false}, {16, "Nimbus Sans", true, true},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(qzdevice::font_of(c.ifont, face)) << c.ifont;
        EXPECT_EQ(face.family, c.family) << c.ifont;
        EXPECT_EQ(face.bold, c.bold) << c.ifont;
        EXPECT_EQ(face.italic, c.italic) << c.ifont;
    }
}

// Valid UTF-8 passes unchanged. A byte that does not start a valid sequence is taken as Latin-1
// and becomes two bytes: 0xE9 turns into C3 A9. An encoded surrogate counts as invalid, so each of
// its three bytes is converted alone.
TEST(WindowTexts, BytesBecomeValidUtf8)
{
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"N 30 E", "N 30 E"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},          // UTF-8 kept
        {"\xe9t\xe9", "\xc3\xa9t\xc3\xa9"},                  // Latin-1 bytes
        {"ab\xc3", "ab\xc3\x83"},                            // a sequence cut short
        {"\xed\xa0\x80", "\xc3\xad\xc2\xa0\xc2\x80"},        // a surrogate is no character
        {"\xe2\x82\xac 5", "\xe2\x82\xac 5"},                // three-byte sequence kept
    };
    for (const auto& c : cases) EXPECT_EQ(qz::as_utf8(c.in), c.out);
}

}  // namespace
