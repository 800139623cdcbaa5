/*
 * Tests smaininfo2 and swpinfo against the fixture's fixed machine. Each test sets fields of
 * runinfo3com and the fixture's facts, then calls the routine. It then compares the console
 * transcript byte for byte and checks the record's fields. The helpers build the swpinfo
 * transcripts from the shared frames, so each row states only its own fields.
 */
#include "runinfo/run_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runinfo/tests/run_fixture.h"
#include "runinfo_3_inc.h"

namespace {

using transcript::error_head;
using transcript::kDots;
using transcript::kErrorTail;
using transcript::kMenuTail;
using transcript::kWarningTail;
using transcript::warning_head;

using RunRecordTest = RunInfoTest;

// The dash rule that frames the menu title above and below.
const std::string kDashes = " -------------------------------------------";

// default_field is the padded text after "Default =", twelve blanks and a digit such as "
// 1", as the console prints it.
std::string code_prompt(const std::string& default_field)
{
    return kDots + lines({" Enter run info code", " inside  [0,3]", " or return for default value",
                          " Default =" + default_field});
}

// The swpinfo dialogue showing the current value, its prompt answered.
std::string code_dialogue(const std::string& current_field, const std::string& default_field,
                          const std::string& new_value_field)
{
    // The full dialogue: menu head, framed title, the current value and the four code choices,
    // menu tail, prompt, the echoed new value and closing dots.
    return kSwpinfoHead +
           lines({kDashes, "    RUN INFORMATION TO WRITE AND PLOT", kDashes,
                  " run info code current value =" + current_field, " date+user+host+os+hardw+main+subr+cmnd...0",
                  " date+user+host+os+hardw+main+subr     ...1", " date          +os+hardw+main+subr+cmnd...2",
                  " date          +os+hardw+main+subr     ...3"}) +
           kMenuTail + code_prompt(default_field) + lines({" New value =" + new_value_field}) + kDots;
}

// code_field is six columns wide, so 5 shows as "     5" and -1 as "    -1"; the warning always
// ends by resetting to 0.
std::string out_of_range(const std::string& code_field)
{
    return warning_head("  swpinfo    ") +
           lines({" RUN INFO CODE OUT OF RANGE:", "  run info code =" + code_field, "  min =     0", "  max =     3",
                  " ==> RESET run info code =     0"}) +
           kWarningTail;
}

// A mode swpinfo does not know draws this warning and leaves both the code and the record alone.
std::string refused_mode(const std::string& inter_field)
{
    return warning_head("  swpinfo    ") + lines({" inter =" + inter_field, " ===> NO ACTION"}) + kWarningTail;
}

// icmnd 7 and irunicode 3 are set beforehand to show that the routine resets them rather than
// keeping them.
TEST_F(RunRecordTest, SmaininfoRecordsTheProgramAndTheRunsFacts)
{
    runinfo3com.icmnd = 7;
    runinfo3com.irunicode = 3;
    clock_.count = 123456;
    cpu_ = 0.75f;

    smaininfo2("quarnelplot", "12.1", "2022-07-26");

    EXPECT_EQ(take_output(), kSwpinfoHead + lines({" INITIALISING RUN INFO"}));
    const runinfo3com_record& run = runinfo3com;
    EXPECT_EQ(run.irout, 1);
    EXPECT_EQ(run.icmnd, 0);
    EXPECT_EQ(run.irunicode, 0);
    EXPECT_EQ(run.routname[0], "quarnelplot");
    EXPECT_EQ(run.routvers[0], "12.1");
    EXPECT_EQ(run.routdate[0], "2022-07-26");
    for (int level : {1, 2}) {
        // Levels 1 and 2 come back as blanks of the field widths 11, 4 and 10.
        EXPECT_EQ(run.routname[level], std::string(11, ' ')) << level;
        EXPECT_EQ(run.routvers[level], std::string(4, ' ')) << level;
        EXPECT_EQ(run.routdate[level], std::string(10, ' ')) << level;
    }
    EXPECT_EQ(run.usertext, "mvh       ");
    EXPECT_EQ(run.hosttext, "geolab                             ");
    EXPECT_EQ(run.ostext, "MacOS?       ");
    // The mclk answer 2400 shows as "2.4GHz"; with sysa refused, ostext stays "MacOS?".
    EXPECT_EQ(run.hardtext, "i86-2.4GHz     ");
    // The digit texts "20240305" and "142509" become "2024-03-05" and "14:25:09".
    EXPECT_EQ(run.date0, "2024-03-05");
    EXPECT_EQ(run.time0, "14:25:09");
    EXPECT_EQ(run.iclock0, 123456);
    EXPECT_EQ(run.cpu0, 0.75f);
}

// Texts longer than their fields keep only the leading characters: "a_longer_program_name" cut to
// 11 gives "a_longer_pr", and the host cut to 35 ends in "example.".
TEST_F(RunRecordTest, SmaininfoCutsLongTextsToTheirFields)
{
    user_ = "a_very_long_login";
    host_ = "node-17.structural-geology.example.org";

    smaininfo2("a_longer_program_name", "12.10", "2022-07-26T12");

    EXPECT_EQ(runinfo3com.routname[0], "a_longer_pr");
    EXPECT_EQ(runinfo3com.routvers[0], "12.1");
    EXPECT_EQ(runinfo3com.routdate[0], "2022-07-26");
    EXPECT_EQ(runinfo3com.usertext, "a_very_lon");
    EXPECT_EQ(runinfo3com.hosttext, "node-17.structural-geology.example.");
}

TEST_F(RunRecordTest, SwpinfoModes)
{
    struct row {
        const char* reason;
        std::int32_t inter;
        std::int32_t given;
        std::int32_t stored_before;
        std::string input;
        std::string output;
        std::int32_t returned;
        std::int32_t stored;
    };
    // In the row "asks again", "4" draws the inintegvind error and the blank line answers its
    // pause. The prompt then returns and "3" is taken.
    const row rows[] = {
        {"1 stores the caller's code", 1, 2, 0, "", "", 2, 2},
        {"1 resets a code above 3", 1, 5, 2, "\n", out_of_range("     5"), 0, 0},
        {"1 resets a negative code", 1, -1, 2, "\n", out_of_range("    -1"), 0, 0},
        {"1 keeps the upper bound", 1, 3, 0, "", "", 3, 3},
        {"3 hands back the stored code and keeps it", 3, 1, 2, "", "", 2, 2},
        {"5 resets to 0 with its announcement", 5, 3, 2, "", kSwpinfoHead + lines({" INITIALISING RUN INFO"}), 0, 0},
        {"4 offers 0 whatever is stored", 4, 3, 3, "\n", code_dialogue("     0", "            0", "             0"),
         0, 0},
        {"2 offers the stored code", 2, 0, 3, "1\n", code_dialogue("     3", "            3", "             1"), 1,
         1},
        {"0 offers the caller's code", 0, 1, 3, "\n", code_dialogue("     1", "            1", "             1"), 1,
         1},
        {"0 resets a bad code before the dialogue", 0, 7, 3, "\n2\n",
         out_of_range("     7") + code_dialogue("     0", "            0", "             2"), 2, 2},
        {"the dialogue asks again outside [0,3]", 2, 0, 1, "4\n\n3\n",
         kSwpinfoHead +
             lines({kDashes, "    RUN INFORMATION TO WRITE AND PLOT", kDashes, " run info code current value =     1",
                    " date+user+host+os+hardw+main+subr+cmnd...0", " date+user+host+os+hardw+main+subr     ...1",
                    " date          +os+hardw+main+subr+cmnd...2", " date          +os+hardw+main+subr     ...3"}) +
             kMenuTail + code_prompt("            1") + error_head("  inintegvind") +
             lines({" run info code =            4", " outside [0,3]"}) + kErrorTail + code_prompt("            1") +
             lines({" New value =             3"}) + kDots,
         3, 3},
        {"6 is refused", 6, 1, 2, "\n", refused_mode("     6"), 1, 2},
        {"-1 is refused", -1, 3, 2, "\n", refused_mode("    -1"), 3, 2},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        // Rows share one fixture, so each sets the stored code it starts from.
        runinfo3com.irunicode = r.stored_before;
        // Feeding replaces any input an earlier row left unread.
        feed(r.input);
        std::int32_t code = r.given;
        // code is passed by reference, and nullopt means the run did not end. A row whose input
        // runs out would fail here.
        EXPECT_EQ(ending_of([&] { swpinfo(code, r.inter); }), std::nullopt);
        EXPECT_EQ(take_output(), r.output);
        EXPECT_EQ(code, r.returned);
        EXPECT_EQ(runinfo3com.irunicode, r.stored);
    }
}

}  // namespace
