/*
 * Checks the console prompts for integers, reals, text and yes/no answers by feeding them lines of
 * input through the ConsoleTest fixture, calling one prompt, and comparing what it printed with a
 * transcript built from lines(), error_head and the shared tails. Each row resets the entry value
 * and ierr before its call, so one row's result cannot leak into the next, and each take_output
 * follows a single prompt call. split_lines, count_of and ends_with let a test check parts of a
 * transcript when the whole is long or varies. every_prompt gathers one call of each prompt so the
 * quiet-output and end-of-input tests treat all nine alike.
 */
#include "gral/dialog_new.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "sio_inc.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

namespace {

using PromptTest = ConsoleTest;

using transcript::error_head;
using transcript::kEndOfInput;
using transcript::kErrorTail;

// The dot line without its newline, as an item of lines().
const std::string kDots = " ..........................................";

// Splits at each newline and drops any text after the last one, so "a\nb\n" gives {"a", "b"} while
// "a\nb" gives only {"a"}; a transcript that ends in a newline thus yields exactly one item per
// line.
std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    // start moves one past each newline found, so two newlines in a row give an empty item rather
    // than being merged.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        result.push_back(text.substr(start, end - start));
    }
    return result;
}

// The search restarts one character after each match, so overlapping matches all count: "aaa"
// holds "aa" twice.
std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The size check comes first so compare is never handed a start before the text begins; an empty
// tail always matches.
bool ends_with(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// ---- integer prompts ------------------------------------------------------

TEST_F(PromptTest, IntegerAnswersWithADefault)
{
    // One answer line with the value and the echo line it must give; why names the row in the
    // failure trace.
    struct row {
        std::string answer;
        std::int32_t expected;
        std::string echo;
        const char* why;
    };
    // Entry value 5, default 99.
    const row rows[] = {
        {"", 99, " New value =            99", "empty line"},
        {"        ", 99, " New value =            99", "blanks"},
        {" 7", 99, " New value =            99", "a leading blank takes the default"},
        {"12 34", 12, " New value =            12", "first item only"},
        {"-3", -3, " New value =            -3", "sign"},
        {"+8,9", 8, " New value =             8", "a comma ends the item"},
        {",5", 5, " New value =             5", "a null item leaves the value"},
        {"/", 5, " New value =             5", "a slash leaves the value"},
        {"2147483647", 2147483647, " New value =    2147483647", "largest"},
        {"-2147483648", -2147483647 - 1, " New value =   -2147483648", "smallest"},
    };
    // Each row starts again from entry value 5 and ierr -1, so the rows prove the prompt itself
    // sets ierr to 0 and that a null item or slash leaves 5 in place.
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        feed(lines({r.answer}));
        std::int32_t iv = 5;
        std::int32_t ierr = -1;
        // The trailing blanks of the prompt name are not printed, as the expected " Enter your
        // choice" line shows.
        inintegdef(iv, "your choice                        ", 99, ierr);
        EXPECT_EQ(iv, r.expected);
        EXPECT_EQ(ierr, 0);
        // The whole transcript: dot line, request, default offer, default, echo of the new value,
        // closing dot line.
        EXPECT_EQ(take_output(), lines({kDots, " Enter your choice", " or return for default value",
                                        " Default =           99", r.echo, kDots}));
    }
}

TEST_F(PromptTest, IntegerWithoutDefaultWaitsForAnItem)
{
    // Several input lines per row, because a prompt without a default skips empty and blank lines
    // until it finds an item.
    struct row {
        std::vector<std::string> input;
        std::int32_t expected;
        std::string echo;
    };
    // Entry value 5.
    const row rows[] = {
        {{"", "   ", "12 34"}, 12, " New value =            12"},
        {{"\t-4"}, -4, " New value =            -4"},
        {{",4"}, 5, " New value =             5"},
    };
    for (const row& r : rows) {
        std::string input;
        // Lines are joined by hand since each row holds a different number of them.
        for (const auto& line : r.input) input += line + '\n';
        feed(input);
        std::int32_t iv = 5;
        std::int32_t ierr = -1;
        // The name is printed trimmed at both ends, "  command  " becoming " Enter command".
        ininteg1(iv, "  command  ", ierr);
        EXPECT_EQ(iv, r.expected);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(take_output(), lines({kDots, " Enter command", r.echo, kDots}));
    }
}

// The bad answer is not shown; answers beyond 32 bits are no integers.
TEST_F(PromptTest, UnreadableIntegerIsAskedAgain)
{
    const std::string read_error = lines({" could not read number", " ==> RETRYING"});
    const std::string with_default = lines({kDots, " Enter number", " or return for default value",
                                            " Default =           99"});
    const std::string without_default = lines({kDots, " Enter number"});
    const std::string echo = lines({" New value =             7", kDots});

    // Each bad answer is followed by an empty line and then 7, yet only one more prompt is shown
    // and the value ends as 7, not the default 99: the empty line is taken before the question is
    // asked again.
    for (const std::string bad : {"12abc", "1.5", "abc", "2147483648", "-2147483649", "1e3", "- 3"}) {
        SCOPED_TRACE(bad);
        std::int32_t iv = 5;
        std::int32_t ierr = -1;

        feed(lines({bad, "", "7"}));
        inintegdef(iv, "number", 99, ierr);
        EXPECT_EQ(iv, 7);
        // error_head gets the routine name padded or cut to 13 characters, as in "  inintegdef "
        // and "  ininteg1   ".
        EXPECT_EQ(take_output(), with_default + error_head("  inintegdef ") + read_error + kErrorTail +
                                     with_default + echo);

        // A good item after the bad one does not rescue the line: "12abc 8" is rejected whole, not
        // read as 8.
        feed(lines({bad + " 8", "", "7"}));
        ininteg1(iv, "number", ierr);
        EXPECT_EQ(iv, 7);
        EXPECT_EQ(take_output(), without_default + error_head("  ininteg1   ") + read_error + kErrorTail +
                                     without_default + echo);
    }
}

// Each bound stands in as many columns as it needs.
TEST_F(PromptTest, IntegerIntervalLine)
{
    struct row {
        std::int32_t ivmin;
        std::int32_t ivmax;
        std::string line;
    };
    // Widths follow the bounds: [1,999999] and [-2147483648,2147483647] are printed without
    // padding.
    const row rows[] = {
        {-5, 5, " inside  [-5,5]"},
        {1, 999999, " inside  [1,999999]"},
        {1, 1000, " inside  [1,1000]"},
        {-123456789, 9, " inside  [-123456789,9]"},
        {-1234567890, 7, " inside  [-1234567890,7]"},
        {-2147483647 - 1, 2147483647, " inside  [-2147483648,2147483647]"},
    };
    // The answer 5 lies inside every interval, so each row shows one prompt and one echo.
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        feed(lines({"5"}));
        std::int32_t iv = 0;
        std::int32_t ierr = -1;
        inintegvin1(iv, "code", r.ivmin, r.ivmax, ierr);
        EXPECT_EQ(iv, 5);
        EXPECT_EQ(take_output(), lines({kDots, " Enter code", r.line, " New value =             5", kDots}));
    }
}

// A bound itself is inside; one beyond it, typed or taken as the default, is
// reported and asked again.
TEST_F(PromptTest, IntegerOutsideTheIntervalIsAskedAgain)
{
    // The request as shown before each try, with the Default line passed in, since the entry value
    // differs per call.
    auto prompt = [](const std::string& default_line) {
        return lines({kDots, " Enter number of colours", " inside  [1,10]", " or return for default value",
                      default_line});
    };
    // The error for an out-of-range value names the prompt and the value, then repeats the
    // interval.
    auto outside = [](const std::string& value_line) {
        return error_head("  inintegvind") + lines({value_line, " outside [1,10]"}) + kErrorTail;
    };
    std::int32_t ierr = -1;

    // 11 is reported outside; the empty line after it is taken before asking again; then 10, the
    // upper bound itself, is kept.
    feed(lines({"11", "", "10"}));
    std::int32_t iv = 5;
    inintegvindef(iv, "number of colours", iv, 1, 10, ierr);
    EXPECT_EQ(iv, 10);
    EXPECT_EQ(ierr, 0);
    EXPECT_EQ(take_output(), prompt(" Default =            5") + outside(" number of colours =           11") +
                                 prompt(" Default =            5") + lines({" New value =            10", kDots}));

    // Here the default is the entry value 0, itself outside [1,10]: the first empty answer takes
    // it, the range check rejects it, the second empty line is taken, and the lower bound 1 is
    // kept.
    feed(lines({"", "", "1"}));
    iv = 0;
    inintegvindef(iv, "number of colours", iv, 1, 10, ierr);
    EXPECT_EQ(iv, 1);
    EXPECT_EQ(take_output(), prompt(" Default =            0") + outside(" number of colours =            0") +
                                 prompt(" Default =            0") + lines({" New value =             1", kDots}));
}

// ---- real prompts ---------------------------------------------------------

TEST_F(PromptTest, RealAnswersWithADefault)
{
    struct row {
        std::string answer;
        float expected;
        std::string echo;
    };
    // Entry value 42, default 2.5.
    const row rows[] = {
        {"", 2.5f, " New value =   2.50000    "},
        {" 3", 2.5f, " New value =   2.50000    "},
        {"12.5", 12.5f, " New value =   12.5000    "},
        {"3d2", 300.0f, " New value =   300.000    "},
        {"1E+3", 1000.0f, " New value =   1000.00    "},
        {"-3", -3.0f, " New value =  -3.00000    "},
        {".25", 0.25f, " New value =  0.250000    "},
        {",1", 42.0f, " New value =   42.0000    "},
    };
    // Entry value 42 is reset each row, so the ",1" row shows that a leading null item keeps it.
    for (const row& r : rows) {
        SCOPED_TRACE(r.answer);
        feed(lines({r.answer}));
        float rv = 42.0f;
        std::int32_t ierr = -1;
        // "3d2" reads as 3 times ten squared, 300, so d marks an exponent just as E does.
        inrealdef(rv, "dip", 2.5f, ierr);
        EXPECT_EQ(rv, r.expected);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(take_output(), lines({kDots, " Enter dip", " or return for default value",
                                        " Default =  2.50000    ", r.echo, kDots}));
    }
}

// Infinity and not-a-number never enter from the console, not even through
// the interval check, which a not-a-number would pass.
TEST_F(PromptTest, UnreadableRealIsAskedAgain)
{
    const std::string read_error = lines({" could not read dip", " ==> RETRYING"});
    const std::string plain = lines({kDots, " Enter dip", " or return for default value", " Default =  2.50000    "});
    const std::string ranged = lines({kDots, " Enter dip", " inside  [  -1.00, 100.00]",
                                      " or return for default value", " Default =    2.50"});
    // 1e39 and -1e39 lie beyond the float range, so they are refused like inf and nan; each bad
    // answer is tried first without and then with an interval.
    for (const std::string bad : {"inf", "-Infinity", "nan", "NaN", "no", "1e39", "-1e39", "12x"}) {
        SCOPED_TRACE(bad);
        float rv = 1.0f;
        std::int32_t ierr = -1;

        feed(lines({bad, "", "42"}));
        inrealdef(rv, "dip", 2.5f, ierr);
        EXPECT_EQ(rv, 42.0f);
        EXPECT_EQ(take_output(), plain + error_head("  inrealdef  ") + read_error + kErrorTail + plain +
                                     lines({" New value =   42.0000    ", kDots}));

        feed(lines({bad, "", "42"}));
        rv = 1.0f;
        // With an interval the Default line switches to the ranged layout, two decimals for bounds
        // -1 and 100.
        inrealvindef(rv, "dip", 2.5f, -1.0f, 100.0f, ierr);
        EXPECT_EQ(rv, 42.0f);
        EXPECT_EQ(take_output(), ranged + error_head("  inrealvinde") + read_error + kErrorTail + ranged +
                                     lines({" New value =   42.0000    ", kDots}));
    }
}

// The interval line by the larger bound magnitude (strictly below each
// threshold), the Default line by the largest of that, the entry value and
// the default.
TEST_F(PromptTest, RealIntervalAndDefaultLayouts)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct row {
        float rvmin, rvmax, rv, rvdef;
        std::string interval_line;
        std::string default_line;
    };
    // The layout changes with the larger bound magnitude: bounds 0 and 500 give two decimals in
    // seven columns, 1000 moves the lower bound to a wider one-decimal field, and at 5.0e4 the
    // upper bound no longer fits its seven columns and shows as stars.
    const row rows[] = {
        {0.0f, 1.0f, 0.5f, 0.5f, " inside  [ 0.000, 1.000]", " Default =  0.500"},
        {-10.0f, 10.0f, 0.0f, 1.0f, " inside  [-10.000, 10.000]", " Default =   1.000"},
        {0.0f, 500.0f, 250.0f, 250.0f, " inside  [   0.00, 500.00]", " Default =  250.00"},
        {0.0f, 1000.0f, 0.0f, 500.0f, " inside  [      0.0,1000.00]", " Default =              0.5E+03"},
        {0.0f, 5000.0f, 0.0f, 2000.0f, " inside  [      0.0,5000.00]", " Default =              0.2E+04"},
        {0.0f, 5.0e4f, 0.0f, 2.0e4f, " inside  [      0.0,*******]", " Default =              0.2E+05"},
        {0.0f, 1.0e6f, 0.0f, 1.0e6f, " inside  [          0.0,  1000000.0]", " Default =              0.1E+07"},
        {0.0f, 1.0e8f, 0.0f, 1.0e6f, " inside  [          0.0,100000000.0]", " Default =              0.1E+07"},
        {-1.0e10f, 1.0f, 0.0f, -5.0e9f, " inside  [            -0.1E+11,       1.000000]",
         " Default =             -0.5E+10"},
        {0.0f, 1.0f, 50.0f, 0.5f, " inside  [ 0.000, 1.000]", " Default =   0.500"},  // entry value counts
        {0.0f, 1.0f, nan, 0.5f, " inside  [ 0.000, 1.000]", " Default =  0.500"},     // a NaN one does not
        // A not-a-number bound takes the widest row; the Default line passes over it.
        {0.0f, nan, 0.0f, 0.5f, " inside  [             0.0E+00,            NaN]", " Default =  0.500"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.interval_line);
        feed(lines({""}));
        float rv = r.rv;
        std::int32_t ierr = -1;
        // Each row answers with an empty line, so the value becomes the default, even in the row
        // whose upper bound is NaN.
        inrealvindef(rv, "size", r.rvdef, r.rvmin, r.rvmax, ierr);
        EXPECT_EQ(rv, r.rvdef);
        // Seven lines: dots, request, interval, offer, Default, echo, dots; only items 2 and 4
        // vary between rows.
        const auto shown = split_lines(take_output());
        ASSERT_EQ(shown.size(), 7u);
        EXPECT_EQ(shown[2], r.interval_line);
        EXPECT_EQ(shown[4], r.default_line);
    }
}

TEST_F(PromptTest, RealOutsideTheIntervalIsAskedAgain)
{
    const std::string prompt = lines({kDots, " Enter dip", " inside  [ 0.000, 1.000]",
                                      " or return for default value", " Default =  0.500"});
    feed(lines({"2", "", "1"}));
    float rv = 0.5f;
    std::int32_t ierr = -1;
    // The typed 2 is echoed in the error with the plain real layout while the interval keeps the
    // ranged one; then the empty line is taken and 1, the upper bound, is kept.
    inrealvindef(rv, "dip", rv, 0.0f, 1.0f, ierr);
    EXPECT_EQ(rv, 1.0f);
    EXPECT_EQ(take_output(), prompt + error_head("  inrealvinde") +
                                 lines({" dip =  2.00000    ", " outside [ 0.000, 1.000]"}) + kErrorTail + prompt +
                                 lines({" New value =   1.00000    ", kDots}));
}

// The caller's mistake of a lower bound above the upper one: every answer,
// the bounds themselves included, is outside; only the end of input stops it.
TEST_F(PromptTest, LowerBoundAboveUpperAcceptsNothing)
{
    std::int32_t ierr = 0;
    // Both prompts get the bounds 5 and 1 in the wrong order.
    const std::function<void()> prompts[] = {
        [&] {
            std::int32_t iv = 0;
            inintegvin1(iv, "code", 5, 1, ierr);
        },
        [&] {
            float rv = 3.0f;
            inrealvindef(rv, "size", rv, 5.0f, 1.0f, ierr);
        },
    };
    for (const auto& prompt : prompts) {
        // 3 lies between the bounds, 5 and 1 are the bounds themselves; each is followed by an
        // empty line, and after the third the input runs out.
        feed(lines({"3", "", "5", "", "1", ""}));
        // 255 is the ending expected once the input is exhausted, as EndOfInputEndsTheRun checks
        // for every prompt.
        EXPECT_EQ(ending_of(prompt), 255);
        const std::string shown = take_output();
        EXPECT_EQ(count_of(shown, " outside ["), 3u);
        EXPECT_EQ(count_of(shown, "New value"), 0u);
        EXPECT_TRUE(ends_with(shown, kEndOfInput));
    }
}

// ---- text prompts ---------------------------------------------------------

TEST_F(PromptTest, TextWithoutDefault)
{
    struct row {
        std::size_t length;
        std::string answer;
        std::string expected;
        std::string echo;
    };
    const row rows[] = {
        {1, "", " ", " New value =  "},  // the devices' pause
        {4, "abcdefg", "abcd", " New value = abcd"},
        {6, " ab", " ab   ", " New value =  ab   "},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.answer);
        feed(lines({r.answer}));
        // cv starts filled with z, so the rows show the answer cut to cv's length or padded with
        // blanks, an empty answer giving a single blank.
        std::string cv(r.length, 'z');
        std::int32_t ierr = -1;
        // Trailing blanks of the name are dropped in the printed request.
        inchar1(cv, "return to close the plot   ", ierr);
        EXPECT_EQ(cv, r.expected);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(take_output(), lines({kDots, " Enter return to close the plot", r.echo, kDots}));
    }
}

TEST_F(PromptTest, TextWithDefault)
{
    const std::string prompt =
        lines({kDots, " Enter curve name", " or return for default value", " Default = old name"});
    const std::string use_default = lines({" ichar =  32 => use default value"});
    const std::string eighty(80, 'x');
    struct row {
        std::string answer;
        std::string expected;
        std::string shown_after_prompt;
    };
    // A leading blank takes the default, as with numbers, and prints the ichar line; a leading tab
    // does not.
    const row rows[] = {
        {"", "  old name  ", use_default + lines({" New value =   old name  "})},
        {"  new", "  old name  ", use_default + lines({" New value =   old name  "})},
        {"new", "new         ", lines({" New value = new         "})},
        {"\tnew", "\tnew        ", lines({" New value = \tnew        "})},  // a tab is no blank
        {"a much longer name", "a much longe", lines({" New value = a much longe"})},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.answer);
        feed(lines({r.answer}));
        std::string cv = "  old name  ";
        std::int32_t ierr = -1;
        inchardef(cv, "curve name", cv, ierr);  // as the callers do: cv is its own default
        // The answer is padded with blanks or cut to cv's 12 characters.
        EXPECT_EQ(cv, r.expected);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(take_output(), prompt + r.shown_after_prompt + lines({kDots}));
    }

    // The answer holds 80 characters of a longer line.
    feed(lines({eighty + "yyyy"}));
    // cv is 100 long but holds only the first 80 of the 84 characters typed, then 20 blanks; the
    // empty default is never used because the line is not empty.
    std::string cv(100, ' ');
    std::int32_t ierr = -1;
    inchardef(cv, "file name", "", ierr);
    EXPECT_EQ(cv, eighty + std::string(20, ' '));
}

// ---- yes/no ---------------------------------------------------------------

TEST_F(PromptTest, YesNoAnswers)
{
    struct row {
        std::string answer;
        bool lvdef;
        bool expected;
    };
    // Any answer starting with 1, y or Y is yes, as "10" shows, and 0, n or N is no; a leading
    // blank takes the default instead of reading the n.
    const row rows[] = {
        {"yes", false, true}, {"y", false, true},  {"Y", false, true},  {"1", false, true},
        {"10", false, true},  {"no", true, false}, {"N", true, false},  {"0", true, false},
        {"", true, true},     {"", false, false},  {" n", true, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.answer);
        feed(lines({r.answer}));
        bool lv = r.lvdef;
        std::int32_t ierr = -1;
        // The name is printed trimmed with a question mark after it.
        inlogicdef(lv, "  plot frame  ", lv, ierr);
        EXPECT_EQ(lv, r.expected);
        EXPECT_EQ(ierr, 0);
        EXPECT_EQ(take_output(), lines({kDots, " plot frame ?", " Enter (0/1)(n/y)(N/Y)",
                                        " or return for default value or h for help",
                                        r.lvdef ? " Default = Yes" : " Default = No ",
                                        r.expected ? " New value =  Yes" : " New value =  No ", kDots}));
    }
}

TEST_F(PromptTest, YesNoHelpAndIncorrectAnswers)
{
    const std::string prompt = lines({kDots, " plot frame ?", " Enter (0/1)(n/y)(N/Y)",
                                      " or return for default value or h for help", " Default = No "});
    // The help box as printed, header text included exactly, since the whole transcript is
    // compared.
    const std::string help_box = transcript::menu_head(" @ subroutine inlogicdef            v1.2 02-05-99  ") +
                                 lines({"    To         type           ",
                                        " -----------------------------",
                                        " get help      h or H         ",
                                        " answer Yes    y or Y or 1    ",
                                        " answer No     n or N or 0    ",
                                        " use default   Carriage Return"}) +
                                 transcript::kMenuTail;
    const std::string echo_yes = lines({" New value =  Yes", kDots});
    std::int32_t ierr = -1;

    // Every form of help, even the word "help", is answered with the box and the question again; y
    // then answers yes.
    for (const std::string help : {"help", "h", "H"}) {
        feed(lines({help, "y"}));
        bool lv = false;
        inlogicdef(lv, "plot frame", lv, ierr);
        EXPECT_TRUE(lv);
        EXPECT_EQ(take_output(), prompt + help_box + prompt + echo_yes);
    }

    // An unknown answer gives an error and the help box too; the empty line after it is taken
    // before the question is asked again, so y answers.
    feed(lines({"x", "", "y"}));
    bool lv = false;
    inlogicdef(lv, "plot frame", lv, ierr);
    EXPECT_TRUE(lv);
    EXPECT_EQ(take_output(), prompt + error_head("  inlogicdef ") +
                                 lines({" incorrect answer: x", " ==> WILL ASK QUESTION AGAIN"}) + kErrorTail +
                                 help_box + prompt + echo_yes);
}

// ---- every prompt ---------------------------------------------------------

struct prompt_case {
    const char* name;
    // Calls one prompt with its own values and drops the result: the tests using it check only the
    // output or how the run ends.
    std::function<void()> ask;
};

// One call of each of the nine prompts, in the same order as the answers and expected lines of
// WithoutMoreOutputOnlyTheRequiredLines, which pairs them by index.
std::vector<prompt_case> every_prompt()
{
    return {
        {"ininteg1",
         [] {
             std::int32_t iv = 0, ierr = 0;
             ininteg1(iv, "command", ierr);
         }},
        {"inintegdef",
         [] {
             std::int32_t iv = 99, ierr = 0;
             inintegdef(iv, "your choice", iv, ierr);
         }},
        {"inintegvin1",
         [] {
             std::int32_t iv = 0, ierr = 0;
             inintegvin1(iv, "colour", 0, 18, ierr);
         }},
        {"inintegvindef",
         [] {
             std::int32_t iv = 4, ierr = 0;
             inintegvindef(iv, "projection", iv, 1, 4, ierr);
         }},
        {"inrealdef",
         [] {
             float rv = 8.0f;
             std::int32_t ierr = 0;
             inrealdef(rv, "unit length", rv, ierr);
         }},
        {"inrealvindef",
         [] {
             float rv = 0.5f;
             std::int32_t ierr = 0;
             inrealvindef(rv, "grey level", rv, 0.0f, 1.0f, ierr);
         }},
        {"inchar1",
         [] {
             std::string cv(1, ' ');
             std::int32_t ierr = 0;
             inchar1(cv, "return to close", ierr);
         }},
        {"inchardef",
         [] {
             // With an empty answer "qrtz" is kept, as the quiet test's expected echo shows.
             std::string cv = "qrtz";
             std::int32_t ierr = 0;
             inchardef(cv, "window name", cv, ierr);
         }},
        {"inlogicdef",
         [] {
             bool lv = true;
             std::int32_t ierr = 0;
             inlogicdef(lv, "plot frame", lv, ierr);
         }},
    };
}

TEST_F(PromptTest, WithoutMoreOutputOnlyTheRequiredLines)
{
    // With lwito[1] false the prompts print only the request, any interval, the ichar note and the
    // echo: no dot lines, default offers or help hints.
    iocom.lwito[1] = false;
    // Empty answers take each default; inintegvin1 has none, so it gets 3, and inchar1 turns the
    // empty line into a blank.
    const std::vector<std::string> answers = {"7", "", "3", "", "", "", "", "", "n"};
    const std::vector<std::string> expected = {
        lines({" Enter command", " New value =             7"}),
        lines({" Enter your choice", " New value =            99"}),
        lines({" Enter colour", " inside  [0,18]", " New value =             3"}),
        lines({" Enter projection", " inside  [1,4]", " New value =             4"}),
        lines({" Enter unit length", " New value =   8.00000    "}),
        lines({" Enter grey level", " inside  [ 0.000, 1.000]", " New value =  0.500000    "}),
        lines({" Enter return to close", " New value =  "}),
        lines({" Enter window name", " ichar =  32 => use default value", " New value = qrtz"}),
        lines({" plot frame ?", " New value =  No "}),
    };
    const auto prompts = every_prompt();
    // answers, expected and prompts must stay the same length and order, since one index pairs
    // them.
    for (std::size_t i = 0; i < prompts.size(); ++i) {
        SCOPED_TRACE(prompts[i].name);
        feed(lines({answers[i]}));
        prompts[i].ask();
        EXPECT_EQ(take_output(), expected[i]);
    }
}

// At the end of input a prompt stops the run instead of asking for ever; so
// does a prompt channel with nothing to read.
TEST_F(PromptTest, EndOfInputEndsTheRun)
{
    // Channel 5 is the console and channel 20 another input channel; each prompt meets an empty
    // input on both.
    for (const std::int32_t channel : {5, 20}) {
        iocom.iuin = channel;
        for (const auto& prompt : every_prompt()) {
            SCOPED_TRACE(std::string(prompt.name) + (channel == 5 ? " on the console" : " on channel 20"));
            feed("");
            EXPECT_EQ(ending_of(prompt.ask), 255);
            const std::string shown = take_output();
            EXPECT_TRUE(ends_with(shown, kEndOfInput)) << shown;
            // The end-of-input message appears exactly once and no error block precedes it.
            EXPECT_EQ(count_of(shown, "END OF CONSOLE INPUT"), 1u);
            EXPECT_EQ(count_of(shown, "ERROR"), 0u);
        }
    }
}

}  // namespace
