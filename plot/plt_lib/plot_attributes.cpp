/*
 * Sets all plot attributes together by calling each attribute's own setter with a single mode.
 * splotattributes resets (4, 5) or re-sends (7), then for an even mode runs the menu. The menu
 * loops until 99 and calls the chosen attribute's setter with mode 2 (from the stored value) or 4
 * (from the default). The setters read and write plt2blk themselves; nothing here keeps state
 * between calls.
 */
#include "plot/plt_lib/plot_attributes.h"

#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/write.h"
#include "plot/plt_lib/colour_table.h"
#include "plot/plt_lib/line_fill_setters.h"
#include "plot/plt_lib/setter_protocol.h"
#include "plot/plt_lib/symbol_setters.h"
#include "plot/plt_lib/text_setters.h"
#include "sio_inc.h"

namespace {

// One identity for every heading of this routine, the menu's and the error's.
const routine_identity kIdentity("splotattributes", " 1.0", "2020-10-16", 20);

// Each setter gets a scratch value of its own: every mode passed here (2, 4,
// 5, 7) takes the value from the record or the default, so its content on
// entry never matters.
template <class Value>
void set_from_record(void (*setter)(Value&, std::int32_t), std::int32_t inter)
{
    Value scratch{};
    setter(scratch, inter);
}

// Called only with 4 or 5, to put the attributes the device does not hold back to their defaults.
void set_all_but_device_held(std::int32_t inter)
{
    // The colour table first: the colour setters check their defaults
    // against colornb and print their names from it.
    scolortable(inter);
    set_from_record(slinestyle, inter);
    set_from_record(slinecolor, inter);
    set_from_record(stextalign, inter);
    set_from_record(stextangle, inter);
    set_from_record(stextcolor, inter);
    set_from_record(sfillcolor, inter);
    set_from_record(sfillstyle, inter);
    set_from_record(ssymbolsize, inter);
    set_from_record(ssymboltype, inter);
}

// Line width, text size and font: the attributes that a device holds itself.
void set_device_held(std::int32_t inter)
{
    // With 4 or 5 these are reset like the others; with 7 the family table checks, asks and stores
    // nothing, so what remains of each call is the setter's send to the open plot.
    set_from_record(slinewidth, inter);
    set_from_record(stextsize, inter);
    set_from_record(stextfont, inter);
}

void show_menu(bool use_current)
{
    submenuhead(kIdentity);
    // Without lwito[1] only the heading is written, with no choices and no tail, yet the choice is
    // still asked for.
    if (!iocom.lwito[1]) return;
    constexpr std::string_view kChoiceLine = "(1x,a,1x,l1)";
    write_menu_rule();
    write_body_line("         SETTING PLOT ATTRIBUTES");
    write_menu_rule();
    write_body_line("GET SETTINGS");
    // The two lines show the choice as flags, exactly one of them true.
    textio::write(iocom.iuout, kChoiceLine, {" from currently stored..... 1", use_current});
    textio::write(iocom.iuout, kChoiceLine, {" from initialisation....... 1", !use_current});
    write_menu_rule();
    write_body_line("LINE ATTRIBUTES:");
    write_body_line(" thickness ................10");
    write_body_line(" style ....................11");
    write_body_line(" color ....................12");
    write_body_line("POLYGON FILL ATTRIBUTES:");
    write_body_line(" interior style ...........20");
    write_body_line(" interior color ...........21");
    write_body_line("TEXT ATTRIBUTES:");
    write_body_line(" font .....................30");
    write_body_line(" size .....................31");
    write_body_line(" justification ............32");
    write_body_line(" angle ....................33");
    write_body_line(" color ....................34");
    write_body_line("SYMBOL ATTRIBUTES:");
    write_body_line(" type .....................40");
    write_body_line(" size .....................41");
    write_body_line("COLOR:");
    write_body_line(" color table ..............50");
    write_menu_rule();
    write_body_line("EXIT THIS SET UP  .........99");
    menutail();
}

void run_attribute_menu()
{
    // Each attribute starts from its stored value (2) or its default (4).
    bool use_current = true;
    // mode must follow use_current; case 1 is the only place that changes either.
    std::int32_t mode = 2;
    for (;;) {
        show_menu(use_current);
        // Any number not listed just shows the menu again; only 99 leaves.
        switch (ask_submenu_choice()) {
            case 1: {
                std::int32_t ierr = 0;
                inlogicdef(use_current, "whether to use current(1) or initial(0) parameters", use_current, ierr);
                mode = use_current ? 2 : 4;
                break;
            }
            case 10: set_from_record(slinewidth, mode); break;
            case 11: set_from_record(slinestyle, mode); break;
            case 12: set_from_record(slinecolor, mode); break;
            case 20: set_from_record(sfillstyle, mode); break;
            case 21: set_from_record(sfillcolor, mode); break;
            case 30: set_from_record(stextfont, mode); break;
            case 31: set_from_record(stextsize, mode); break;
            case 32: set_from_record(stextalign, mode); break;
            case 33: set_from_record(stextangle, mode); break;
            case 34: set_from_record(stextcolor, mode); break;
            case 40: set_from_record(ssymboltype, mode); break;
            case 41: set_from_record(ssymbolsize, mode); break;
            case 50: scolortable(mode); break;
            case 99: return;
            default: break;
        }
    }
}

}  // namespace

void splotattributes(std::int32_t inter)
{
    // Mode 7 only re-sends to the device, so with no plot open the call stops here.
    if (inter == 7 && !iocom.lplotopen) {
        errorhead(kIdentity);
        write_body_line("TRYING TO PROPAGATE PLOT ATTRIBUTES");
        write_body_line(" WITH CLOSED PLOT FILE");
        write_body_line("===> NO ACTION");
        errortail00();
        return;
    }
    if (inter == 4 || inter == 5 || inter == 7) {
        submenuhead(kIdentity);
        write_body_line(inter == 7 ? "UPDATING PLOT ATTRIBUTESS" : "INITIALIZING PLOT ATTRIBUTESS");
    }
    // Mode 7 skips this line and touches only the three device-held attributes.
    if (inter == 4 || inter == 5) set_all_but_device_held(inter);
    if (inter == 4 || inter == 5 || inter == 7) set_device_held(inter);
    // Odd modes end here; every even mode opens the menu, 4 after the resets above, and 0, 2 and 6
    // straight away.
    if (inter % 2 != 0) return;
    run_attribute_menu();
}

// Does nothing with either argument, so choice 11 goes straight back to the menu.
void slinestyle(std::int32_t&, std::int32_t) {}
