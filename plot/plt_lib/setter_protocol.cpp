/*
 * Writes the warnings that run_setter gives when it refuses a mode or meets modes 6 and 7 with no
 * plot open, and the plain lines that the setters' menus are built from.
 */
#include "plot/plt_lib/setter_protocol.h"

#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/write.h"

void refuse_mode(const routine_identity& identity, const setter_family& family, std::string_view layout,
                 std::int32_t inter)
{
    warninghead(identity);
    textio::write(iocom.iuout, layout, {"inter =", inter});
    // The symbol family has no range line, so its warning shows only the refused mode.
    if (!family.range_line.empty()) write_body_line(family.range_line);
    write_body_line("===> NO ACTION");
    warningtail00();
}

void closed_plot_warning(const routine_identity& identity)
{
    warninghead(identity);
    write_body_line("TRYING TO PROPAGATE PLOT ATTRIBUTE");
    write_body_line(" WITH CLOSED PLOT FILE");
    write_body_line("===> NO ACTION");
    warningtail00();
}

void write_body_line(std::string_view text) { textio::write(iocom.iuout, "(5(1x,a))", {text}); }

void write_menu_title(std::string_view title)
{
    write_menu_rule();
    write_body_line(title);
    write_menu_rule();
}

