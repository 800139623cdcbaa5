#include "gral/dialog_new.h"

#include <cmath>
#include <optional>

#include "gral/headtail.h"
#include "gral/layout.h"
#include "gral/reader.h"
#include "gral/run_end.h"
#include "gral/text.h"
#include "sio_inc.h"

namespace {

const routine_identity kIninteg1{"ininteg1   ", "1.1 ", "08-03-2000"};
const routine_identity kInintegdef{"inintegdef ", "1.3 ", "08-03-2000"};
const routine_identity kInintegvin1{"inintegvin1", "1.1 ", "08-03-2000"};
const routine_identity kInintegvindef{"inintegvind", "1.3 ", "08-03-2000"};
const routine_identity kInrealdef{"inrealdef  ", "1.2 ", "08-03-2000"};
const routine_identity kInrealvindef{"inrealvinde", "1.5 ", "15-11-2005"};
const routine_identity kInchar1{"inchar1    ", "1.4 ", "08-03-2000"};
const routine_identity kInchardef{"inchardef  ", "1.4 ", "08-03-2000"};
const routine_identity kInlogicdef{"inlogicdef ", " 1.2", "02-05-99  "};

constexpr std::string_view kTexts = "(5(1x,a))";
constexpr std::string_view kDots = "..........................................";

// Length of the answer line of the number prompts with a default.
constexpr std::size_t kNumberAnswerLength = 20;

void optional_dots()
{
    if (iocom.lwito[1]) textio::write(iocom.iuout, kTexts, {kDots});
}

void question_line(std::string_view question) { textio::write(iocom.iuout, kTexts, {"Enter", question}); }

void optional_default_intro()
{
    if (iocom.lwito[1]) textio::write(iocom.iuout, kTexts, {"or return for default value"});
}

void read_error_report(const routine_identity& id, std::string_view question)
{
    errorhead(id);
    textio::write(iocom.iuout, kTexts, {"could not read", question});
    textio::write(iocom.iuout, kTexts, {"==> RETRYING"});
    errortail00();
}

// The console's end stops the run inside the reader; a prompt channel that is
// not the console and runs dry must not make the prompt ask for ever.
[[noreturn]] void answers_ended()
{
    textio::write(iocom.iuerrout, "(1x,a)", {"===> END OF CONSOLE INPUT: STOPPING EXECUTION"});
    end_run(kStatusFailure);
}

// One answer line from iuin, cut or blank-padded to length.
std::string answer_line(std::size_t length)
{
    std::string answer(length, ' ');
    if (!textio::read_text(iocom.iuin, answer)) answers_ended();
    return answer;
}

// An answer that begins with a blank, a line feed or a carriage return (so
// also an empty line) takes the default.
bool takes_default(std::string_view answer)
{
    return answer.empty() || answer[0] == ' ' || answer[0] == '\n' || answer[0] == '\r';
}

// A null item (leading comma or slash) leaves iv as it was.
bool read_integer_from_channel(std::int32_t& iv)
{
    textio::list_reader reader(iocom.iuin);
    switch (reader.read(iv)) {
        case textio::read_status::ok: return true;
        case textio::read_status::bad_item: return false;
        case textio::read_status::end_of_file: break;
    }
    answers_ended();
}

bool read_integer_answer(std::int32_t& iv, std::int32_t ivdef)
{
    const std::string answer = answer_line(kNumberAnswerLength);
    if (takes_default(answer)) {
        iv = ivdef;
        return true;
    }
    return textio::list_reader(answer).read(iv) == textio::read_status::ok;
}

// Infinity and not-a-number are no values a user can enter. The probe starts
// finite, so only a typed item can make it non-finite; the second read then
// stores the value, or leaves rv as it was for a null item.
bool read_real_answer(float& rv, float rvdef)
{
    const std::string answer = answer_line(kNumberAnswerLength);
    if (takes_default(answer)) {
        rv = rvdef;
        return true;
    }
    float probe = 0.0f;
    if (textio::list_reader(answer).read(probe) != textio::read_status::ok || !std::isfinite(probe)) return false;
    textio::list_reader(answer).read(rv);
    return true;
}

// ---- integer prompts ------------------------------------------------------

struct integer_interval {
    std::int32_t ivmin;
    std::int32_t ivmax;
    std::string layout;  // built from the widths of the two bounds

    integer_interval(std::int32_t lower, std::int32_t upper) : ivmin(lower), ivmax(upper), layout(35, ' ')
    {
        std::int32_t lower_width = 0;
        std::int32_t upper_width = 0;
        integlen(lower_width, ivmin);
        integlen(upper_width, ivmax);
        if (lower_width <= 9 && upper_width <= 9) {
            textio::write_text(layout, "('(1x,a9,i',i1,',a1,i',i1,'a1)')", {lower_width, upper_width});
        } else {
            textio::write_text(layout, "('(1x,a9,i',i2,',a1,i',i2,'a1)')", {lower_width, upper_width});
        }
    }

    void line(std::string_view opening) const
    {
        textio::write(iocom.iuout, layout, {opening, ivmin, ",", ivmax, "]"});
    }

    bool outside(std::int32_t iv) const { return iv < ivmin || iv > ivmax; }
};

void ask_integer(std::int32_t& iv, std::string_view question, const routine_identity& id,
                 std::optional<std::int32_t> ivdef, const integer_interval* interval)
{
    const std::string_view shown = trimmed(question);
    for (;;) {
        optional_dots();
        question_line(shown);
        if (interval != nullptr) interval->line("inside  [");
        if (ivdef && iocom.lwito[1]) {
            optional_default_intro();
            textio::write(iocom.iuout, "(1x,a,1x,i12)", {"Default =", *ivdef});
        }
        const bool read = ivdef ? read_integer_answer(iv, *ivdef) : read_integer_from_channel(iv);
        if (!read) {
            read_error_report(id, shown);
            continue;
        }
        if (interval != nullptr && interval->outside(iv)) {
            errorhead(id);
            textio::write(iocom.iuout, "(1x,a,1x,i12)", {std::string(shown) + " =", iv});
            interval->line("outside [");
            errortail00();
            continue;
        }
        break;
    }
    textio::write(iocom.iuout, "(1x,a,1x,i12)", {"New value = ", iv});
    optional_dots();
}

// ---- real prompts ---------------------------------------------------------

struct real_interval {
    float rvmin;
    float rvmax;
    std::string_view layout;          // of the interval line
    std::string_view default_layout;  // of the Default line

    bool outside(float rv) const { return rv < rvmin || rv > rvmax; }  // not-a-number passes

    void line(std::string_view opening) const
    {
        textio::write(iocom.iuout, layout, {opening, rvmin, ",", rvmax, "]"});
    }
};

// Both tables take the first row whose bound lies strictly above the
// magnitude; a not-a-number magnitude falls through to the widest row.
std::string_view interval_layout(float amax)
{
    if (amax < 10.0f) return "(1x,a9,f6.3,a1,f6.3,a1)";
    if (amax < 100.0f) return "(1x,a9,f7.3,a1,f7.3,a1)";
    if (amax < 1000.0f) return "(1x,a9,f7.2,a1,f7.2,a1)";
    if (amax < 1.0e6f) return "(1x,a9,f9.1,a1,f7.2,a1)";
    if (amax < 1.0e10f) return "(1x,a9,f13.1,a1,f11.1,a1)";
    return "(x,a9,g20.1,a1,f,a1)";
}

std::string_view default_layout(float magnitude)
{
    if (magnitude < 10.0f) return "(1x,a9,1x,f6.3)";
    if (magnitude < 100.0f) return "(1x,a9,1x,f7.3)";
    if (magnitude < 1000.0f) return "(1x,a9,1x,f7.2)";
    return "(1x,a9,1x,g20.1)";
}

real_interval make_real_interval(float rvmin, float rvmax, float rv, float rvdef)
{
    const float lower = std::fabs(rvmin);
    const float upper = std::fabs(rvmax);
    const float amax = lower < upper || std::isnan(upper) ? upper : lower;  // not-a-number when either is
    float magnitude = amax;
    for (const float value : {rv, rvdef}) {
        if (std::fabs(value) > magnitude) magnitude = std::fabs(value);
    }
    return {rvmin, rvmax, interval_layout(amax), default_layout(magnitude)};
}

void ask_real(float& rv, std::string_view question, float rvdef, const routine_identity& id,
              const real_interval* interval)
{
    const std::string_view shown = trimmed(question);
    for (;;) {
        optional_dots();
        question_line(shown);
        if (interval != nullptr) interval->line("inside  [");
        if (iocom.lwito[1]) {
            optional_default_intro();
            if (interval != nullptr) {
                textio::write(iocom.iuout, interval->default_layout, {"Default =", rvdef});
            } else {
                textio::write(iocom.iuout, "(1x,a,1x,g12.6)", {"Default =", rvdef});
            }
        }
        if (!read_real_answer(rv, rvdef)) {
            read_error_report(id, shown);
            continue;
        }
        if (interval != nullptr && interval->outside(rv)) {
            errorhead(id);
            textio::write(iocom.iuout, "(1x,a,1x,g12.6)", {std::string(shown) + " =", rv});
            interval->line("outside [");
            errortail00();
            continue;
        }
        break;
    }
    textio::write(iocom.iuout, "(1x,a,1x,g12.6)", {"New value = ", rv});
    optional_dots();
}

// ---- yes/no ---------------------------------------------------------------

std::string_view yes_no(bool lv) { return lv ? "Yes" : "No "; }

void logic_help_box()
{
    submenuhead(kInlogicdef);
    for (const std::string_view line : {"   To         type           ", "-----------------------------",
                                        "get help      h or H         ", "answer Yes    y or Y or 1    ",
                                        "answer No     n or N or 0    ", "use default   Carriage Return"}) {
        textio::write(iocom.iuout, kTexts, {line});
    }
    menutail();
}

}  // namespace

void ininteg1(std::int32_t& iv, std::string_view question, std::int32_t& ierr)
{
    ierr = 0;
    ask_integer(iv, question, kIninteg1, std::nullopt, nullptr);
}

void inintegdef(std::int32_t& iv, std::string_view question, std::int32_t ivdef, std::int32_t& ierr)
{
    ierr = 0;
    ask_integer(iv, question, kInintegdef, ivdef, nullptr);
}

void inintegvin1(std::int32_t& iv, std::string_view question, std::int32_t ivmin, std::int32_t ivmax,
                 std::int32_t& ierr)
{
    ierr = 0;
    const integer_interval interval(ivmin, ivmax);
    ask_integer(iv, question, kInintegvin1, std::nullopt, &interval);
}

void inintegvindef(std::int32_t& iv, std::string_view question, std::int32_t ivdef, std::int32_t ivmin,
                   std::int32_t ivmax, std::int32_t& ierr)
{
    ierr = 0;
    const integer_interval interval(ivmin, ivmax);
    ask_integer(iv, question, kInintegvindef, ivdef, &interval);
}

void inrealdef(float& rv, std::string_view question, float rvdef, std::int32_t& ierr)
{
    ierr = 0;
    ask_real(rv, question, rvdef, kInrealdef, nullptr);
}

void inrealvindef(float& rv, std::string_view question, float rvdef, float rvmin, float rvmax,
                  std::int32_t& ierr)
{
    ierr = 0;
    const real_interval interval = make_real_interval(rvmin, rvmax, rv, rvdef);
    ask_real(rv, question, rvdef, kInrealvindef, &interval);
}

void inchar1(std::string& cv, std::string_view question, std::int32_t& ierr)
{
    ierr = 0;
    optional_dots();
    question_line(trimmed(question));
    if (!textio::read_text(iocom.iuin, cv)) answers_ended();
    textio::write(iocom.iuout, kTexts, {"New value =", cv});
    optional_dots();
}

void inchardef(std::string& cv, std::string_view question, std::string_view cvdef, std::int32_t& ierr)
{
    ierr = 0;
    // Callers pass cv itself as the default: keep it before cv changes.
    const std::string fallback(cvdef);
    optional_dots();
    question_line(trimmed(question));
    if (iocom.lwito[1]) {
        optional_default_intro();
        textio::write(iocom.iuout, kTexts, {"Default =", trimmed(fallback)});
    }
    const std::string answer = answer_line(80);
    if (takes_default(answer)) {
        const std::int32_t ichar = static_cast<unsigned char>(answer[0]);
        textio::write(iocom.iuout, "(1x,a,1x,i3,1x,a)", {"ichar =", ichar, "=> use default value"});
        assign_text(cv, fallback);
    } else {
        assign_text(cv, answer);
    }
    textio::write(iocom.iuout, kTexts, {"New value =", cv});
    optional_dots();
}

void inlogicdef(bool& lv, std::string_view question, bool lvdef, std::int32_t& ierr)
{
    ierr = 0;
    const std::string_view shown = trimmed(question);
    for (;;) {
        optional_dots();
        textio::write(iocom.iuout, kTexts, {shown, "?"});
        if (iocom.lwito[1]) {
            textio::write(iocom.iuout, kTexts, {"Enter", "(0/1)(n/y)(N/Y)"});
            textio::write(iocom.iuout, kTexts, {"or return for default value or h for help"});
            textio::write(iocom.iuout, kTexts, {"Default =", yes_no(lvdef)});
        }
        const std::string answer = answer_line(1);
        const char first = answer[0];
        if (first == 'y' || first == 'Y' || first == '1') {
            lv = true;
        } else if (first == 'n' || first == 'N' || first == '0') {
            lv = false;
        } else if (takes_default(answer)) {
            lv = lvdef;
        } else {
            if (first != 'h' && first != 'H') {
                errorhead(kInlogicdef);
                textio::write(iocom.iuout, kTexts, {"incorrect answer:", answer});
                textio::write(iocom.iuout, kTexts, {"==> WILL ASK QUESTION AGAIN"});
                errortail00();
            }
            logic_help_box();
            continue;
        }
        break;
    }
    textio::write(iocom.iuout, kTexts, {"New value = ", yes_no(lv)});
    optional_dots();
}
