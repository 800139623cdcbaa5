// Opening a PostScript plot: the settings file "vekto7_ini.txt", its summary
// and dialogue, the plot file, and the centimetre-to-point map.
#include <string>

#include "gral/channels.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/settings_file.h"
#include "gral/text.h"
#include "gral/write.h"
#include "int_sys/file_dialog.h"
#include "plot/device.h"
#include "plot/int_ps/psdocument.h"
#include "plot/int_ps/psfile.h"
#include "plotmaps_inc.h"
#include "sio_inc.h"

namespace {

constexpr std::string_view kSettingsFile = "vekto7_ini.txt";
// The settings file and the plot file share this channel; the settings are read and rewritten
// before opef2 opens the plot file on it.
constexpr std::int32_t kChannel = 50;
// The settings line: overlay flag, copies, orientation code, type.
constexpr std::string_view kSettingsLayout = "(1x,l2,1x,i3,1x,a3,1x,i2)";
constexpr std::size_t kQuestionLength = 45;

// The copies field holds three columns: a count outside them would make the
// file unreadable at the next opening.
constexpr std::int32_t kFewestCopies = -99;
// The limits fit the three-column copies field, -99 included.
constexpr std::int32_t kMostCopies = 999;

const routine_identity kIntplinit("intplinit", " 8.0", "19-03-2009");

// Indexed by type - 1, for types 1 to 3.
constexpr std::string_view kTypeLabels[3] = {"Compressed", "NeWS", "Illustrator v.2 = 88"};

// The defaults, used whole when the settings file cannot be read.
struct settings {
    bool overlay = false;
    std::int32_t ncopies = 1;
    std::string psorient = "P  ";
    std::int32_t pstype = 2;
};

std::string question(std::string_view text) { return blank_padded(text, kQuestionLength); }

void write_text_line(std::string_view text) { textio::write(iocom.iuout, "(5(1x,a))", {text}); }

// The four settings of line 1. False when the file is missing or a field
// cannot be read: the caller then takes the defaults, all four of them.
bool read_settings(settings& read)
{
    if (!settings_file::read(kChannel, kSettingsFile, kSettingsLayout,
                             {&read.overlay, &read.ncopies, &read.psorient, &read.pstype})) {
        return false;
    }
    // An out-of-range type becomes 2 while the other three fields read stay as read.
    if (read.pstype < 1 || read.pstype > 3) read.pstype = 2;
    return true;
}

void rewrite_settings(const settings& s)
{
    const bool written =
        settings_file::write(kChannel, kSettingsFile, kSettingsLayout, {s.overlay, s.ncopies, s.psorient, s.pstype});
    settings_file::tell_rewrite(kSettingsFile, written, &kIntplinit);
}

std::string_view orientation_name(const std::string& code)
{
    if (code == "P  ") return "Portrait";
    if (code == "LUS") return "Landscape US Letter";
    if (code == "LA4") return "Landscape A4";
    return {};
}

// type must lie in 1..3.
std::string type_label(std::int32_t type) { return blank_padded(kTypeLabels[type - 1], 20); }

void show_summary(const settings& s)
{
    const std::string rule(38, '-');
    write_text_line(rule);
    textio::write(iocom.iuout, "(5(1x,a))", {">>> CURRENT VERSION :", " 8.0", "        <<<"});
    textio::write(iocom.iuout, "(5(1x,a))", {">>> LAST MODIFIED ON:", "19-03-2009", "  <<<"});
    write_text_line(rule);
    write_text_line("         Default Settings:            ");
    write_text_line(rule);
    textio::write(iocom.iuout, "(5(1x,a))", {"Overlay ?  =", s.overlay ? "Yes" : "No "});
    textio::write(iocom.iuout, "(5(1x,a,1x,i3))", {"# Copies   =", s.ncopies});
    // A code read from the file that is none of the three is shown as it is.
    const std::string_view name = orientation_name(s.psorient);
    const std::string unknown = "code " + s.psorient;
    textio::write(iocom.iuout, "(5(1x,a))", {"System     =", name.empty() ? std::string_view(unknown) : name});
    textio::write(iocom.iuout, "(5(1x,a))", {"PostScript =", type_label(s.pstype)});
    menutail();
}

void ask_orientation(std::string& psorient)
{
    std::int32_t ierr = 0;
    for (;;) {
        write_text_line("Page orientation...Command");
        write_text_line("Portrait.................P");
        write_text_line("Landscape US Letter....LUS");
        write_text_line("Landscape A4...........LA4");
        const std::string current = psorient;
        // The current code is the default answer.
        inchardef(psorient, question("(vorpen) command"), current, ierr);
        // Upper and lower case are accepted; any answer beginning with P or p means portrait, so
        // "Pxx" gives "P  ".
        if (psorient == "LUS" || psorient == "lus") {
            psorient = "LUS";
            return;
        }
        if (psorient == "LA4" || psorient == "la4") {
            psorient = "LA4";
            return;
        }
        if (psorient[0] == 'P' || psorient[0] == 'p') {
            psorient = "P  ";
            return;
        }
        // Asks again until one of the three codes is given.
        write_text_line("Unknown command ==> Asking again");
    }
}

void edit_settings(settings& s)
{
    std::int32_t ierr = 0;
    submenuhead(kIntplinit);
    write_text_line("       Updating Default Settings:      ");
    write_text_line(std::string(39, '-'));
    inlogicdef(s.overlay, question("(vorpen) Is this an overlay?"), s.overlay, ierr);
    // The count is asked within kFewestCopies..kMostCopies.
    inintegvindef(s.ncopies, question("(vorpen) number of copies:"), s.ncopies, kFewestCopies, kMostCopies, ierr);
    ask_orientation(s.psorient);
    write_text_line("choose Postscript type");
    for (std::int32_t type = 1; type <= 3; ++type) {
        textio::write(iocom.iuout, "(5(1x,a,1x,i3))", {type_label(type), type});
    }
    // The type is held to 1..3, so type_label can index with it.
    inintegvindef(s.pstype, question("your choice"), s.pstype, 1, 3, ierr);
}

}  // namespace

void intplinit(std::string& name, std::int32_t mode)
{
    psparams.psunit = kChannel;
    settings s;
    // A missing or unreadable file gives all four defaults.
    const bool good = read_settings(s);
    if (!good) s = settings{};

    submenuhead(kIntplinit);
    if (iocom.lwito[1]) show_summary(s);

    std::int32_t ierr = 0;
    bool keep = true;
    // The default answer is to keep the settings.
    inlogicdef(keep, question("(vorpen) Use default settings ?"), true, ierr);
    if (!keep) edit_settings(s);
    // Written when edited, or when the file could not be read, so the next opening finds a
    // readable line.
    if (!keep || !good) rewrite_settings(s);

    psparams.pstype = s.pstype;
    psparams.psorient = s.psorient;
    opef2(name, "postcript plot", psparams.psunit, "unknown", mode % 2);
    // The page count and path state are set before the header writes the first page line.
    psparams.pspages = 1;
    psparams.pspathopen = 0;
    // Marked open before the header, so a failure while writing it is reported and the run's
    // ending can finish the file.
    psdevice::set_plot_file_open(true);
    psdevice::write_header(s.overlay, s.ncopies, name);
}

void scm2de()
{
    // The same factor per centimetre on both axes.
    fill_uniform_cm_to_device(28.35f);  // PostScript points per centimetre
}
