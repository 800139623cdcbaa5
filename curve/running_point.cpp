/*
 * Holds the four setters of the running point in ptblock: count, bounds, increment and name. Each
 * loads its start values from the record or the defaults according to the mode, may run a shared
 * menu in which the user edits them, and stores them in the record at the end. Only scptnp checks
 * its value, correcting the count into 1..mp before it is stored; bounds, increment and name are
 * stored as given.
 */
#include "curve/running_point.h"

#include <limits>
#include <string_view>

#include "curve/setter_protocol.h"
#include "curve_param_inc.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/text.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace {

const routine_identity scptnp_id{"scptnp", " 1.2", "2015-11-16"};
const routine_identity scptif_id{"scptif", " 1.1", "2015-11-16"};
const routine_identity scptd_id{"scptd", " 1.1", "2015-11-16"};
const routine_identity scptnam_id{"scptnam", " 1.1", "2015-11-16"};

// Eleven points from 0 to 1 by 0.1 make the defaults agree: 10 segments of 0.1.
constexpr std::int32_t default_np = 11;
constexpr float default_pti = 0.0f;
constexpr float default_ptf = 1.0f;
constexpr float default_ptd = 0.1f;
constexpr std::string_view default_ptname = "Point.parameter";

constexpr std::string_view count_line = "(5(1x,a,1x,i7))";
constexpr std::string_view value_line = "(1x,a,3(1x,f8.3))";
constexpr std::string_view text_line = "(5(1x,a))";

// The menu that the four setters share: shown whole on every pass until 99;
// run_code gets every other answer and ignores those without meaning.
template <class ShowItems, class RunCode>
void running_point_menu(const routine_identity& id, std::string_view title, ShowItems show_items,
                        RunCode run_code)
{
    // Every pass redraws the whole menu, so a changed value shows at once; code 99, which an empty
    // answer also gives, is the only way out, and run_code ignores codes the setter does not use.
    for (;;) {
        submenuhead(id);
        write_menu_rule();
        textio::write(iocom.iuout, text_line, {blank_padded(title, 43)});
        write_menu_rule();
        show_items();
        write_menu_rule();
        curve::write_exit_line();
        menutail();
        const std::int32_t choice = ask_submenu_choice();
        if (choice == 99) return;
        run_code(choice);
    }
}

// npa - 1 for the segments line; a count of the 32-bit minimum has none that
// an integer holds, and its field shows asterisks either way.
std::int32_t segments_of(std::int32_t npa)
{
    // -2147483648 - 1 would overflow, so that count is passed through as it stands.
    return npa == std::numeric_limits<std::int32_t>::min() ? npa : npa - 1;
}

}  // namespace

void scptnp(std::int32_t& npa, std::int32_t inter)
{
    const auto out = iocom.iuout;
    curve::load_start_values(
        inter, [&] { npa = ptblock.np; },
        [&] {
            // Of all curve setters only this one announces its default.
            npa = default_np;
            submenuhead(scptnp_id);
            textio::write(out, count_line, {"INITIALIZING NUMBER OF POINTS TO:", npa});
        });

    if (curve::opens_menu(inter)) {
        running_point_menu(
            scptnp_id, "RUNNING POINT PARAMETERS:",
            [&] {
                textio::write(out, count_line, {"max nb of points ................", mp});
                textio::write(out, count_line, {"nb of points ..................10", npa});
                textio::write(out, count_line, {"nb of segments ..................", segments_of(npa)});
            },
            [&](std::int32_t choice) {
                std::int32_t ierr = 0;
                // 1 and mp are passed as the bounds of the answer, and the current count as its
                // default.
                if (choice == 10) inintegvindef(npa, "nb of pts per curve", npa, 1, mp, ierr);
            });
    }

    // The checks run in this order and at most one applies: a count above mp is clamped with a
    // warning, a single point is only warned of, and a count of 0 or less is reset to 1 as an
    // error. Example: 0 becomes 1; 1500 with mp 1000 becomes 1000.
    if (npa > mp) {
        warninghead(scptnp_id);
        textio::write(out, count_line, {"nb of points =", npa, "> curve buffer size =", mp});
        npa = mp;
        textio::write(out, count_line, {"===> reset nb of points =", npa});
        textio::write(out, text_line, {"===> WILL NOT PLOT ALL THE DATA"});
        warningtail00();
    } else if (npa == 1 && inter != 6 && inter != 7) {
        warninghead(scptnp_id);
        textio::write(out, count_line, {"nb of points =", npa});
        textio::write(out, text_line, {"===> WILL PLOT ONLY ONE POINT"});
        warningtail00();
    } else if (npa <= 0) {
        errorhead(scptnp_id);
        textio::write(out, count_line, {"nb of points np =", npa});
        textio::write(out, text_line, {"===> UPSTREAM PROBLEM ?"});
        textio::write(out, text_line, {"Increment inconsistent with bounds ?"});
        npa = 1;
        textio::write(out, count_line, {"===> RESETTING np =", npa});
        errortail00();
    }

    // The corrected count goes back to the caller through npa and into the record.
    ptblock.np = npa;
}

void scptif(float& ptia, float& ptfa, std::int32_t inter)
{
    curve::load_start_values(
        inter,
        [&] {
            ptia = ptblock.pti;
            ptfa = ptblock.ptf;
        },
        [&] {
            ptia = default_pti;
            ptfa = default_ptf;
        });

    if (curve::opens_menu(inter)) {
        const auto out = iocom.iuout;
        running_point_menu(
            scptif_id, "RUNNING POINT parameters :",
            [&] {
                textio::write(out, value_line, {"initial value .................10", ptia});
                textio::write(out, value_line, {"final   value .................11", ptfa});
            },
            [&](std::int32_t choice) {
                std::int32_t ierr = 0;
                if (choice == 10) inrealdef(ptia, "initial value", ptia, ierr);
                if (choice == 11) inrealdef(ptfa, "final value", ptfa, ierr);
            });
    }

    // No order between the bounds is required here; scptend checks the loop.
    ptblock.pti = ptia;
    ptblock.ptf = ptfa;
}

void scptd(float& ptda, std::int32_t inter)
{
    curve::load_start_values(inter, [&] { ptda = ptblock.ptd; }, [&] { ptda = default_ptd; });

    if (curve::opens_menu(inter)) {
        const auto out = iocom.iuout;
        running_point_menu(
            scptd_id, "RUNNING POINT parameters :",
            [&] { textio::write(out, value_line, {"increment .....................10", ptda}); },
            [&](std::int32_t choice) {
                std::int32_t ierr = 0;
                if (choice == 10) inrealdef(ptda, "increment", ptda, ierr);
            });
    }

    // Any value, zero included, is stored; scptend rejects an increment that cannot reach ptf.
    ptblock.ptd = ptda;
}

void scptnam(std::string& ptnamea, std::int32_t inter)
{
    curve::load_start_values(
        inter, [&] { assign_text(ptnamea, ptblock.ptname); }, [&] { assign_text(ptnamea, default_ptname); });

    if (curve::opens_menu(inter)) {
        const auto out = iocom.iuout;
        running_point_menu(
            scptnam_id, "RUNNING POINT parameters :",
            [&] { textio::write(out, text_line, {"name ..........................10", ptnamea}); },
            [&](std::int32_t choice) {
                if (choice != 10) return;
                std::int32_t ierr = 0;
                // The prompt writes its answer over ptnamea: the default must not alias it.
                const std::string current = ptnamea;
                inchardef(ptnamea, "running point parameter name", current, ierr);
            });
    }

    // The record keeps the first 5 characters: Theta is kept whole, Point.parameter becomes Point.
    assign_text(ptblock.ptname, ptnamea);
}
