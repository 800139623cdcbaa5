/*
 * Keeps the fixed parameters of a curve family in the record pfixblock. scparfixnb sets how many
 * slots are in use, from 0 to mparfix. scparfix1 loads one slot's name, type, values and value
 * text into the caller's variables, from the record or from defaults depending on the mode. It
 * then checks the type and the slot, completes the values through the type rule, optionally runs
 * the parameter menu, and writes every field and the label back into the slot. Because scparfix1
 * clamps its slot to the count in use and stores nothing while that count is below one, scparfixnb
 * has to run first.
 */
#include "curve/fixed_param.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "curve/setter_protocol.h"
#include "curve_param_inc.h"
#include "gral/check.h"
#include "gral/conversion.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/layout.h"
#include "gral/text.h"
#include "gral/write.h"
#include "math/truncation.h"
#include "sio_inc.h"

namespace {

// The names and figures shown in the heads of the menus and warnings of each setter.
const routine_identity scparfixnb_id{"scparfixnb", " 2.1", "2015-11-16"};
const routine_identity scparfix_id{"scparfix", " 6.2", "2015-11-20"};

// One label followed by one integer six wide; the value and text layouts are as in the curves
// menu.
constexpr std::string_view number_line = "(1x,a,1x,i6)";
constexpr std::string_view value_line = "(1x,a,3(1x,f8.3))";
constexpr std::string_view text_line = "(5(1x,a))";

void write_number(std::string_view label, std::int32_t v) { textio::write(iocom.iuout, number_line, {label, v}); }
void write_text(std::string_view text) { textio::write(iocom.iuout, text_line, {text}); }

void write_fixed_heading()
{
    write_menu_rule();
    write_text("          CURVES FIXED PARAMETERS");
    write_menu_rule();
}

// The working values of one scparfix1 call.
struct parameter {
    std::string& name;
    std::int32_t& type;
    float& real;
    std::int32_t& integer;
    std::string& value;
    std::string label = std::string(20, ' ');  // shown by the menu; the record keeps 17
};

// Type 0 shows the trimmed name alone; any other type shows "name = value", so a name "alpha" with
// value text "2.5" gives "alpha = 2.5", fitted into the 20-character label.
void build_label(parameter& p)
{
    if (p.type == 0)
        assign_text(p.label, trimmed(p.name));
    else
        assign_text(p.label, std::string(trimmed(p.name)) + " = " + std::string(trimmed(p.value)));
}

// Completes the values that the type does not give, then the label.
void type_rule(parameter& p)
{
    // Each type fixes the members it does not own, so the real, the integer and the text never
    // disagree with the type.
    switch (p.type) {
    case 0:
        p.real = 0.0f;
        p.integer = 0;
        assign_text(p.value, "---");
        break;
    case 1: {
        // The integer follows the real by truncation, and the value text is the real in nine
        // characters.
        p.integer = truncated_to_int32(p.real);
        std::string text(9, ' ');
        real2charfe(text, 9, p.real);
        assign_text(p.value, text);
        break;
    }
    case 2: {
        p.real = static_cast<float>(p.integer);
        std::string text(9, ' ');
        std::int32_t nchar = 0;
        intg2char(text, nchar, 9, p.integer);
        // Keeps only the nchar characters that intg2char reports, so the text holds the digits
        // without the rest of the nine-character buffer.
        assign_text(p.value, std::string_view(text).substr(0, static_cast<std::size_t>(nchar)));
        break;
    }
    // A text parameter keeps its value text and zeroes both numbers.
    case 3:
        p.real = 0.0f;
        p.integer = 0;
        break;
    // A type outside 0 to 3 changes nothing here and gets only a new label.
    default:
        break;
    }
    build_label(p);
}

// The numbers listed are the type values that type_rule switches on.
void show_type_list()
{
    const std::string rule(28, '-');
    write_text(rule);
    write_text("Parameter type:");
    write_text(rule);
    write_text("name only - no value ......0");
    write_text("real.......................1");
    write_text("integer....................2");
    write_text("character..................3");
    write_text(rule);
}

// Codes 30, 40 and 50 act only on a parameter of their own type.
bool of_type(const parameter& p, std::int32_t type)
{
    // On a type mismatch the warning is the only effect: the caller makes no change.
    if (p.type == type) return true;
    warninghead(scparfix_id);
    write_text("Wrong type of parameter");
    write_text("=====> NO ACTION");
    warningtail0();
    return false;
}

// Redrawn after every choice. Only the value line that matches the current type carries its code
// (30, 40 or 50).
void parameter_menu(parameter& p, std::int32_t slot)
{
    const auto out = iocom.iuout;
    for (;;) {
        submenuhead(scparfix_id);
        write_fixed_heading();
        write_number("max nb of fixed params .........", mparfix);
        write_number("current nb of fixed params .....", pfixblock.nparfix);
        write_menu_rule();
        write_text("Parameter to modify");
        write_menu_rule();
        write_number("index  ..........................", slot);
        textio::write(out, text_line, {"name ..........................10", p.name});
        write_number("type ..........................20", p.type);
        textio::write(out, value_line,
                      {p.type == 1 ? "real      value ...............30" : "real      value .................", p.real});
        write_number(p.type == 2 ? "integer   value ...............40" : "integer   value .................", p.integer);
        textio::write(out, text_line,
                      {p.type == 3 ? "character value ...............50" : "character value .................", p.value});
        textio::write(out, text_line, {"info:", p.label});
        write_menu_rule();
        curve::write_exit_line();
        menutail();

        std::int32_t ierr = 0;
        switch (ask_submenu_choice()) {
        case 99:
            return;
        case 10: {
            // A copy is needed because p.name is both the field being written and its default
            // answer.
            const std::string current = p.name;
            inchardef(p.name, "parameter name", current, ierr);
            // A name-only parameter gets its whole rule again; the others
            // only a new label around the value text they have.
            if (p.type == 0)
                type_rule(p);
            else
                build_label(p);
            break;
        }
        case 20:
            show_type_list();
            // Only the type changes here; the values and label are redone through type_rule on the
            // next edit with 30, 40 or 50.
            inintegvindef(p.type, "your choice", p.type, 0, 3, ierr);
            break;
        case 30:
            if (of_type(p, 1)) {
                inrealdef(p.real, p.name, p.real, ierr);
                type_rule(p);
            }
            break;
        case 40:
            if (of_type(p, 2)) {
                inintegdef(p.integer, p.name, p.integer, ierr);
                type_rule(p);
            }
            break;
        case 50:
            if (of_type(p, 3)) {
                // Copied for the same reason as the name: the value text is both target and
                // default.
                const std::string current = p.value;
                inchardef(p.value, p.name, current, ierr);
                type_rule(p);
            }
            break;
        default:
            break;
        }
    }
}

}  // namespace

void scparfixnb(std::int32_t& nparfixa, std::int32_t inter)
{
    // The start count comes from the record or is 0, depending on the mode.
    curve::load_start_values(inter, [&] { nparfixa = pfixblock.nparfix; }, [&] { nparfixa = 0; });

    std::int32_t outside = 0;
    // A count outside 0 to mparfix, such as -3, is set to mparfix itself, not to the nearer bound.
    cinvin(nparfixa, 0, mparfix, "scparfixnb", "nparfixa", outside);
    if (outside != 0) {
        nparfixa = mparfix;
        write_number("  ===> reset nparfixa =", nparfixa);
    }

    if (curve::opens_menu(inter)) {
        for (;;) {
            submenuhead(scparfixnb_id);
            write_fixed_heading();
            write_number("max nb of fixed params ..........", mparfix);
            write_number("current nb of fixed params ....10", nparfixa);
            write_menu_rule();
            curve::write_exit_line();
            menutail();
            const std::int32_t choice = ask_submenu_choice();
            if (choice == 99) break;
            std::int32_t ierr = 0;
            // Any other choice redraws the menu. Within the menu the count is limited to 1 to
            // mparfix.
            if (choice == 10) inintegvindef(nparfixa, "nb of fixed parameters", nparfixa, 1, mparfix, ierr);
        }
    }

    // The count is stored in every mode, with or without the menu.
    pfixblock.nparfix = nparfixa;
}

void scparfix1(std::string& pfixnamea, std::int32_t& ipfixtypea, float& pfixa, std::int32_t& ipfixa,
               std::string& pfixvaluea, std::int32_t& ifix1, std::int32_t inter)
{
    curve::load_start_values(
        inter,
        [&] {
            // The slot is read before it is checked against nparfix; one beyond
            // the record's slots has nothing to read, and the caller's values stay.
            if (ifix1 < 1 || ifix1 > mparfix) return;
            const auto s = static_cast<std::size_t>(ifix1 - 1);
            assign_text(pfixnamea, pfixblock.pfixname[s]);
            ipfixtypea = pfixblock.ipfixtype[s];
            pfixa = pfixblock.pfix[s];
            ipfixa = pfixblock.ipfix[s];
            assign_text(pfixvaluea, pfixblock.pfixvalue[s]);
        },
        [&] {
            // The integer and the value text follow from the type rule.
            assign_text(pfixnamea, "parameter");
            // Defaults: a real parameter named "parameter" with value 0; type_rule then gives the
            // integer 0 and the value text.
            ipfixtypea = 1;
            pfixa = 0.0f;
        });

    std::int32_t outside = 0;
    // An unknown type falls back to 0, a name-only parameter.
    cinvin(ipfixtypea, 0, 3, "scparfix", "ipfixtypea", outside);
    if (outside != 0) {
        ipfixtypea = 0;
        write_number("  ===> reset ipfixtypea =", ipfixtypea);
    }

    // Returns before anything is stored; the caller's variables may already hold the loaded start
    // values.
    if (pfixblock.nparfix < 1) {
        warninghead(scparfix_id);
        write_number("nparfix =", pfixblock.nparfix);
        write_text("need to set nparfix > 1 first");
        write_text("=====> NO ACTION");
        warningtail0();
        return;
    }

    // Any slot outside the range goes to nparfix: with nparfix 5, both 9 and 0 become 5.
    cinvin(ifix1, 1, pfixblock.nparfix, "scparfix", "ifix1", outside);
    if (outside != 0) {
        ifix1 = pfixblock.nparfix;
        write_number("  ===> reset ifix1 =", ifix1);
    }

    // The members are references, so every edit in the menu lands directly in the caller's
    // variables.
    parameter p{pfixnamea, ipfixtypea, pfixa, ipfixa, pfixvaluea};
    // Runs before the menu, so the stored values and label agree even when no menu opens.
    type_rule(p);
    if (curve::opens_menu(inter)) parameter_menu(p, ifix1);

    const auto s = static_cast<std::size_t>(ifix1 - 1);
    assign_text(pfixblock.pfixname[s], pfixnamea);
    pfixblock.ipfixtype[s] = ipfixtypea;
    pfixblock.pfix[s] = pfixa;
    pfixblock.ipfix[s] = ipfixa;
    assign_text(pfixblock.pfixvalue[s], pfixvaluea);
    // The label is stored as the slot's info text.
    assign_text(pfixblock.pfixinfo[s], p.label);
}
