/*
 * Holds the five text attributes of plt2blk: alignment, angle, colour, font and height. Each one
 * is a constant setter record naming its family, its identity, the plt2blk field, its initial
 * value and the callbacks that check, announce, ask for, settle and send a value. Each public
 * entry point hands its record and the caller's value to run_setter. A check callback returns true
 * only after it has written a warning block and replaced the value. The menu callbacks print a
 * submenu showing the stored and suggested values and read a new one. The font and size send
 * callbacks forward the stored plt2blk value to the device. Colour reuses the shared colour-index
 * callbacks instead of its own.
 */
#include "plot/plt_lib/text_setters.h"

#include "gral/dialog_new.h"
#include "gral/text.h"
#include "gral/write.h"
#include "plot/device.h"
#include "plot/plt_lib/colour_index.h"
#include "plot/plt_lib/setter_protocol.h"

namespace {

using index_setter = attribute_setter<std::int32_t>;
using real_setter = attribute_setter<float>;

// Fortran-style edit descriptors: one blank and a label, then up to three integers six wide; the
// two below hold reals of width 8 with 3 decimals, or a real followed by a unit text.
constexpr std::string_view kIndexLine = "(1x,a,3(1x,i6))";
constexpr std::string_view kAngleLine = "(1x,a,3(1x,f8.3))";
constexpr std::string_view kHeightLine = "(1x,a,1x,f8.3,1x,a)";

// --- alignment -------------------------------------------------------------

bool check_justification(const index_setter& setter, std::int32_t& just)
{
    // Only the outer range is checked here, so 0, 4 and 8 (either sign) pass and are left to
    // settle_justification. Anything else outside the range is reset to the default -1.
    if (just >= -11 && just <= 11) return false;
    warninghead(setter.identity);
    textio::write(iocom.iuout, kIndexLine, {"trying to set justif =", just});
    write_body_line("justif must be in [-11,11]");
    just = -1;
    textio::write(iocom.iuout, kIndexLine, {"===> RESET justif =", just});
    warningtail00();
    return true;
}

// Codes without a column (0, 4 and 8 in absolute value) are never stored.
bool settle_justification(const index_setter& setter, std::int32_t& just)
{
    // Worked cases: just = -8 or 0 becomes -1 and just = 4 becomes 1, each with a warning; just =
    // 7 keeps column_code equal to just, so the function returns false and writes nothing.
    std::int32_t column_code = just;
    if (just == 0 || just == -4 || just == -8) column_code = -1;
    if (just == 4 || just == 8) column_code = 1;
    if (column_code == just) return false;
    warninghead(setter.identity);
    textio::write(iocom.iuout, kIndexLine, {"just =", just});
    textio::write(iocom.iuout, kIndexLine, {"===> RESET just =", column_code});
    warningtail00();
    just = column_code;
    return true;
}

// Both arguments are ignored; the fixed text matches the record's initial value of -1.
void announce_justification(const index_setter&, const std::int32_t&)
{
    write_body_line("INITIALISING TEXT ALIGNMENT TO: -1");
    write_body_line("=====> left-bottom trimmed");
}

// Always returns true and discards ierr; just is both the suggested default and the output,
// bounded to -11..11.
bool ask_justification(const index_setter& setter, std::int32_t& just, std::int32_t)
{
    static constexpr std::string_view kDiagram[] = {
        "-------------------------------------------",
        "          SETTING TEXT ALIGNMENT",
        "-------------------------------------------",
        " |just| indicates where the x,y point",
        "      is relative to the textstring",
        " if just < 0 leading and trailing blanks",
        "      will be ignored",
        "",
        "   9              10              11",
        "   |---------------|---------------|",
        "   5<==textstring==6==============>7",
        "   |---------------|---------------|",
        "   1               2               3",
        "",
        "-------------------------------------------",
    };
    submenuhead(setter.identity);
    // Pads every diagram line, the empty ones included, to the same 43-column width.
    for (std::string_view line : kDiagram) write_body_line(blank_padded(line, 43));
    textio::write(iocom.iuout, kIndexLine, {"currently stored   :", plt2blk.textalign});
    textio::write(iocom.iuout, kIndexLine, {"suggested new value:", just});
    menutail();
    std::int32_t ierr = 0;
    inintegvindef(just, "value of just", just, -11, 11, ierr);
    return true;
}

// --- angle -----------------------------------------------------------------

void announce_angle(const real_setter&, const float&) { write_body_line("INITIALISING TEXT ANGLE TO: 0.0"); }

// The angle has no check callback, so inrealdef reads any real, negative or above 360 included.
bool ask_angle(const real_setter& setter, float& angle, std::int32_t)
{
    submenuhead(setter.identity);
    write_menu_title("         TEXT ANGLE (degrees)");
    textio::write(iocom.iuout, kAngleLine, {"currently stored   :", plt2blk.textangle});
    textio::write(iocom.iuout, kAngleLine, {"suggested new value:", angle});
    menutail();
    std::int32_t ierr = 0;
    inrealdef(angle, "text angle in degrees", angle, ierr);
    return true;
}

// --- font ------------------------------------------------------------------

bool check_font(const index_setter& setter, std::int32_t& font)
{
    // Out-of-range font numbers fall back to 1 (Helvetica), the initial value.
    if (font >= 1 && font <= 16) return false;
    warninghead(setter.identity);
    textio::write(iocom.iuout, kIndexLine, {"trying to set font number =", font});
    write_body_line("font number must be in [1,16]");
    font = 1;
    textio::write(iocom.iuout, kIndexLine, {"===> RESET font number =", font});
    warningtail00();
    return true;
}

void announce_font(const index_setter&, const std::int32_t&)
{
    write_body_line("INITIALISING TEXT FONT TO: 1 = Helvetica");
}

bool ask_font(const index_setter& setter, std::int32_t& font, std::int32_t)
{
    // Each entry's trailing number is the font number that inintegvindef accepts below.
    static constexpr std::string_view kFonts[] = {
        "Helvetica...............................1", "Helvetica-Bold..........................2",
        "Helvetica-Oblique.......................3", "Helvetica-BoldOblique...................4",
        "Times-Roman.............................5", "Times-Bold..............................6",
        "Times-Italic............................7", "Times-BoldItalic........................8",
        "Courier.................................9", "Courier-Bold...........................10",
        "Courier-Oblique........................11", "Courier-BoldOblique....................12",
        "Symbol.................................13", "Symbol-Bold............................14",
        "Symbol-Oblique.........................15", "Symbol-BoldOblique.....................16",
    };
    submenuhead(setter.identity);
    write_menu_title("                 TEXT FONT");
    textio::write(iocom.iuout, kIndexLine, {"present value.=", font});
    for (std::string_view line : kFonts) write_body_line(line);
    menutail();
    std::int32_t ierr = 0;
    inintegvindef(font, "your choice", font, 1, 16, ierr);
    return true;
}

// Takes no argument and sends the value already stored in plt2blk, so it reflects the field's
// contents at the time it runs.
void send_font() { intstextfont(plt2blk.textfont); }

// --- size ------------------------------------------------------------------

// A height that is not a number passes, as the comparisons let it.
bool check_height(const real_setter& setter, float& height)
{
    // The accepted range is (0.02, 1000], so 0.02 itself counts as out of range.
    if (!(height <= 0.02f || height > 1000.0f)) return false;
    warninghead(setter.identity);
    write_body_line("TEXT HEIGHT (cm) OUT OF RANGE:");
    textio::write(iocom.iuout, kHeightLine, {" text height =", height});
    textio::write(iocom.iuout, kHeightLine, {" min         =", 0.02f});
    textio::write(iocom.iuout, kHeightLine, {" max         =", 1000.0f});
    // Too small goes to the minimum, but too large goes to the default rather than the maximum:
    // 0.01 becomes 0.02, while 2000 becomes 0.5.
    height = height <= 0.02f ? 0.02f : 0.5f;
    textio::write(iocom.iuout, kHeightLine, {"==> RESET text height =", height});
    warningtail00();
    return true;
}

void announce_height(const real_setter&, const float& height)
{
    textio::write(iocom.iuout, kHeightLine, {"INITIALISING TEXT SIZE TO:", height, "cm"});
}

bool ask_height(const real_setter& setter, float& height, std::int32_t)
{
    submenuhead(setter.identity);
    write_menu_title("                TEXT SIZE");
    textio::write(iocom.iuout, kHeightLine, {"present value in cm .......... ", height});
    menutail();
    std::int32_t ierr = 0;
    // The bounds passed here are the same 0.02 and 1000 that check_height uses.
    inrealvindef(height, "text height in cm", height, 0.02f, 1000.0f, ierr);
    return true;
}

void send_height() { intstextsize(plt2blk.textsize); }

// The only record with a settle callback, which is what maps the column-less codes 0, 4 and 8.
const index_setter textalign_setter{
    .family = &line_text_setters,
    .identity = {"stextalign", " 3.0", "2020-10-12", 20},
    .field = &plt2blk_record::textalign,
    .initial = -1,
    .check = check_justification,
    .announce = announce_justification,
    .menu = ask_justification,
    .settle = settle_justification,
};

// Has no check and no send, so an angle reaches plt2blk unvalidated and is not pushed to the
// device here.
const real_setter textangle_setter{
    .family = &line_text_setters,
    .identity = {"stextangle", " 3.0", "2020-10-12", 20},
    .field = &plt2blk_record::textangle,
    .initial = 0.0f,
    .announce = announce_angle,
    .menu = ask_angle,
};

// Uses the colour-index family, whose shared callbacks take their wording from the announcement,
// title and question fields.
const index_setter textcolor_setter{
    .family = &colour_index_setters,
    .identity = {"stextcolor", " 2.5", "2020-10-12", 20},
    .field = &plt2blk_record::textcolor,
    .initial = 1,
    .announcement = "INITIALISING TEXT COLOR TO:",
    .title = "TEXT COLOR",
    .question = "your choice",
    .check = apply_colour_rule,
    .announce = announce_colour,
    .menu = ask_colour,
    .stores_correction_in_mode_3 = true,
};

const index_setter textfont_setter{
    .family = &line_text_setters,
    .identity = {"stextfont", " 4.0", "2020-10-13", 20},
    .field = &plt2blk_record::textfont,
    .initial = 1,
    .check = check_font,
    .announce = announce_font,
    .menu = ask_font,
    .send = send_font,
};

const real_setter textsize_setter{
    .family = &line_text_setters,
    .identity = {"stextsize", " 8.0", "2020-10-12"},
    .field = &plt2blk_record::textsize,
    .initial = 0.5f,
    .check = check_height,
    .announce = announce_height,
    .menu = ask_height,
    .send = send_height,
};

}  // namespace

// The value is taken by reference because the check, settle and menu callbacks change it in place.
void stextalign(std::int32_t& just, std::int32_t inter) { run_setter(textalign_setter, just, inter); }

void stextangle(float& angle, std::int32_t inter) { run_setter(textangle_setter, angle, inter); }

void stextcolor(std::int32_t& icolor, std::int32_t inter) { run_setter(textcolor_setter, icolor, inter); }

void stextfont(std::int32_t& font, std::int32_t inter) { run_setter(textfont_setter, font, inter); }

void stextsize(float& height, std::int32_t inter) { run_setter(textsize_setter, height, inter); }
