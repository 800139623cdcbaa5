/*
 * Holds the behaviour the line, fill and text colour setters share: the check that brings an index
 * into 0..colornb, the announcement of a default by its colour name, and the menu that lists the
 * colours and asks for an index. Each of these reads colornb and the colour names from the shared
 * plt2blk and pltcharblk records at call time.
 */
#include "plot/plt_lib/colour_index.h"

#include <algorithm>

#include "gral/dialog_new.h"
#include "gral/write.h"

namespace {

constexpr std::string_view kIndexLine = "(1x,a,3(1x,i6))";

// colornb is kept within 1..18; the bound only guards the table against a
// record read before the start-up initialisation.
std::int32_t usable_colours() { return std::clamp(plt2blk.colornb, std::int32_t{0}, std::int32_t{18}); }

}  // namespace

bool apply_colour_rule(const attribute_setter<std::int32_t>& setter, std::int32_t& icolor)
{
    const std::int32_t colornb = plt2blk.colornb;
    // An index already in range returns false with no message; true means it was replaced.
    if (icolor >= 0 && icolor <= colornb) return false;
    warninghead(setter.identity);
    textio::write(iocom.iuout, kIndexLine, {"trying to set color nb =", icolor});
    if (icolor > colornb) {
        textio::write(iocom.iuout, kIndexLine, {"when max color nb      =", colornb});
        // E.g. with colornb 4, 7 becomes 7 % 5 = 2, and 10 becomes 0 and then 1. The max keeps the
        // divisor at 1 or more.
        icolor %= std::max(colornb + 1, std::int32_t{1});
        if (icolor == 0) icolor = 1;
    } else {
        textio::write(iocom.iuout, kIndexLine, {"when min color nb      = 0"});
        icolor = 1;
    }
    textio::write(iocom.iuout, kIndexLine, {"===> RESET color nb    =", icolor});
    warningtail00();
    return true;
}

void announce_colour(const attribute_setter<std::int32_t>& setter, const std::int32_t& icolor)
{
    // icolor indexes colornam directly, so it must already lie in the table's range.
    textio::write(iocom.iuout, "(5(1x,a))", {setter.announcement, pltcharblk.colornam[icolor]});
}

bool ask_colour(const attribute_setter<std::int32_t>& setter, std::int32_t& icolor, std::int32_t)
{
    submenuhead(setter.identity);
    write_menu_title(setter.title);
    textio::write(iocom.iuout, kIndexLine, {"current value:", plt2blk.*setter.field});
    textio::write(iocom.iuout, kIndexLine, {"new     value:", icolor});
    const std::int32_t colours = usable_colours();
    for (std::int32_t i = 0; i <= colours; ++i) {
        textio::write(iocom.iuout, "(1x,a8,17('.'),i3)", {pltcharblk.colornam[i], i});
    }
    menutail();
    std::int32_t ierr = 0;
    // The answer is bounded to 0..colornb, with icolor as the default. ierr is not looked at, and
    // the function returns true whatever the answer.
    inintegvindef(icolor, setter.question, icolor, 0, plt2blk.colornb, ierr);
    return true;
}
