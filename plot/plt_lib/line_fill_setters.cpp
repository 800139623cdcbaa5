/*
 * Defines the line width, line colour, fill colour and fill style setters as attribute_setter
 * tables run by run_setter, each bound to its plt2blk field and default. The two colour setters
 * share the rule, the announcement and the menu from colour_index, and differ only in field,
 * default and texts. Width and style bring their own checks and menus. Only the width setter has a
 * send hook, which hands the stored width to the device.
 */
#include "plot/plt_lib/line_fill_setters.h"

#include "gral/dialog_new.h"
#include "gral/write.h"
#include "plot/device.h"
#include "plot/plt_lib/colour_index.h"
#include "plot/plt_lib/maps.h"
#include "plot/plt_lib/setter_protocol.h"

namespace {

using width_setter = attribute_setter<float>;
using index_setter = attribute_setter<std::int32_t>;

constexpr std::string_view kWidthLine = "(1x,a, 3(1x,f8.3))";
constexpr std::string_view kStyleLine = "(1x,a, 3(1x,i6))";

// A width that is not a number is out of range too: it would reach the
// device as a line width.
bool check_width(const width_setter& setter, float& width)
{
    // The lower bound is strict, so 0.01 itself is reset too. Any width out of range, e.g. 0 or
    // 2000, becomes 0.02, the default.
    if (width > 0.01f && width <= 1000.0f) return false;
    warninghead(setter.identity);
    write_body_line("LINE THICKNESS OUT OF RANGE:");
    textio::write(iocom.iuout, kWidthLine, {" line thickness (cm) =", width});
    textio::write(iocom.iuout, kWidthLine, {" min =", 0.01f});
    textio::write(iocom.iuout, kWidthLine, {" max =", 1000.0f});
    width = 0.02f;
    textio::write(iocom.iuout, kWidthLine, {"==> RESET line thickness =", width});
    warningtail00();
    return true;
}

void announce_width(const width_setter&, const float& width)
{
    textio::write(iocom.iuout, "(1x,a,1x,f8.3,1x,a)", {"INITIALISING LINE THICKNESS TO:", width, "cm"});
}

bool ask_width(const width_setter& setter, float& width, std::int32_t)
{
    submenuhead(setter.identity);
    write_menu_title("          LINE THICKNESS");
    textio::write(iocom.iuout, kWidthLine, {"present value in cm ....... ", width});
    menutail();
    std::int32_t ierr = 0;
    inrealvindef(width, "line thickness in cm", width, 0.01f, 1000.0f, ierr);
    return true;
}

void send_width()
{
    float width = 0.0f;
    // Reads the stored width rather than a pending value, converts it from cm to device units with
    // lengthcm2de and passes that on, so it only makes sense after the width is stored.
    lengthcm2de(width, plt2blk.linewidth);
    intslinewidth(width);
}

bool check_style(const index_setter& setter, std::int32_t& istyle)
{
    if (istyle >= 0 && istyle <= 1) return false;
    warninghead(setter.identity);
    if (istyle > 1) {
        textio::write(iocom.iuout, kStyleLine, {"trying to set style nb =", istyle});
        textio::write(iocom.iuout, kStyleLine, {"max style nb =", 1});
        // Positive values fold onto 0 and 1: 2 becomes 0 and 3 becomes 1. Negative values become
        // 1, filled.
        istyle %= 2;
    } else {
        textio::write(iocom.iuout, kStyleLine, {"trying to set nb of style  =", istyle});
        textio::write(iocom.iuout, kStyleLine, {"min style nb = 0"});
        istyle = 1;
    }
    textio::write(iocom.iuout, kStyleLine, {"===> RESET style nb =", istyle});
    warningtail00();
    return true;
}

void announce_style(const index_setter&, const std::int32_t&)
{
    write_body_line("INITIALISING FILL STYLE TO: filled");
}

bool ask_style(const index_setter& setter, std::int32_t& istyle, std::int32_t)
{
    submenuhead(setter.identity);
    write_menu_title("     POLYGON FILL STYLES");
    textio::write(iocom.iuout, kStyleLine, {"currently stored   :", plt2blk.fillstyle});
    textio::write(iocom.iuout, kStyleLine, {"suggested new value:", istyle});
    write_body_line("hollow ....................0");
    write_body_line("filled ....................1");
    menutail();
    std::int32_t ierr = 0;
    // Bounded to 0 (hollow) and 1 (filled), with the suggested value as the default; ierr is not
    // read.
    inintegvindef(istyle, "your choice", istyle, 0, 1, ierr);
    return true;
}

const width_setter linewidth_setter{
    .family = &line_text_setters,
    .identity = {"slinewidth", " 7.0", "2020-10-11"},
    .field = &plt2blk_record::linewidth,
    .initial = 0.02f,
    .check = check_width,
    .announce = announce_width,
    .menu = ask_width,
    .send = send_width,
};

const index_setter linecolor_setter{
    .family = &colour_index_setters,
    .identity = {"slinecolor", " 3.0", "2020-10-12"},
    .field = &plt2blk_record::linecolor,
    .initial = 1,
    .announcement = "INITIALISING LINE COLOR TO:",
    .title = "     LINE COLOR",
    .question = "color number",
    .check = apply_colour_rule,
    .announce = announce_colour,
    .menu = ask_colour,
};

// Takes the same hooks as the line colour setter; only the field, default and texts differ.
const index_setter fillcolor_setter{
    .family = &colour_index_setters,
    .identity = {"sfillcolor", " 3.0", "2020-10-16"},
    .field = &plt2blk_record::fillcolor,
    .initial = 8,
    .announcement = "INITIALISING FILL COLOR TO:",
    .title = "     FILL COLOR",
    .question = "your choice",
    .check = apply_colour_rule,
    .announce = announce_colour,
    .menu = ask_colour,
};

const index_setter fillstyle_setter{
    .family = &line_text_setters,
    .identity = {"sfillstyle", " 4.0", "2020-10-12"},
    .field = &plt2blk_record::fillstyle,
    .initial = 1,
    .check = check_style,
    .announce = announce_style,
    .menu = ask_style,
};

}  // namespace

void slinewidth(float& width, std::int32_t inter) { run_setter(linewidth_setter, width, inter); }

void slinecolor(std::int32_t& icolor, std::int32_t inter) { run_setter(linecolor_setter, icolor, inter); }

void sfillcolor(std::int32_t& icolor, std::int32_t inter) { run_setter(fillcolor_setter, icolor, inter); }

void sfillstyle(std::int32_t& istyle, std::int32_t inter) { run_setter(fillstyle_setter, istyle, inter); }
