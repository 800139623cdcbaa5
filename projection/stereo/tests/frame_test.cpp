/*
 * Checks how the stereo net frame is drawn and how its settings dialogues behave. Each test runs
 * repstereo or a settings routine, then compares the recorded device calls or the printed
 * transcript with expected values. shape_of_log sorts the recorded polylines into circle,
 * diameters and ticks by their distance from kCentre in user units. expect_text checks one text
 * call. The settings tests drive srepstereo0, srepstereolabel1 and srepstereonp by mode, supply
 * answers through feed, and compare the whole output with transcripts built from the menu helpers.
 */
#include "projection/stereo/frame.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "gral/text.h"
#include "projection/stereo/tests/stereo_fixture.h"

namespace {

using recording::operation;

class FrameTest : public StereoTest {
protected:
    // Mode 5 loads the frame defaults into stefram2, and take_output discards the initialising
    // message, so each test's transcript starts empty.
    FrameTest()
    {
        srepstereo0(5);
        take_output();
        // Attributes that the frame must hand back as it found them.
        plt2blk.textangle = 15.0f;
        plt2blk.textalign = 6;
    }

    // The angle must be 0 even though the fixture set 15, so the frame sets its own text angle
    // while it draws. Tests elsewhere check that it puts the fixture's values back afterwards.
    static void expect_text(const recording::device_call& text, const std::string& shown, device_point at,
                            std::int32_t just)
    {
        EXPECT_EQ(text.text, shown);
        expect_point(text, 1, at);
        EXPECT_EQ(text.attributes.textalign, just);
        EXPECT_EQ(text.attributes.textangle, 0.0f);
    }
};

constexpr float kUnit = 226.8f;  // points per user unit: 8 cm at 28.35 points per cm

// The polylines the frame draws: the circle, the diameters, the ticks.
struct frame_shape {
    // One counter for each kind of deline polyline that shape_of_log recognises.
    std::size_t circles = 0, diameters = 0, ticks = 0;
};

// Sorts the polylines of the log: the first is the primitive circle; then
// 2-point lines through the centre are diameters, the others ticks.
frame_shape shape_of_log(std::map<int, int>* tick_degrees = nullptr)
{
    frame_shape shape;
    for (const recording::device_call& c : recording::device_log()) {
        // Only polylines count. Text and other device calls are skipped.
        if (c.op != operation::deline) continue;
        // Any polyline that is not exactly two points is counted as a circle, so the 200-point
        // primitive lands here.
        if (c.x.size() != 2) {
            ++shape.circles;
            continue;
        }
        // Both end radii are in user units: a point 226.8 points from the centre gives 1.0.
        const float r1 = std::hypot(c.x[0] - kCentre.x, c.y[0] - kCentre.y) / kUnit;
        const float r2 = std::hypot(c.x[1] - kCentre.x, c.y[1] - kCentre.y) / kUnit;
        // A segment is a diameter only when both ends lie on the primitive, within 1e-4 of radius
        // 1.
        if (std::fabs(r1 - 1.0f) < 1e-4f && std::fabs(r2 - 1.0f) < 1e-4f) {
            ++shape.diameters;
            continue;
        }
        ++shape.ticks;
        // Every tick runs outward from 1.02 to 1.08 radii. A tick that starts inside the circle
        // fails here.
        EXPECT_NEAR(r1, 1.02f, 1e-5);
        EXPECT_NEAR(r2, 1.08f, 1e-5);
        // This is the angle of the tick's inner end, counted anticlockwise from the positive x
        // direction.
        const double degrees = std::atan2(c.y[0] - kCentre.y, c.x[0] - kCentre.x) * 180.0 / 3.14159265358979;
        // Adding 360 before rounding folds negative angles into 0..359. For example, -90 gives
        // 270, and -0.0001 rounds to 360, which the % 360 turns into 0.
        const int whole = static_cast<int>(std::lround(degrees + 360.0)) % 360;
        // Checks that the tick lies on a whole degree, within 1e-3.
        EXPECT_NEAR(std::fmod(degrees + 360.0, 360.0), whole, 1e-3);
        if (tick_degrees) ++(*tick_degrees)[whole];
    }
    return shape;
}

TEST_F(FrameTest, DefaultFrameOnTheRetrogradeNet)
{
    // Runs with the default frame the fixture loaded, on the net named in the test.
    repstereo();
    std::map<int, int> ticks;
    const frame_shape shape = shape_of_log(&ticks);
    EXPECT_EQ(shape.circles, 1u);
    EXPECT_EQ(shape.diameters, 2u);
    // The 40 ticks are 36 positions, with the 4 on the axes drawn twice, as the loop below
    // confirms.
    EXPECT_EQ(shape.ticks, 40u);
    // The 200 points match the default npframe.
    ASSERT_EQ(call(0).x.size(), 200u);  // the primitive circle, closed
    // The first and last x agree within 2e-3 points, so the circle closes on itself.
    EXPECT_NEAR(call(0).x.back(), call(0).x.front(), 2e-3);

    // A tick at every 10 degrees, those on the axes twice, none at 45.
    ASSERT_EQ(ticks.size(), 36u);
    for (const auto& [degrees, count] : ticks) {
        EXPECT_EQ(degrees % 10, 0);
        EXPECT_EQ(count, degrees % 90 == 0 ? 2 : 1) << degrees << " degrees";
    }

    // North centred above the circle, East left-justified to its right.
    const auto texts = calls_of(operation::detext2);
    ASSERT_EQ(texts.size(), 2u);
    // Labels keep their 15-character padding. The two positions differ by 249.48 points on each
    // axis, which is 1.1 user units.
    expect_text(texts[0], "North          ", {297.675f, 589.68f}, -2);
    expect_text(texts[1], "East           ", {547.155f, 340.2f}, -5);
    // The texts are the last calls in the log, so they are drawn after every line.
    ASSERT_EQ(recording::device_log().back().op, operation::detext2);

    // The frame puts back the text angle and alignment it found.
    EXPECT_EQ(plt2blk.textangle, 15.0f);
    EXPECT_EQ(plt2blk.textalign, 6);
    EXPECT_EQ(take_output(), "");
}

TEST_F(FrameTest, DirectNetsPutNorthToTheRight)
{
    // Projections 1 and 3 are the direct nets. Their labels swap both position and justification
    // compared with the default.
    for (std::int32_t iproj : {1, 3}) {
        use_projection(iproj);
        repstereo();
        const auto texts = calls_of(operation::detext2);
        ASSERT_EQ(texts.size(), 2u);
        expect_text(texts[0], "North          ", {547.155f, 340.2f}, -5);
        expect_text(texts[1], "East           ", {297.675f, 589.68f}, -2);
        // Clearing the log makes the next pass's calls_of see only its own texts.
        recording::clear_device_log();
    }
}

TEST_F(FrameTest, SwitchesForTheDiametersTicksAndLabels)
{
    // One row per combination of the laxis and ltics switches, with the polyline counts it should
    // produce.
    struct switch_case {
        const char* what;
        bool laxis, ltics;
        std::size_t diameters, ticks;
    };
    const switch_case cases[] = {
        {"no ticks", true, false, 2, 0},
        {"no diameters", false, true, 0, 40},
        {"neither", false, false, 0, 0},
    };
    for (const switch_case& c : cases) {
        SCOPED_TRACE(c.what);
        stefram2.laxis = c.laxis;
        stefram2.ltics = c.ltics;
        stefram2.llabel[0] = false;  // labels 1 and 2 are drawn whatever their flags
        repstereo();
        const frame_shape shape = shape_of_log();
        EXPECT_EQ(shape.circles, 1u);
        EXPECT_EQ(shape.diameters, c.diameters);
        EXPECT_EQ(shape.ticks, c.ticks);
        // Both axis labels are drawn in every case.
        EXPECT_EQ(calls_of(operation::detext2).size(), 2u);
        // Clearing the log keeps each case's count separate from the one before.
        recording::clear_device_log();
    }
}

TEST_F(FrameTest, CornerLabelsShowTheirFirstTenCharacters)
{
    // This text is 15 characters long, and only its first 10 reach the net.
    assign_text(stefram2.label[2], "ABCDEFGHIJKLMNO");
    stefram2.llabel[2] = true;
    assign_text(stefram2.label[4], "Fault");
    stefram2.llabel[4] = true;
    // The text is set but its flag is left off, so this label is not drawn, and four texts are
    // expected rather than five.
    assign_text(stefram2.label[5], "Hidden");  // flag off
    repstereo();
    const auto texts = calls_of(operation::detext2);
    ASSERT_EQ(texts.size(), 4u);
    // Label index 2 is the Upper Right corner and label index 4 is the Lower Left corner, each
    // with its own position and justification.
    expect_text(texts[2], "ABCDEFGHIJ", {411.075f, 567.0f}, -5);
    // A short label is padded to 10 characters.
    expect_text(texts[3], "Fault     ", {184.275f, 113.4f}, -7);
    // The alignment is put back after the corner labels as well.
    EXPECT_EQ(plt2blk.textalign, 6);
}

// ---- the settings ----------------------------------------------------------

const std::string kFrameHead = routine_head("srepstereo0", "4.2", "08-10-2009");
// The heads for the label and point-count routines, used in their menus and messages.
const std::string kLabelHead = routine_head("srepstereol", "1.00", "14-04-99  ");
const std::string kPointsHead = routine_head("srepstereon", "1.00", "14-04-99  ");

// Builds the full menu transcript of srepstereo0. axis_flag is the T or F printed on the draw-axis
// line, so the menu can be shown before and after a change.
std::string frame_menu(const std::string& axis_flag)
{
    return kFrameHead + lines({kDashes, " STEREO FRAME PARAMETERS", kDashes, " position   :     label     :?:command",
                               " X axis     :North          :T:..1", " Y axis     :East           :T:..2",
                               " Upper Right:None           :F:..3", " Lower Right:None           :F:..4",
                               " Lower Left :None           :F:..5", " Upper Left :None           :F:..6",
                               " nb of points to draw ..........10     200",
                               " draw axis......................20 " + axis_flag,
                               " draw tics......................30 T", kDashes,
                               " EXIT ..........................99"}) +
           kMenuTail;
}

TEST_F(FrameTest, FrameSettingsByMode)
{
    // The record is reset to a default-constructed one, so the checks show what mode 5 itself
    // fills in.
    stefram2 = stefram2_record{};
    srepstereo0(5);
    EXPECT_EQ(take_output(), kFrameHead + lines({" INITIALIZING STEREO FRAME"}));
    EXPECT_EQ(stefram2.npframe, 200);
    EXPECT_TRUE(stefram2.laxis && stefram2.ltics && stefram2.llabel[0] && stefram2.llabel[1]);
    EXPECT_EQ(stefram2.label[0], "North          ");
    EXPECT_EQ(stefram2.label[1], "East           ");
    for (int i = 2; i < 6; ++i) {
        EXPECT_FALSE(stefram2.llabel[i]);
        EXPECT_EQ(stefram2.label[i], "None           ");
    }

    // Mode 7 resets only the corner labels, silently.
    stefram2.npframe = 50;
    stefram2.laxis = false;
    assign_text(stefram2.label[0], "N");
    assign_text(stefram2.label[3], "Corner");
    stefram2.llabel[3] = true;
    // Mode 7 prints nothing. It leaves npframe, laxis and the axis labels alone and resets only
    // the four corner labels.
    srepstereo0(7);
    EXPECT_EQ(take_output(), "");
    EXPECT_EQ(stefram2.npframe, 50);
    EXPECT_FALSE(stefram2.laxis);
    // The stored text is padded to 15 characters.
    EXPECT_EQ(stefram2.label[0], "N              ");
    EXPECT_EQ(stefram2.label[3], "None           ");
    EXPECT_FALSE(stefram2.llabel[3]);
}

TEST_F(FrameTest, FrameDialogueWorksOnTheRecord)
{
    // 20 asks whether to draw the diameters; an unknown code shows the menu again.
    feed(lines({"20", "n", "7", "99"}));
    // Mode 2 opens the interactive menu.
    srepstereo0(2);
    // The menu is shown, the choice is echoed, and the yes/no question is asked. The menu is then
    // redrawn with F, the unknown code 7 redraws it unchanged, and 99 leaves.
    EXPECT_EQ(take_output(), frame_menu("T") + choice("           20") +
                                 transcript::yes_no("whether to draw axis", "Yes", "No ") + frame_menu("F") +
                                 choice("            7") + frame_menu("F") + choice("           99"));
    EXPECT_FALSE(stefram2.laxis);
}

TEST_F(FrameTest, ModeSixResetsTheCornersThenItsAnswersReachTheLabelAndPointDialogues)
{
    assign_text(stefram2.label[3], "Corner");
    stefram2.llabel[3] = true;
    // 3: the Upper Right label, given a text and drawn; 10: the point count.
    feed(lines({"3", "2", "Top", "3", "1", "99", "10", "10", "150", "99", "99"}));
    // Mode 6 clears corner label 4 before its dialogue runs, so the "Corner" set above does not
    // survive.
    srepstereo0(6);
    const std::string out = take_output();
    // Answer 3 opens the label dialogue for the Upper Right position.
    EXPECT_NE(out.find(" label position        : Upper Right"), std::string::npos);
    EXPECT_EQ(stefram2.label[2], "Top            ");
    EXPECT_TRUE(stefram2.llabel[2]);
    EXPECT_EQ(stefram2.label[3], "None           ");
    EXPECT_FALSE(stefram2.llabel[3]);
    // The axis label is left untouched by mode 6.
    EXPECT_EQ(stefram2.label[0], "North          ");
    // The 150 comes from the point-count dialogue that answer 10 opened.
    EXPECT_EQ(stefram2.npframe, 150);
}

// Builds the menu transcript of srepstereolabel1. Each field is passed exactly as it is printed.
std::string label_menu(const std::string& position, const std::string& index, const std::string& text,
                       const std::string& draw)
{
    return kLabelHead + lines({kDashes, " STEREO FRAME LABELS", kDashes, " label position        : " + position,
                               " label index...........1 " + index, " label text............2 " + text,
                               " draw label (0/1)......3 " + draw, kDashes, " EXIT ................99"}) +
           kMenuTail;
}

TEST_F(FrameTest, LabelIndexOutsideOneToSixOpensTheDialogueOfLabelSix)
{
    feed(lines({"", "2", "Top", "3", "1", "99"}));
    std::string clabel(15, ' ');
    std::int32_t idraw = 0, ilabel = 9;
    // In mode 1, index 9 is reported and replaced by 6, and then the dialogue for label 6 runs.
    srepstereolabel1(clabel, idraw, ilabel, 1);
    EXPECT_EQ(take_output(),
              error_head("  srepstereol") +
                  lines({" label number =    9", " label number must be in [1,6]",
                         " ==> label number reset to =    6"}) +
                  kErrorTail + label_menu("Upper Left ", "   6", "None           ", "   0") + choice("            2") +
                  prompt({" Enter text to draw", " or return for default value", " Default = None",
                          " New value = Top            "}) +
                  label_menu("Upper Left ", "   6", "Top            ", "   0") + choice("            3") +
                  prompt({" Enter whether to draw label (0=no/1=yes)", " inside  [0,1]", " or return for default value",
                          " Default =            0", " New value =             1"}) +
                  label_menu("Upper Left ", "   6", "Top            ", "   1") + choice("           99"));
    // The corrected index is written back to the caller's variable.
    EXPECT_EQ(ilabel, 6);
    EXPECT_EQ(stefram2.label[5], "Top            ");
    EXPECT_TRUE(stefram2.llabel[5]);
}

TEST_F(FrameTest, LabelSettingsByMode)
{
    // A draw flag outside 0..1 in mode 1 is reported and stored as 0.
    feed("\n");
    // The text is shorter than 15 characters and is stored padded to 15.
    std::string clabel = "South";
    std::int32_t idraw = 5, ilabel = 1;
    srepstereolabel1(clabel, idraw, ilabel, 1);
    EXPECT_EQ(take_output(), error_head("  srepstereol") +
                                 lines({" draw or not (0/1) =    5", " should be in [0,1]", " ==>reset to =    0"}) +
                                 kErrorTail);
    EXPECT_EQ(stefram2.label[0], "South          ");
    // The out-of-range draw flag 5 ends up stored as false.
    EXPECT_FALSE(stefram2.llabel[0]);

    // Mode 5 gives the label its default; mode 3 reads it back into a longer text.
    idraw = 0;
    // Mode 5 restores label 1 to its default text and sets it to be drawn.
    srepstereolabel1(clabel, idraw, ilabel, 5);
    EXPECT_EQ(take_output(), kLabelHead + lines({" INITIALIZING STEREO FRAME LABEL"}));
    std::string longer(20, '*');
    ilabel = 1;
    // Mode 3 copies the record back, padding the text to the caller's 20 characters and setting
    // idraw to 1.
    srepstereolabel1(longer, idraw, ilabel, 3);
    EXPECT_EQ(longer, "North               ");
    EXPECT_EQ(idraw, 1);

    // A text longer than 15 characters is cut in the record.
    longer = "A very long label text";
    idraw = 1;
    ilabel = 4;
    srepstereolabel1(longer, idraw, ilabel, 1);
    // Only the first 15 characters fit in the record.
    EXPECT_EQ(stefram2.label[3], "A very long lab");
    EXPECT_TRUE(stefram2.llabel[3]);
}

// Builds the menu transcript of srepstereonp. count_field is the current count as printed.
std::string points_menu(const std::string& count_field)
{
    return kPointsHead + lines({kDashes, " STEREO FRAME NUMBER OF POINT:              ", kDashes,
                                " nb of points to draw ..........10 " + count_field, kDashes,
                                " EXIT ..........................99"}) +
           kMenuTail;
}

TEST_F(FrameTest, PointCountSettings)
{
    // Answer 10 opens the count prompt, and 0 is refused as outside [1,1000]. The prompt is then
    // shown again, 150 is accepted, and 99 leaves.
    feed(lines({"10", "0", "", "150", "99"}));
    std::int32_t npframe = 0;
    // The dialogue stores its result in stefram2.npframe.
    srepstereonp(npframe, 2);
    const std::string count_prompt = kDots + lines({" Enter nb of pts per curve", " inside  [1,1000]",
                                                    " or return for default value", " Default =          200"});
    EXPECT_EQ(take_output(), points_menu("  200") + choice("           10") + count_prompt +
                                 error_head("  inintegvind") +
                                 lines({" nb of pts per curve =            0", " outside [1,1000]"}) + kErrorTail +
                                 count_prompt + lines({" New value =           150"}) + kDots + points_menu("  150") +
                                 choice("           99"));
    EXPECT_EQ(stefram2.npframe, 150);

    // In mode 4, an empty answer at the menu is echoed as choice 99 and leaves.
    feed("\n");
    // Mode 4 resets the count to 200 and then shows the menu.
    srepstereonp(npframe, 4);
    EXPECT_EQ(take_output(),
              kPointsHead + lines({" INITIALIZING STEREO FRAME: number of points"}) + points_menu("  200") +
                  choice("           99"));
    EXPECT_EQ(stefram2.npframe, 200);

    npframe = 0;  // mode 1 stores unchecked
    srepstereonp(npframe, 1);
    EXPECT_EQ(stefram2.npframe, 0);
}

}  // namespace
