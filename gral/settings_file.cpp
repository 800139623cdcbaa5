/*
 * Reads and writes a device's settings file through a numbered channel, and tells the console the
 * outcome of a rewrite. read opens only a regular file, reads one laid-out line and closes the
 * channel. write opens a replacement, writes the laid-out line and a line of blanks, and returns
 * what close returns. tell_rewrite then reports success or the warning.
 */
#include "gral/settings_file.h"

#include <string>

#include "gral/channels.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace settings_file {

bool read(int unit, std::string_view name, std::string_view layout,
          std::initializer_list<textio::laid_out_variable> variables)
{
    // The channel is closed whatever read_laid_out returns, so a failed read leaves no file open.
    if (!textio::open_regular_file(unit, std::string(name))) return false;
    const bool good = textio::read_laid_out(unit, layout, variables);
    textio::close(unit);
    return good;
}

bool write(int unit, std::string_view name, std::string_view layout, std::initializer_list<textio::value> values)
{
    if (!textio::open_replacement(unit, std::string(name))) return false;
    textio::write(unit, layout, values);
    textio::write(unit, "(1x,a)", {"   "});
    // The replacement takes the file's name only at the closing, and a failed write is reported
    // there, so close's result is the write's result.
    return textio::close(unit);
}

void tell_rewrite(std::string_view name, bool written, const routine_identity* menu)
{
    const std::string told = std::string(name) + " updated or created";
    // The warning is a report: it reaches standard error when the console
    // output is lost.
    const std::string warning =
        "WARNING: " + std::string(name) + " could not be written; these settings serve this plot only";
    // With a menu, both outcomes sit inside its frame; without one, only the success line gets the
    // two rules.
    if (menu != nullptr) submenuhead(*menu);
    if (written) {
        if (menu == nullptr) write_menu_rule();
        textio::write(iocom.iuout, "(1x,a)", {told});
        if (menu == nullptr) write_menu_rule();
    } else {
        textio::write_report(iocom.iuout, "(1x,a)", {warning});
    }
    if (menu != nullptr) menutail();
}

}  // namespace settings_file
