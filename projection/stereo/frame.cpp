/*
 * Draws the stereonet frame from the settings in stefram2: the unit circle, an optional cross of
 * axes, optional ticks, two direction labels and up to four corner labels. The three setting
 * routines edit stefram2. srepstereo0 sets defaults and runs the main menu, passing label edits to
 * srepstereolabel1 and the point count to srepstereonp; each of these writes its result back into
 * stefram2 before returning, so the main menu shows the change on its next pass. repstereo reads
 * stefram2 only and puts the text angle and alignment back as it found them.
 */
#include "projection/stereo/frame.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "anglerad_inc.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/text.h"
#include "gral/write.h"
#include "math/angles.h"
#include "plot/geofigplotlib/uscircle.h"
#include "plot/plt_lib/plottext.h"
#include "plot/plt_lib/text_setters.h"
#include "plot/plt_lib/usline.h"
#include "projection/stereo/projections.h"
#include "projection/stereo/stereo_dialog.h"
#include "sio_inc.h"
#include "stereo_inc.h"

namespace {

// Each routine here has its own identity for its error, warning and menu headers.
const routine_identity srepstereo0_id{"srepstereo0", " 4.2", "08-10-2009"};
const routine_identity srepstereolabel1_id{"srepstereol", "1.00", "14-04-99  "};
const routine_identity srepstereonp_id{"srepstereon", "1.00", "14-04-99  "};

// The point count for the frame circle set by the initialising modes.
constexpr std::int32_t kDefaultNpframe = 200;
constexpr std::string_view kCountLine = "(5(1x,a,1x,i4))";

// The position names of the six labels, 11 characters each.
const std::array<std::string, nframelabels> labelname{
    blank_padded("X axis", 11),     blank_padded("Y axis", 11),    blank_padded("Upper Right", 11),
    blank_padded("Lower Right", 11), blank_padded("Lower Left", 11), blank_padded("Upper Left", 11)};

// The corner labels 3..6: position and justification code.
struct corner {
    float x;
    float y;
    std::int32_t just;
};
// Entries follow labels 3 to 6 of labelname: upper right, lower right, lower left, upper left. The
// right-hand corners use code -5 and the left-hand corners code -7.
constexpr corner kCorners[4] = {{0.5f, 1.0f, -5}, {0.5f, -1.0f, -5}, {-0.5f, -1.0f, -7}, {-0.5f, 1.0f, -7}};
// Corner labels are cut to this many characters when drawn, whatever their stored length.
constexpr std::size_t kCornerCharacters = 10;

// A direction label at the projection of the horizontal direction az, pushed
// out by 0.1: left-justified right of the circle, centred above it.
void draw_axis_label(float az, const std::string& text)
{
    // A plunge of zero is a horizontal direction, which the tests below expect to project onto an
    // axis near the circle.
    float pl = 0.0f;
    float x = 0.0f, y = 0.0f;
    spron(&x, &y, &az, &pl, 1);
    std::int32_t just = -5;  // the point lies on an axis: one of the two tests holds
    // The 0.9 threshold tolerates rounding in the projection; the label is moved 0.1 clear of the
    // circle.
    if (x > 0.9f) {
        x = x + 0.1f;
        just = -5;
    } else if (y > 0.9f) {
        y = y + 0.1f;
        just = -2;
    }
    stextalign(just, 1);
    ustext2(x, y, text);
}

void draw_ticks()
{
    // Ticks run from radius 1.02 to 1.08 at 0 to 40 degrees; drawing each tick again with x and y
    // swapped adds 50 to 90 degrees.
    for (std::int32_t k = 0; k <= 4; ++k) {
        const float a = rad(10.0f * static_cast<float>(k));
        const float c = std::cos(a);
        const float s = std::sin(a);
        float xs[2] = {1.02f * c, 1.08f * c};
        float ys[2] = {1.02f * s, 1.08f * s};
        // The sign flips build up across passes: pass 1 gives (+, +), pass 2 (-, +), pass 3 (-, -)
        // and pass 4 (+, -), covering all four quadrants.
        for (std::int32_t pass = 1; pass <= 4; ++pass) {
            if (pass == 2 || pass == 4) {
                xs[0] = -xs[0];
                xs[1] = -xs[1];
            }
            if (pass == 3) {
                ys[0] = -ys[0];
                ys[1] = -ys[1];
            }
            usline(xs, ys, 2);
            usline(ys, xs, 2);
        }
    }
}

}  // namespace

void repstereo()
{
    float angle = 0.0f;
    std::int32_t just = 0;
    // The values read here with mode 3 are given back with mode 1 at the end, so drawing the frame
    // leaves the caller's text angle and alignment as they were.
    stextangle(angle, 3);
    stextalign(just, 3);
    float level = 0.0f;
    stextangle(level, 1);

    // The circle has radius 1 in user units, the scale the labels, ticks and corner positions
    // assume.
    uscircle(0.0f, 0.0f, 1.0f, stefram2.npframe);
    if (stefram2.laxis) {
        const float ends[2] = {-1.0f, 1.0f};
        const float zeros[2] = {0.0f, 0.0f};
        usline(ends, zeros, 2);
        usline(zeros, ends, 2);
    }
    if (stefram2.ltics) draw_ticks();

    // The two direction labels are drawn whatever llabel holds for them; only the corner labels
    // are skipped when switched off.
    draw_axis_label(0.0f, stefram2.label[0]);
    draw_axis_label(anglerad.rad90, stefram2.label[1]);
    for (std::size_t i = 2; i < nframelabels; ++i) {
        if (!stefram2.llabel[i]) continue;
        const corner& at = kCorners[i - 2];
        std::int32_t code = at.just;
        stextalign(code, 1);
        ustext2(at.x, at.y, std::string_view(stefram2.label[i]).substr(0, kCornerCharacters));
    }

    stextangle(angle, 1);
    stextalign(just, 1);
}

void srepstereo0(std::int32_t inter)
{
    // Modes 4 and 5 reset everything; modes 6 and 7 also reach the next block, which clears only
    // the corner labels.
    if (inter == 4 || inter == 5) {
        submenuhead(srepstereo0_id);
        stereo::write_lines({"INITIALIZING STEREO FRAME"});
        stefram2.npframe = kDefaultNpframe;
        stefram2.laxis = true;
        stefram2.ltics = true;
        stefram2.llabel[0] = true;
        stefram2.llabel[1] = true;
        assign_text(stefram2.label[0], "North");
        assign_text(stefram2.label[1], "East");
    }
    if (inter >= 4 && inter <= 7) {
        for (std::size_t i = 2; i < nframelabels; ++i) {
            stefram2.llabel[i] = false;
            assign_text(stefram2.label[i], "None");
        }
    }
    // Odd modes end here, after any initialising, without the menu.
    if (!stereo::is_even(inter)) return;

    const auto out = iocom.iuout;
    for (;;) {
        submenuhead(srepstereo0_id);
        write_menu_rule();
        stereo::write_lines({"STEREO FRAME PARAMETERS"});
        write_menu_rule();
        stereo::write_lines({"position   :     label     :?:command"});
        for (std::int32_t i = 1; i <= nframelabels; ++i) {
            textio::write(out, "(1x,a11,':',a15,':',l1,':..',i1)",
                          {labelname[i - 1], stefram2.label[i - 1], stefram2.llabel[i - 1], i});
        }
        textio::write(out, "(5(1x,a,1x,i7))", {"nb of points to draw ..........10", stefram2.npframe});
        textio::write(out, "(1x,a,1x,l1)", {"draw axis......................20", stefram2.laxis});
        textio::write(out, "(1x,a,1x,l1)", {"draw tics......................30", stefram2.ltics});
        write_menu_rule();
        stereo::write_lines({"EXIT ..........................99"});
        menutail();
        const std::int32_t choice = ask_submenu_choice();
        std::int32_t ierr = 0;
        if (choice == 99) return;
        // clabel, idraw and ilabel are scratch copies: in mode 2 srepstereolabel1 loads them from
        // stefram2, runs its own menu and stores them. Because it can change the index, the edit
        // may land on another label than the one chosen here.
        if (choice >= 1 && choice <= nframelabels) {
            std::string clabel(framelabellength, ' ');
            std::int32_t idraw = 0;
            std::int32_t ilabel = choice;
            srepstereolabel1(clabel, idraw, ilabel, 2);
        }
        // The stored count is passed by reference, so srepstereonp edits stefram2.npframe
        // directly.
        if (choice == 10) srepstereonp(stefram2.npframe, 2);
        if (choice == 20) inlogicdef(stefram2.laxis, "whether to draw axis", stefram2.laxis, ierr);
        if (choice == 30) inlogicdef(stefram2.ltics, "whether to draw ticks", stefram2.ltics, ierr);
    }
}

void srepstereolabel1(std::string& clabel, std::int32_t& idraw, std::int32_t& ilabel, std::int32_t inter)
{
    const auto out = iocom.iuout;
    std::int32_t mode = inter;
    // For example, ilabel = 9 with mode 1 is reported, reset to 6 and switched to mode 2, so label
    // 6 is loaded and its menu is shown.
    if (ilabel < 1 || ilabel > nframelabels) {
        errorhead(srepstereolabel1_id);
        textio::write(out, kCountLine, {"label number =", ilabel});
        stereo::write_lines({"label number must be in [1,6]"});
        ilabel = nframelabels;
        textio::write(out, kCountLine, {"==> label number reset to =", ilabel});
        errortail00();
        mode = 2;
    }

    // Modes 2 and 3 load the stored label and 4 and 5 set the default for its position; only the
    // remaining modes, such as 0 or 1, check the caller's idraw.
    if (mode == 2 || mode == 3) {
        assign_text(clabel, stefram2.label[ilabel - 1]);
        idraw = stefram2.llabel[ilabel - 1] ? 1 : 0;
    } else if (mode == 4 || mode == 5) {
        submenuhead(srepstereolabel1_id);
        stereo::write_lines({"INITIALIZING STEREO FRAME LABEL"});
        // Labels 1 and 2 default to North and East and are drawn; the corners default to None and
        // are not drawn.
        idraw = ilabel <= 2 ? 1 : 0;
        assign_text(clabel, ilabel == 1 ? "North" : ilabel == 2 ? "East" : "None");
    } else if (idraw < 0 || idraw > 1) {
        errorhead(srepstereolabel1_id);
        textio::write(out, kCountLine, {"draw or not (0/1) =", idraw});
        stereo::write_lines({"should be in [0,1]"});
        idraw = 0;
        textio::write(out, kCountLine, {"==>reset to =", idraw});
        errortail00();
    }

    if (stereo::is_even(mode)) {
        for (;;) {
            submenuhead(srepstereolabel1_id);
            write_menu_rule();
            stereo::write_lines({"STEREO FRAME LABELS"});
            write_menu_rule();
            textio::write(out, "(5(1x,a))", {"label position        :", labelname[ilabel - 1]});
            textio::write(out, kCountLine, {"label index...........1", ilabel});
            textio::write(out, "(5(1x,a))", {"label text............2", clabel});
            textio::write(out, kCountLine, {"draw label (0/1)......3", idraw});
            write_menu_rule();
            stereo::write_lines({"EXIT ................99"});
            menutail();
            const std::int32_t choice = ask_submenu_choice();
            std::int32_t ierr = 0;
            if (choice == 99) break;
            // Changing the index here switches which label the final store writes, but clabel and
            // idraw keep the values of the label shown before.
            if (choice == 1) inintegvindef(ilabel, "label index", ilabel, 1, nframelabels, ierr);
            if (choice == 2) {
                // The prompt writes its answer over clabel: the default must not alias it.
                const std::string current = clabel;
                inchardef(clabel, "text to draw", current, ierr);
            }
            if (choice == 3) inintegvindef(idraw, "whether to draw label (0=no/1=yes)", idraw, 0, 1, ierr);
        }
    }

    // Every mode ends by storing clabel and idraw at the current index, and idraw counts as drawn
    // only when it equals 1.
    stefram2.llabel[ilabel - 1] = idraw == 1;
    assign_text(stefram2.label[ilabel - 1], clabel);
}

void srepstereonp(std::int32_t& npframe, std::int32_t inter)
{
    // Follows the same mode scheme as sdspgc: modes 2 and 3 load, 4 and 5 reset to 200, even modes
    // run the menu bounded to 1..1000, and the count is always stored at the end.
    if (inter == 2 || inter == 3) npframe = stefram2.npframe;
    if (inter == 4 || inter == 5) {
        submenuhead(srepstereonp_id);
        stereo::write_lines({"INITIALIZING STEREO FRAME: number of points"});
        npframe = kDefaultNpframe;
    }
    if (stereo::is_even(inter)) {
        for (;;) {
            submenuhead(srepstereonp_id);
            write_menu_rule();
            stereo::write_lines({"STEREO FRAME NUMBER OF POINT:              "});
            write_menu_rule();
            textio::write(iocom.iuout, "(5(1x,a,1x,i5))", {"nb of points to draw ..........10", npframe});
            write_menu_rule();
            stereo::write_lines({"EXIT ..........................99"});
            menutail();
            const std::int32_t choice = ask_submenu_choice();
            if (choice == 99) break;
            if (choice == 10) {
                std::int32_t ierr = 0;
                inintegvindef(npframe, "nb of pts per curve", npframe, 1, 1000, ierr);
            }
        }
    }
    stefram2.npframe = npframe;
}
