/*
 * Gives one entry to all curve parameters. reset_all runs every fixed-parameter slot, the level
 * setter and the running-point setters in the reset mode; print_table writes the records as a
 * table; run_menu shows the current records and passes each choice to the matching setter in mode
 * 2. The setters write their results into pfixblock, plevblock and ptblock, so each redraw of the
 * menu shows the last change.
 */
#include "curve/curves_menu.h"

#include <string>
#include <string_view>

#include "curve/fixed_param.h"
#include "curve/level_param.h"
#include "curve/running_point.h"
#include "curve/setter_protocol.h"
#include "curve_param_inc.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/layout.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace {

// The routine's name and figures, shown by submenuhead.
const routine_identity scall_id{"scall", " 7.1", "2015-11-16"};

// One label followed by up to three integers six wide or reals as f8.3; each helper fills only the
// first of them.
constexpr std::string_view number_line = "(1x,a,3(1x,i6))";
constexpr std::string_view value_line = "(1x,a,3(1x,f8.3))";
constexpr std::string_view text_line = "(5(1x,a))";

void write_number(std::string_view label, std::int32_t v) { textio::write(iocom.iuout, number_line, {label, v}); }
void write_value(std::string_view label, float v) { textio::write(iocom.iuout, value_line, {label, v}); }
void write_text(std::string_view text) { textio::write(iocom.iuout, text_line, {text}); }

// The values handed to the setters. Their contents on entry never matter:
// every setter gets either a value set here or a mode that starts from the
// record or from the defaults.
struct scratch_values {
    // Fixed-length buffers: 10 characters for a fixed-parameter name, 35 for the texts.
    std::string fixed_name = std::string(10, ' ');
    std::string text = std::string(35, ' ');  // value text, level name, point name
    float initial = 0.0f;
    float final = 0.0f;
    float increment = 0.0f;
    float real = 0.0f;
    std::int32_t count = 0;
    std::int32_t type = 0;
    std::int32_t integer = 0;
};

void reset_all(std::int32_t inter)
{
    submenuhead(scall_id);
    write_text("INITIALIZING CURVES PARAMETERS");

    scratch_values v;
    v.count = mparfix;
    // scparfix1 clamps its slot to 1 to nparfix, which is why the count is raised to mparfix
    // before the loop over slots.
    scparfixnb(v.count, 1);  // every slot addressable while it is reset
    for (std::int32_t slot = 1; slot <= mparfix; ++slot) {
        v.type = slot;
        // A copy, because scparfix1 can reset its slot argument by reference and would otherwise
        // disturb the loop counter.
        std::int32_t index = slot;
        scparfix1(v.fixed_name, v.type, v.real, v.integer, v.text, index, inter);
    }
    // Sets the count again with the caller's mode after all slots are reset.
    scparfixnb(v.count, inter);
    v.type = 2;
    sclevel2(v.initial, v.final, v.increment, v.count, v.type, v.text, inter);
    scptnam(v.text, inter);
    scptnp(v.count, inter);
    scptif(v.initial, v.final, inter);
    scptd(v.increment, inter);
}

// Lists the slots 1 to nparfix with their 1-based index; with nparfix 0 only the heading line is
// written.
void write_fixed_slots()
{
    textio::write(iocom.iuout, "(1x,a4,7x,a5,5x,a4,3x,a5)", {"name", "value", "type", "index"});
    for (std::int32_t j = 1; j <= pfixblock.nparfix; ++j) {
        const auto s = static_cast<std::size_t>(j - 1);
        textio::write(iocom.iuout, "(1x,a10,1x,a9,2x,i1,1x,7('.'),i2)",
                      {pfixblock.pfixname[s], pfixblock.pfixvalue[s], pfixblock.ipfixtype[s], j});
    }
}

// The table of mode 6: the same values as the menu, without choice codes. The single level value
// is plevi, the initial value.
void print_table()
{
    const auto out = iocom.iuout;
    submenuhead(scall_id);
    write_menu_rule();
    write_text("                 CURVES");
    write_text("         1 - FIXED PARAMETERS");
    write_number("max nb of fixed params    :", mparfix);
    write_number("current nb of fixed params:", pfixblock.nparfix);
    write_text("current fixed parameters:");
    write_fixed_slots();
    write_menu_rule();
    write_text("         2 - LEVEL PARAMETERS");
    textio::write(out, text_line, {"level name ...............:", plevblock.plevname});
    write_value("level initial value ......:", plevblock.plevi);
    write_value("level final   value ......:", plevblock.plevf);
    write_value("level increment ..........:", plevblock.plevd);
    write_value("single level value .......:", plevblock.plevi);
    write_number("nb of level curves .......:", plevblock.nplev);
    write_menu_rule();
    write_text("         3 - RUNNING POINT PARAMETERS");
    write_number("max nb of points .........:", mp);
    write_number("nb of points to draw .....:", ptblock.np);
    write_value("nb of segments to draw ...:", ptblock.rnseg);
    write_value("initial value ............:", ptblock.pti);
    write_value("final   value ............:", ptblock.ptf);
    write_value("increment ................:", ptblock.ptd);
    textio::write(out, text_line, {"name .....................:", ptblock.ptname});
    menutail();
}

// The number at the end of a label is the choice that edits that value; lines without a number are
// for information only.
void show_menu()
{
    const auto out = iocom.iuout;
    submenuhead(scall_id);
    write_menu_rule();
    write_text("           CURVES PARAMETERS");
    write_menu_rule();
    write_text("         1 - FIXED PARAMETERS");
    write_number("max nb of fixed params ..........", mparfix);
    write_number("current nb of fixed params ...100", pfixblock.nparfix);
    write_text("current fixed parameters:");
    write_fixed_slots();
    write_menu_rule();
    write_text("         2 - LEVEL PARAMETERS");
    write_number("nb of level curves ...........200", plevblock.nplev);
    write_value("level initial value ..........210", plevblock.plevi);
    write_value("level final   value ..........210", plevblock.plevf);
    write_value("level increment ..............210", plevblock.plevd);
    write_value("single level value ...........210", plevblock.plevi);
    textio::write(out, text_line, {"level name ...................210", plevblock.plevname});
    write_menu_rule();
    write_text("         3 - RUNNING POINT PARAMETERS");
    write_number("max nb of points ................", mp);
    write_number("nb of points to draw .........300", ptblock.np);
    write_value("nb of segments to draw .......300", ptblock.rnseg);
    write_value("initial value ................310", ptblock.pti);
    write_value("final   value ................310", ptblock.ptf);
    write_value("increment ....................320", ptblock.ptd);
    textio::write(out, text_line, {"name .........................330", ptblock.ptname});
    write_menu_rule();
    curve::write_exit_line();
    menutail();
}

void run_menu()
{
    scratch_values v;
    for (;;) {
        show_menu();
        const std::int32_t choice = ask_submenu_choice();
        if (choice == 99) return;
        // Slot numbers are tested before the codes, so a code such as 100 reaches the switch only
        // while nparfix is below it.
        if (choice >= 1 && choice <= pfixblock.nparfix) {
            // A copy, because scparfix1 may reset its slot argument.
            std::int32_t slot = choice;
            scparfix1(v.fixed_name, v.type, v.real, v.integer, v.text, slot, 2);
            continue;
        }
        switch (choice) {
        case 100:
            scparfixnb(v.count, 2);
            break;
        case 200:
        case 210:
            // Choice 200 asks sclevel2 for type 1, the increment from the number of levels; choice
            // 210 asks for type 2, the number of levels from the increment.
            v.type = choice == 200 ? 1 : 2;
            sclevel2(v.initial, v.final, v.increment, v.count, v.type, v.text, 2);
            break;
        case 300:
            scptnp(v.count, 2);
            break;
        case 310:
            scptif(v.initial, v.final, 2);
            break;
        case 320:
            scptd(v.increment, 2);
            break;
        case 330:
            scptnam(v.text, 2);
            break;
        // Unknown choices just redraw the menu.
        default:
            break;
        }
    }
}

}  // namespace

// Mode 5 resets without any menu, mode 4 resets and then runs the menu, and mode 6 only prints the
// table; every other mode opens the menu only if opens_menu allows it.
void scall(std::int32_t inter)
{
    if (inter == 4 || inter == 5) {
        reset_all(inter);
        if (inter == 4) run_menu();
        return;
    }
    if (inter == 6) {
        print_table();
        return;
    }
    if (curve::opens_menu(inter)) run_menu();
}
