#include "gral/headtail.h"

#include "sio_inc.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

namespace {

class FramesTest : public ConsoleTest {};

const std::string kAtRule = " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@";
const std::string kStarRule = " **************************************************";
const std::string kSlashRule = " //////////////////////////////////////////////////";
const std::string kHitReturn = " ===> HIT RETURN TO CONTINUE";
const std::string kDots = " ..........................................";
const std::string kRule43 = " *******************************************";

const std::string kSorryFace = transcript::kSorryFace;

std::string yes_no_question(const std::string& question, const std::string& default_text)
{
    return lines({" " + question + " ?", " Enter (0/1)(n/y)(N/Y)", " or return for default value or h for help",
                  " Default = " + default_text});
}

const std::string kHelpBox = lines({
    kAtRule,
    " @ subroutine inlogicdef2           v1.0 08-03-2000",
    " @=================================================",
    "    To         type           ",
    " -----------------------------",
    " get help      h or H         ",
    " answer Yes    y or Y or 1    ",
    " answer No     n or N or 0    ",
    " use default   Carriage Return",
    kAtRule,
});

TEST_F(FramesTest, MenuHeadShowsNameTrimmedVersionAndDate)
{
    struct row {
        routine_identity id;
        std::string middle;
    };
    const row rows[] = {
        {{"initsio2", " 4.0", "2012-04-25"}, " @ subroutine initsio2              v4.0 2012-04-25"},
        {{"writesio", "1.1 ", "2019-09-20"}, " @ subroutine writesio              v1.1 2019-09-20"},
        {{"intg2char", "12.1", "16-12-98"}, " @ subroutine intg2char            v12.1 16-12-98  "},
        {{"a twenty char name..", "3.00", "2020-10-14", 20}, " @ subroutine a twenty char name.. v3.00 2020-10-14"},
    };
    for (const auto& r : rows) {
        submenuhead(r.id);
        EXPECT_EQ(take_output(), lines({kAtRule, r.middle, " @================================================="}));
    }
    menutail();
    EXPECT_EQ(take_output(), lines({kAtRule}));
}

TEST_F(FramesTest, ErrorAndWarningHeadsShowTheNameInThirteenColumns)
{
    errorhead(routine_identity("cinvin", " 3.1", "11-03-2000"));
    EXPECT_EQ(take_output(), lines({
                                 kStarRule,
                                 kStarRule,
                                 " ***                                            ***",
                                 " ***          subroutine   cinvin               ***",
                                 " ***                                            ***",
                                 " ***                   ERROR                    ***",
                                 " ***                                            ***",
                                 kStarRule,
                                 kStarRule,
                             }));
    warninghead(routine_identity("stextcolor_setter_20", " 2.5", "2020-10-12", 20));
    EXPECT_EQ(take_output(), lines({
                                 kSlashRule,
                                 " ///          subroutine stextcolor_se          ///",
                                 " ///                  WARNING                   ///",
                                 kSlashRule,
                             }));
}

TEST_F(FramesTest, TailsPauseOnlyWhileThePauseIsSet)
{
    feed("anything\n\n");
    errortail00();
    warningtail00();
    EXPECT_EQ(take_output(), lines({kHitReturn, kStarRule, kHitReturn, kSlashRule}));

    iocom.lcmdopen = true;
    feed("\n");
    errortail00();
    EXPECT_EQ(take_output(), lines({" ===> HIT RETURN TO RESUME COMMANDS", kStarRule}));

    iocom.lpause = false;
    feed("");  // nothing is read
    errortail00();
    warningtail00();
    EXPECT_EQ(take_output(), lines({kStarRule, kSlashRule}));
}

TEST_F(FramesTest, WarningTail0DrawsTheHourglass)
{
    feed("\n");
    warningtail0();
    const std::string out = take_output();
    EXPECT_EQ(out.substr(0, 26), " @@@@@@@@@@@@@@@@@@@@@@@@\n");
    EXPECT_NE(out.find(" OUTDATED    warningtail0\n"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - (kHitReturn.size() + kSlashRule.size() + 2)),
              lines({kHitReturn, kSlashRule}));
}

TEST_F(FramesTest, YesNoQuestionAnswers)
{
    struct row {
        const char* answer;
        bool lvdef;
        bool expected;
    };
    const row rows[] = {
        {"yes", false, true}, {"Y", false, true}, {"1", false, true}, {"no", true, false},
        {"0", true, false},   {"N", true, false}, {"", true, true},   {" y", false, false},
        {"\r", true, true},
    };
    for (const auto& r : rows) {
        feed(std::string(r.answer) + "\n");
        bool lv = r.lvdef;
        std::int32_t ierr = 7;
        inlogicdef2(lv, "  RESUME  ", r.lvdef, 5, 6, ierr);
        EXPECT_EQ(lv, r.expected) << r.answer;
        EXPECT_EQ(ierr, 0);
        const std::string d = r.lvdef ? "Yes" : "No ";
        const std::string v = r.expected ? "Yes" : "No ";
        EXPECT_EQ(take_output(), kDots + "\n" + yes_no_question("RESUME", d) +
                                     lines({" New value =  " + v, kDots}))
            << r.answer;
    }
}

TEST_F(FramesTest, YesNoQuestionHelpAndIncorrectAnswers)
{
    feed("h\nx\n\n1\n");
    bool lv = false;
    std::int32_t ierr = 0;
    inlogicdef2(lv, "STOP", lv, 5, 6, ierr);
    EXPECT_TRUE(lv);
    EXPECT_EQ(take_output(), kDots + "\n" + yes_no_question("STOP", "No ") + kHelpBox +
                                 yes_no_question("STOP", "No ") +
                                 lines({kStarRule, kStarRule, " ***                                            ***",
                                        " ***          subroutine   inlogicdef2          ***",
                                        " ***                                            ***",
                                        " ***                   ERROR                    ***",
                                        " ***                                            ***", kStarRule, kStarRule,
                                        " incorrect answer: x", " ==> WILL ASK QUESTION AGAIN", kHitReturn,
                                        kStarRule}) +
                                 kHelpBox + yes_no_question("STOP", "No ") + lines({" New value =  Yes", kDots}));
}

TEST_F(FramesTest, ErrorTail01Conclusions)
{
    // Recoverable, not stopped: resumes after the pause.
    feed("\n\n");
    EXPECT_EQ(ending_of([] { errortail01(0); }), std::nullopt);
    EXPECT_EQ(take_output(), lines({" RECOVERABLE ERROR ====> CAN RESUME EXECUTION", kDots}) +
                                 yes_no_question("STOP", "No ") +
                                 lines({" New value =  No ", kDots, " RESUMING EXECUTION", kHitReturn, kRule43}));

    // Unrecoverable, not stopped: the twilight zone; the pause ignores lpause.
    iocom.lpause = false;
    feed("n\n\n");
    EXPECT_EQ(ending_of([] { errortail01(1); }), std::nullopt);
    EXPECT_EQ(take_output(), kSorryFace + lines({" UNRECOVERABLE ERROR =====> QUITTING ADVISED", kDots}) +
                                 yes_no_question("STOP", "Yes") +
                                 lines({" New value =  No ", kDots, " ENTERING THE TWILIGHT ZONE OF COMPUTING !",
                                        " THE VALIDITY OF WHAT FOLLOWS IS QUESTIONABLE", kHitReturn, kRule43}));

    // Another unrecoverable flag answered No: only "RESUMING EXECUTION".
    feed("n\n\n");
    EXPECT_EQ(ending_of([] { errortail01(2); }), std::nullopt);
    EXPECT_NE(take_output().find(lines({kDots, " RESUMING EXECUTION", kHitReturn, kRule43})), std::string::npos);

    // Stopped by the user: a normal end.
    feed("\n");
    EXPECT_EQ(ending_of([] { errortail01(1); }), 0);
    EXPECT_EQ(take_output(), kSorryFace + lines({" UNRECOVERABLE ERROR =====> QUITTING ADVISED", kDots}) +
                                 yes_no_question("STOP", "Yes") +
                                 lines({" New value =  Yes", kDots, " EXECUTION STOPPED AFTER ERROR", kRule43}));
}

TEST_F(FramesTest, ErrorStopBySeverity)
{
    feed("\n");
    EXPECT_EQ(ending_of([] { errorstop(0); }), std::nullopt);
    EXPECT_EQ(take_output(), lines({" RECOVERABLE ERROR ==> RESUMING EXECUTION ADVISED", kDots}) +
                                 yes_no_question("RESUME", "Yes") +
                                 lines({" New value =  Yes", kDots, " RESUMING EXECUTION"}));

    feed("n\n");
    EXPECT_EQ(ending_of([] { errorstop(0); }), 0);
    EXPECT_EQ(take_output(), lines({" RECOVERABLE ERROR ==> RESUMING EXECUTION ADVISED", kDots}) +
                                 yes_no_question("RESUME", "Yes") +
                                 lines({" New value =  No ", kDots, " EXECUTION STOPPED BY USER",
                                        " AFTER RECOVERABLE ERROR", kStarRule}));

    feed("n\n");
    EXPECT_EQ(ending_of([] { errorstop(1); }), std::nullopt);
    EXPECT_EQ(take_output(), kSorryFace + lines({" UNRECOVERABLE ERROR ==> QUITTING ADVISED", kDots}) +
                                 yes_no_question("STOP", "Yes") +
                                 lines({" New value =  No ", kDots, " ENTERING THE TWILIGHT ZONE OF COMPUTING !",
                                        " THE VALIDITY OF WHAT FOLLOWS IS QUESTIONABLE", " RESUMING EXECUTION"}));

    feed("y\n");
    EXPECT_EQ(ending_of([] { errorstop(1); }), 0);
    EXPECT_EQ(take_output(), kSorryFace + lines({" UNRECOVERABLE ERROR ==> QUITTING ADVISED", kDots}) +
                                 yes_no_question("STOP", "Yes") +
                                 lines({" New value =  Yes", kDots, " EXECUTION STOPPED BY USER",
                                        " AFTER UNRECOVERABLE ERROR", " Copying the above information",
                                        " and sending it to the program author", " might be helpful", kStarRule}));

    // Forced by the program: nothing is asked and the run fails.
    feed("");
    EXPECT_EQ(ending_of([] { errorstop(2); }), 255);
    EXPECT_EQ(take_output(), kSorryFace + lines({" UNRECOVERABLE ERROR", " EXECUTION STOPPED BY PROGRAM",
                                                 " Copying the above information",
                                                 " and sending it to the program author", " might be helpful",
                                                 kStarRule}));

    for (int unknown : {3, -1}) {
        EXPECT_EQ(ending_of([unknown] { errorstop(unknown); }), std::nullopt);
        EXPECT_EQ(take_output(), "");
    }
}

TEST_F(FramesTest, EndOfInputAtAnyReadEndsTheRunWithAFailure)
{
    const std::string ended = " ===> END OF CONSOLE INPUT: STOPPING EXECUTION\n";
    feed("");
    EXPECT_EQ(ending_of([] { errortail00(); }), 255);
    EXPECT_EQ(take_output(), lines({kHitReturn}) + ended);

    // The end is remembered: a later read does not wait again.
    EXPECT_EQ(ending_of([] { warningtail00(); }), 255);
    EXPECT_EQ(take_output(), lines({kHitReturn}));

    feed("");
    bool lv = true;
    std::int32_t ierr = 0;
    EXPECT_EQ(ending_of([&] { inlogicdef2(lv, "STOP", lv, 5, 6, ierr); }), 255);
    EXPECT_EQ(take_output(), kDots + "\n" + yes_no_question("STOP", "Yes") + ended);

    feed("n\n");  // the STOP question answered, then the pause meets the end
    EXPECT_EQ(ending_of([] { errortail01(0); }), 255);
    EXPECT_EQ(take_output().substr(0, 46), " RECOVERABLE ERROR ====> CAN RESUME EXECUTION\n");
}

TEST_F(FramesTest, SharedTranscriptsMatchTheFrames)
{
    sorryface();
    EXPECT_EQ(take_output(), transcript::kSorryFace);
    errorhead(routine_identity("cinvin", " 3.1", "11-03-2000"));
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
    EXPECT_EQ(take_output(), transcript::yes_no("STOP", "Yes", "No "));
}

}  // namespace
