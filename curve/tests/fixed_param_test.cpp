/*
 * Checks scparfixnb, which sets how many fixed parameters the curves use, and scparfix1, which
 * fills one numbered slot of the shared pfixblock record with a name, a type and a real, integer
 * or text value plus an info text. Each case queues console lines with feed, calls a routine, then
 * compares take_output with a transcript built from the fixture's pieces and checks input_used_up,
 * so every prompt and pause must be fed exactly. The inter argument picks the mode: the odd modes
 * shown act without a menu, even ones open a menu, and some modes read or reset the record instead
 * of the caller's values. pfixblock is shared state, so each case sets nparfix before calling.
 */
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "curve/fixed_param.h"
#include "curve/tests/curve_fixture.h"
#include "gral/text.h"

namespace {

using namespace std::string_literals;

// The integer range check's report, answered No at its STOP question, then
// its pause; the three lines that name the value vary.
std::string range_report(const std::string& value_line, const std::string& bounds_line, const std::string& routine_line)
{
    // The transcript stops at the pause after the closing lines; callers append the reset line
    // themselves, and a case expecting this report must feed "n" for the STOP question and an
    // empty line for the pause.
    return error_head_of("cinvin") + lines({value_line, bounds_line, " Problem originated in :", routine_line}) +
           transcript::kSorryFace + lines({" UNRECOVERABLE ERROR =====> QUITTING ADVISED"}) +
           transcript::yes_no("STOP", "Yes", "No ") + lines({
               " ENTERING THE TWILIGHT ZONE OF COMPUTING !",
               " THE VALIDITY OF WHAT FOLLOWS IS QUESTIONABLE",
               " ===> HIT RETURN TO CONTINUE",
               " *******************************************",
           });
}

// The outdated warning tail: an hourglass before the pause.
const std::string hourglass_tail = transcript::kHourglassTail;

using FixedParameters = CurveTest;

// One scparfixnb case: the count asked for, the mode, the count already in the record, the
// expected transcript, and the count expected afterwards both in the caller's variable and in
// pfixblock.
struct number_case {
    std::int32_t nparfixa;
    std::int32_t inter;
    std::int32_t stored;
    std::string output;
    std::int32_t final;
};

TEST_F(FixedParameters, ScparfixnbKeepsTheNumberWithinZeroToFour)
{
    // Counts outside [0,4] reset to 4 on either side, so -1 becomes 4, not 0. Mode 5 ends at 0
    // whatever was asked, mode 3 copies the stored 2 back to the caller, and mode 9 keeps the
    // asked 3 just as mode 1 does.
    const number_case cases[] = {
        {5, 1, 2,
         range_report(" nparfixa =            5", " outside [            0 ,            4 ]", " subroutine: scparfixnb") +
             lines({"   ===> reset nparfixa =      4"}),
         4},
        {-1, 1, 2,
         range_report(" nparfixa =           -1", " outside [            0 ,            4 ]", " subroutine: scparfixnb") +
             lines({"   ===> reset nparfixa =      4"}),
         4},
        {0, 1, 2, "", 0},  // accepted, although the menu never offers 0
        {3, 5, 2, "", 0},
        {3, 3, 2, "", 2},
        {3, 9, 2, "", 3},
    };
    for (const auto& c : cases) {
        pfixblock.nparfix = c.stored;
        feed(c.output.empty() ? "" : lines({"n", ""}));  // the STOP question, then the pause
        // scparfixnb writes its first argument back, so it gets a copy of the row's value.
        std::int32_t n = c.nparfixa;
        scparfixnb(n, c.inter);
        EXPECT_EQ(take_output(), c.output) << c.nparfixa << " in mode " << c.inter;
        EXPECT_TRUE(input_used_up()) << c.nparfixa << " in mode " << c.inter;
        EXPECT_EQ(n, c.final);
        EXPECT_EQ(pfixblock.nparfix, c.final);
    }
}

TEST_F(FixedParameters, StoppingAtTheRangeReportEndsTheRunNormally)
{
    feed(lines({"y"}));
    std::int32_t n = 5;
    // Answering y ends the run; ending_of yields the exit status, here 0, and the record still
    // holds 0, so the reset to 4 was never made.
    EXPECT_EQ(ending_of([&] { scparfixnb(n, 1); }), 0);
    EXPECT_EQ(pfixblock.nparfix, 0);
}

// Header repeated each time the scparfixnb menu is drawn; the line with code 10 and the current
// count follows it.
const std::string scparfixnb_head = transcript::menu_head(" @ subroutine scparfixnb            v2.1 2015-11-16") + lines({
    " -------------------------------------------",
    "           CURVES FIXED PARAMETERS",
    " -------------------------------------------",
    " max nb of fixed params ..........      4",
});

TEST_F(FixedParameters, ScparfixnbMenuOffersOneToFour)
{
    // 10 picks the count entry; 0 and 5 are refused, each followed by an empty line for the error
    // pause; 3 is taken; 7 only redraws the menu; the last empty line takes the default choice 99
    // and leaves.
    feed(lines({"10", "0", "", "5", "", "3", "7", ""}));
    std::int32_t n = 2;
    // Mode 4 opens the menu from 0, not from the caller's 2, as the first menu and the prompt
    // default show.
    scparfixnb(n, 4);
    const std::string prompt = lines({
        " ..........................................",
        " Enter nb of fixed parameters",
        " inside  [1,4]",
        " or return for default value",
        " Default =            0",
    });
    // The menu prompt refuses 0 although the mode 1 range check accepts it; its refusals come from
    // inintegvind and end with an error pause before the prompt repeats.
    const std::string refused_head = error_head_of("inintegvind");
    EXPECT_EQ(take_output(),
              scparfixnb_head + lines({" current nb of fixed params ....10      0"}) + menu_exit + choice_of("10") +
                  prompt + refused_head + lines({" nb of fixed parameters =            0", " outside [1,4]"}) +
                  transcript::kErrorTail + prompt + refused_head +
                  lines({" nb of fixed parameters =            5", " outside [1,4]"}) + transcript::kErrorTail + prompt +
                  lines({" New value =             3", " .........................................."}) +
                  scparfixnb_head + lines({" current nb of fixed params ....10      3"}) + menu_exit + choice_of("7") +
                  scparfixnb_head + lines({" current nb of fixed params ....10      3"}) + menu_exit + choice_99);
    // The accepted 3 stays in the record after leaving; the later redraws already show it as the
    // current count.
    EXPECT_EQ(pfixblock.nparfix, 3);
    EXPECT_TRUE(input_used_up());
}

// The arguments of one scparfix1 call.
struct parameter_call {
    // Ten characters; only the first five reach pfixblock.pfixname, as "radius" stored as "radiu"
    // shows.
    std::string name = blank_padded("", 10);
    std::int32_t type = 1;
    float real = 0.0f;
    std::int32_t integer = 0;
    // Thirty-five characters; the routine writes the formatted value text back into it.
    std::string value = blank_padded("", 35);
    // One-based: slot 3 is stored at index 2. The range check may rewrite it.
    std::int32_t slot = 1;
    // Every argument goes by reference, so a case reads the routine's write-backs from the struct
    // after run.
    void run(std::int32_t inter) { scparfix1(name, type, real, integer, value, slot, inter); }
};

TEST_F(FixedParameters, NothingIsStoredWhileNoParameterIsInUse)
{
    // With nparfix 0 every mode, silent or menu, gives only the warning, so the single pause line
    // is all that is read.
    for (const std::int32_t inter : {1, 2, 3, 5, 9, -2}) {
        // A value-initialised record has nparfix 0 and empty slots.
        pfixblock = pfixblock_record{};
        feed(lines({""}));
        parameter_call call;
        call.name = blank_padded("dip", 10);
        call.real = 2.5f;
        call.slot = 1;
        call.run(inter);
        EXPECT_EQ(take_output(), warning_head_of("scparfix") + lines({
                                     " nparfix =      0",
                                     " need to set nparfix > 1 first",
                                     " =====> NO ACTION",
                                 }) + hourglass_tail)
            << "mode " << inter << ": no menu either";
        EXPECT_TRUE(input_used_up()) << "the pause reads its line";
        // The name stays five blanks: the slot was never written.
        EXPECT_EQ(pfixblock.pfixname[0], "     "s);
        EXPECT_EQ(pfixblock.pfix[0], 0.0f);
        EXPECT_EQ(call.slot, 1);
    }
}

TEST_F(FixedParameters, ModeFiveStoresTheDefaultParameterSilently)
{
    // Four parameters admit slot 3; no input is fed because mode 5 neither prints nor reads.
    pfixblock.nparfix = 4;
    parameter_call call;
    call.type = 3;
    call.real = 8.0f;
    call.slot = 3;
    call.run(5);
    EXPECT_EQ(take_output(), "");
    // Mode 5 overwrites the caller's arguments with the defaults: name "parameter", type 1, real
    // and integer 0, and the matching value text.
    EXPECT_EQ(call.name, "parameter ");
    EXPECT_EQ(call.type, 1);
    EXPECT_EQ(call.real, 0.0f);
    EXPECT_EQ(call.integer, 0);
    EXPECT_EQ(call.value, blank_padded(" 0.000000", 35));
    // Slot 3 lands at index 2; the stored name keeps five characters, the value text twelve and
    // the info seventeen.
    EXPECT_EQ(pfixblock.pfixname[2], "param");
    EXPECT_EQ(pfixblock.ipfixtype[2], 1);
    EXPECT_EQ(pfixblock.pfixvalue[2], " 0.000000   ");
    EXPECT_EQ(pfixblock.pfixinfo[2], "parameter = 0.000");
}

TEST_F(FixedParameters, ASlotOrTypeOutOfRangeIsCorrectedAfterItsReport)
{
    // Two parameters in use, so slot 3 falls outside [1,2] and is reset to 2.
    pfixblock.nparfix = 2;
    feed(lines({"n", ""}));
    parameter_call beyond;
    beyond.name = blank_padded("abc", 10);
    beyond.real = 2.7f;
    beyond.slot = 3;
    beyond.run(1);
    EXPECT_EQ(take_output(),
              range_report(" ifix1 =            3", " outside [            1 ,            2 ]", " subroutine: scparfix") +
                  lines({"   ===> reset ifix1 =      2"}));
    EXPECT_EQ(beyond.slot, 2);
    // After the reset, mode 1 stores at index 1; 2.7 gives the integer 2, cut toward zero.
    EXPECT_EQ(pfixblock.pfixname[1], "abc  ");
    EXPECT_EQ(pfixblock.ipfix[1], 2);

    feed(lines({"n", ""}));
    parameter_call unknown;
    unknown.name = blank_padded("abc", 10);
    unknown.type = 7;
    unknown.real = 2.7f;
    // Type 7 is outside [0,3] and is reset to the lower bound 0, whereas the slot check above
    // reset to its upper bound.
    unknown.run(1);
    EXPECT_EQ(take_output(), range_report(" ipfixtypea =            7", " outside [            0 ,            3 ]",
                                          " subroutine: scparfix") +
                                 lines({"   ===> reset ipfixtypea =      0"}));
    EXPECT_EQ(pfixblock.ipfixtype[0], 0);
    // Type 0 carries no value: the real becomes 0, the value text "---" and the info the name
    // alone.
    EXPECT_EQ(pfixblock.pfix[0], 0.0f);
    EXPECT_EQ(pfixblock.pfixvalue[0], "---         ");
    EXPECT_EQ(pfixblock.pfixinfo[0], "abc              ");

    // Modes 2 and 3 read the slot before it is checked: one beyond the
    // record's four slots has nothing to read, and the caller's values stay.
    feed(lines({"n", ""}));
    parameter_call outside;
    outside.name = blank_padded("mine", 10);
    outside.real = 1.5f;
    outside.slot = 9;
    outside.run(3);
    // Slot 9 is reset to 2 and the caller's name and real are stored there.
    EXPECT_EQ(outside.slot, 2);
    EXPECT_EQ(pfixblock.pfixname[1], "mine ");
    EXPECT_EQ(pfixblock.pfix[1], 1.5f);
}

struct type_case {
    std::string name;
    std::int32_t type;
    float real;
    std::int32_t integer;
    std::string value;
    // after the call
    float final_real;
    std::int32_t final_integer;
    std::string stored_value;
    std::string stored_info;
    std::string output;
};

TEST_F(FixedParameters, TheTypeRuleCompletesTheValues)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Type 1 cuts the real toward zero for the integer (2.7 to 2, -2.7 to -2) and prints six
    // decimals, switching to E form at 3e9. Type 2 turns the integer into the real: 2147483647
    // becomes 2147483648.0f, the nearest float, and its ten digits do not fit nine characters, so
    // the text is filled with 9 after a report. Type 3 zeroes real and integer and keeps the text;
    // type 0 stores "---". Info is "name = value" cut to 17 characters, so a long name fills it
    // alone.
    const type_case cases[] = {
        {"dip", 0, 2.5f, 3, "x", 0.0f, 0, "---         ", "dip              ", ""},
        {"dip", 1, 2.7f, 3, "x", 2.7f, 2, " 2.700000   ", "dip = 2.700000   ", ""},
        {"dip", 1, -2.7f, 3, "x", -2.7f, -2, "-2.700000   ", "dip = -2.700000  ", ""},
        {"dip", 1, 123.4f, 0, "", 123.4f, 123, " 123.4000   ", "dip = 123.4000   ", ""},
        // No integer stands for these: saturated, or 0 for a NaN.
        {"dip", 1, 3e9f, 0, "", 3e9f, std::numeric_limits<std::int32_t>::max(), " 0.30E+10   ", "dip = 0.30E+10   ",
         ""},
        {"dip", 1, -3e9f, 0, "", -3e9f, std::numeric_limits<std::int32_t>::min(), "-0.30E+10   ",
         "dip = -0.30E+10  ", ""},
        {"dip", 1, nan, 5, "", nan, 0, "      NaN   ", "dip = NaN        ", ""},
        {"dip", 2, 9.5f, -12, "x", -12.0f, -12, "-12         ", "dip = -12        ", ""},
        {"dip", 2, 0.0f, 2147483647, "", 2147483648.0f, 2147483647, "999999999   ", "dip = 999999999  ",
         error_head_of("intg2char") + lines({
             " Cannot write integer =           2147483647",
             " with only                     9 digits",
             " ==> NEED LONGER CHARACTER STRING",
             " ==> fill with 9 and set nchar =                    9",
         }) + transcript::kErrorTail},
        {"dip", 3, 9.5f, 4, "abc", 0.0f, 0, "abc         ", "dip = abc        ", ""},
        {"a_rather_long_name", 1, 1.0f, 0, "", 1.0f, 1, " 1.000000   ", "a_rather_long_nam", ""},
    };
    // One parameter in use, so slot 1 is valid and every row overwrites index 0.
    pfixblock.nparfix = 1;
    for (const auto& c : cases) {
        parameter_call call;
        // Padded to 20 so longer names reach the routine; the stored name and info show how they
        // are cut.
        call.name = blank_padded(c.name, 20);
        call.type = c.type;
        call.real = c.real;
        call.integer = c.integer;
        call.value = blank_padded(c.value, 35);
        feed_pauses_of(c.output);
        call.run(1);
        EXPECT_EQ(take_output(), c.output) << c.name << " of type " << c.type;
        EXPECT_TRUE(input_used_up()) << c.name << " of type " << c.type;
        // NaN never equals itself, so the real check is skipped for the NaN row while its other
        // fields are still checked.
        if (c.final_real == c.final_real) {
            EXPECT_EQ(pfixblock.pfix[0], c.final_real) << c.type << " " << c.real;
        }
        EXPECT_EQ(call.integer, c.final_integer) << c.type << " " << c.real;
        EXPECT_EQ(pfixblock.ipfix[0], c.final_integer) << c.type << " " << c.real;
        EXPECT_EQ(pfixblock.pfixvalue[0], c.stored_value) << c.type << " " << c.real;
        // The caller's value argument gets the same text, padded to 35.
        EXPECT_EQ(call.value, blank_padded(c.stored_value, 35)) << c.type << " " << c.real;
        EXPECT_EQ(pfixblock.pfixinfo[0], c.stored_info) << c.type << " " << c.real;
        EXPECT_EQ(pfixblock.pfixname[0], blank_padded(c.name, 5));
    }
}

// real, integer and text begin with the code of their line, or its two
// dots; text is the value text of 35 characters, given trimmed.
std::string parameter_menu(const std::string& name, const std::string& type, const std::string& real,
                           const std::string& integer, const std::string& text, const std::string& info)
{
    // Real, integer and text lines show code 30, 40 or 50 only for the current type and ".."
    // otherwise; index and current count are fixed at 2, so the helper only describes slot 2 of
    // two parameters.
    return transcript::menu_head(" @ subroutine scparfix              v6.2 2015-11-20") + lines({
        " -------------------------------------------",
        "           CURVES FIXED PARAMETERS",
        " -------------------------------------------",
        " max nb of fixed params .........      4",
        " current nb of fixed params .....      2",
        " -------------------------------------------",
        " Parameter to modify",
        " -------------------------------------------",
        " index  ..........................      2",
        " name ..........................10 " + name,
        " type ..........................20 " + type,
        " real      value ..............." + real,
        " integer   value ..............." + integer,
        " character value ..............." + blank_padded(text, 38),
        " info: " + info,
    }) + menu_exit;
}

// Printed by code 20 just before the type prompt.
const std::string type_list = lines({
    " ----------------------------",
    " Parameter type:",
    " ----------------------------",
    " name only - no value ......0",
    " real.......................1",
    " integer....................2",
    " character..................3",
    " ----------------------------",
});

// The default is the type in effect, the echo the type entered.
std::string type_prompt(const std::string& default_line, const std::string& echo_line)
{
    return lines({
        " ..........................................",
        " Enter your choice",
        " inside  [0,3]",
        " or return for default value",
        " Default =            " + default_line,
        " New value =             " + echo_line,
        " ..........................................",
    });
}

// Shown for a value code (30, 40 or 50) whose line belongs to another type; it ends with one
// pause.
const std::string wrong_type = warning_head_of("scparfix") + lines({
    " Wrong type of parameter",
    " =====> NO ACTION",
}) + hourglass_tail;

TEST_F(FixedParameters, MenuChangesTypeValueTextAndName)
{
    // Two parameters, slot 2; mode 0 opens the menu on the caller's values, so the integer -12
    // also shows as the real -12.000.
    pfixblock.nparfix = 2;
    // 30 is refused for an integer type and the empty line passes the pause; 20 then 3 changes the
    // type; 50 then abc sets the text; 10 then radius renames; the last empty line exits with 99.
    feed(lines({"30", "", "20", "3", "50", "abc", "10", "radius", ""}));
    parameter_call call;
    call.name = blank_padded("dip", 10);
    call.type = 2;
    call.integer = -12;
    call.slot = 2;
    call.run(0);
    // After the change to type 3 the real and integer keep -12 until code 50 stores the text and
    // zeroes them.
    EXPECT_EQ(take_output(),
              parameter_menu("dip       ", "     2", "..  -12.000", "40    -12", ".. -12",
                             "dip = -12           ") +
                  choice_of("30") + wrong_type +
                  parameter_menu("dip       ", "     2", "..  -12.000", "40    -12", ".. -12",
                                 "dip = -12           ") +
                  choice_of("20") + type_list + type_prompt("2", "3") +
                  parameter_menu("dip       ", "     3", "..  -12.000", "..    -12", "50 -12",
                                 "dip = -12           ") +
                  choice_of("50") + prompt_of("dip", "-12", blank_padded("abc", 35)) +
                  parameter_menu("dip       ", "     3", "..    0.000", "..      0", "50 abc",
                                 "dip = abc           ") +
                  choice_of("10") + prompt_of("parameter name", "dip", "radius    ") +
                  parameter_menu("radius    ", "     3", "..    0.000", "..      0", "50 abc",
                                 "radius = abc        ") +
                  choice_99);
    // The stored name is cut to five characters while the info keeps the full "radius".
    EXPECT_EQ(pfixblock.pfixname[1], "radiu");
    EXPECT_EQ(pfixblock.ipfixtype[1], 3);
    EXPECT_EQ(pfixblock.pfixvalue[1], "abc         ");
    EXPECT_EQ(pfixblock.pfixinfo[1], "radius = abc     ");
    EXPECT_TRUE(input_used_up());
}

TEST_F(FixedParameters, MenuOnTheStoredSlotKeepsValuesAcrossTypeChanges)
{
    pfixblock.nparfix = 2;
    // Mode 2 reads slot 2 from the record, so the menu shows the stored dip of type 2, not the
    // caller's default arguments.
    assign_text(pfixblock.pfixname[1], "dip");
    pfixblock.ipfixtype[1] = 2;
    pfixblock.ipfix[1] = -12;
    // 40 then 7 sets the integer; 20 then 1 makes it real, keeping 7.000; 30 then -2.7 sets the
    // real with integer -2; 20 then 0 drops the value type; 10 then strike renames; the empty line
    // exits.
    feed(lines({"40", "7", "20", "1", "30", "-2.7", "20", "0", "10", "strike", ""}));
    parameter_call call;
    call.slot = 2;
    call.run(2);
    // After the change to type 0 the menu still shows -2.700 and the old info; only the rename
    // applies the type 0 rule, zeroing the values and storing "---".
    EXPECT_EQ(take_output(),
              parameter_menu("dip       ", "     2", "..  -12.000", "40    -12", ".. -12",
                             "dip = -12           ") +
                  choice_of("40") + prompt_of("dip", "         -12", "            7") +
                  parameter_menu("dip       ", "     2", "..    7.000", "40      7", ".. 7",
                                 "dip = 7             ") +
                  choice_of("20") + type_list + type_prompt("2", "1") +
                  parameter_menu("dip       ", "     1", "30    7.000", "..      7", ".. 7",
                                 "dip = 7             ") +
                  choice_of("30") + prompt_of("dip", " 7.00000    ", " -2.70000    ") +
                  parameter_menu("dip       ", "     1", "30   -2.700", "..     -2", ".. -2.700000",
                                 "dip = -2.700000     ") +
                  choice_of("20") + type_list + type_prompt("1", "0") +
                  parameter_menu("dip       ", "     0", "..   -2.700", "..     -2", ".. -2.700000",
                                 "dip = -2.700000     ") +
                  choice_of("10") + prompt_of("parameter name", "dip", "strike    ") +
                  parameter_menu("strike    ", "     0", "..    0.000", "..      0", ".. ---",
                                 "strike              ") +
                  choice_99);
    EXPECT_EQ(pfixblock.ipfixtype[1], 0);
    EXPECT_EQ(pfixblock.pfixvalue[1], "---         ");
    EXPECT_EQ(pfixblock.pfixinfo[1], "strike           ");
    EXPECT_TRUE(input_used_up());
}

// One refused code: the caller's type and values, the code entered, the menu drawn before and
// after it, and the report expected, empty when the code means nothing.
struct refused_code_case {
    std::int32_t type;
    float real;
    std::int32_t integer;
    std::string value;
    std::string code;
    std::string menu;  // the same before and after the code
    std::string report;
};

TEST_F(FixedParameters, MenuCodesOfAnotherTypeOrWithoutMeaningChangeNothing)
{
    // Each value code is refused for a type that does not own it, 50 on type 0 included; 77 is no
    // code at all and only redraws the menu, with no report or pause.
    const refused_code_case cases[] = {
        {1, 2.5f, 0, "", "40",
         parameter_menu("dip       ", "     1", "30    2.500", "..      2", "..  2.500000", "dip = 2.500000      "),
         wrong_type},
        {2, 0.0f, -12, "", "50",
         parameter_menu("dip       ", "     2", "..  -12.000", "40    -12", ".. -12", "dip = -12           "),
         wrong_type},
        {3, 0.0f, 0, "abc", "30",
         parameter_menu("dip       ", "     3", "..    0.000", "..      0", "50 abc", "dip = abc           "),
         wrong_type},
        {0, 0.0f, 0, "", "50",
         parameter_menu("dip       ", "     0", "..    0.000", "..      0", ".. ---", "dip                 "),
         wrong_type},
        {0, 0.0f, 0, "", "77",
         parameter_menu("dip       ", "     0", "..    0.000", "..      0", ".. ---", "dip                 "), ""},
    };
    pfixblock.nparfix = 2;
    for (const auto& c : cases) {
        parameter_call call;
        call.name = blank_padded("dip", 10);
        call.type = c.type;
        call.real = c.real;
        call.integer = c.integer;
        call.value = blank_padded(c.value, 35);
        call.slot = 2;
        feed(c.report.empty() ? lines({c.code, ""}) : lines({c.code, "", ""}));  // the code, the pause, 99
        call.run(8);  // another even mode: the menu on the caller's values
        EXPECT_EQ(take_output(), c.menu + choice_of(c.code) + c.report + c.menu + choice_99)
            << "code " << c.code << " on type " << c.type;
        // The refused code leaves the slot's type as given.
        EXPECT_EQ(pfixblock.ipfixtype[1], c.type);
        EXPECT_TRUE(input_used_up());
    }
}

TEST_F(FixedParameters, EndOfInputInsideAMenuEndsTheRun)
{
    // One parameter in use lets scparfix1 reach its menu instead of stopping at the nparfix
    // warning.
    pfixblock.nparfix = 1;
    std::int32_t n = 1;
    parameter_call call;
    const std::function<void()> menus[] = {
        [&] { scparfixnb(n, 2); },
        [&] { call.run(0); },
    };
    for (const auto& menu : menus) {
        // Only the menu code is fed, so the prompt that follows finds the input exhausted.
        feed(lines({"10"}));
        // Running out of input inside either menu ends the run with status 255.
        EXPECT_EQ(ending_of(menu), 255);
        // Discards the partial transcript so the next menu starts from empty output.
        take_output();
    }
}

}  // namespace
