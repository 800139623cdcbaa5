/*
 * Checks the framed console output of the head and tail routines and of the yes-or-no question
 * inlogicdef2. Each test queues input with feed, calls a routine, then compares take_output with
 * exact text built from lines and the shared transcript pieces. The routines share the iocom
 * record: lcmdopen changes the wording of the pause prompt, lpause decides whether the simple
 * tails wait for a line, and iuerrin names the channel a pause reads. A routine that may end the
 * run is wrapped in ending_of, which gives the exit status, or nullopt when the routine returns.
 */
#include "gral/headtail.h"

#include "sio_inc.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

namespace {

using FramesTest = ConsoleTest;

using transcript::kAtRule;
using transcript::kDots;
using transcript::kEndOfInput;
using transcript::kErrorTail;
using transcript::kHitReturn;
using transcript::kSlashRule;
using transcript::kSorryFace;
using transcript::kStarRule;

// Closing rule of the errortail01 conclusions: 43 stars after one blank.
const std::string kRule43 = " *******************************************\n";

// The question block of inlogicdef2, from its question line to its Default
// line (the dots before the first question are not repeated).
std::string yes_no_question(const std::string& question, const std::string& default_text)
{
    // Callers pass the default as three characters, 'No ' or 'Yes', so both take the same columns:
    // yes_no_question("STOP", "No ") ends with ' Default = No '.
    return lines({" " + question + " ?", " Enter (0/1)(n/y)(N/Y)", " or return for default value or h for help",
                  " Default = " + default_text});
}

// The trailing blanks of each row belong to the expected text, so a routine that trims them fails
// every help test.
const std::string kHelpLines = lines({
    "    To         type           ",
    " -----------------------------",
    " get help      h or H         ",
    " answer Yes    y or Y or 1    ",
    " answer No     n or N or 0    ",
    " use default   Carriage Return",
});

// The help table inside the inlogicdef2 menu frame; the channel test expects the same frame
// without the table.
const std::string kHelpBox =
    transcript::menu_head(" @ subroutine inlogicdef2           v1.0 08-03-2000") + kHelpLines + transcript::kMenuTail;

// In the middle line the name takes 20 columns, and the version, trimmed and after a v, takes 5
// right-aligned columns; the line ends in column 51.
TEST_F(FramesTest, MenuHeadShowsNameTrimmedVersionAndDate)
{
    struct row {
        routine_identity id;
        std::string middle;
    };
    // ' 4.0' and '1.1 ' both lose their blank, 'v12.1' fills its five columns exactly, and the
    // short date '16-12-98' keeps two blanks after it.
    const row rows[] = {
        {{"initsio2", " 4.0", "2012-04-25"}, " @ subroutine initsio2              v4.0 2012-04-25"},
        {{"writesio", "1.1 ", "2019-09-20"}, " @ subroutine writesio              v1.1 2019-09-20"},
        {{"intg2char", "12.1", "16-12-98"}, " @ subroutine intg2char            v12.1 16-12-98  "},
        {{"a twenty char name..", "3.00", "2020-10-14", 20}, " @ subroutine a twenty char name.. v3.00 2020-10-14"},
    };
    for (const auto& r : rows) {
        submenuhead(r.id);
        EXPECT_EQ(take_output(), lines({" @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@", r.middle,
                                        " @================================================="}));
    }
    // Given as texts: a longer name is cut to its 20 columns, the version to
    // the 5 of its field.
    submenuhead("a name of more than twenty", " 12.345", "2020");
    // ' 12.345' becomes 'v12.345', which is cut to 'v12.3'. The name keeps 'a name of more than '
    // with its last blank, and the date '2020' lands at the right of its ten columns.
    EXPECT_EQ(take_output(), lines({" @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@",
                                    " @ subroutine a name of more than  v12.3       2020",
                                    " @================================================="}));
    // menutail writes the closing @ rule alone.
    menutail();
    EXPECT_EQ(take_output(), " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n");
}

// A short name shows after two blanks and is padded to 13 columns; a 20-character name keeps its
// first 13 characters and has no blanks before them.
TEST_F(FramesTest, ErrorAndWarningHeadsShowTheNameInThirteenColumns)
{
    // Nine lines: two star rules, the name and ERROR each between framed blank lines, then two
    // more rules.
    errorhead(routine_identity("cinvin", " 3.1", "11-03-2000"));
    EXPECT_EQ(take_output(), lines({
                                 " **************************************************",
                                 " **************************************************",
                                 " ***                                            ***",
                                 " ***          subroutine   cinvin               ***",
                                 " ***                                            ***",
                                 " ***                   ERROR                    ***",
                                 " ***                                            ***",
                                 " **************************************************",
                                 " **************************************************",
                             }));
    errorhead(routine_identity("plot_text_setter_20c", " 2.5", "2020-10-12", 20));
    EXPECT_EQ(take_output(), transcript::error_head("plot_text_set"));

    warninghead(routine_identity("stextcolor_setter_20", " 2.5", "2020-10-12", 20));
    EXPECT_EQ(take_output(), lines({
                                 " //////////////////////////////////////////////////",
                                 " ///          subroutine stextcolor_se          ///",
                                 " ///                  WARNING                   ///",
                                 " //////////////////////////////////////////////////",
                             }));
}

// Each tail writes a pause prompt, reads one line and draws its closing rule. lcmdopen changes the
// prompt's words, and a cleared lpause drops both the prompt and the read.
TEST_F(FramesTest, TailsPauseOnlyWhileThePauseIsSet)
{
    // The first pause reads 'anything', so any line ends a pause, not only an empty one.
    feed("anything\n\n");
    errortail00();
    warningtail00();
    EXPECT_EQ(take_output(), lines({" ===> HIT RETURN TO CONTINUE", " **************************************************",
                                    " ===> HIT RETURN TO CONTINUE",
                                    " //////////////////////////////////////////////////"}));

    iocom.lcmdopen = true;
    feed("\n\n");
    errortail00();
    warningtail00();
    EXPECT_EQ(take_output(), lines({" ===> HIT RETURN TO RESUME COMMANDS", " **************************************************",
                                    " ===> HIT RETURN TO RESUME COMMANDS",
                                    " //////////////////////////////////////////////////"}));

    iocom.lpause = false;
    feed("");  // nothing is read
    errortail00();
    warningtail00();
    // With no read, the empty input ends nothing, whereas the same input ends the run once a pause
    // reads it.
    EXPECT_EQ(take_output(), kStarRule + kSlashRule);
}

TEST_F(FramesTest, WarningTail0DrawsTheHourglass)
{
    feed("\n");
    warningtail0();
    EXPECT_EQ(take_output(), transcript::kHourglassTail);
}

TEST_F(FramesTest, YesNoQuestionAnswers)
{
    struct row {
        const char* answer;
        bool lvdef;
        bool expected;
    };
    // 'yes', 'Y' and '1' give Yes, and 'no', '0' and 'N' give No, whatever the default. An empty
    // line or a lone carriage return keeps the default, and ' y' under a default of No gives No.
    const row rows[] = {
        {"yes", false, true}, {"Y", false, true}, {"1", false, true}, {"no", true, false},
        {"0", true, false},   {"N", true, false}, {"", true, true},   {" y", false, false},
        {"\r", true, true},
    };
    for (const auto& r : rows) {
        feed(std::string(r.answer) + "\n");
        bool lv = r.lvdef;
        // Set to 7 so that the check of 0 shows inlogicdef2 writes ierr.
        std::int32_t ierr = 7;
        // The question is shown trimmed, as ' RESUME ?'; 5 is the channel read and 6 the one
        // written.
        inlogicdef2(lv, "  RESUME  ", r.lvdef, 5, 6, ierr);
        EXPECT_EQ(lv, r.expected) << r.answer;
        EXPECT_EQ(ierr, 0);
        const std::string d = r.lvdef ? "Yes" : "No ";
        const std::string v = r.expected ? "Yes" : "No ";
        EXPECT_EQ(take_output(), kDots + yes_no_question("RESUME", d) + lines({" New value =  " + v}) + kDots)
            << r.answer;
    }
}

// Trace of the input: h writes the framed help and asks again. x writes an error head, the
// incorrect answer and the error tail, whose pause takes the empty line, so that line is not read
// as an answer. The help is shown again before the question, and 1 gives Yes.
TEST_F(FramesTest, YesNoQuestionHelpAndIncorrectAnswers)
{
    feed("h\nx\n\n1\n");
    bool lv = false;
    std::int32_t ierr = 0;
    inlogicdef2(lv, "STOP", lv, 5, 6, ierr);
    EXPECT_TRUE(lv);
    EXPECT_EQ(take_output(), kDots + yes_no_question("STOP", "No ") + kHelpBox + yes_no_question("STOP", "No ") +
                                 transcript::error_head("  inlogicdef2") +
                                 lines({" incorrect answer: x", " ==> WILL ASK QUESTION AGAIN"}) + kErrorTail +
                                 kHelpBox + yes_no_question("STOP", "No ") + lines({" New value =  Yes"}) + kDots);
}

// The question and its help go to the caller's channel; only the frames of
// the help box and of the error report keep to theirs.
TEST_F(FramesTest, YesNoQuestionWritesOnTheGivenChannel)
{
    feed("h\nx\n\ny\n");
    bool lv = false;
    std::int32_t ierr = 0;
    inlogicdef2(lv, "STOP", lv, 5, 7, ierr);  // channel 7 is open nowhere: its lines are dropped
    EXPECT_TRUE(lv);
    const std::string help_frame =
        transcript::menu_head(" @ subroutine inlogicdef2           v1.0 08-03-2000") + transcript::kMenuTail;
    // Only the frames stay: the help frame without its table, the error head and tail with no
    // message between, then the help frame again.
    EXPECT_EQ(take_output(), help_frame + transcript::error_head("  inlogicdef2") + kErrorTail + help_frame);
}

// Flag 0 is recoverable and asks STOP with a default of No; flags 1, 2 and -1 add the sorry face
// and a default of Yes. A stop chosen at the question ends with status 0. With lpause set, going
// on pauses after RESUMING EXECUTION. Flag 1 alone writes the twilight lines instead and pauses
// even with lpause cleared.
TEST_F(FramesTest, ErrorTail01Conclusions)
{
    struct row {
        std::int32_t iflag;
        bool lpause;
        std::string input;
        std::optional<int> status;
        std::string shown;
        const char* why;
    };
    const std::string recoverable = lines({" RECOVERABLE ERROR ====> CAN RESUME EXECUTION"}) + kDots +
                                    yes_no_question("STOP", "No ");
    const std::string unrecoverable = kSorryFace + lines({" UNRECOVERABLE ERROR =====> QUITTING ADVISED"}) + kDots +
                                      yes_no_question("STOP", "Yes");
    const std::string not_stopped = lines({" New value =  No "}) + kDots;
    const std::string stopped =
        lines({" New value =  Yes"}) + kDots + lines({" EXECUTION STOPPED AFTER ERROR"}) + kRule43;
    const std::string resuming = lines({" RESUMING EXECUTION"}) + kHitReturn + kRule43;
    const std::string twilight = lines({" ENTERING THE TWILIGHT ZONE OF COMPUTING !",
                                        " THE VALIDITY OF WHAT FOLLOWS IS QUESTIONABLE"}) +
                                 kHitReturn + kRule43;
    // In 'n' followed by an empty line, the n answers the question and the empty line ends the
    // pause that follows.
    const row rows[] = {
        {0, true, "\n\n", std::nullopt, recoverable + not_stopped + resuming, "recoverable, default No"},
        {0, true, "y\n", 0, recoverable + stopped, "recoverable, stopped by the user"},
        {1, false, "n\n\n", std::nullopt, unrecoverable + not_stopped + twilight, "pauses whatever lpause is"},
        {2, true, "n\n\n", std::nullopt, unrecoverable + not_stopped + resuming, "no twilight but for 1"},
        {-1, true, "\n", 0, unrecoverable + stopped, "unrecoverable, default Yes"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        iocom.lpause = r.lpause;
        feed(r.input);
        EXPECT_EQ(ending_of([&] { errortail01(r.iflag); }), r.status);
        EXPECT_EQ(take_output(), r.shown);
    }

    // With lcmdopen set, the pause in the resuming conclusion asks to resume commands.
    iocom.lcmdopen = true;
    feed("n\n\n");
    errortail01(2);
    EXPECT_EQ(take_output(), unrecoverable + not_stopped +
                                 lines({" RESUMING EXECUTION", " ===> HIT RETURN TO RESUME COMMANDS"}) + kRule43);
}

// Flag 0 asks RESUME and flag 1 asks STOP, both with a default of Yes; a stop chosen by the user
// ends with 0. Flag 2 stops at once with 255 and asks nothing, and flags 3 and -1 write nothing
// and return. Unlike errortail01, no conclusion here pauses, and -1 counts as nothing.
TEST_F(FramesTest, ErrorStopBySeverity)
{
    struct row {
        std::int32_t iflag;
        std::string input;
        std::optional<int> status;
        std::string shown;
    };
    const std::string resume = lines({" RECOVERABLE ERROR ==> RESUMING EXECUTION ADVISED"}) + kDots +
                               yes_no_question("RESUME", "Yes");
    const std::string stop = kSorryFace + lines({" UNRECOVERABLE ERROR ==> QUITTING ADVISED"}) + kDots +
                             yes_no_question("STOP", "Yes");
    const std::string yes = lines({" New value =  Yes"}) + kDots;
    const std::string no = lines({" New value =  No "}) + kDots;
    // Written whenever an unrecoverable error stops the run, whether the user or the program chose
    // the stop.
    const std::string send_it = lines({" Copying the above information", " and sending it to the program author",
                                       " might be helpful"}) +
                                kStarRule;
    const row rows[] = {
        {0, "\n", std::nullopt, resume + yes + lines({" RESUMING EXECUTION"})},
        {0, "n\n", 0, resume + no + lines({" EXECUTION STOPPED BY USER", " AFTER RECOVERABLE ERROR"}) + kStarRule},
        {1, "n\n", std::nullopt,
         stop + no +
             lines({" ENTERING THE TWILIGHT ZONE OF COMPUTING !", " THE VALIDITY OF WHAT FOLLOWS IS QUESTIONABLE",
                    " RESUMING EXECUTION"})},
        {1, "y\n", 0, stop + yes + lines({" EXECUTION STOPPED BY USER", " AFTER UNRECOVERABLE ERROR"}) + send_it},
        // Forced by the program: nothing is asked, and nobody chose the stop.
        {2, "", 255, kSorryFace + lines({" UNRECOVERABLE ERROR", " EXECUTION STOPPED BY PROGRAM"}) + send_it},
        {3, "", std::nullopt, ""},
        {-1, "", std::nullopt, ""},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.iflag);
        feed(r.input);
        EXPECT_EQ(ending_of([&] { errorstop(r.iflag); }), r.status);
        EXPECT_EQ(take_output(), r.shown);
    }
}

// At the end of the input a pause or a question ends the run (status 255)
// instead of asking for ever; so does a channel with no line to read.
TEST_F(FramesTest, EndOfInputAtAnyReadEndsTheRunWithAFailure)
{
    // The pause writes its prompt, meets the end, writes the end-of-input line and ends with 255.
    feed("");
    EXPECT_EQ(ending_of([] { errortail00(); }), 255);
    EXPECT_EQ(take_output(), kHitReturn + kEndOfInput);

    // The end is remembered: a later read does not wait again.
    EXPECT_EQ(ending_of([] { warningtail00(); }), 255);
    EXPECT_EQ(take_output(), kHitReturn);

    for (const std::int32_t channel : {5, 20}) {
        SCOPED_TRACE(channel);
        feed("");
        bool lv = true;
        std::int32_t ierr = 0;
        EXPECT_EQ(ending_of([&] { inlogicdef2(lv, "STOP", lv, channel, 6, ierr); }), 255);
        EXPECT_EQ(take_output(), kDots + yes_no_question("STOP", "Yes") + kEndOfInput);
    }

    feed("n\n");  // the STOP question answered, then the pause meets the end
    EXPECT_EQ(ending_of([] { errortail01(0); }), 255);
    EXPECT_EQ(take_output(), lines({" RECOVERABLE ERROR ====> CAN RESUME EXECUTION"}) + kDots +
                                 yes_no_question("STOP", "No ") + lines({" New value =  No "}) + kDots +
                                 lines({" RESUMING EXECUTION"}) + kHitReturn + kEndOfInput);

    // The pause reads from iuerrin, so on channel 20 it meets no line.
    iocom.iuerrin = 20;
    feed("");
    EXPECT_EQ(ending_of([] { warningtail00(); }), 255);
    EXPECT_EQ(take_output(), kHitReturn + kEndOfInput);
}

// Compares the shared transcript helpers with what the routines write, so a change in a frame
// fails here as well as in the tests built on the helpers.
TEST_F(FramesTest, SharedTranscriptsMatchTheFrames)
{
    sorryface();
    EXPECT_EQ(take_output(), transcript::kSorryFace);
    errorhead(routine_identity("cinvin", " 3.1", "11-03-2000"));
    // error_head takes the 13-column field as written: two blanks, the name, then blanks to the
    // end.
    EXPECT_EQ(take_output(), transcript::error_head("  cinvin     "));
    warninghead(routine_identity("scptend", " 2.1", "2015-11-20"));
    EXPECT_EQ(take_output(), transcript::warning_head("  scptend    "));
    submenuhead(routine_identity("initsio2", " 4.0", "2012-04-25"));
    EXPECT_EQ(take_output(), transcript::menu_head(" @ subroutine initsio2              v4.0 2012-04-25"));
    feed("\n\n");
    errortail00();
    warningtail00();
    EXPECT_EQ(take_output(), transcript::kErrorTail + transcript::kWarningTail);
    feed("n\n");
    bool lv = true;
    std::int32_t ierr = 0;
    inlogicdef2(lv, "STOP", lv, 5, 6, ierr);
    // yes_no takes the question, the default shown and the value echoed after the answer n.
    EXPECT_EQ(take_output(), transcript::yes_no("STOP", "Yes", "No "));
}

}  // namespace
