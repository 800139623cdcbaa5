/*
 * Draws axes and slip lines on the stereoplot and keeps the two axis symbols they use. sdspaxsymb
 * fills the caller's pair according to the mode: it range-checks it, loads it from dspaxbk or
 * resets it to 1 and -1. On even modes it runs the menu, then stores the pair in dspaxbk unless
 * the mode is 200. dspaxfapn reads dspaxbk each time it draws, so settings take effect only once
 * stored. dspaxfadrn turns each plane into a slip direction, leaves it in cc2dbuff and hands that
 * buffer to dspaxfapn.
 */
#include "projection/stereo/axes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "anglerad_inc.h"
#include "curve/running_point.h"
#include "curve_2d_inc.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/write.h"
#include "math/coordinate_change.h"
#include "math/rotation.h"
#include "plot/geofigplotlib/usarrow1.h"
#include "plot/plt_lib/symbol_setters.h"
#include "plot/plt_lib/usline.h"
#include "plot/plt_lib/ussymbol.h"
#include "projection/stereo/projections.h"
#include "projection/stereo/stereo_dialog.h"
#include "sio_inc.h"
#include "stereo_inc.h"

namespace {

// Names the routine in every warning and submenu header written in this file.
const routine_identity sdspaxsymb_id{"sdspaxsymb ", " 4.2", "2010-06-30"};

// A mode that runs the checks and the dialogue on the caller's pair but never stores it in
// dspaxbk.
constexpr std::int32_t kSetUpOnly = 200;
// The range accepted by the check and the prompts: plot symbols up to 99, then 100 and 101 for the
// line and the arrow.
constexpr std::int32_t kLowestSymbol = -99;
constexpr std::int32_t kHighestSymbol = 101;
constexpr std::int32_t kLine = 100;
constexpr std::int32_t kArrow = 101;
// Up to five text and integer pairs on one line; the range line below fills it as text, number,
// text, number, text.
constexpr std::string_view kValueLine = "(5(1x,a,1x,i4))";

// Resets a symbol outside [-99, 101] to its default, in a warning block.
void check_symbol(std::int32_t& symbol, std::string_view name, std::int32_t reset)
{
    // The bounds are inclusive: 101 passes unchanged, while 150 or -100 is reported and reset.
    if (symbol >= kLowestSymbol && symbol <= kHighestSymbol) return;
    warninghead(sdspaxsymb_id);
    textio::write(iocom.iuout, kValueLine, {name, symbol});
    textio::write(iocom.iuout, kValueLine, {"outside [", kLowestSymbol, ",", kHighestSymbol, "]"});
    stereo::write_lines({"==> RESETTING TO:"});
    // The old value is written before the reset and the new one after it, so the warning shows
    // both.
    symbol = reset;
    textio::write(iocom.iuout, kValueLine, {name, symbol});
    warningtail00();
}

// Edits the caller's copies until choice 99; nothing is written to dspaxbk here, so the values
// shown as ready to store become stored only if the caller stores them.
void symbol_dialogue(std::int32_t& standard, std::int32_t& alternate, std::int32_t inter)
{
    const auto out = iocom.iuout;
    for (;;) {
        submenuhead(sdspaxsymb_id);
        // Only the menu text depends on this switch; the choice is asked for either way.
        if (iocom.lwito[1]) {
            write_menu_rule();
            stereo::write_lines({"STEREOPLOT AXIS SYMBOLS", "Standard  symbol <-> standard hemisphere",
                                 "Alternate symbol <-> opposite hemisphere"});
            write_menu_rule();
            if (inter == kSetUpOnly) {
                stereo::write_lines({"set up:"});
            } else {
                stereo::write_lines({"currently stored:"});
                textio::write(out, kValueLine, {"standard  type =", dspaxbk.isymbstd});
                textio::write(out, kValueLine, {"alternate type =", dspaxbk.isymbalt});
                stereo::write_lines({std::string(21, '-'), "ready to store:"});
            }
            textio::write(out, kValueLine, {"standard  type =", standard});
            textio::write(out, kValueLine, {"alternate type =", alternate});
            write_menu_rule();
            stereo::write_lines({"Axis symbol ... symbol number", "arrow    ................ 101",
                                 "line     ................ 100"});
            std::int32_t unused = 0;
            // ssymboltype gets a throwaway variable, so whatever mode 102 does to its argument
            // leaves the pair being edited alone.
            ssymboltype(unused, 102);
            write_menu_rule();
            stereo::write_lines({"MODIFY:", " standard type ............... 10", " alternate type .............. 20",
                                 inter == kSetUpOnly ? "SET UP IS OK ==> EXIT ........ 99"
                                                     : "STORE AND EXIT ............... 99"});
            menutail();
        }
        const std::int32_t choice = ask_submenu_choice();
        std::int32_t ierr = 0;
        if (choice == 99) return;
        // The prompt is bounded like check_symbol, so an answer entered here needs no later check;
        // ierr is not read, and any choice other than 10, 20 or 99 just redraws the menu.
        if (choice == 10) inintegvindef(standard, "standard symbol type", standard, kLowestSymbol, kHighestSymbol, ierr);
        if (choice == 20)
            inintegvindef(alternate, "alternate symbol type", alternate, kLowestSymbol, kHighestSymbol, ierr);
    }
}

// The point 0.2 user units further out along the radius through (x, y), or
// further in for a negative d; a point at the centre stays where it is.
void radial_end(float x, float y, float d, float& qx, float& qy)
{
    const float length = std::sqrt(x * x + y * y);
    if (length == 0.0f) {
        qx = x;
        qy = y;
        return;
    }
    // Scaling by 1 + d/length moves the point exactly d along its radius: (0.6, 0.8) with d = 0.2
    // gives factor 1.2 and (0.72, 0.96), at distance 1.2. With d = -0.2 and length 0.1 the factor
    // is -1, so the point lands opposite the centre.
    const float factor = 1.0f + d / length;
    qx = x * factor;
    qy = y * factor;
}

// A radial line or arrow for one axis: outwards from a downward axis,
// inwards from an upward one, drawn at its opposite direction.
void draw_radial(float az, float pl, std::int32_t kind)
{
    float d = 0.2f;
    // A negative plunge means an upward axis: it is turned into its lower-hemisphere opposite, and
    // d is negated so the mark runs towards the centre.
    if (pl < 0.0f) {
        az = az + anglerad.rad180;
        pl = -pl;
        d = -0.2f;
    }
    float x = 0.0f, y = 0.0f;
    spron(&x, &y, &az, &pl, 1);
    float qx = 0.0f, qy = 0.0f;
    radial_end(x, y, d, qx, qy);
    if (kind == kLine) {
        const float xs[2] = {x, qx};
        const float ys[2] = {y, qy};
        usline(xs, ys, 2);
    } else {
        usarrow1(&x, &y, &qx, &qy, 1);
    }
}

}  // namespace

// Modes 0, 1 and 200 check the caller's pair, 2 and 3 load it from dspaxbk, and 4 and 5 reset it
// to 1 and -1. For example, mode 4 resets the pair, offers the menu if is_even holds, then stores
// the answer.
void sdspaxsymb(std::int32_t& isymbstda, std::int32_t& isymbalta, std::int32_t inter)
{
    if (inter == 0 || inter == 1 || inter == kSetUpOnly) {
        check_symbol(isymbstda, "Standard  symbol =", 1);
        check_symbol(isymbalta, "Alternate symbol =", -1);
    }
    if (inter == 2 || inter == 3) {
        isymbstda = dspaxbk.isymbstd;
        isymbalta = dspaxbk.isymbalt;
    }
    if (inter == 4 || inter == 5) {
        submenuhead(sdspaxsymb_id);
        stereo::write_lines({"INITIALIZING STEREOPLOT AXIS SYMBOLS"});
        isymbstda = 1;
        isymbalta = -1;
    }
    // The dialogue runs after loading or resetting, so it starts from the values just set.
    if (stereo::is_even(inter)) symbol_dialogue(isymbstda, isymbalta, inter);
    // Mode 200 gives the answer back only through the references; the stored record is left as it
    // was.
    if (inter != kSetUpOnly) {
        dspaxbk.isymbstd = isymbstda;
        dspaxbk.isymbalt = isymbalta;
    }
}

void dspaxfapn(const float* az, const float* pl, std::int32_t n)
{
    // Both symbols are read once, so all n axes of one call are drawn with the same settings.
    const std::int32_t standard = dspaxbk.isymbstd;
    const std::int32_t alternate = dspaxbk.isymbalt;
    // With a line or arrow as standard symbol, every axis is drawn radially; draw_radial turns
    // upward axes itself, and the alternate symbol is not consulted.
    if (standard == kLine || standard == kArrow) {
        for (std::int32_t i = 0; i < n; ++i) draw_radial(az[i], pl[i], standard);
        return;
    }
    // No plot symbol lies outside [-99, 99]. The bounds are compared, not
    // the absolute value: a mode without range check can store any value,
    // the most negative one too, whose absolute value does not exist.
    if (standard < -99 || standard > 99) return;

    std::int32_t saved = 0;
    // The current symbol type is kept in saved and given back at the end, because the loop below
    // sets a type for each point.
    ssymboltype(saved, 3);
    for (std::int32_t i = 0; i < n; ++i) {
        float a = az[i];
        float p = pl[i];
        if (p < 0.0f && (alternate == kLine || alternate == kArrow)) {
            // An upward axis whose alternate symbol is a line or an arrow:
            // drawn as that, pointing inwards.
            draw_radial(a, p, alternate);
            continue;
        }
        // An upward axis with a plot-symbol alternate is flipped to its opposite direction and
        // drawn with the alternate symbol.
        std::int32_t symbol = standard;
        if (p < 0.0f) {
            a = a + anglerad.rad180;
            p = -p;
            symbol = alternate;
        }
        float x = 0.0f, y = 0.0f;
        spron(&x, &y, &a, &p, 1);
        // The type is set for each point, because standard and alternate may take turns along the
        // array.
        ssymboltype(symbol, 1);
        ussymbol(&x, &y, 1);
    }
    ssymboltype(saved, 1);
}

void dspaxfadrn(const float* az, const float* dip, const float* rake, std::int32_t n)
{
    std::int32_t m = n;
    // m is corrected into 1..1000, and the corrected value becomes the running point's count.
    scptnp(m, 7);
    // A count raised to 1 from nothing has no slip line to read.
    const std::int32_t count = std::min(m, n);
    for (std::int32_t i = 0; i < count; ++i) {
        std::array<float, 3> angles{};
        std::array<float, 3> v{};
        // The strike azimuth, dip and negated rake go through mat3x1 and euler2 to give the slip
        // direction as the vector v.
        mat3x1(angles, az[i], dip[i], -rake[i]);
        euler2(v, angles);
        // The result goes straight into entry i of cc2dbuff.xp and yp, which then serve as the
        // azimuth and plunge arrays for dspaxfapn; whatever those buffers held before is lost.
        cc2lln(&cc2dbuff.xp[i], &cc2dbuff.yp[i], &v[0], &v[1], &v[2], 1);
    }
    dspaxfapn(cc2dbuff.xp, cc2dbuff.yp, count);
}
