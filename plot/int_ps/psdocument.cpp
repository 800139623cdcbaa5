// The PostScript file as a whole: the header of each type, new pages, the
// trailer, the closing dialogue and the finishing of a file when the run ends.
#include <array>

#include "gral/channels.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/text.h"
#include "plot/device.h"
#include "plot/int_ps/psdocument.h"
#include "plot/int_ps/psfile.h"
#include "plot/int_ps/pspaths.h"
#include "sio_inc.h"

namespace {

// One of the fonts, in the order of psparams.fonts, with its form for each file type.
struct font_entry {
    std::string_view macro;       // type 1
    std::string_view name;        // types 2 (after a slash) and 3
    std::string_view definition;  // the type-1 header line defining the macro
};

constexpr std::array<font_entry, npsfonts> kFonts = {{
    {"HPP", "Helvetica", "/HPP {/Helvetica} def"},
    {"HBP", "Helvetica-Bold", "/HBP {/Helvetica-Bold} def"},
    {"HPI", "Helvetica-Oblique", "/HPI {/Helvetica-Oblique} def"},
    {"HBI", "Helvetica-BoldOblique", "/HBI {/Helvetica-BoldOblique} def"},
    {"TPP", "Times-Roman", "/TPP {/Times-Roman}def"},
    {"TBP", "Times-Bold", "/TBP {/Times-Bold} def"},
    {"TPI", "Times-Italic", "/TPI {/Times-Italic} def"},
    {"TBI", "Times-BoldItalic", "/TBI {/Times-BoldItalic} def"},
    {"CPP", "Courier", "/CPP {/Courier} def"},
    {"CBP", "Courier-Bold", "/CBP {/Courier-Bold} def"},
    {"CPI", "Courier-Oblique", "/CPI {/Courier-Oblique} def"},
    {"CBI", "Courier-BoldOblique", "/CBI {/Courier-BoldOblique} def"},
    {"SPP", "Symbol", "/SPP {/Symbol} def"},
    {"SBP", "Symbol-Bold", "/SBP {/Symbol-Bold} def"},
    {"SPI", "Symbol-Oblique", "/SPI {/Symbol-Oblique} def"},
    {"SBI", "Symbol-BoldOblique", "/SBI {/Symbol-BoldOblique} def"},
}};

// The procedures of the type-1 header, before and after the font macros.
constexpr std::string_view kProceduresBeforeFonts[] = {
    "/L {lineto} def",   "/D {rlineto} def",        "/M {moveto} def",
    "/G {rmoveto} def",  "/slw {setlinewidth} def", "/stg {setgray} def",
    "/sym {findfont exch scalefont setfont} def",
};
// The fill procedures take the gray from the stack; the plain forms stroke the outline after
// filling, the f forms drop it with newpath.
constexpr std::string_view kProceduresAfterFonts[] = {
    "/np {newpath} def",
    "/sk {stroke} def",
    "/cp {closepath} def",
    "/gs {gsave} def",
    "/gr {grestore} def",
    "/dot {sk arc gs stg fill gr sk} def",
    "/dotf {sk arc gs stg fill gr np} def",
    "/bx {3 {D} repeat cp gs stg fill gr sk} def",
    "/bxf {3 {D} repeat cp gs stg fill gr np} def",
    "/rect {3 {L} repeat cp gs stg fill gr sk} def",
    "/rectf {3 {L} repeat cp gs stg fill gr np} def",
    "/tri {D D cp gs stg fill gr sk} def",
    "/trif {D D cp gs stg fill gr np} def",
    "/pie {sk M arc cp gs stg fill gr sk} def",
    "/x {D G D sk} def",
    "/R {rotate} def",
    "/sl {dup stringwidth pop} def",
    "/sh {show} def",
    "/sd {setdash} def",
};

// Comment lines of the type-3 header, after the title.
constexpr std::string_view kIllustratorHeader[] = {
    "%%DocumentProcessColors: Black",
    "%%DocumentFonts: Helvetica",
    "%%DocumentProcSets: Adobe_packedarray 1.0 0",
    "%%DocumentProcSets: Adobe_cmykcolor 1.1 0",
    "%%DocumentProcSets: Adobe_cshow 1.1 0",
    "%%DocumentProcSets: Adobe_customcolor 1.0 0",
    "%%DocumentProcSets: Adobe_Illustrator881 1.19 0",
};

constexpr std::string_view kIllustratorSetup[] = {
    "%AI3_IncludePlacedImages",
    "%%TemplateBox:297.5 421 297.5 421",
    "%%TileBox: 10 10 585 832",
    "%%DocumentPreview: None",
    "%%EndComments",
    "%%EndProlog",
    "%%BeginSetup",
    "Adobe_cshow /initialize get exec",
    "Adobe_customcolor /initialize get exec",
    "Adobe_Illustrator881 /initialize get exec",
    "%%EndSetup",
};

// The type-3 trailer, written in place of the page count of types 1 and 2.
constexpr std::string_view kIllustratorTrailer[] = {
    "%%PageTrailer",
    "%%Trailer",
    "Adobe_Illustrator881 /terminate get exec",
    "Adobe_customcolor /terminate get exec",
    "Adobe_cshow /terminate get exec",
    "Adobe_packedarray /terminate get exec",
    "%%EOF",
};

// Writes one line as it stands, with layout "(a)".
void put_line(std::string_view line) { psdevice::put("(a)", {line}); }

template <std::size_t N>
void put_lines(const std::string_view (&block)[N])
{
    for (const std::string_view line : block) put_line(line);
}

// Codes are compared as three blank-padded characters, so portrait matches only "P  ".
bool known_orientation() { return psparams.psorient == "P  " || psparams.psorient == "LUS" || psparams.psorient == "LA4"; }

void put_bounding_box()
{
    // An unknown orientation code gets no bounding box.
    if (known_orientation()) put_line("%%BoundingBox: 0 0 595 842");
}

void put_landscape()
{
    // Turns the page a quarter turn after moving the origin across the page width, 612 points for
    // US Letter and 595 for A4.
    if (psparams.psorient == "LUS") put_line(" 612 0 translate 90 rotate");
    if (psparams.psorient == "LA4") put_line(" 595 0 translate 90 rotate");
}

// The copy count in its three columns; a count of 100 or more would touch the
// name (or fill the field with asterisks), so it is written after a blank at
// its own width instead.
void put_copies(std::int32_t ncopies)
{
    // For 5 copies this writes " /#copies  5 def".
    if (ncopies < 100) {
        psdevice::put("(1x,a,i3,a)", {"/#copies", ncopies, " def"});
        return;
    }
    std::int32_t digits = 0;
    integlen(digits, ncopies);
    // The field width is the digit count integlen puts in digits.
    psdevice::put("(1x,a,1x,i" + std::to_string(digits) + ",a)", {"/#copies", ncopies, " def"});
}

// The page number is written twice, as label and ordinal.
void put_page_line() { psdevice::put("(a,2(1x,i3))", {"%%Page:", psparams.pspages, psparams.pspages}); }

void fill_fonts()
{
    for (std::size_t k = 0; k < kFonts.size(); ++k) {
        std::string entry;
        // Type 1 uses the macro, type 3 the bare name, any other type the name after a slash.
        switch (psparams.pstype) {
        case 1: entry = kFonts[k].macro; break;
        case 3: entry = kFonts[k].name; break;
        default:
            entry = "/";
            entry += kFonts[k].name;
            break;
        }
        // Each entry is blank-padded to npsfontname characters.
        psparams.fonts[k] = blank_padded(entry, npsfontname);
    }
}

}  // namespace

void psdevice::write_header(bool overlay, std::int32_t ncopies, std::string_view title)
{
    // Filled first, so the font table matches the type even when an overlay skips the header.
    fill_fonts();
    const std::int32_t type = psparams.pstype;
    // An overlay of type 1 or 2 gets only this line, no header and no page line; a type-3 overlay
    // still gets its full header.
    if (overlay && (type == 1 || type == 2)) {
        put_line("% Ready to go");
        return;
    }
    if (type == 1) {
        put_line("%!");
        put_line("%%Pages: (atend)");
        put_bounding_box();
        put_line("%% Define macros etc");
        put_lines(kProceduresBeforeFonts);
        for (const font_entry& font : kFonts) put_line(font.definition);
        put_lines(kProceduresAfterFonts);
        put_line("% Initialize coordinate system and scales");
        // The copy count is written only for more than one copy.
        if (ncopies > 1) put_copies(ncopies);
        put_landscape();
        psrgbcolor(-1);
        put_line("% Ready to go");
        // pspages is 1 here, as intplinit sets it before the header.
        put_page_line();
    } else if (type == 3) {
        put_line("%!PS-Adobe-2.0 EPSF-1.2");
        psdevice::put("(a,1x,a)", {"%%Title:", title});
        put_lines(kIllustratorHeader);
        put_bounding_box();
        put_lines(kIllustratorSetup);
        put_landscape();
        psdevice::put("(f5.2,1x,a)", {0.0f, "G"});
        psdevice::put("(f5.2,1x,a)", {0.0f, "g"});
        psrgbcolor(-1);
    } else {
        put_line("%!");
        put_line("% Initialize coordinate system and scales");
        put_line("%%Pages: (atend)");
        put_bounding_box();
        put_landscape();
        psrgbcolor(-1);
        put_line("% Ready to go");
        put_page_line();
    }
    // Checks the lines for a write failure without flushing them.
    psdevice::check_written(false);
}

void intnewpage()
{
    // The open path is stroked first so it lands on the page being shown.
    psstrokepath();
    // gsave and grestore around showpage keep the graphics state, such as the landscape turn, for
    // the next page.
    put_line("gsave showpage");
    put_line("%%End Page");
    put_line("grestore");
    // The page count grows before the new page line, so it names the new page.
    ++psparams.pspages;
    put_page_line();
    // Flushes, so a failure shows at each new page.
    psdevice::check_written(true);
}

void psend()
{
    psstrokepath();
    // Types 1 and 2 end with the page count; type 3 writes its own trailer; other types write
    // none.
    if (psparams.pstype == 1 || psparams.pstype == 2) {
        put_line("showpage");
        put_line("%%End Page");
        put_line("%%Trailer");
        psdevice::put("(a,1x,i3)", {"%%Pages:", psparams.pspages});
        put_line("%%EOF");
    } else if (psparams.pstype == 3) {
        put_lines(kIllustratorTrailer);
    }
    psdevice::close_plot_file();
}

void intplend()
{
    // The identity shown in the menu head of this dialogue.
    static const routine_identity id("intplend", " 5.1", "2015-02-18");
    submenuhead(id);
    if (iocom.lwito[1]) textio::write(iocom.iuout, "(5(1x,a))", {"Ready to close the PostScript plot file"});
    std::string answer(1, ' ');
    std::int32_t ierr = 0;
    // Waits for a return before closing; the answer is not used.
    inchar1(answer, blank_padded("CR = Return to close the PostScript file", 45), ierr);
    psend();
    textio::write(iocom.iuout, "(5(1x,a))", {"The PostScript plot file is closed"});
    menutail();
}

void finish_plot_at_run_end()
{
    // The closing without its dialogue: the open path stroked, the page
    // shown, the trailer written, the file closed.
    if (psdevice::plot_file_open()) psend();
}
