#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "gral/pictures.h"
#include "tests/support/console_fixture.h"

namespace {

// The bottom layer of the fault pictures: the single byte 164, the section
// sign of Mac OS Roman, n times.
std::string section_signs(std::size_t n) { return std::string(n, '\xA4'); }

struct picture_case {
    const char* name;
    void (*draw)();
    long layer_bytes;  // how many bytes 164 the picture holds
    std::string transcript;
};

class PicturesTest : public ConsoleTest {};

TEST_F(PicturesTest, EachPictureWritesItsLinesBetweenTwoBlankLines)
{
    const picture_case cases[] = {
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
               " " + section_signs(14) + R"(\===========\===========\===========)",
               " " + section_signs(15) + R"(\)" + section_signs(11) + R"(\===========\==========)",
               " " + section_signs(16) + R"(\)" + section_signs(11) + R"(\)" + section_signs(11) + R"(\=========)",
               " " + section_signs(17) + R"(\)" + section_signs(11) + R"(\)" + section_signs(11) + R"(\)" + section_signs(8),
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
               " " + section_signs(11) + "/===========/===========/==============",
               " " + section_signs(10) + "/" + section_signs(11) + "/===========/===============",
               " " + section_signs(9) + "/" + section_signs(11) + "/" + section_signs(11) + "/================",
               " " + section_signs(8) + "/" + section_signs(11) + "/" + section_signs(11) + "/" + section_signs(17),
               "   ",
           })},
    };

    for (const picture_case& c : cases) {
        SCOPED_TRACE(c.name);
        c.draw();
        const std::string output = take_output();
        EXPECT_EQ(output, c.transcript);
        // Written as that one byte, never as a multi-byte encoding of the sign.
        EXPECT_EQ(std::ranges::count(output, '\xA4'), c.layer_bytes);
        EXPECT_EQ(std::ranges::count_if(output, [](char b) { return static_cast<unsigned char>(b) > 127; }),
                  c.layer_bytes);
    }
}

}  // namespace
