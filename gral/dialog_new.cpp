#include "gral/dialog_new.h"

#include <cmath>
#include <optional>

#include "gral/headtail.h"
#include "gral/layout.h"
#include "gral/reader.h"
#include "gral/text.h"
#include "gral/write.h"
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

void read_error_report(const routine_identity& id, std::string_view question)
{
    errorhead(id);
    textio::write(iocom.iuout, kTexts, {"could not read", question});
    textio::write(iocom.iuout, kTexts, {"==> RETRYING"});
    errortail00();
}

// One answer line from iuin, cut or blank-padded to length.
std::string answer_line(std::size_t length)
{
    std::string answer(length, ' ');
    if (!textio::read_text(iocom.iuin, answer)) stop_at_end_of_input();
    return answer;
}

// An answer that begins with a blank, a line feed or a carriage return (so
// also an empty line) takes the default.
bool takes_default(std::string_view answer)
{
    return answer.empty() || answer[0] == ' ' || answer[0] == '\n' || answer[0] == '\r';
}

// ---- reading a number ------------------------------------------------------
// Each returns false when the answer cannot be read. A null item (a leading
// comma or slash) leaves the value as it was.

// Without a default the integer comes straight from the channel, over as many
// empty lines as precede it.
bool read_answer(std::int32_t& iv, std::optional<std::int32_t> ivdef)
{
    if (!ivdef) {
        textio::list_reader reader(iocom.iuin);
        const textio::read_status status = reader.read(iv);
        if (status == textio::read_status::end_of_file) stop_at_end_of_input();
        return status == textio::read_status::ok;
    }
    const std::string answer = answer_line(kNumberAnswerLength);
    if (takes_default(answer)) {
        iv = *ivdef;
        return true;
    }
    return textio::list_reader(answer).read(iv) == textio::read_status::ok;
}

// Every real prompt has a default. Infinity and not-a-number are no values a
// user can enter. The probe starts
// finite, so only a typed item can make it non-finite; the second read then
// stores the value, or leaves rv as it was for a null item.
bool read_answer(float& rv, std::optional<float> rvdef)
{
    const std::string answer = answer_line(kNumberAnswerLength);
    if (takes_default(answer)) {
        rv = *rvdef;
        return true;
    }
    float probe = 0.0f;
    if (textio::list_reader(answer).read(probe) != textio::read_status::ok || !std::isfinite(probe)) return false;
    textio::list_reader(answer).read(rv);
    return true;
}

// ---- the number prompts ----------------------------------------------------

// An inclusive interval with the layout of its line.
template <class Value>
struct value_interval {
    Value lower;
    Value upper;
    std::string layout;

    bool outside(Value v) const { return v < lower || v > upper; }  // not-a-number passes

    void line(std::string_view opening) const
    {
        textio::write(iocom.iuout, layout, {opening, lower, ",", upper, "]"});
    }
};

// Each bound stands in as many columns as it needs.
value_interval<std::int32_t> integer_interval(std::int32_t ivmin, std::int32_t ivmax)
{
    std::int32_t lower_width = 0;
    std::int32_t upper_width = 0;
    integlen(lower_width, ivmin);
    integlen(upper_width, ivmax);
    std::string layout(35, ' ');
    if (lower_width <= 9 && upper_width <= 9) {
        textio::write_text(layout, "('(1x,a9,i',i1,',a1,i',i1,'a1)')", {lower_width, upper_width});
    } else {
        textio::write_text(layout, "('(1x,a9,i',i2,',a1,i',i2,'a1)')", {lower_width, upper_width});
    }
    return {ivmin, ivmax, layout};
}

// The interval and Default layouts of inrealvindef take the first row whose
// bound lies strictly above the magnitude; a not-a-number magnitude falls
// through to the widest row. The 11-column field of the fifth row keeps one
// decimal like its neighbours; wider upper bounds print as asterisks.
std::string_view real_interval_layout(float amax)
{
    if (amax < 10.0f) return "(1x,a9,f6.3,a1,f6.3,a1)";
    if (amax < 100.0f) return "(1x,a9,f7.3,a1,f7.3,a1)";
    if (amax < 1000.0f) return "(1x,a9,f7.2,a1,f7.2,a1)";
    if (amax < 1.0e6f) return "(1x,a9,f9.1,a1,f7.2,a1)";
    if (amax < 1.0e10f) return "(1x,a9,f13.1,a1,f11.1,a1)";
    return "(x,a9,g20.1,a1,f,a1)";
}

std::string_view real_default_layout(float magnitude)
{
    if (magnitude < 10.0f) return "(1x,a9,1x,f6.3)";
    if (magnitude < 100.0f) return "(1x,a9,1x,f7.3)";
    if (magnitude < 1000.0f) return "(1x,a9,1x,f7.2)";
    return "(1x,a9,1x,g20.1)";
}

// The layout of the echo, the outside report and (but for inrealvindef) the
// Default line.
constexpr std::string_view value_layout(std::int32_t) { return "(1x,a,1x,i12)"; }
constexpr std::string_view value_layout(float) { return "(1x,a,1x,g12.6)"; }

// The prompt protocol shared by the six number prompts.
template <class Value>
void ask_number(Value& v, std::string_view question, const routine_identity& id, std::optional<Value> vdef,
                const value_interval<Value>* interval, std::string_view default_layout = value_layout(Value{}))
{
    const std::string_view shown = trimmed(question);
    for (;;) {
        optional_dots();
        question_line(shown);
        if (interval != nullptr) interval->line("inside  [");
        if (vdef && iocom.lwito[1]) {
            textio::write(iocom.iuout, kTexts, {"or return for default value"});
            textio::write(iocom.iuout, default_layout, {"Default =", *vdef});
        }
        if (!read_answer(v, vdef)) {
            read_error_report(id, shown);
            continue;
        }
        if (interval != nullptr && interval->outside(v)) {
            errorhead(id);
            textio::write(iocom.iuout, value_layout(v), {std::string(shown) + " =", v});
            interval->line("outside [");
            errortail00();
            continue;
        }
        break;
    }
    textio::write(iocom.iuout, value_layout(v), {"New value = ", v});
    optional_dots();
}

}  // namespace

void ininteg1(std::int32_t& iv, std::string_view question, std::int32_t& ierr)
{
    ierr = 0;
    ask_number<std::int32_t>(iv, question, kIninteg1, std::nullopt, nullptr);
}

void inintegdef(std::int32_t& iv, std::string_view question, std::int32_t ivdef, std::int32_t& ierr)
{
    ierr = 0;
    ask_number<std::int32_t>(iv, question, kInintegdef, ivdef, nullptr);
}

void inintegvin1(std::int32_t& iv, std::string_view question, std::int32_t ivmin, std::int32_t ivmax,
                 std::int32_t& ierr)
{
    ierr = 0;
    const auto interval = integer_interval(ivmin, ivmax);
    ask_number<std::int32_t>(iv, question, kInintegvin1, std::nullopt, &interval);
}

void inintegvindef(std::int32_t& iv, std::string_view question, std::int32_t ivdef, std::int32_t ivmin,
                   std::int32_t ivmax, std::int32_t& ierr)
{
    ierr = 0;
    const auto interval = integer_interval(ivmin, ivmax);
    ask_number<std::int32_t>(iv, question, kInintegvindef, ivdef, &interval);
}

void inrealdef(float& rv, std::string_view question, float rvdef, std::int32_t& ierr)
{
    ierr = 0;
    ask_number<float>(rv, question, kInrealdef, rvdef, nullptr);
}

void inrealvindef(float& rv, std::string_view question, float rvdef, float rvmin, float rvmax,
                  std::int32_t& ierr)
{
    ierr = 0;
    const float lower = std::fabs(rvmin);
    const float upper = std::fabs(rvmax);
    const float amax = lower < upper || std::isnan(upper) ? upper : lower;  // not-a-number when either is
    // The Default line also makes room for the entry value and the default;
    // fmax passes over a not-a-number.
    const float magnitude = std::fmax(std::fmax(amax, std::fabs(rv)), std::fabs(rvdef));
    const value_interval<float> interval{rvmin, rvmax, std::string(real_interval_layout(amax))};
    ask_number<float>(rv, question, kInrealvindef, rvdef, &interval, real_default_layout(magnitude));
}

void inchar1(std::string& cv, std::string_view question, std::int32_t& ierr)
{
    ierr = 0;
    optional_dots();
    question_line(trimmed(question));
    if (!textio::read_text(iocom.iuin, cv)) stop_at_end_of_input();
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
        textio::write(iocom.iuout, kTexts, {"or return for default value"});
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
    std::string answer;
    do {
        optional_dots();
        textio::write(iocom.iuout, kTexts, {shown, "?"});
        if (iocom.lwito[1]) {
            textio::write(iocom.iuout, kTexts, {"Enter", "(0/1)(n/y)(N/Y)"});
            textio::write(iocom.iuout, kTexts, {"or return for default value or h for help"});
            textio::write(iocom.iuout, kTexts, {"Default =", lvdef ? "Yes" : "No "});
        }
        answer = answer_line(1);
    } while (!yes_no_decided(lv, answer[0], lvdef, kInlogicdef, iocom.iuout));
    textio::write(iocom.iuout, kTexts, {"New value = ", lv ? "Yes" : "No "});
    optional_dots();
}

std::int32_t ask_submenu_choice()
{
    std::int32_t choice = 99;
    std::int32_t ierr = 0;
    inintegdef(choice, "your choice", 99, ierr);
    return choice;
}
