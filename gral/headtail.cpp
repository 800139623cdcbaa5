/*
 * Prints the console's menu frames and its error and warning reports, and asks the yes-or-no
 * questions that follow them. Frames go to iocom.iuout and reports to iocom.iuerrout through
 * textio::write with layouts such as (1x,a), and pauses read from iocom.iuerrin. errortail01 and
 * errorstop print a conclusion, ask through inlogicdef2 whether to stop or resume, and call
 * end_run on a stop. inlogicdef2 repeats its prompt until yes_no_decided accepts a first
 * character, showing help or an error report otherwise. A prompt channel that has run out of lines
 * ends the run through stop_at_end_of_input instead of asking again.
 */
#include "gral/headtail.h"

#include <algorithm>
#include <iterator>

#include "gral/channels.h"
#include "gral/run_end.h"
#include "gral/run_ending.h"
#include "gral/text.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace {

// The identity that frames yes_no_decided's help box and error reports for every question
// inlogicdef2 asks.
const routine_identity kInlogicdef2("inlogicdef2", " 1.0", "08-03-2000");

constexpr std::string_view kRuleAt = "(1x,50('@'))";
constexpr std::string_view kRuleStar = "(1x,50('*'))";
constexpr std::string_view kRuleSlash = "(1x,50('/'))";
// A six-column text between 19 blanks on each side: 3 + 19 + 6 + 19 + 3 = 50 columns, the width of
// the rules.
constexpr std::string_view kErrorFrame = "(1x,'***',19x,a6,19x,'***')";

// The pause of the report tails: any line ends it.
void hit_return(std::string_view layout)
{
    // While a command file is open (lcmdopen), the prompt speaks of resuming commands.
    textio::write(iocom.iuerrout, layout,
                  {iocom.lcmdopen ? "===> HIT RETURN TO RESUME COMMANDS" : "===> HIT RETURN TO CONTINUE"});
    std::string answer;
    // The text of the answer is ignored; only a failed read matters, and it ends the run.
    if (!textio::read_line(iocom.iuerrin, answer)) stop_at_end_of_input();
}

void conclusion_lines(std::initializer_list<std::string_view> texts, std::string_view layout)
{
    for (auto text : texts) textio::write(iocom.iuerrout, layout, {text});
}

}  // namespace

routine_identity::routine_identity(std::string_view name, std::string_view version, std::string_view date,
                                   std::size_t name_length)
    : name(blank_padded(name, name_length)), version(blank_padded(version, 4)), date(blank_padded(date, 10))
{
}

void submenuhead(std::string_view cname, std::string_view cversion, std::string_view cdate)
{
    // Shown on every pass of a menu: the texts are put together in place.
    // The title is cut or blank-padded to its 33 columns; of the version the
    // field shows 5 characters at most.
    constexpr std::string_view kTitle = "@ subroutine ";
    // Example: cname "inlogicdef2" gives "@ subroutine inlogicdef2" and 9 blanks, 13 + 11 + 9 = 33
    // columns; a name longer than 20 characters is cut to fit.
    char title[33];
    std::fill(std::begin(title), std::end(title), ' ');
    std::copy(kTitle.begin(), kTitle.end(), title);
    const std::string_view name = cname.substr(0, sizeof title - kTitle.size());
    std::copy(name.begin(), name.end(), title + kTitle.size());
    // At most 4 characters of the trimmed version follow the 'v', and only 1 + digits.size()
    // characters are passed on, so the a5 field is never overrun.
    char version[5] = {'v'};
    const std::string_view digits = trimmed(cversion).substr(0, sizeof version - 1);
    std::copy(digits.begin(), digits.end(), version + 1);
    textio::write(iocom.iuout, kRuleAt);
    textio::write(iocom.iuout, "(1x,a33,1x,a5,1x,a10)",
                  {std::string_view(title, sizeof title), std::string_view(version, 1 + digits.size()), cdate});
    textio::write(iocom.iuout, "(1x,1('@'),49('='))");
}

void submenuhead(const routine_identity& id) { submenuhead(id.name, id.version, id.date); }

void menutail() { textio::write(iocom.iuout, kRuleAt); }

void write_menu_rule() { textio::write(iocom.iuout, "(1x,a)", {"-------------------------------------------"}); }

// Only the name is printed; the version and date are accepted for the common signature. 3 + 10 +
// 11 + 13 + 10 + 3 = 50 columns, matching the rules.
void errorhead(std::string_view cname, std::string_view, std::string_view)
{
    const int out = iocom.iuerrout;
    textio::write(out, kRuleStar);
    textio::write(out, kRuleStar);
    textio::write(out, kErrorFrame, {" "});
    textio::write(out, "(1x,'***',10x,'subroutine ',a13,10x,'***')", {cname});
    textio::write(out, kErrorFrame, {" "});
    textio::write(out, kErrorFrame, {"ERROR "});
    textio::write(out, kErrorFrame, {" "});
    textio::write(out, kRuleStar);
    textio::write(out, kRuleStar);
}

void errorhead(const routine_identity& id) { errorhead(id.name, id.version, id.date); }

void warninghead(std::string_view cname, std::string_view, std::string_view)
{
    const int out = iocom.iuerrout;
    textio::write(out, kRuleSlash);
    textio::write(out, "(1x,'///',10x,'subroutine ',a13,10x,'///')", {cname});
    // 3 + 18 + 8 + 18 + 3 = 50 columns, the width of the slash rule.
    textio::write(out, "(1x,'///',18x,a8,18x,'///')", {"WARNING "});
    textio::write(out, kRuleSlash);
}

void warninghead(const routine_identity& id) { warninghead(id.name, id.version, id.date); }

void errortail00()
{
    // The pause comes before the closing rule, so the rule appears only after the user has
    // answered.
    if (iocom.lpause) hit_return("(5(1x,a))");
    textio::write(iocom.iuerrout, kRuleStar);
}

void warningtail00()
{
    if (iocom.lpause) hit_return("(5(1x,a))");
    textio::write(iocom.iuerrout, kRuleSlash);
}

void warningtail0()
{
    for (std::string_view line :
         {"@@@@@@@@@@@@@@@@@@@@@@@@", "  @@@@@@@@@@@@@@@@@@@@  ", "    @@@@@@@@@@@@@@@@    ",
          "      @@@@@@@@@@@@      ", "        @@@@@@@@        ", "          @@@@          ",
          "@@@@@@@@@@@@@@@@@@@@@@@@", "OUTDATED    warningtail0", "@@@@@@@@@@@@@@@@@@@@@@@@",
          "          @@@@          ", "        @@@@@@@@        ", "      @@@@@@@@@@@@      ",
          "    @@@@@@@@@@@@@@@@    ", "  @@@@@@@@@@@@@@@@@@@@  ", "@@@@@@@@@@@@@@@@@@@@@@@@"}) {
        textio::write(iocom.iuerrout, "(5(x,a))", {line});
    }
    warningtail00();
}

void errortail01(std::int32_t iflag)
{
    constexpr std::string_view layout = "(5(x,a))";
    constexpr std::string_view rule = "*******************************************";
    // Every nonzero iflag counts as unrecoverable. Only iflag 1 gets the twilight warning when the
    // run goes on; others simply resume.
    const bool unrecoverable = iflag != 0;
    if (unrecoverable) {
        sorryface();
        conclusion_lines({"UNRECOVERABLE ERROR =====> QUITTING ADVISED"}, layout);
    } else {
        conclusion_lines({"RECOVERABLE ERROR ====> CAN RESUME EXECUTION"}, layout);
    }
    // The STOP question defaults to Yes after an unrecoverable error and to No after a recoverable
    // one.
    bool stop = unrecoverable;
    std::int32_t ierr = 0;
    // stop is both the answer and its default. ierr is not looked at, since inlogicdef2 only ever
    // sets it to 0.
    inlogicdef2(stop, "STOP", stop, iocom.iuerrin, iocom.iuerrout, ierr);
    if (stop) {
        conclusion_lines({"EXECUTION STOPPED AFTER ERROR", rule}, layout);
        end_run(kStatusNormalStop);
    }
    if (iflag == 1) {
        conclusion_lines({"ENTERING THE TWILIGHT ZONE OF COMPUTING !", "THE VALIDITY OF WHAT FOLLOWS IS QUESTIONABLE"},
                         layout);
    } else {
        conclusion_lines({"RESUMING EXECUTION"}, layout);
    }
    // Unlike errortail00, this pause does not depend on lpause.
    hit_return(layout);
    conclusion_lines({rule}, layout);
}

void errorstop(std::int32_t iflag)
{
    constexpr std::string_view layout = "(5(1x,a))";
    std::int32_t ierr = 0;
    switch (iflag) {
    case 0: {
        conclusion_lines({"RECOVERABLE ERROR ==> RESUMING EXECUTION ADVISED"}, layout);
        bool resume = true;
        // RESUME defaults to Yes, so an empty line resumes and only a No stops.
        inlogicdef2(resume, "RESUME", resume, iocom.iuerrin, iocom.iuerrout, ierr);
        if (resume) {
            conclusion_lines({"RESUMING EXECUTION"}, layout);
            return;
        }
        conclusion_lines({"EXECUTION STOPPED BY USER", "AFTER RECOVERABLE ERROR"}, layout);
        textio::write(iocom.iuerrout, kRuleStar);
        end_run(kStatusNormalStop);
    }
    case 1: {
        sorryface();
        conclusion_lines({"UNRECOVERABLE ERROR ==> QUITTING ADVISED"}, layout);
        bool stop = true;
        // STOP defaults to Yes here, so an empty line ends the run.
        inlogicdef2(stop, "STOP", stop, iocom.iuerrin, iocom.iuerrout, ierr);
        if (!stop) {
            conclusion_lines({"ENTERING THE TWILIGHT ZONE OF COMPUTING !",
                              "THE VALIDITY OF WHAT FOLLOWS IS QUESTIONABLE", "RESUMING EXECUTION"},
                             layout);
            return;
        }
        conclusion_lines({"EXECUTION STOPPED BY USER", "AFTER UNRECOVERABLE ERROR", "Copying the above information",
                          "and sending it to the program author", "might be helpful"},
                         layout);
        textio::write(iocom.iuerrout, kRuleStar);
        end_run(kStatusNormalStop);
    }
    case 2:
        // No question is asked in this case.
        sorryface();
        conclusion_lines({"UNRECOVERABLE ERROR", "EXECUTION STOPPED BY PROGRAM", "Copying the above information",
                          "and sending it to the program author", "might be helpful"},
                         layout);
        textio::write(iocom.iuerrout, kRuleStar);
        // Nobody chose this stop: the run has failed.
        end_run(kStatusFailure);
    // Any other iflag, negative or above 2, prints nothing and returns.
    default: return;
    }
}

void inlogicdef2(bool& lv, std::string_view question, bool lvdef, std::int32_t iunitin, std::int32_t iunitout,
                 std::int32_t& ierr)
{
    constexpr std::string_view layout = "(4(1x,a))";
    constexpr std::string_view dots = "..........................................";
    ierr = 0;
    // "No " is padded to three characters, like "Yes".
    const std::string_view default_text = lvdef ? "Yes" : "No ";
    textio::write(iunitout, layout, {dots});
    std::string answer;
    // The whole four-line prompt is written again on every pass, after help or an error report.
    do {
        textio::write(iunitout, layout, {trimmed(question), "?"});
        textio::write(iunitout, layout, {"Enter", "(0/1)(n/y)(N/Y)"});
        textio::write(iunitout, layout, {"or return for default value or h for help"});
        textio::write(iunitout, layout, {"Default =", default_text});
        if (!textio::read_line(iunitin, answer)) stop_at_end_of_input();
    } while (!yes_no_decided(lv, answer.empty() ? ' ' : answer.front(), lvdef, kInlogicdef2, iunitout));
    textio::write(iunitout, layout, {"New value = ", lv ? "Yes" : "No "});
    textio::write(iunitout, layout, {dots});
}

bool yes_no_decided(bool& lv, char first, bool lvdef, const routine_identity& id, std::int32_t unitout)
{
    // inlogicdef writes these lines under "(5(1x,a))": the same for one or two texts.
    constexpr std::string_view layout = "(4(1x,a))";
    switch (first) {
    case 'y': case 'Y': case '1': lv = true; return true;
    case 'n': case 'N': case '0': lv = false; return true;
    // A blank, a line feed and a carriage return all take the default.
    case ' ': case '\n': case '\r': lv = lvdef; return true;
    // Help skips the error report but shares the help box below.
    case 'h': case 'H': break;
    default:
        // The report is framed on iuerrout, but its lines go to unitout; an answer "x" reports
        // "incorrect answer: x".
        errorhead(id);
        textio::write(unitout, layout, {"incorrect answer:", std::string_view(&first, 1)});
        textio::write(unitout, layout, {"==> WILL ASK QUESTION AGAIN"});
        // While lpause is set, this waits for a line on iuerrin before the help box is shown.
        errortail00();
        break;
    }
    // The help box's frame goes to iuout, while its lines go to unitout.
    submenuhead(id);
    for (std::string_view line : {"   To         type           ", "-----------------------------",
                                  "get help      h or H         ", "answer Yes    y or Y or 1    ",
                                  "answer No     n or N or 0    ", "use default   Carriage Return"}) {
        textio::write(unitout, layout, {line});
    }
    menutail();
    // false makes inlogicdef2 ask the question again.
    return false;
}

void stop_at_end_of_input()
{
    textio::write_report(iocom.iuerrout, "(1x,a)", {"===> END OF CONSOLE INPUT: STOPPING EXECUTION"});
    // A failure status, because running out of answers is not a chosen stop.
    end_run(kStatusFailure);
}

void sorryface()
{
    textio::write(iocom.iuout, "(1x,a)", {"  "});
    for (std::string_view line :
         {"            &&&&&&&&&&&&            ", "        &&                &&        ",
          "     &&                      &&     ", "   &&                          &&   ",
          "  &&                            &&  ", " &&                              && ",
          " &        &&&          &&&        & ", "&&        &&&          &&&        &&",
          "&&                                &&", "&&                                &&",
          "&&                                &&", " &          &&&&&&&&&&&&          & ",
          " &&      &&&            &&&      && ", "  &&   &&                  &&   &&  ",
          "   &&                          &&   ", "     &&                      &&     ",
          "        &&                &&        ", "            &&&&&&&&&&&&            "}) {
        textio::write(iocom.iuout, "(8x,a)", {line});
    }
    textio::write(iocom.iuout, "(1x,a)", {"  "});
}
