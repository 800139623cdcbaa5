/*
 * Chooses the current subplot (plt1blk.isubplot, 1..nsubplots), which the map conversions read. It
 * also rebuilds all subplots' scaling when a plot opens or is reset. splotscaling refreshes the
 * page's cm-to-device map, then does one of two things. With 7 it recomputes each subplot's
 * user-to-device map from its stored user-to-cm map; with 4 or 5 it gives every subplot the
 * default user-to-cm map through sus2cm1. Either way it ends on subplot 1.
 */
#include "plot/plt_lib/subplots.h"

#include <string>

#include "gral/headtail.h"
#include "gral/write.h"
#include "plot/device.h"
#include "plot/plt_lib/maps.h"
#include "plotmaps_inc.h"
#include "plotparam_inc.h"
#include "sio_inc.h"

namespace {

const routine_identity& ssubplot_identity()
{
    // A function-level static, built on first use, gives ssubplot and its change screen one shared
    // identity.
    static const routine_identity id("ssubplot", " 1.4", "2019-09-29", 20);
    return id;
}

void write_text_line(const char* text) { textio::write(iocom.iuout, "(5(1x,a))", {text}); }

void write_number_line(const char* label, std::int32_t number)
{
    textio::write(iocom.iuout, "(5(1x,a,1x,i3))", {label, number});
}

void show_subplot_change(std::int32_t isub)
{
    const std::string rule(43, '-');
    const std::int32_t out = iocom.iuout;
    submenuhead(ssubplot_identity());
    write_text_line(rule.c_str());
    write_text_line("             CHANGING SUBPLOT");
    write_text_line(rule.c_str());
    write_number_line("Maximum nb of subplots :", nsubplots);
    write_text_line(rule.c_str());
    write_text_line("CURRENT SUBPLOT:");
    write_number_line("Subplot nb     :", plt1blk.isubplot);
    // Subplot numbers count from 1, the title array from 0.
    textio::write(out, "(5(1x,a))", {"Subplot name   :", pltcharblk.subplotitle[plt1blk.isubplot - 1]});
    write_text_line(rule.c_str());
    write_text_line("SWITCHING TO SUBPLOT:");
    write_number_line("Subplot nb     :", isub);
    textio::write(out, "(5(1x,a))", {"Subplot name   :", pltcharblk.subplotitle[isub - 1]});
    menutail();
}

}  // namespace

void ssubplot(std::int32_t& isub, std::int32_t inter)
{
    // Only modes outside 2..7 check the number; 2 and 3 take the current one, and 4..7 always
    // choose subplot 1.
    if (inter == 2 || inter == 3) {
        isub = plt1blk.isubplot;
    } else if (inter >= 4 && inter <= 7) {
        submenuhead(ssubplot_identity());
        isub = 1;
        write_number_line("INITIALISING SUBPLOT =", 1);
    } else if (isub < 1 || isub > nsubplots) {
        errorhead(ssubplot_identity());
        write_number_line("trying to set subplot nb =", isub);
        write_number_line("max subpplot nb          =", nsubplots);
        write_text_line("===> NO ACTION");
        errortail00();
        return;
    }
    // An even mode shows the old and new subplot before the switch; mode 3 stores back the number
    // it just read.
    if (inter % 2 == 0) show_subplot_change(isub);
    plt1blk.isubplot = isub;
}

void splotscaling(std::int32_t inter)
{
    static const routine_identity id("splotscaling", " 1.1", "2020-11-20", 20);
    if (inter != 4 && inter != 5 && inter != 7) {
        warninghead(id);
        textio::write(iocom.iuout, "(1x,a,1x,i3)", {"inter =", inter});
        write_text_line("Accepted values = 4,5,7");
        write_text_line("===> NO ACTION");
        warningtail00();
        return;
    }
    if (inter == 7 && !iocom.lplotopen) {
        errorhead(id);
        write_text_line("TRYING TO UPDATE PLOT SCALING");
        write_text_line("WITH CLOSED PLOT FILE");
        write_text_line("===> NO ACTION");
        errortail00();
        return;
    }
    submenuhead(id);
    write_text_line(inter == 7 ? "UPDATING SUBPLOT SCALING" : "INITIALIZING SUBPLOT SCALING");
    if (iocom.lplotopen) {
        write_text_line(" 1: CM <-> DE updating (plot file open)");
        scm2de();
    } else {
        write_text_line(" 1: CM <-> DE untouched (plot file closed)");
    }
    std::int32_t isub = 1;
    if (inter == 7) {
        write_text_line(" 2: US <-> CM untouched (set before)");
        write_text_line(" 3: US <-> DE updating (plot file open)");
        // Mode 1 switches without a screen and leaves k as it is, so sus2de rebuilds each
        // subplot's map in turn from its stored user-to-cm map.
        for (std::int32_t k = 1; k <= nsubplots; ++k) {
            ssubplot(k, 1);
            sus2de();
        }
        // Ends on subplot 1, with its announcement.
        ssubplot(isub, 5);
        return;
    }
    write_text_line(" 2: US <-> CM initializing");
    write_text_line(iocom.lplotopen ? " 3: US <-> DE updating (plot file open)"
                                    : " 3: US <-> DE: untouched (plot file closed)");
    ssubplot(isub, 5);
    // Their content never matters: modes 6 and 7 of sus2cm1 overwrite them with the default first.
    float xcm0 = 0.0f, ycm0 = 0.0f, xx = 0.0f, xy = 0.0f, yx = 0.0f, yy = 0.0f;
    // 4 becomes 6 and 5 becomes 7; both reset every subplot, and 6 offers the dialogue for each
    // one.
    sus2cm1(xcm0, ycm0, xx, xy, yx, yy, inter == 4 ? 6 : 7);
}
