// Paths, polygons, colours and the line width of the PostScript device.
#include "plot/int_ps/pspaths.h"

#include "gral/headtail.h"
#include "gral/write.h"
#include "plot/device.h"
#include "plot/int_ps/psfile.h"
#include "plot/int_ps/pslimit.h"
#include "plot/int_ps/psnumber.h"
#include "plot/int_ps/pspoint.h"
#include "plot/int_ps/pswords.h"
#include "plotparam_inc.h"
#include "sio_inc.h"

namespace {

// The identities that the limit reports name; the psmoveto and pslineto reports in the test
// transcripts carry these names.
const routine_identity kPsmoveto("psmoveto", " 7.0", "18-07-2001");
const routine_identity kPslineto("pslineto", " 7.0", "18-07-2001");
const routine_identity kIntslinewidth("intslinewidth", " 7.0", "18-07-2001", 20);

// The colour line of colour index i: the percentages as fractions.
void write_colour(std::int32_t i, std::string_view ending)
{
    // The colour tables hold percentages, so 100 becomes 1.000. For example, line colour 2 gives "
    // 1.000  0.000  0.000 setrgbcolor". Index i is used as given, with no range check here.
    psdevice::put("(3(f6.3,1x),a)", {plt2blk.red[i] / 100.0f, plt2blk.green[i] / 100.0f,
                                     plt2blk.blue[i] / 100.0f, ending});
}

// The path of a line or a polygon: the move to the first point, then a
// segment to each further point.
void trace_path(float* xde, float* yde, std::int32_t n)
{
    // Callers pass n of at least 1. With n equal to 1, pslineto gets 0 points and writes no
    // segment.
    psmoveto(xde[0], yde[0], 1);
    pslineto(xde + 1, yde + 1, n - 1);
}

}  // namespace

void psmoveto(float& xde, float& yde, std::int32_t ipath)
{
    // The limit rewrites the caller's variables in place, so after a clipped move the caller holds
    // the replaced value.
    psdevice::apply_limit(xde, "x", kPsmoveto);
    psdevice::apply_limit(yde, "y", kPsmoveto);
    // Any open path is stroked before any move, so a new path or a text position never extends the
    // previous path.
    psstrokepath();
    // For any other ipath, the limit and the stroke still happen but no line is written.
    if (ipath != 0 && ipath != 1) return;
    const psdevice::type_words& words = psdevice::words();
    // Type 3 has an empty new_path word, so its paths start directly with the move line.
    if (ipath == 1 && !words.new_path.empty()) psdevice::put("(a,10(1x,a))", {words.new_path});
    psdevice::put_point(xde, yde, words.move);
    // Only a path move opens a path. A text move (ipath 0) follows the stroke above, so no path is
    // left open to be stroked later.
    if (ipath == 1) psparams.pspathopen = 1;
}

void pslineto(float* xde, float* yde, std::int32_t n)
{
    // A segment with no move before it is reported, and the path is marked open so that the next
    // stroke ends it. The segment is still written.
    if (psparams.pspathopen == 0) {
        warninghead(kPslineto);
        textio::write(iocom.iuout, "(10(1x,a))", {"Path begins with Draw instead of Move"});
        psparams.pspathopen = 1;
        warningtail00();
    }
    const std::string_view word = psdevice::words().segment;
    for (std::int32_t i = 0; i < n; ++i) {
        // Each point is limited in place before its line is written.
        psdevice::apply_limit(xde[i], "x", kPslineto);
        psdevice::apply_limit(yde[i], "y", kPslineto);
        psdevice::put_point(xde[i], yde[i], word);
    }
}

void psstrokepath()
{
    // With no open path nothing is written, so a redundant call leaves the file unchanged.
    if (psparams.pspathopen == 0) return;
    // The line colour is made current just before the stroke, so any colour line comes after the
    // segments and before the stroke word.
    psrgbcolor(1);
    psdevice::put("(a)", {psdevice::words().stroke});
    psparams.pspathopen = 0;
}

void psrgbcolor(std::int32_t icolmode)
{
    // On a black-and-white plot no colour line is ever written and curcolor is left unchanged.
    if (!plt2blk.colorplot) return;
    std::int32_t wanted = 0;
    switch (icolmode) {
    // Mode -1 writes colour 1 even when it is already current.
    case -1: wanted = 1; break;
    // Mode 0 rewrites the current colour and leaves curcolor as it is.
    case 0: write_colour(plt2blk.curcolor, "setrgbcolor"); return;
    case 1: wanted = plt2blk.linecolor; break;
    case 2: wanted = plt2blk.fillcolor; break;
    case 3: wanted = plt2blk.textcolor; break;
    default: return;
    }
    // With the default line colour 1 already current, mode 1 writes nothing.
    if (icolmode != -1 && wanted == plt2blk.curcolor) return;
    write_colour(wanted, "setrgbcolor");
    plt2blk.curcolor = wanted;
}

void deline(float* xde, float* yde, std::int32_t n)
{
    // An empty or negative count writes nothing.
    if (n < 1) return;
    if (n == 1) {
        // A segment from the point to itself.
        psmoveto(xde[0], yde[0], 1);
        pslineto(xde, yde, 1);
    } else {
        trace_path(xde, yde, n);
    }
    psstrokepath();
    psdevice::check_written(false);
}

void depolygon(float* xde, float* yde, std::int32_t n)
{
    if (n < 1) return;
    trace_path(xde, yde, n);
    const psdevice::type_words& words = psdevice::words();
    const bool filled = plt2blk.fillstyle != 0;
    // In type 3, "b" or "s" closes and paints the path in one word. No stroke follows, so the open
    // flag is cleared here and no line colour is written.
    if (psparams.pstype == 3) {
        psdevice::put("(5(a))", {filled ? "b" : "s"});
        psparams.pspathopen = 0;
    } else {
        if (filled) {
            // The fill line ends with a restore of the saved state, so the stroke that follows
            // uses the line colour and curcolor stays untouched.
            psdevice::put("(5(a))", {words.fill_open});
            // Inside the saved state: the fill colour never becomes current.
            if (plt2blk.colorplot) {
                write_colour(plt2blk.fillcolor, words.fill_rgb);
            } else {
                // Black and white always fills at gray 0.5, whatever fillcolor holds.
                psdevice::put("(f6.3,1x,a)", {0.5f, words.fill_gray});
            }
        } else {
            // A hollow polygon is only closed; psstrokepath below draws its outline.
            psdevice::put("(5(a))", {words.close_hollow});
        }
        psstrokepath();
    }
    psdevice::check_written(false);
}

void intslinewidth(float width)
{
    // The open path is stroked first, so it is drawn with the old width and only later paths take
    // the new one.
    psstrokepath();
    // The limit replaces a width that is not a number by 0, as the tests show with "0.00
    // setlinewidth".
    psdevice::apply_limit(width, "w", kIntslinewidth);
    psdevice::put("(a,5(1x,a))", {psdevice::number_text(width, 0), psdevice::words().line_width});
    psdevice::check_written(false);
}
