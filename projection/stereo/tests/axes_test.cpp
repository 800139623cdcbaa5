/*
 * Checks how stereonet axes are drawn and how their symbol types are set, against a recorded
 * device log and captured dialogue text. Axis cases call dspaxfapn with an azimuth and plunge, or
 * dspaxfadrn with a plane and rake, then compare the recorded operations (deline, depolygon) and
 * device points. Each case clears the log, so call(0) is its own first call. Settings cases feed
 * input lines, call sdspaxsymb in one mode, compare the whole output with menus built by the
 * helpers below, then check the pair stored in dspaxbk.
 */
#include "projection/stereo/axes.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "math/angles.h"
#include "projection/stereo/tests/stereo_fixture.h"

namespace {

using recording::operation;

class AxesTest : public StereoTest {};

// Device points of the Schmidt retrograde net, 8 cm per unit at (10.5, 12) cm.
constexpr device_point kAt90Plunge45{420.4183f, 340.2f};
// The centre (297.675, 340.2) is 28.35 device units per cm, so one unit is 226.8; plunge 45 gives
// r = sin 22.5° × √2 ≈ 0.5412, or 122.743 units, and azimuth 90 lies on +x, hence 297.675 ±
// 122.743 for this point and the one above.
constexpr device_point kAt270Plunge45{174.9317f, 340.2f};
// Azimuth 180 in the retrograde net: x = sin 180 × r = 0 and y = cos 180 × r = −r, so 340.2 −
// 122.743.
constexpr device_point kAt180Plunge45{297.675f, 217.4567f};
// Plunge 0 gives r = 1, one full unit: 297.675 + 226.8.
constexpr device_point kAt90Plunge0{524.475f, 340.2f};

TEST_F(AxesTest, SymbolsMarkDownwardAndUpwardAxes)
{
    struct symbol_case {
        const char* what;
        std::int32_t standard, alternate;
        float az, pl;  // degrees
        std::vector<std::string> ops;
        std::int32_t type;  // the symbol type the device found
        device_point centre;
    };
    // Each case pairs a standard type for downward axes with an alternate one for upward axes; an
    // upward axis is drawn at the opposite direction, so azimuth 90, plunge −45 lands at
    // kAt270Plunge45.
    const symbol_case cases[] = {
        {"downward: outline circle", 1, -1, 90.0f, 45.0f, {"deline"}, 1, kAt90Plunge45},
        {"upward: filled circle at the opposite", 1, -1, 90.0f, -45.0f, {"depolygon"}, -1, kAt270Plunge45},
        {"plunge 0 counts as downward", 1, -1, 90.0f, 0.0f, {"deline"}, 1, kAt90Plunge0},
        {"downward triangle", 3, 20, 90.0f, 45.0f, {"deline"}, 3, kAt90Plunge45},
        {"upward circle with a centre dot", 3, 20, 90.0f, -45.0f, {"deline", "deline"}, 20, kAt270Plunge45},
        // Stored through a mode without range check: no symbol, though its
        // sign would make a filled circle.
        {"most negative 32-bit value: nothing", std::numeric_limits<std::int32_t>::min(), -1, 90.0f, 45.0f, {}, 0,
         {}},
    };
    for (const symbol_case& c : cases) {
        SCOPED_TRACE(c.what);
        dspaxbk.isymbstd = c.standard;
        dspaxbk.isymbalt = c.alternate;
        // A marker value: the caller's symbol type must come back unchanged after the axis symbol
        // is drawn.
        plt2blk.symboltype = 7;
        const float az = rad(c.az), pl = rad(c.pl);
        dspaxfapn(&az, &pl, 1);
        ASSERT_EQ(operations(), c.ops);
        EXPECT_EQ(plt2blk.symboltype, 7);
        // With no operation there is no call(0) to inspect, and the log is already empty for the
        // next case.
        if (c.ops.empty()) continue;
        EXPECT_EQ(call(0).attributes.symboltype, c.type);
        const device_point centre = outline_centre(call(0));
        EXPECT_NEAR(centre.x, c.centre.x, 2e-3);
        EXPECT_NEAR(centre.y, c.centre.y, 2e-3);
        // Type 20 draws its circle, then a single point at the same centre.
        if (c.ops.size() == 2) expect_point(call(1), 1, c.centre);  // the dot
        recording::clear_device_log();
    }
    EXPECT_EQ(take_output(), "");
}

TEST_F(AxesTest, LinesAndArrowsPointOutFromDownwardAxesAndInFromUpwardOnes)
{
    struct radial_case {
        const char* what;
        std::int32_t standard, alternate;
        float az, pl;
        device_point from, to;  // P, then the point 0.2 further out or in
    };
    // Azimuth 30, plunge 0: r = 1, so P = (297.675 + sin 30 × 226.8, 340.2 + cos 30 × 226.8) =
    // (411.075, 536.6146), and the end at r = 1.2 has x = 433.755. For plunge −20 the line starts
    // at azimuth 210, plunge 20, where r = sin 35° × √2 ≈ 0.8112, and ends at r ≈ 0.6112, towards
    // the centre.
    const radial_case cases[] = {
        {"line, horizontal axis: radius 1 to 1.2", 100, -1, 30.0f, 0.0f, {411.075f, 536.6146f}, {433.755f, 575.8975f}},
        {"line, upward axis: inwards from the opposite", 100, -1, 30.0f, -20.0f, {205.6895f, 180.8764f},
         {228.3695f, 220.1594f}},
        {"arrow, upward axis", 101, -1, 30.0f, -20.0f, {205.6895f, 180.8764f}, {228.3695f, 220.1594f}},
        {"arrow, horizontal axis", 101, -1, 30.0f, 0.0f, {411.075f, 536.6146f}, {433.755f, 575.8975f}},
        {"vertical axis: zero-length line at the centre", 100, -1, 30.0f, 90.0f, kCentre, kCentre},
        {"vertical axis: zero-length arrow at the centre", 101, -1, 30.0f, 90.0f, kCentre, kCentre},
        // An alternate line or arrow draws upward axes so, beside symbols.
        {"symbol net, alternate line: upward axis", 1, 100, 30.0f, -20.0f, {205.6895f, 180.8764f},
         {228.3695f, 220.1594f}},
        {"symbol net, alternate arrow: upward axis", 1, 101, 30.0f, -20.0f, {205.6895f, 180.8764f},
         {228.3695f, 220.1594f}},
    };
    for (const radial_case& c : cases) {
        SCOPED_TRACE(c.what);
        dspaxbk.isymbstd = c.standard;
        dspaxbk.isymbalt = c.alternate;
        const float az = rad(c.az), pl = rad(c.pl);
        dspaxfapn(&az, &pl, 1);
        // Either type being 101 selects the arrow expectations; no case mixes 100 with 101.
        const bool arrow = c.standard == 101 || c.alternate == 101;
        if (arrow) {
            // The shaft from the tail, then the head whose third point is the tip.
            ASSERT_EQ(operations(), (std::vector<std::string>{"deline", "deline"}));
            ASSERT_EQ(call(1).x.size(), 4u);
            expect_point(call(0), 1, c.from);
            expect_point(call(1), 3, c.to);
        } else {
            ASSERT_EQ(operations(), (std::vector<std::string>{"deline"}));
            ASSERT_EQ(call(0).x.size(), 2u);
            expect_point(call(0), 1, c.from);
            expect_point(call(0), 2, c.to);
        }
        // A vertical axis has no outward direction at the centre, so every recorded coordinate
        // must still be a finite number.
        for (const recording::device_call& d : recording::device_log()) {
            for (std::size_t k = 0; k < d.x.size(); ++k) {
                EXPECT_TRUE(std::isfinite(d.x[k]) && std::isfinite(d.y[k])) << "point " << k + 1;
            }
        }
        recording::clear_device_log();
    }
}

TEST_F(AxesTest, SymbolOutsideTheRangeDrawsNothing)
{
    // 150 lies outside the range [-99, 101] that the settings accept; only the standard type
    // changes, yet no call is expected for either point, the upward one included.
    dspaxbk.isymbstd = 150;
    const float az[] = {0.0f, 1.0f}, pl[] = {0.5f, -0.5f};
    dspaxfapn(az, pl, 2);
    EXPECT_TRUE(recording::device_log().empty());
}

TEST_F(AxesTest, SlipLinesAreDrawnAsTheirAxes)
{
    struct slip_case {
        const char* what;
        float rake;
        std::string op;
        device_point centre;
    };
    // Plane 90/45, dipping south.
    const slip_case cases[] = {
        {"rake -90: straight down the dip", -90.0f, "deline", kAt180Plunge45},
        {"rake 90: up the dip, drawn opposite as upward", 90.0f, "depolygon", kAt180Plunge45},
        {"rake 0: along the strike", 0.0f, "deline", kAt90Plunge0},
    };
    for (const slip_case& c : cases) {
        SCOPED_TRACE(c.what);
        // Dipping south, rake −90 is the down-dip line at azimuth 180, plunge 45; rake 90 points
        // up-dip to azimuth 0, plunge −45, drawn as a filled symbol at its opposite.
        const float az = rad(90.0f), dip = rad(45.0f), rake = rad(c.rake);
        dspaxfadrn(&az, &dip, &rake, 1);
        ASSERT_EQ(operations(), (std::vector<std::string>{c.op}));
        const device_point centre = outline_centre(call(0));
        EXPECT_NEAR(centre.x, c.centre.x, 2e-3);
        EXPECT_NEAR(centre.y, c.centre.y, 2e-3);
        recording::clear_device_log();
    }
    EXPECT_EQ(take_output(), "");

    // Two at once: the azimuths and plunges go through cc2dbuff.
    const float az[] = {rad(90.0f), rad(90.0f)}, dip[] = {rad(45.0f), rad(45.0f)},
                rake[] = {rad(-90.0f), rad(0.0f)};
    // Rakes −90 and 0 on the same plane: the converted directions stay in cc2dbuff.xp (azimuths)
    // and yp (plunges), and ptblock.np holds the count.
    dspaxfadrn(az, dip, rake, 2);
    EXPECT_EQ(operations(), (std::vector<std::string>{"deline", "deline"}));
    EXPECT_NEAR(std::fabs(cc2dbuff.xp[0]), anglerad.rad180, 1e-6);  // azimuth 180, as pi or -pi
    EXPECT_NEAR(cc2dbuff.yp[0], rad(45.0f), 1e-6);
    // Rake 0 runs along the strike: azimuth 90, plunge 0.
    EXPECT_NEAR(cc2dbuff.xp[1], anglerad.rad90, 1e-6);
    EXPECT_NEAR(cc2dbuff.yp[1], 0.0f, 1e-6);
    EXPECT_EQ(ptblock.np, 2);
}

TEST_F(AxesTest, NoSlipLineIsReportedAndNothingIsRead)
{
    feed("\n");
    // With n = 0 the arrays are null; the point-count check reports np = 0 and resets it to 1, and
    // no device call follows.
    dspaxfadrn(nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(take_output(), error_head("  scptnp     ") + lines({
                                                                " nb of points np =       0",
                                                                " ===> UPSTREAM PROBLEM ?",
                                                                " Increment inconsistent with bounds ?",
                                                                " ===> RESETTING np =       1",
                                                            }) +
                                 kErrorTail);
    EXPECT_TRUE(recording::device_log().empty());
}

// ---- the axis symbol settings ----------------------------------------------

const std::string kHead = routine_head("sdspaxsymb ", "4.2", "2010-06-30");

// The list of symbol numbers, the same in the set-up and the store wording.
const std::string kSymbolList = lines({
    " circle   .................. 0", " circle   .................. 1", " circle   .................. 2",
    " triangle .................. 3", " square   .................. 4", " pentagon .................. 5",
    " hexagon  .................. 6", " heptagon .................. 7", " octogon  .................. 8",
    " enneagon .................. 9", "    .     ................. 10", "    -     ................. 11",
    "    |     ................. 12", "    +     ................. 13", "    x     ................. 14",
    "    *     ................. 15", "    *     ................. 16", "    *     ................. 17",
    " circle . ................. 20", " circle - ................. 21", " circle | ................. 22",
    " circle + ................. 23", " square   ..................40", " circle   ....... other values",
});

// The dialogue's menu; stored is empty in the set-up wording.
std::string symbol_menu(const std::string& stored, const std::string& editing, bool set_up)
{
    // In the store wording the stored pair comes before the pair being edited; in the set-up
    // wording only the edited pair shows and 99 leaves the set up as it is.
    return kHead +
           lines({kDashes, " STEREOPLOT AXIS SYMBOLS", " Standard  symbol <-> standard hemisphere",
                  " Alternate symbol <-> opposite hemisphere", kDashes}) +
           (set_up ? lines({" set up:"})
                   : lines({" currently stored:"}) + stored + lines({" ---------------------", " ready to store:"})) +
           editing +
           lines({kDashes, " Axis symbol ... symbol number", " arrow    ................ 101",
                  " line     ................ 100"}) +
           kSymbolList +
           lines({kDashes, " MODIFY:", "  standard type ............... 10", "  alternate type .............. 20",
                  set_up ? " SET UP IS OK ==> EXIT ........ 99" : " STORE AND EXIT ............... 99"}) +
           kMenuTail;
}

// Values arrive already right-aligned to four places, as the dialogue writes them.
std::string types(const std::string& standard, const std::string& alternate)
{
    return lines({" standard  type = " + standard, " alternate type = " + alternate});
}

// Each value outside the range gets its own warning, naming the value, the range and what it
// became.
std::string reset_report(const std::string& name, const std::string& given, const std::string& reset)
{
    return warning_head("  sdspaxsymb ") +
           lines({" " + name + " " + given, " outside [  -99 ,  101 ]", " ==> RESETTING TO:", " " + name + " " + reset}) +
           kWarningTail;
}

TEST_F(AxesTest, SymbolSettingsByMode)
{
    std::int32_t standard = 0, alternate = 0;
    dspaxbk = dspaxbk_record{};
    // Mode 5 initialises: the heading and one line, and the pair becomes 1 and −1.
    sdspaxsymb(standard, alternate, 5);
    EXPECT_EQ(take_output(), kHead + lines({" INITIALIZING STEREOPLOT AXIS SYMBOLS"}));
    EXPECT_EQ(dspaxbk.isymbstd, 1);
    EXPECT_EQ(dspaxbk.isymbalt, -1);

    // One empty line for each of the two warnings below.
    feed("\n\n");
    standard = 150;
    alternate = -150;
    // Mode 1 checks the caller's pair: 150 becomes 1 and −150 becomes −1, each value reset to its
    // own default.
    sdspaxsymb(standard, alternate, 1);
    EXPECT_EQ(take_output(), reset_report("Standard  symbol =", " 150", "   1") +
                                 reset_report("Alternate symbol =", "-150", "  -1"));
    EXPECT_EQ(dspaxbk.isymbstd, 1);
    EXPECT_EQ(dspaxbk.isymbalt, -1);

    // Mode 3 returns the stored pair; mode 7 stores the caller's unchecked.
    sdspaxsymb(standard, alternate, 3);
    EXPECT_EQ(standard, 1);
    standard = 500;
    sdspaxsymb(standard, alternate, 7);
    EXPECT_EQ(dspaxbk.isymbstd, 500);
    EXPECT_EQ(take_output(), "");
}

TEST_F(AxesTest, SymbolDialogueEditsAndStores)
{
    // Choose 10, answer 150 (refused), an empty line read after the error, then 3; choose 20 and
    // keep the shown −1 with an empty line; 99 stores.
    feed(lines({"10", "150", "", "3", "20", "", "99"}));
    std::int32_t standard = 0, alternate = 0;
    sdspaxsymb(standard, alternate, 2);
    const std::string stored = types("   1", "  -1");
    const std::string standard_prompt = kDots + lines({" Enter standard symbol type", " inside  [-99,101]",
                                                       " or return for default value", " Default =            1"});
    const std::string alternate_prompt = kDots + lines({" Enter alternate symbol type", " inside  [-99,101]",
                                                        " or return for default value", " Default =           -1"});
    // The prompt's default is the value being edited, and the menu shows the edited pair below the
    // stored one until 99.
    EXPECT_EQ(take_output(),
              symbol_menu(stored, types("   1", "  -1"), false) + choice("           10") + standard_prompt +
                  error_head("  inintegvind") +
                  lines({" standard symbol type =          150", " outside [-99,101]"}) + kErrorTail +
                  standard_prompt + lines({" New value =             3"}) + kDots +
                  symbol_menu(stored, types("   3", "  -1"), false) + choice("           20") + alternate_prompt +
                  lines({" New value =            -1"}) + kDots + symbol_menu(stored, types("   3", "  -1"), false) +
                  choice("           99"));
    // Mode 2 also hands the stored standard type back in the caller's variable.
    EXPECT_EQ(standard, 3);
    EXPECT_EQ(dspaxbk.isymbstd, 3);
    EXPECT_EQ(dspaxbk.isymbalt, -1);
}

TEST_F(AxesTest, SetUpDialogueReturnsWithoutStoring)
{
    feed("\n");
    std::int32_t standard = 3, alternate = 20;
    // Mode 200 is even, so it opens the dialogue in its set-up wording; the empty answer is taken
    // as 99.
    sdspaxsymb(standard, alternate, 200);
    EXPECT_EQ(take_output(), symbol_menu("", types("   3", "  20"), true) + choice("           99"));
    // Set up returns without storing: dspaxbk keeps 1 and −1, and the caller's 3 and 20 stay as
    // they were.
    EXPECT_EQ(dspaxbk.isymbstd, 1);
    EXPECT_EQ(dspaxbk.isymbalt, -1);
    EXPECT_EQ(standard, 3);
}

TEST_F(AxesTest, SymbolDialogueWithLessOutputShowsOnlyItsHeadAndQuestion)
{
    // With this output switch off the dialogue writes only its heading, the question and the
    // answer.
    iocom.lwito[1] = false;
    feed("\n");
    std::int32_t standard = 0, alternate = 0;
    sdspaxsymb(standard, alternate, 2);
    // The empty answer defaults to 99, so the dialogue ends at once.
    EXPECT_EQ(take_output(), kHead + lines({" Enter your choice", " New value =            99"}));
}

}  // namespace
