/*
 * Draws fixed pictures on the console channel iuout, each between two blank lines and indented by
 * a layout given to textio::write. Most pictures are arrays of string_view written as they stand.
 * The two fault pictures are arrays of fault_line, built and width-checked at compile time, and
 * console_text turns their stored section-sign bytes back into UTF-8 only when choose_section_sign
 * has found a UTF-8 character set. section_sign_in_utf8 is the one shared state: it starts false,
 * so fault pictures drawn before choose_section_sign runs keep the single byte.
 */
#include "gral/pictures.h"

#include <langinfo.h>
#include <locale.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "gral/write.h"
#include "sio_inc.h"

namespace {

// The one byte that stands for every section sign; the constructor stores it and console_text
// searches for it, so both must use this constant.
constexpr char kMacRomanSectionSign = '\xA4';
// Written only by choose_section_sign and read by console_text for every fault line.
bool section_sign_in_utf8 = false;

// A line of the fault pictures. Their bottom layer is drawn with the
// section sign, two bytes in this UTF-8 source, and kept as the one byte that
// sign has in Mac OS Roman, 164. The conversion runs at compile time and
// rejects a line that is not 50 characters wide.
class fault_line {
public:
    // N counts the literal's bytes with its terminator, and consteval makes any throw below a
    // compile error. A line of 10 section signs and 40 ASCII characters is 60 bytes plus the null,
    // so N is 61 and the width comes out 50.
    template <std::size_t N>
    consteval fault_line(const char (&drawn)[N])
    {
        std::size_t width = 0;
        // Stopping at k + 1 < N keeps the terminating null out of the line, and drawn[k + 1] reads
        // at most that null.
        for (std::size_t k = 0; k + 1 < N; ++k) {
            // Only the two-byte pair of the section sign is folded; a lone 0xC2 falls through to
            // the throw below.
            if (drawn[k] == '\xC2' && drawn[k + 1] == '\xA7') {
                // at() throws once width reaches 50, so an over-long line fails at compile time.
                bytes_.at(width++) = kMacRomanSectionSign;
                // Skips the sign's second byte, already consumed.
                ++k;
            } else if (static_cast<unsigned char>(drawn[k]) < 128) {
                bytes_.at(width++) = drawn[k];
            } else {
                throw "only the section sign may leave ASCII";
            }
        }
        // Catches lines that are too short; over-long ones were already refused by at().
        if (width != bytes_.size()) throw "a fault picture line is 50 characters wide";
    }

    // A view over all 50 bytes, with no terminator; valid only while the fault_line lives, which
    // the static arrays guarantee.
    constexpr operator std::string_view() const { return {bytes_.data(), bytes_.size()}; }

private:
    std::array<char, 50> bytes_{};
};

// A picture line as the console takes it.
std::string_view console_text(std::string_view line) { return line; }

// Returns an owned string because the UTF-8 form is longer: each sign grows from one byte to two,
// so a line holding 10 signs becomes 60 bytes.
std::string console_text(const fault_line& line)
{
    const std::string_view bytes = line;
    // Not UTF-8: the 50 bytes go out unchanged, sign byte included.
    if (!section_sign_in_utf8) return std::string(bytes);
    std::string text;
    for (const char c : bytes) {
        if (c == kMacRomanSectionSign) {
            text += "\xC2\xA7";
        } else {
            text += c;
        }
    }
    return text;
}

// A picture between two lines of three blanks, each of its lines after the
// blanks of its layout and at its full width, trailing blanks included.
template <class Line, std::size_t N>
void draw(std::string_view layout, const Line (&line)[N])
{
    textio::write(iocom.iuout, "(1x,a)", {"  "});
    // The Line type picks the console_text overload: string_view lines pass straight through,
    // fault_line lines may be rewritten.
    for (const Line& text : line) textio::write(iocom.iuout, layout, {console_text(text)});
    textio::write(iocom.iuout, "(1x,a)", {"  "});
}

}  // namespace

void choose_section_sign(const char* locale_name)
{
    // The locale is loaded on its own, never made the program's: the reader,
    // the layouts and every other routine keep the C locale.
    const locale_t loaded = newlocale(LC_CTYPE_MASK, locale_name, static_cast<locale_t>(nullptr));
    // A locale that cannot be loaded leaves the single-byte sign.
    if (loaded == static_cast<locale_t>(nullptr)) {
        section_sign_in_utf8 = false;
        return;
    }
    // The codeset name must equal "UTF-8" exactly; any other spelling counts as not UTF-8.
    section_sign_in_utf8 = std::string_view(nl_langinfo_l(CODESET, loaded)) == "UTF-8";
    // The codeset string is compared before the locale is freed.
    freelocale(loaded);
}

void happyface()
{
    static constexpr std::string_view line[] = {
        "            &&&&&&&&&&&&            ",
        "        &&                &&        ",
        "     &&                      &&     ",
        "   &&                          &&   ",
        "  &&                            &&  ",
        " &&                              && ",
        " &        &&&          &&&        & ",
        "&&        &&&          &&&        &&",
        "&&                                &&",
        "&&                                &&",
        "&&                                &&",
        " &     &&                  &&     & ",
        " &&      &&&            &&&      && ",
        "  &&        &&&&&&&&&&&&        &&  ",
        "   &&                          &&   ",
        "     &&                      &&     ",
        "        &&                &&        ",
        "            &&&&&&&&&&&&            ",
    };
    // Eight blanks before each 36-character line.
    draw("(8x,a)", line);
}

void sator()
{
    static constexpr std::string_view line[] = {
        "S A T O R",
        "A R E P O",
        "T E N E T",
        "O P E R A",
        "R O T A S",
    };
    // Each row reads the same as the column of the same number.
    draw("(21x,a)", line);
}

void carmag33()
{
    static constexpr std::string_view line[] = {
        "-------------",
        "| 8 | 1 | 6 |",
        "|---|---|---|",
        "| 3 | 5 | 7 |",
        "|---|---|---|",
        "| 4 | 9 | 2 |",
        "-------------",
    };
    // Every row, column and diagonal of the square sums to 15.
    draw("(19x,a)", line);
}

void endfun1()
{
    static constexpr std::string_view line[] = {
        R"(                \|/ ____ \|/    -     -     )",
        R"(       \|/       @~/ ,. \~@   o' \,=./ `o   )",
        R"(      (o -)     /_( \__/ )_\     (o o)      )",
        R"(|-oo0--(_)--0oo----\--U-/----oo0--(_)--0oo-|)",
        R"(|                                          |)",
        R"(|            THAT'S ALL FOLKS !            |)",
        R"(|                                          |)",
        R"(|------------------------------------------|)",
    };
    draw("(4x,a)", line);
}

void tetrakis()
{
    static constexpr std::string_view line[] = {
        "      O      ",
        "    O   O    ",
        "  O   O   O  ",
        "O   O   O   O",
    };
    draw("(19x,a)", line);
}

void tetratemple1()
{
    static constexpr std::string_view line[] = {
        "          O          ",
        "       O     O       ",
        "    O     O     O    ",
        " O     O     O     O ",
        " =================== ",
        "   | |   | |   | |   ",
        "   | |   | |   | |   ",
        "   | |   | |   | |   ",
        "   | |   | |   | |   ",
        "   | |   | |   | |   ",
        " =================== ",
        "=====================",
    };
    draw("(15x,a)", line);
}

void tetratemple2()
{
    // The base line is one character narrower than the others.
    static constexpr std::string_view line[] = {
        "               O          ",
        "            O /   O       ",
        "         O   /       O    ",
        "      O     /           O ",
        "     /     O           / /",
        "    /   O     O       / / ",
        "   / O     O     O   / /  ",
        "  O     O     O     O /   ",
        "  ===================/    ",
        "    | |   | |   | | ||    ",
        "    | |   | |   | | ||===/",
        "    | |   | |   | |     / ",
        "   /| |   | |   | |    /  ",
        "  / | |   | |   | |   /   ",
        " /===================/    ",
        "=====================    ",
    };
    draw("(13x,a)", line);
}

void offsetnf()
{
    // Raw literals keep the backslashes as drawn; each line is checked to be 50 characters once
    // its section signs are counted as one.
    static constexpr fault_line line[] = {
        R"(--------+                                         )",
        R"(&&&&&&&&&\-----------+                            )",
        R"(&&&&&&&&&&\&&&&&&&&&&&\-----------+               )",
        R"(===========\&&&&&&&&&&&\&&&&&&&&&&&\--------------)",
        R"(============\===========\&&&&&&&&&&&\&&&&&&&&&&&&&)",
        R"(=============\===========\===========\&&&&&&&&&&&&)",
        R"(§§§§§§§§§§§§§§\===========\===========\===========)",
        R"(§§§§§§§§§§§§§§§\§§§§§§§§§§§\===========\==========)",
        R"(§§§§§§§§§§§§§§§§\§§§§§§§§§§§\§§§§§§§§§§§\=========)",
        R"(§§§§§§§§§§§§§§§§§\§§§§§§§§§§§\§§§§§§§§§§§\§§§§§§§§)",
    };
    // One blank before each 50-character line.
    draw("(1x,a)", line);
}

void offsetrf()
{
    // No backslashes here, so ordinary literals serve.
    static constexpr fault_line line[] = {
        "-----------------+                                ",
        "&&&&&&&&&&&&&&&&/-----------+                     ",
        "&&&&&&&&&&&&&&&/&&&&&&&&&&&/-----------+          ",
        "==============/&&&&&&&&&&&/&&&&&&&&&&&/-----------",
        "=============/===========/&&&&&&&&&&&/&&&&&&&&&&&&",
        "============/===========/===========/&&&&&&&&&&&&&",
        "§§§§§§§§§§§/===========/===========/==============",
        "§§§§§§§§§§/§§§§§§§§§§§/===========/===============",
        "§§§§§§§§§/§§§§§§§§§§§/§§§§§§§§§§§/================",
        "§§§§§§§§/§§§§§§§§§§§/§§§§§§§§§§§/§§§§§§§§§§§§§§§§§",
    };
    draw("(1x,a)", line);
}
