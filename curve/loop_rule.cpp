/*
 * Finishes the running point in ptblock once its setters have run: scptend picks the calculation
 * type, derives the increment from the count or the count from the increment, then rebuilds the
 * info and title texts. A count or loop that cannot be used sends the user to the curves menu
 * (scall mode 0), and the derivation runs again. Counts derived from the increment pass through
 * scptnp, with its mp limit and its reports.
 */
#include "curve/loop_rule.h"

#include <string>
#include <string_view>

#include "curve/curves_menu.h"
#include "curve/loop_arithmetic.h"
#include "curve/running_point.h"
#include "curve/setter_protocol.h"
#include "curve_param_inc.h"
#include "gral/conversion.h"
#include "gral/headtail.h"
#include "gral/text.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace {

const routine_identity scptend_id{"scptend", " 2.1", "2015-11-20"};

constexpr std::string_view count_line = "(1x,a,3(1x,i6))";
constexpr std::string_view value_line = "(1x,a,3(1x,f8.3))";
constexpr std::string_view text_line = "(5(1x,a))";

// The 9-character text of a value in ptinfo.
std::string value_text(float x)
{
    std::string text(9, ' ');
    real2charfe(text, 9, x);
    return text;
}

// pttitle is the trimmed name followed by ptinfo, so ptinfo is built first.
void build_texts()
{
    assign_text(ptblock.ptinfo, " init = " + value_text(ptblock.pti) + " final = " +
                                    value_text(ptblock.ptf) + " inc = " + value_text(ptblock.ptd));
    assign_text(ptblock.pttitle, std::string(trimmed(ptblock.ptname)) + ptblock.ptinfo);
}

// rnseg is one less than the count, as a float: np 11 gives 10 segments.
void set_segments()
{
    ptblock.rnp = static_cast<float>(ptblock.np);
    ptblock.rnseg = ptblock.rnp - 1.0f;
}

// Count given: the increment follows from np. False when np is not positive
// (reported; the caller lets the user correct it and tries again).
bool increment_from_count(std::int32_t type)
{
    set_segments();
    if (ptblock.np > 1) {
        // Example: pti 0, ptf 1, np 11 gives ptd (1 - 0)/10 = 0.1.
        ptblock.ptd = (ptblock.ptf - ptblock.pti) / ptblock.rnseg;
        return true;
    }
    if (ptblock.np == 1) {
        ptblock.ptd = 0.0f;
        return true;
    }
    const auto out = iocom.iuout;
    errorhead(scptend_id);
    textio::write(out, count_line, {"Calculation type =", type});
    textio::write(out, count_line, {"Computing increment from np =", ptblock.np});
    textio::write(out, text_line, {"==> NEED TO SET np > 0"});
    errortail00();
    return false;
}

// Increment given: the count follows from ptd. False when the loop cannot
// run from pti toward ptf (reported; the caller lets the user correct it).
bool count_from_increment(std::int32_t type, std::int32_t inter)
{
    const auto out = iocom.iuout;
    const float pti = ptblock.pti;
    const float ptf = ptblock.ptf;
    if (!curve::loop_is_consistent(pti, ptf, ptblock.ptd)) {
        errorhead(scptend_id);
        textio::write(out, count_line, {"Calculation type =", type});
        textio::write(out, text_line, {"Computing np from td with:"});
        textio::write(out, value_line, {"  pti =", pti});
        textio::write(out, value_line, {"  ptf =", ptf});
        textio::write(out, value_line, {"  ptd =", ptblock.ptd});
        textio::write(out, text_line, {"==> INCONSISTENT LOOP"});
        textio::write(out, text_line, {"==> NEED TO CORRECT IT"});
        errortail00();
        return false;
    }

    // Example: 0 to 1 by 0.3 gives trunc(3.333 + 0.002) + 1 = 4. scptnp stores n corrected into
    // 1..mp, showing it first in its menu for an even inter, and n comes back changed.
    std::int32_t n = curve::loop_count(pti, ptf, ptblock.ptd);
    scptnp(n, curve::opens_menu(inter) ? 0 : 1);
    set_segments();

    const float r = curve::remainder_ratio(pti, ptf, ptblock.ptd, n);
    // The negation sends a NaN ratio here too. For 4 points over 0..1 by 0.3, r = (1 - 0.9)/0.3,
    // about 0.333, so the increment is adjusted and the remainder reported.
    if (!(r > curve::kAdjustRemainder)) return true;

    const bool reported = r > curve::kReportRemainder;
    if (reported) {
        warninghead(scptend_id);
        textio::write(out, count_line, {"Calculation type =", type});
        textio::write(out, text_line, {"np computed from td with:"});
        textio::write(out, count_line, {" mp  =", mp});
        textio::write(out, count_line, {" np  =", ptblock.np});
        textio::write(out, value_line, {" pti =", pti});
        textio::write(out, value_line, {" ptf =", ptf});
        textio::write(out, value_line, {" ptd =", ptblock.ptd});
        textio::write(out, value_line, {" remainder/ptd =", r});
        textio::write(out, text_line, {"==> large remainder"});
    }
    if (type == 2) {
        // Type 2 spreads the segments evenly so that the last point lands on ptf: 1/3 for 4 points
        // over 0..1. One point keeps 0, because rnseg is then 0.
        ptblock.ptd = n == 1 ? 0.0f : (ptf - pti) / ptblock.rnseg;
        if (reported) {
            textio::write(out, text_line, {"RECOMPUTED VALUE:"});
            textio::write(out, value_line, {" ptd =", ptblock.ptd});
        }
    } else if (reported) {
        textio::write(out, text_line, {"==> final point is not reached"});
    }
    if (reported) warningtail00();
    return true;
}

}  // namespace

void scptend(std::int32_t icaltype, std::int32_t inter)
{
    const bool with_texts = icaltype < 100;
    // Example: 102 gives type 2 with no texts.
    std::int32_t type = with_texts ? icaltype : icaltype - 100;

    if (curve::opens_menu(inter)) scall(0);

    // An unknown type falls back to deriving the increment from the count, after a warning.
    if (type < 0 || type > 3) {
        const auto out = iocom.iuout;
        warninghead(scptend_id);
        textio::write(out, count_line, {"Calculation type =", type});
        textio::write(out, text_line, {"==> Unknown"});
        textio::write(out, text_line, {"==> RESETTING TYPE TO USE NP"});
        type = 1;
        textio::write(out, count_line, {"Calculation type =", type});
        warningtail00();
    }

    // The user corrects a count or a loop that cannot be used in the curves
    // menu; the rule runs until it can.
    for (;;) {
        const bool done = type <= 1 ? increment_from_count(type) : count_from_increment(type, inter);
        if (done) break;
        // Mode 0 always opens the menu, whatever inter was, so the user can correct the count or
        // the loop.
        scall(0);
    }

    if (with_texts) build_texts();
}
