/*
 * Defines the symbol size and symbol type setters as attribute_setter records driven by
 * run_setter. Each record names the plt2blk field it writes, its start-up value, a function that
 * prints the initialising line, and a menu function that asks for a new value. The menu functions
 * print their texts only when iocom.lwito[1] is set, but they always put the question and always
 * return true. ssymboltype handles modes 102 and 200 itself and passes every other mode to
 * run_setter.
 */
#include "plot/plt_lib/symbol_setters.h"

#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/write.h"
#include "plot/plt_lib/setter_protocol.h"

namespace {

using size_setter = attribute_setter<float>;
using type_setter = attribute_setter<std::int32_t>;

// Layout of the size lines: one blank, the text, then a real in 8 columns with 3 decimals, so a
// size of 0.4 prints as "   0.400".
constexpr std::string_view kSizeLine = "(1x,a,3(1x,f8.3))";
// Layout of the type lines: the text, then the type as a 4-column integer, so type -3 prints as "
// -3".
constexpr std::string_view kTypeLine = "(1x,a,1x,i4)";

// The menu texts of both setters show only at the "more output" level; the
// question is asked in any case.
bool more_output() { return iocom.lwito[1]; }

// Prints the size it is handed in the size layout. The setter argument is not used.
void announce_size(const size_setter&, const float& size)
{
    textio::write(iocom.iuout, kSizeLine, {"INITIALISING SYMBOL SIZE (cm) =", size});
}

// Shows the stored plt2blk.symbolsize beside the size about to be stored, then reads a real with
// the current size as its default, so an empty answer keeps it. The mode argument is not used.
bool ask_size(const size_setter& setter, float& size, std::int32_t)
{
    submenuhead(setter.identity);
    if (more_output()) {
        write_menu_title("SYMBOL SIZE (cm):");
        textio::write(iocom.iuout, kSizeLine, {"currently stored size =", plt2blk.symbolsize});
        textio::write(iocom.iuout, kSizeLine, {"ready to  store  size =", size});
        menutail();
    }
    std::int32_t ierr = 0;
    inrealdef(size, "symbol size in cm", size, ierr);
    return true;
}

// Prints the type numbers with their shapes as menu body lines, in a fixed order. Both the type
// menu and mode 102 use it.
void write_symbol_list()
{
    static constexpr std::string_view kSymbols[] = {
        "circle   .................. 0", "circle   .................. 1", "circle   .................. 2",
        "triangle .................. 3", "square   .................. 4", "pentagon .................. 5",
        "hexagon  .................. 6", "heptagon .................. 7", "octogon  .................. 8",
        "enneagon .................. 9", "   .     ................. 10", "   -     ................. 11",
        "   |     ................. 12", "   +     ................. 13", "   x     ................. 14",
        "   *     ................. 15", "   *     ................. 16", "   *     ................. 17",
        "circle . ................. 20", "circle - ................. 21", "circle | ................. 22",
        "circle + ................. 23", "square   ..................40", "circle   ....... other values",
    };
    for (std::string_view line : kSymbols) write_body_line(line);
}

// Mode 200 asks for a type that the caller keeps for itself.
constexpr std::int32_t kAskOnly = 200;
// Mode 102 only lists the symbols, and prints nothing unless the more-output level is on.
constexpr std::int32_t kListOnly = 102;

void announce_type(const type_setter&, const std::int32_t& type)
{
    textio::write(iocom.iuout, kTypeLine, {"INITIALISING SYMBOL TYPE =", type});
}

// Differs from ask_size only in mode 200. There the answer is not stored, so the menu shows just
// the value being asked for, not the stored type.
bool ask_type(const type_setter& setter, std::int32_t& type, std::int32_t inter)
{
    submenuhead(setter.identity);
    if (more_output()) {
        write_menu_rule();
        write_body_line("SYMBOL TYPE:");
        write_body_line(" Negative number => filled symbol");
        write_body_line(" N.B. Symbols also depend on");
        write_body_line("      polygon & line attributes");
        write_menu_rule();
        if (inter == kAskOnly) {
            textio::write(iocom.iuout, kTypeLine, {"ready to set type =", type});
        } else {
            textio::write(iocom.iuout, kTypeLine, {"currently stored type =", plt2blk.symboltype});
            textio::write(iocom.iuout, kTypeLine, {"ready to  store  type =", type});
        }
        write_menu_rule();
        write_body_line("Symbol type ... symbol number");
        write_symbol_list();
        menutail();
    }
    std::int32_t ierr = 0;
    // Reads an integer with the incoming type as its default. A negative answer is kept as given,
    // which requests a filled shape.
    inintegdef(type, "symbol number", type, ierr);
    return true;
}

const size_setter symbolsize_setter{
    .family = &symbol_setters,
    .identity = {"ssymbolsize", " 3.0", "2020-10-14", 20},
    .field = &plt2blk_record::symbolsize,
    .initial = 0.4f,
    .announce = announce_size,
    .menu = ask_size,
};

const type_setter symboltype_setter{
    .family = &symbol_setters,
    .identity = {"ssymboltype", " 2.6", "2019-10-04", 20},
    .field = &plt2blk_record::symboltype,
    .initial = 1,
    .announce = announce_type,
    .menu = ask_type,
    .inter_layout = kTypeLine,
};

}  // namespace

// Every mode goes through run_setter, which handles both mode checking and storing.
void ssymbolsize(float& size, std::int32_t inter) { run_setter(symbolsize_setter, size, inter); }

// Modes 102 and 200 must be tested before run_setter is called, because run_setter accepts only
// modes 0 to 7.
void ssymboltype(std::int32_t& type, std::int32_t inter)
{
    if (inter == kListOnly) {
        if (more_output()) write_symbol_list();
        return;
    }
    if (inter == kAskOnly) {
        // In mode 200 the answer goes back only through type. plt2blk.symboltype is left
        // unchanged, and no announce line is printed.
        ask_type(symboltype_setter, type, inter);
        return;
    }
    run_setter(symboltype_setter, type, inter);
}
