/*
 * Defines the colour count setter and the single-colour setter as attribute_setter tables whose
 * hooks run_setter calls: check, announce, menu, loading stored or default values, and store.
 * scolornb passes the caller's count straight through. scolorrgb packs its loose arguments into a
 * colour_row, runs the protocol on it and copies the row back, so the caller sees the loaded,
 * defaulted or edited values. Storing a smaller count reruns the line, fill and text colour
 * setters so that their indices fit the new range.
 */
#include "plot/plt_lib/colour_setters.h"

#include "gral/check.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/text.h"
#include "gral/write.h"
#include "plot/plt_lib/line_fill_setters.h"
#include "plot/plt_lib/setter_protocol.h"
#include "plot/plt_lib/text_setters.h"

namespace {

constexpr std::string_view kCountLine = "(5(1x,a,1x,i3))";
// The upper bound of the count, which is also the highest usable colour index.
constexpr std::int32_t kMaxColours = 18;
constexpr std::int32_t kCancel = 98;
constexpr std::int32_t kApply = 99;

// --- number of colours -------------------------------------------------------

using count_setter = attribute_setter<std::int32_t>;

bool check_count(const count_setter& setter, std::int32_t& colornba)
{
    // Returns true only when the count was clamped: e.g. 25 becomes 18, and 0 or -3 becomes 1.
    if (colornba >= 1 && colornba <= kMaxColours) return false;
    warninghead(setter.identity);
    textio::write(iocom.iuout, kCountLine, {"trying to set nb of color  =", colornba});
    if (colornba > kMaxColours) {
        textio::write(iocom.iuout, kCountLine, {"max nb of color  =", kMaxColours});
        colornba = kMaxColours;
    } else {
        textio::write(iocom.iuout, kCountLine, {"min nb of color  = 1"});
        colornba = 1;
    }
    textio::write(iocom.iuout, kCountLine, {"===> RESET nb of color =", colornba});
    warningtail00();
    return true;
}

// The default count is stored at once, before its announcement: a menu that
// is then cancelled leaves it stored.
void load_default_count(const count_setter& setter, std::int32_t& colornba)
{
    colornba = setter.initial;
    plt2blk.colornb = setter.initial;
    plt2blk.colorplot = true;
}

void announce_count(const count_setter&, const std::int32_t& colornba)
{
    textio::write(iocom.iuout, kCountLine, {"INITIALIZING NUMBER OF COLORS TO:", colornba});
}

bool ask_count(const count_setter& setter, std::int32_t& colornba, std::int32_t)
{
    // Redisplays after every choice except 98 and 99, unknown numbers included. Choice 10 changes
    // only the pending colornba; 99 returns true and 98 returns false.
    for (;;) {
        submenuhead(setter.identity);
        write_body_line("SETTING THE NUMBER OF COLORS:");
        write_menu_rule();
        textio::write(iocom.iuout, kCountLine, {"max nb of colors ................", kMaxColours});
        textio::write(iocom.iuout, kCountLine, {"current nb of colors ............", plt2blk.colornb});
        textio::write(iocom.iuout, kCountLine, {"new nb of colors to apply .....10", colornba});
        write_menu_rule();
        write_body_line("CANCEL AND EXIT ...............98");
        write_body_line("UPDATE AND EXIT ...............99");
        menutail();
        const std::int32_t choice = ask_submenu_choice();
        if (choice == 10) {
            std::int32_t ierr = 0;
            inintegvindef(colornba, "new nb of colors", colornba, 1, kMaxColours, ierr);
        } else if (choice == kApply) {
            return true;
        } else if (choice == kCancel) {
            return false;
        }
    }
}

// A colour index setter asked with mode 3 returns its stored index brought
// into the new range (reporting the change); mode 1 then stores it.
void recheck_colour(void (*setter)(std::int32_t&, std::int32_t))
{
    std::int32_t icolor = 0;
    setter(icolor, 3);
    setter(icolor, 1);
}

void store_count(const count_setter&, std::int32_t& colornba, std::int32_t inter)
{
    // A single colour means black and white; any other count means a colour plot.
    plt2blk.colorplot = colornba != 1;
    // Modes 1 and 3 store without this message.
    if (inter != 1 && inter != 3) {
        textio::write(iocom.iuout, kCountLine,
                      {"NB of colors =", colornba, plt2blk.colorplot ? "==> Color plot" : "==> Black & White plot"});
    }
    const std::int32_t previous = plt2blk.colornb;
    // colornb is stored before the recheck because apply_colour_rule reads the new range from
    // plt2blk. E.g. going from 18 to 4 turns a line colour 7 into 7 % 5 = 2.
    plt2blk.colornb = colornba;
    if (previous > colornba) {
        write_body_line("The nb of colors has been reduced");
        write_body_line("==> checking current set up versus new max");
        recheck_colour(slinecolor);
        recheck_colour(sfillcolor);
        recheck_colour(stextcolor);
        write_body_line("==> checking done");
    }
}

// The default is 4. load_default_count stores it together with the colour flag.
const count_setter colornb_setter{
    .family = &colour_count_setters,
    .identity = {"scolornb", " 1.6", "2020-10-14", 20},
    .field = &plt2blk_record::colornb,
    .initial = 4,
    .check = check_count,
    .announce = announce_count,
    .menu = ask_count,
    .load_initial = load_default_count,
    .store = store_count,
};

// --- one colour --------------------------------------------------------------

// One row of the colour table as scolorrgb works on it; the name keeps the
// length of the caller's text.
struct colour_row {
    // The colour table index of the row; load_row, ask_row and store_row all index the component
    // and name arrays with it.
    std::int32_t index = 0;
    std::string name;
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
};

using row_setter = attribute_setter<colour_row>;

bool refuse_index(const row_setter& setter, const colour_row& row)
{
    // An index outside 0..colornb is reported in an error block and is not reset, unlike the
    // count, which is clamped. Screening it keeps the table arrays from being indexed out of
    // range.
    if (row.index >= 0 && row.index <= plt2blk.colornb) return false;
    errorhead(setter.identity);
    textio::write(iocom.iuout, kCountLine, {"trying to set color nb =", row.index});
    textio::write(iocom.iuout, "(1x,a,i3,a)", {"When color index range = [0,", plt2blk.colornb, "]"});
    write_body_line("===> NO ACTION");
    errortail00();
    return true;
}

bool check_components(const row_setter& setter, colour_row& row)
{
    std::int32_t ierr = 0;
    // Each component goes to crevin2 with the 0..100 percent bounds and the trimmed setter name.
    // ierr is not read, and the function returns false whatever crevin2 reports.
    crevin2("red (%)", row.red, 0.0f, 100.0f, trimmed(setter.identity.name), 0, ierr);
    crevin2("green (%)", row.green, 0.0f, 100.0f, trimmed(setter.identity.name), 0, ierr);
    crevin2("blue (%)", row.blue, 0.0f, 100.0f, trimmed(setter.identity.name), 0, ierr);
    return false;
}

void load_row(const row_setter&, colour_row& row)
{
    // Reads the stored components and name of row.index, which must already lie within the table.
    row.red = plt2blk.red[row.index];
    row.green = plt2blk.green[row.index];
    row.blue = plt2blk.blue[row.index];
    assign_text(row.name, pltcharblk.colornam[row.index]);
}

void load_grey(const row_setter&, colour_row& row)
{
    // The default for every row is 50% in each component, under the name 50% Grey.
    row.red = 50.0f;
    row.green = 50.0f;
    row.blue = 50.0f;
    assign_text(row.name, "50% Grey");
}

void announce_grey(const row_setter&, const colour_row& row)
{
    textio::write(iocom.iuout, kCountLine, {"INITIALIZING Color nb =", row.index, "as 50% Grey"});
}

bool ask_row(const row_setter& setter, colour_row& row, std::int32_t)
{
    constexpr std::string_view kComponentsLine = "(1x,a7,'|',3(1x,f6.1,1x,'|'))";
    // Loops until 98 or 99. Choice 20 edits the name; 30 asks the three components in turn, each
    // bounded to 0..100 with the pending value as default. Other numbers redisplay.
    for (;;) {
        submenuhead(setter.identity);
        write_body_line("               SETTING COLOR               ");
        write_menu_rule();
        textio::write(iocom.iuout, kCountLine, {"max nb of colors ... =", kMaxColours});
        textio::write(iocom.iuout, kCountLine, {"current nb of colors =", plt2blk.colornb});
        write_menu_rule();
        textio::write(iocom.iuout, kCountLine, {"MODIFYING SETTING FOR COLOR INDEX =", row.index});
        write_menu_rule();
        write_body_line("Color name:");
        textio::write(iocom.iuout, "(5(1x,a))", {"current =", pltcharblk.colornam[row.index]});
        textio::write(iocom.iuout, "(5(1x,a))", {"new     =", row.name});
        write_body_line("change new name........................20");
        write_body_line("-----------------------------------------");
        write_body_line("RGB components:");
        textio::write(iocom.iuout, "(1x,a7,'|',3(1x,a6  ,1x,'|'))", {" ", "red%", "green%", "blue%"});
        textio::write(iocom.iuout, kComponentsLine,
                      {"current", plt2blk.red[row.index], plt2blk.green[row.index], plt2blk.blue[row.index]});
        textio::write(iocom.iuout, kComponentsLine, {"new", row.red, row.green, row.blue});
        write_body_line("change new rgb setting ................30");
        write_menu_rule();
        write_body_line("DO NOT APPLY NEW SETTINGS AND EXIT ....98");
        write_body_line("APPLY NEW SETTINGS AND EXIT ...........99");
        menutail();
        const std::int32_t choice = ask_submenu_choice();
        std::int32_t ierr = 0;
        if (choice == 20) {
            inchardef(row.name, "new color name", row.name, ierr);
        } else if (choice == 30) {
            inrealvindef(row.red, "red component (%)", row.red, 0.0f, 100.0f, ierr);
            inrealvindef(row.green, "green component (%)", row.green, 0.0f, 100.0f, ierr);
            inrealvindef(row.blue, "blue component (%)", row.blue, 0.0f, 100.0f, ierr);
        } else if (choice == kApply) {
            return true;
        } else if (choice == kCancel) {
            return false;
        }
    }
}

void store_row(const row_setter&, colour_row& row, std::int32_t)
{
    plt2blk.red[row.index] = row.red;
    plt2blk.green[row.index] = row.green;
    plt2blk.blue[row.index] = row.blue;
    // blank_padded fits the name to the eight-character name field.
    pltcharblk.colornam[row.index] = blank_padded(row.name, 8);
}

// There is no field pointer: load_row and store_row move the row in and out of the table, and
// refuse_index screens its index.
const row_setter colorrgb_setter{
    .family = &colour_count_setters,
    .identity = {"scolorgb", " 3.0", "2020-10-12", 20},
    .check = check_components,
    .announce = announce_grey,
    .menu = ask_row,
    .refuse = refuse_index,
    .load_stored = load_row,
    .load_initial = load_grey,
    .store = store_row,
};

}  // namespace

void scolornb(std::int32_t& colornba, std::int32_t inter) { run_setter(colornb_setter, colornba, inter); }

void scolorrgb(std::int32_t icolor, std::string& colornama, float& reda, float& greena, float& bluea,
               std::int32_t inter)
{
    // Copies in the caller's values. A name of any length stays in the row until store_row fits it
    // to eight characters.
    colour_row row{icolor, colornama, reda, greena, bluea};
    run_setter(colorrgb_setter, row, inter);
    // Copied back in every mode, so the caller sees whatever the protocol left in the row.
    colornama = row.name;
    reda = row.red;
    greena = row.green;
    bluea = row.blue;
}
