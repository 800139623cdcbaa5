/*
 * Checks the text pictures from gral/pictures.h against exact transcripts of their console output,
 * and checks how the section sign inside two of them is chosen. pictures builds every expected
 * transcript with the sign passed in as a string, so one table serves both a one-byte sign and a
 * UTF-8 sign. The first test picks the sign by locale name, draws each picture and compares what
 * was captured. The second test sets the locale environment variables, lets the sign be chosen
 * from them, and looks for which byte form appears. The fixture resets the choice to "C" around
 * each test, and the second test saves and restores the four variables it changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gral/pictures.h"
#include "tests/support/console_fixture.h"

namespace {

// One row of the picture table: a label for failure traces, the drawing function to call, and the
// exact text it must write. layer_signs lets the test count non-ASCII bytes without knowing how
// many bytes one sign takes.
struct picture_case {
    const char* name;
    void (*draw)();
    long layer_signs;  // how many section signs the picture holds
    std::string transcript;
};

// The machine's locale must not decide what the tests see.
class PicturesTest : public ConsoleTest {
protected:
    // Setting "C" on entry means no earlier test's choice carries over. Setting it again on exit
    // means this test's choice does not reach later tests either.
    PicturesTest() { choose_section_sign("C"); }
    ~PicturesTest() override { choose_section_sign("C"); }
};

// One line of a picture put together from its pieces.
std::string joined(std::initializer_list<std::string_view> pieces)
{
    // Pieces are appended in order with nothing between them. For example, {" ", "ab", "\\"} gives
    // " ab\\".
    std::string line;
    for (const std::string_view piece : pieces) line += piece;
    return line;
}

// Every picture, with its section signs written as sign.
std::vector<picture_case> pictures(const std::string& sign)
{
    // The bottom layer of the fault pictures: the section sign n times.
    const auto section_signs = [&sign](std::size_t n) {
        // Builds n copies of sign back to back. With the one-byte sign, 14 copies are 14 bytes.
        // With the two-byte UTF-8 sign, they are 28 bytes.
        std::string layer;
        for (std::size_t k = 0; k < n; ++k) layer += sign;
        return layer;
    };
    // Each transcript opens and closes with a three-space line, as the test name says. Only
    // offsetnf and offsetrf use section_signs. Their counts add up to layer_signs:
    // 14+(15+11)+(16+11+11)+(17+11+11+8)=125 and 11+(10+11)+(9+11+11)+(8+11+11+17)=110.
    return {
        {"happyface", happyface, 0, lines({
               "   ",
               "                    &&&&&&&&&&&&            ",
               "                &&                &&        ",
               "             &&                      &&     ",
               "           &&                          &&   ",
               "          &&                            &&  ",
               "         &&                              && ",
               "         &        &&&          &&&        & ",
               "        &&        &&&          &&&        &&",
               "        &&                                &&",
               "        &&                                &&",
               "        &&                                &&",
               "         &     &&                  &&     & ",
               "         &&      &&&            &&&      && ",
               "          &&        &&&&&&&&&&&&        &&  ",
               "           &&                          &&   ",
               "             &&                      &&     ",
               "                &&                &&        ",
               "                    &&&&&&&&&&&&            ",
               "   ",
           })},
        {"sator", sator, 0, lines({
               "   ",
               "                     S A T O R",
               "                     A R E P O",
               "                     T E N E T",
               "                     O P E R A",
               "                     R O T A S",
               "   ",
           })},
        {"carmag33", carmag33, 0, lines({
               "   ",
               "                   -------------",
               "                   | 8 | 1 | 6 |",
               "                   |---|---|---|",
               "                   | 3 | 5 | 7 |",
               "                   |---|---|---|",
               "                   | 4 | 9 | 2 |",
               "                   -------------",
               "   ",
           })},
        {"endfun1", endfun1, 0, lines({
               "   ",
               R"(                    \|/ ____ \|/    -     -     )",
               R"(           \|/       @~/ ,. \~@   o' \,=./ `o   )",
               R"(          (o -)     /_( \__/ )_\     (o o)      )",
               R"(    |-oo0--(_)--0oo----\--U-/----oo0--(_)--0oo-|)",
               "    |                                          |",
               "    |            THAT'S ALL FOLKS !            |",
               "    |                                          |",
               "    |------------------------------------------|",
               "   ",
           })},
        {"tetrakis", tetrakis, 0, lines({
               "   ",
               "                         O      ",
               "                       O   O    ",
               "                     O   O   O  ",
               "                   O   O   O   O",
               "   ",
           })},
        {"tetratemple1", tetratemple1, 0, lines({
               "   ",
               "                         O          ",
               "                      O     O       ",
               "                   O     O     O    ",
               "                O     O     O     O ",
               "                =================== ",
               "                  | |   | |   | |   ",
               "                  | |   | |   | |   ",
               "                  | |   | |   | |   ",
               "                  | |   | |   | |   ",
               "                  | |   | |   | |   ",
               "                =================== ",
               "               =====================",
               "   ",
           })},
        {"tetratemple2", tetratemple2, 0, lines({
               "   ",
               "                            O          ",
               "                         O /   O       ",
               "                      O   /       O    ",
               "                   O     /           O ",
               "                  /     O           / /",
               "                 /   O     O       / / ",
               "                / O     O     O   / /  ",
               "               O     O     O     O /   ",
               "               ===================/    ",
               "                 | |   | |   | | ||    ",
               "                 | |   | |   | | ||===/",
               "                 | |   | |   | |     / ",
               "                /| |   | |   | |    /  ",
               "               / | |   | |   | |   /   ",
               "              /===================/    ",
               "             =====================    ",
               "   ",
           })},
        {"offsetnf", offsetnf, 125, lines({
               "   ",
               R"( --------+                                         )",
               R"( &&&&&&&&&\-----------+                            )",
               R"( &&&&&&&&&&\&&&&&&&&&&&\-----------+               )",
               R"( ===========\&&&&&&&&&&&\&&&&&&&&&&&\--------------)",
               R"( ============\===========\&&&&&&&&&&&\&&&&&&&&&&&&&)",
               R"( =============\===========\===========\&&&&&&&&&&&&)",
               joined({" ", section_signs(14), R"(\===========\===========\===========)"}),
               joined({" ", section_signs(15), R"(\)", section_signs(11), R"(\===========\==========)"}),
               joined({" ", section_signs(16), R"(\)", section_signs(11), R"(\)", section_signs(11), R"(\=========)"}),
               joined({" ", section_signs(17), R"(\)", section_signs(11), R"(\)", section_signs(11), R"(\)", section_signs(8)}),
               "   ",
           })},
        {"offsetrf", offsetrf, 110, lines({
               "   ",
               " -----------------+                                ",
               " &&&&&&&&&&&&&&&&/-----------+                     ",
               " &&&&&&&&&&&&&&&/&&&&&&&&&&&/-----------+          ",
               " ==============/&&&&&&&&&&&/&&&&&&&&&&&/-----------",
               " =============/===========/&&&&&&&&&&&/&&&&&&&&&&&&",
               " ============/===========/===========/&&&&&&&&&&&&&",
               joined({" ", section_signs(11), "/===========/===========/=============="}),
               joined({" ", section_signs(10), "/", section_signs(11), "/===========/==============="}),
               joined({" ", section_signs(9), "/", section_signs(11), "/", section_signs(11), "/================"}),
               joined({" ", section_signs(8), "/", section_signs(11), "/", section_signs(11), "/", section_signs(17)}),
               "   ",
           })},
    };
}

// Outside UTF-8 the sign is the one byte 164 of the pictures' own character
// set (Mac OS Roman), unconverted; a UTF-8 console gets the sign in UTF-8.
TEST_F(PicturesTest, EachPictureWritesItsLinesBetweenTwoBlankLines)
{
    // Pairs a locale name given to choose_section_sign with the byte string that the sign is
    // expected to be written as under it.
    struct charset_case {
        const char* locale;
        std::string sign;
    };
    // "C" expects the single byte, and "C.UTF-8" expects two bytes. So the same pictures are
    // checked once with each width.
    const charset_case charsets[] = {
        {"C", "\xA4"},
        {"C.UTF-8", "\xC2\xA7"},
    };
    // The table is rebuilt for each charset, because the expected lines embed that charset's sign
    // bytes.
    for (const charset_case& charset : charsets) {
        // Failures are tagged with the locale and the picture name, so a mismatch in this doubled
        // loop can be told apart.
        SCOPED_TRACE(charset.locale);
        // This must come before drawing, because the pictures read the current choice when they
        // write.
        choose_section_sign(charset.locale);
        for (const picture_case& c : pictures(charset.sign)) {
            SCOPED_TRACE(c.name);
            // Each picture's output is taken right after it is drawn, so every transcript holds
            // exactly one picture.
            c.draw();
            const std::string output = take_output();
            // The second check counts bytes above 127. It expects layer_signs times the sign's
            // width: offsetnf under C.UTF-8 must show 125*2=250 such bytes, and every picture
            // without signs must show 0.
            EXPECT_EQ(output, c.transcript);
            // Nothing else leaves ASCII.
            EXPECT_EQ(std::ranges::count_if(output, [](char b) { return static_cast<unsigned char>(b) > 127; }),
                      c.layer_signs * static_cast<long>(charset.sign.size()));
        }
    }
}

// The character set is that of the environment's locale for character
// classes: LC_ALL before LC_CTYPE before LANG; a locale that cannot be
// loaded counts as not UTF-8.
TEST_F(PicturesTest, SectionSignFollowsTheEnvironmentsCharacterSet)
{
    // LC_MESSAGES is included to show that a UTF-8 value in a category other than the character
    // category leaves the sign unchanged.
    const char* const names[] = {"LC_ALL", "LC_CTYPE", "LANG", "LC_MESSAGES"};
    // Records each variable's value, or its absence, before any case changes it, so the
    // environment can be put back exactly at the end.
    std::vector<std::optional<std::string>> kept;
    for (const char* name : names) {
        const char* value = std::getenv(name);
        kept.push_back(value == nullptr ? std::nullopt : std::optional<std::string>(value));
    }
    // One environment setup. values lines up by index with names, and utf8 says which of the two
    // sign forms must appear.
    struct environment_case {
        const char* what;
        const char* values[4];  // LC_ALL, LC_CTYPE, LANG, LC_MESSAGES; nullptr: unset
        bool utf8;
    };
    // The cases cover precedence in both directions. A set LC_ALL wins even when it is not UTF-8,
    // and LC_CTYPE wins over LANG either way. A locale name that cannot be loaded ("xx_XX.UTF-8")
    // must fall back to the one-byte sign.
    const environment_case cases[] = {
        {"nothing set", {nullptr, nullptr, nullptr, nullptr}, false},
        {"LANG", {nullptr, nullptr, "C.UTF-8", nullptr}, true},
        {"LC_CTYPE before LANG", {nullptr, "C.UTF-8", "C", nullptr}, true},
        {"LC_CTYPE before LANG, not UTF-8", {nullptr, "C", "C.UTF-8", nullptr}, false},
        {"LC_ALL before the others", {"C", "C.UTF-8", "C.UTF-8", nullptr}, false},
        {"LC_ALL", {"C.UTF-8", nullptr, nullptr, nullptr}, true},
        {"another category does not count", {nullptr, nullptr, nullptr, "C.UTF-8"}, false},
        {"a locale this machine lacks", {nullptr, nullptr, "xx_XX.UTF-8", nullptr}, false},
    };
    // Every case writes or unsets all four variables, so no value from an earlier case can affect
    // a later one.
    for (const environment_case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t k = 0; k < std::size(names); ++k) {
            if (c.values[k] == nullptr) {
                unsetenv(names[k]);
            } else {
                setenv(names[k], c.values[k], 1);
            }
        }
        // As the cases expect, an empty name makes the choice come from the environment variables
        // just set, not from a fixed locale.
        choose_section_sign("");
        // offsetrf is drawn because it holds 110 section signs, so the form that was chosen is
        // sure to show up in the output.
        offsetrf();
        const std::string output = take_output();
        // The two checks together require exactly one form. The two-byte sequence must be present
        // when utf8 is true, the single byte 164 must be present when it is false, and the other
        // form must be absent in each case.
        EXPECT_EQ(output.find("\xC2\xA7") != std::string::npos, c.utf8);
        EXPECT_EQ(output.find('\xA4') != std::string::npos, !c.utf8);
        // The program's own locale stays the C locale.
        EXPECT_STREQ(setlocale(LC_ALL, nullptr), "C");
    }
    // These checks are EXPECT rather than ASSERT, so a failure does not end the test early and
    // this restore still runs. Variables that were unset at the start are unset again, not left
    // empty.
    for (std::size_t k = 0; k < std::size(names); ++k) {
        if (kept[k]) {
            setenv(names[k], kept[k]->c_str(), 1);
        } else {
            unsetenv(names[k]);
        }
    }
}

}  // namespace
