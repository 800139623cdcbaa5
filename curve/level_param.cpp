#include "curve/level_param.h"

#include <algorithm>
#include <string_view>

#include "curve/loop_arithmetic.h"
#include "curve/setter_protocol.h"
#include "curve_param_inc.h"
#include "gral/conversion.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/layout.h"
#include "gral/text.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace {

const routine_identity sclevel2_id{"sclevel2", " 4.1", "2015-11-16"};

constexpr std::string_view number_line = "(1x,a,1x,i4)";
constexpr std::string_view value_line = "(1x,a,3(1x,f8.3))";
constexpr std::string_view text_line = "(5(1x,a))";

// The working values of one call.
struct levels {
    float& i;  // initial
    float& f;  // final
    float& d;  // increment
    std::int32_t& n;
    std::int32_t& type;
};

void write_number(std::string_view label, std::int32_t v) { textio::write(iocom.iuout, number_line, {label, v}); }
void write_value(std::string_view label, float v) { textio::write(iocom.iuout, value_line, {label, v}); }
void write_text(std::string_view text) { textio::write(iocom.iuout, text_line, {text}); }

// The bounds and the increment as the reports of the rule show them.
void write_given_values(const levels& lv)
{
    write_value(" initial             =", lv.i);
    write_value(" final               =", lv.f);
    write_value(" increment           =", lv.d);
}

// Types 0 and 1: the increment from the number of levels. A number below one
// is reported and set to one; one level has the increment 1.0.
void increment_from_number(levels& lv)
{
    if (lv.n < 1) {
        errorhead(sclevel2_id);
        write_text("Computing increment from nb of curves");
        write_number(" Calculation type =", lv.type);
        write_number(" nb of curves =", lv.n);
        write_text("==> NEED nb > 0");
        lv.n = 1;
        write_number("==> RESET nb =", lv.n);
        errortail00();
    }
    lv.d = lv.n == 1 ? 1.0f : (lv.f - lv.i) / static_cast<float>(lv.n - 1);
}

// Types 2 and 3: the number of levels from the increment. False when the
// loop cannot run; it then falls back to a single level of type 1.
bool number_from_increment(levels& lv)
{
    // A quotient that is not a number (equal infinite bounds, say) or that no
    // 32-bit count holds leaves no number of levels: such a loop cannot run
    // either, and falls back to a single level like any other.
    const std::int32_t n = curve::loop_is_consistent(lv.i, lv.f, lv.d) ? curve::loop_count(lv.i, lv.f, lv.d) : 0;
    if (n < 1 || n == curve::kCountBeyondRange) {
        errorhead(sclevel2_id);
        write_text("Levels computed from increment:");
        write_number(" Calculation type    =", lv.type);
        write_given_values(lv);
        write_text("==> INCONSISTENT LOOP");
        write_text("==> NEED TO CORRECT IT");
        write_text("==> SETTING SINGLE LEVEL");
        lv.n = 1;
        lv.type = 1;
        write_number(" Nb of levels        =", lv.n);
        write_number(" Calculation type    =", lv.type);
        errortail00();
        return false;
    }

    lv.n = n;
    if (n == 1) return true;
    const float r = curve::remainder_ratio(lv.i, lv.f, lv.d, n);
    if (!(r > curve::kAdjustRemainder)) return true;

    const bool reported = r > curve::kReportRemainder;
    if (reported) {
        warninghead(sclevel2_id);
        write_text("Levels computed from increment:");
        write_number(" Calculation type    =", lv.type);
        write_number(" nb of levels        =", n);
        write_given_values(lv);
        write_value(" remainder/increment =", r);
        write_text("==> large remainder");
    }
    if (lv.type == 2) {
        lv.d = (lv.f - lv.i) / static_cast<float>(n - 1);
        if (reported) {
            write_text("==> RECOMPUTED:");
            write_value(" increment =", lv.d);
        }
    } else if (reported) {
        write_text("==> final level not reached");
    }
    if (reported) warningtail00();
    return true;
}

// Type 4: one level at the initial value; final value and increment stay.
void single_level(levels& lv)
{
    if (lv.n == 1) return;
    warninghead(sclevel2_id);
    write_text("Single level:");
    write_number(" Calculation type    =", lv.type);
    write_number(" nb of levels        =", lv.n);
    write_given_values(lv);
    lv.n = 1;
    write_text("==> RESETTING:");
    write_number(" Nb of levels        =", lv.n);
    warningtail00();
}

void level_rule(levels& lv)
{
    if (lv.type == 4) {
        single_level(lv);
        return;
    }
    if (lv.type >= 2 && number_from_increment(lv)) return;
    // Types 0 and 1, and the single-level fallback of an impossible loop.
    increment_from_number(lv);
}

void ask_initial(levels& lv)
{
    std::int32_t ierr = 0;
    inrealdef(lv.i, "level initial value", lv.i, ierr);
}

void ask_final(levels& lv)
{
    std::int32_t ierr = 0;
    inrealdef(lv.f, "level final value", lv.f, ierr);
}

// Only an increment of exactly zero is refused; a negative one is taken.
void ask_increment(levels& lv)
{
    lv.type = 2;
    for (;;) {
        std::int32_t ierr = 0;
        inrealdef(lv.d, "level increment value >0<", lv.d, ierr);
        if (lv.d != 0.0f) return;
        warninghead(sclevel2_id);
        write_value("Increment =", lv.d);
        write_text("Increment MUST be non zero");
        write_text("==> BACK TO QUERY");
        warningtail00();
    }
}

void ask_number(levels& lv)
{
    lv.type = 1;
    for (;;) {
        std::int32_t ierr = 0;
        inintegdef(lv.n, "nb of level curves", lv.n, ierr);
        if (lv.n > 0) return;
        warninghead(sclevel2_id);
        write_number("Nb of level curves =", lv.n);
        write_text("MUST BE > 0");
        write_text("==> BACK TO QUERY");
        warningtail00();
    }
}

void level_menu(levels& lv, const std::string& name)
{
    for (;;) {
        submenuhead(sclevel2_id);
        write_menu_rule();
        write_text("         CURVES LEVEL PARAMETER");
        write_menu_rule();
        textio::write(iocom.iuout, text_line, {"level name       :", name});
        write_number("Calculation type =", lv.type);
        write_value("level initial value ...........10", lv.i);
        write_value("level final   value ...........11", lv.f);
        write_value("level increment ...............12", lv.d);
        write_text("modify init, final & inc ......13");
        write_number("nb of level curves ............14", lv.n);
        write_text("modify init, final & nb .......15");
        write_value("single level value ............20", lv.i);
        write_menu_rule();
        curve::write_exit_line();
        menutail();

        switch (ask_submenu_choice()) {
        case 99:
            return;
        case 10:
            ask_initial(lv);
            break;
        case 11:
            ask_final(lv);
            break;
        case 12:
            ask_increment(lv);
            break;
        case 13:
            ask_initial(lv);
            ask_final(lv);
            ask_increment(lv);
            break;
        case 14:
            ask_number(lv);
            break;
        case 15:
            ask_initial(lv);
            ask_final(lv);
            ask_number(lv);
            break;
        case 20: {
            std::int32_t ierr = 0;
            inrealdef(lv.i, "single level value", lv.i, ierr);
            lv.n = 1;
            lv.f = lv.i;
            lv.d = 1.0f;
            lv.type = 4;
            continue;  // a single level needs no rule
        }
        default:
            break;
        }
        level_rule(lv);
    }
}

// The value at the length real2charf1 gives it: 3 decimals, at most 9 characters.
std::string level_text(float v)
{
    std::string text(9, ' ');
    std::int32_t nchar = 0;
    real2charf1(text, nchar, 3, 9, v);
    return text.substr(0, static_cast<std::size_t>(std::clamp(nchar, 0, 9)));
}

}  // namespace

void sclevel2(float& plevia, float& plevfa, float& plevda, std::int32_t& npleva, std::int32_t& icaltype,
              std::string& plevnamea, std::int32_t inter)
{
    // The calculation type is not kept in the record: modes 2 and 3 take the caller's.
    curve::load_start_values(
        inter,
        [&] {
            plevia = plevblock.plevi;
            plevfa = plevblock.plevf;
            plevda = plevblock.plevd;
            npleva = plevblock.nplev;
            assign_text(plevnamea, plevblock.plevname);
        },
        [&] {
            plevia = 0.0f;
            plevfa = 1.0f;
            plevda = 0.1f;
            npleva = 11;
            icaltype = 1;
            assign_text(plevnamea, "level");
        });

    levels lv{plevia, plevfa, plevda, npleva, icaltype};

    if (lv.type < 0 || lv.type > 4) {
        warninghead(sclevel2_id);
        write_number("Calculation type =", lv.type);
        write_text("==> Unknown");
        write_text("==> RESETTING TYPE TO USE INCREMENT");
        lv.type = 2;
        write_number("Calculation type =", lv.type);
        warningtail00();
    }

    level_rule(lv);
    if (curve::opens_menu(inter)) level_menu(lv, plevnamea);

    plevblock.plevi = plevia;
    plevblock.plevf = plevfa;
    plevblock.plevd = plevda;
    assign_text(plevblock.plevname, plevnamea);
    plevblock.nplev = npleva;
    assign_text(plevblock.plevinfo, " init = " + level_text(plevblock.plevi) + " final = " +
                                        level_text(plevblock.plevf) + " inc = " + level_text(plevblock.plevd));
    assign_text(plevblock.plevtitle, std::string(trimmed(plevblock.plevname)) + plevblock.plevinfo);
}
