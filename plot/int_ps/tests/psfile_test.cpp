// The PostScript file as a whole: one small plot of each type compared byte
// for byte with its expected file, the headers of every setting, overlays,
// pages and trailers; every file produced is drawn by Ghostscript.
#include <cmath>

#include "plot/int_ps/tests/ps_fixture.h"
#include "plot/plt_lib/colour_setters.h"
#include "plot/plt_lib/line_fill_setters.h"
#include "plot/plt_lib/maps.h"
#include "plot/plt_lib/plottext.h"
#include "plot/plt_lib/subplots.h"
#include "plot/plt_lib/text_setters.h"
#include "plot/plt_lib/usline.h"
#include "tests/support/fixtures.h"

namespace {

// Splits on newlines with getline, so a final newline adds no empty last line; comparing the two
// line lists lets a failure name the first differing line before the whole texts are compared.
std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

// Adds three helpers to PsTest: opening a plot under a chosen settings line, drawing one fixed
// plot, and checking a produced file against its expected file.
class PsFileTest : public PsTest {
protected:
    // Opens a plot file under the settings line given (the settings kept).
    void open_with(const std::string& settings_line, const std::string& file)
    {
        // The settings file gets the given line and then a line of four blanks, the same two-line
        // shape as the default settings file used in the other tests.
        write_file("vekto7_ini.txt", settings_line + "\n    \n");
        open_plot(keep_settings(file));
    }

    // The small plot every type draws: a polyline of 520 points (two chunks
    // of the plot buffer), a filled polygon, texts in three justifications,
    // angles and fonts, the line colour changed twice and a text colour, and
    // a second page with a line on it.
    void draw_small_plot()
    {
        std::int32_t first = 1;
        ssubplot(first, 1);
        // The four factors form a diagonal matrix, 8 on each axis and 0 across, so x and y are
        // scaled alike.
        float x0 = 10.5f, y0 = 12.0f, xx = 8.0f, xy = 0.0f, yx = 0.0f, yy = 8.0f;
        sus2cm1(x0, y0, xx, xy, yx, yy, 1);
        sus2de();
        std::vector<float> x(520);
        std::vector<float> y(520);
        for (std::size_t k = 0; k < x.size(); ++k) {
            // The last point has t = 0.0121 * 519 ≈ 6.280, just short of 2π, so the polyline goes
            // once round an ellipse with half-axes 1 and 0.5 and ends close to its start.
            const float t = 0.0121f * static_cast<float>(k);
            x[k] = std::cos(t);
            y[k] = 0.5f * std::sin(t);
        }
        usline(x.data(), y.data(), 520);

        std::int32_t colour = 2;
        slinecolor(colour, 1);
        // The four corners of a 100 by 100 square from (100, 600) to (200, 700); the first corner
        // is not repeated at the end.
        float px[4] = {100.0f, 200.0f, 200.0f, 100.0f};
        float py[4] = {600.0f, 600.0f, 700.0f, 700.0f};
        depolygon(px, py, 4);

        std::int32_t just = -6;
        stextalign(just, 1);
        float angle = 30.0f;
        stextangle(angle, 1);
        std::int32_t font = 6;
        stextfont(font, 1);
        // The leading and trailing blanks are part of the text, so the expected file shows how
        // they are written out.
        cmtext2(10.5f, 26.0f, "  Centre (mid) ");
        just = 3;
        stextalign(just, 1);
        angle = 0.0f;
        stextangle(angle, 1);
        font = 9;
        stextfont(font, 1);
        std::int32_t text_colour = 3;
        stextcolor(text_colour, 1);
        // The text holds a backslash, which a PostScript string must escape, and a trailing blank.
        cmtext2(19.0f, 2.0f, "right\\ ");
        just = 9;
        stextalign(just, 1);
        cmtext2(1.0f, 28.0f, "top left");

        // The console answer for newpage is queued before the call.
        feed("0\n");
        newpage();
        colour = 4;
        slinecolor(colour, 1);
        float lx[2] = {0.0f, 1.0f};
        float ly[2] = {-1.0f, 1.0f};
        usline(lx, ly, 2);
        // The console text from the drawing is taken and dropped, so it does not show up in output
        // checked later.
        take_output();
    }

    // Compares with the expected file beside the tests; with
    // QUARNEL_UPDATE_FIXTURES=1, writes it instead.
    void expect_fixture(const std::string& produced, const std::string& fixture)
    {
        const std::filesystem::path expected = std::filesystem::path(QUARNEL_PS_TEST_DIR) / "expected" / fixture;
        const std::string content = read_file(produced);
        // When updating, the expected file is written first, so the comparisons below then pass
        // against what was just produced.
        if (fixtures::updating()) write_file(expected, content);
        const std::vector<std::string> want = split_lines(read_file(expected));
        const std::vector<std::string> got = split_lines(content);
        // Only the lines both files have are compared, and the first mismatch stops the test with
        // its one-based line number; the count check then catches extra or missing lines.
        for (std::size_t k = 0; k < std::min(want.size(), got.size()); ++k) {
            ASSERT_EQ(got[k], want[k]) << fixture << ", line " << k + 1;
        }
        EXPECT_EQ(got.size(), want.size()) << fixture;
        // The whole-text check catches what the line split hides, such as "a\n" against "a", which
        // both split into the one line "a".
        EXPECT_EQ(content, read_file(expected)) << fixture;
    }
};

TEST_F(PsFileTest, SmallPlotOfEachTypeIsTheExpectedFileAndRenders)
{
    // The illustrator flag goes to render_failure and is true only for the type 3 row.
    struct row {
        const char* settings;
        const char* fixture;
        bool illustrator;
    };
    const row rows[] = {
        {"  F   1 P    1", "small_plot_type1.ps", false},
        {"  F   1 P    2", "small_plot_type2.ps", false},
        {"  F   1 P    3", "small_plot_type3.ps", true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.fixture);
        // Each row starts from current colour 0, whatever colour the previous row left behind.
        plt2blk.curcolor = 0;
        // An older, longer file of the same name is replaced whole.
        write_file(r.fixture, std::string(100000, '%') + "\n");
        std::string settings_line = r.settings;
        open_with(settings_line, r.fixture);
        draw_small_plot();
        close_plot();
        expect_fixture(r.fixture, r.fixture);
        // An empty string means Ghostscript drew every file given without failure.
        EXPECT_EQ(render_failure({r.fixture}, r.illustrator), "");
        // The next plot starts from the default attributes again.
        splotattributes(5);
        // The console output of the attribute reset is dropped before the next row.
        take_output();
    }
}

TEST_F(PsFileTest, EmptyNewsPlotInColourIsTheWholeShortFile)
{
    // Non-overlay, one copy, portrait, type 2, with nothing drawn between opening and closing.
    open_with("  F   1 P    2", "empty.ps");
    close_plot();
    // One copy gives no copies line and portrait gives no translate line; the single page still
    // gets its page line, showpage and a trailer counting one page.
    EXPECT_EQ(read_file("empty.ps"), lines({
                                         "%!",
                                         "% Initialize coordinate system and scales",
                                         "%%Pages: (atend)",
                                         "%%BoundingBox: 0 0 595 842",
                                         " 0.000  0.000  0.000 setrgbcolor",
                                         "% Ready to go",
                                         "%%Page:   1   1",
                                         "0.57 setlinewidth",
                                         "showpage",
                                         "%%End Page",
                                         "%%Trailer",
                                         "%%Pages:   1",
                                         "%%EOF",
                                     }));
    EXPECT_EQ(render_failure({"empty.ps"}), "");
}

// The header lines that depend on the settings: present ones in their order,
// absent ones nowhere in the file.
TEST_F(PsFileTest, HeadersFollowTypeCopiesOrientationOverlayAndColour)
{
    struct row {
        const char* settings;
        std::int32_t colours;  // 1: black and white
        std::vector<std::string> in_order;
        std::vector<std::string> absent;
        const char* why;
    };
    // 595 by 842 points is A4 in portrait.
    const std::string bbox = "%%BoundingBox: 0 0 595 842";
    const std::string black = " 0.000  0.000  0.000 setrgbcolor";
    const row rows[] = {
        {"  F   3 LA4  1", 4,
         {"% Initialize coordinate system and scales", " /#copies  3 def", " 595 0 translate 90 rotate", black,
          "% Ready to go", "%%Page:   1   1"},
         {},
         "type 1: copies, then landscape A4"},
        {"  F 999 P    1", 4, {"% Initialize coordinate system and scales", " /#copies 999 def", "% Ready to go"}, {},
         "three-digit count: kept apart from the name, so the file renders"},
        {"  F   1 LUS  1", 4, {" 612 0 translate 90 rotate"}, {"/#copies"}, "one copy: no copies line"},
        {"  F   0 P    1", 4, {bbox}, {"/#copies", "translate"}, "no copies"},
        {"  F -12 P    1", 4, {bbox}, {"/#copies"}, "a negative count"},
        {"  F   1 P    2", 1, {bbox, "% Ready to go"}, {"setrgbcolor"}, "black and white: no colour line"},
        {"  F   1 XYZ  2", 4, {"%%Pages: (atend)", black}, {"BoundingBox", "translate"}, "unknown orientation"},
        {"  F   1 XYZ  3", 4, {"%%EndSetup", " 0.00 G", " 0.00 g", black}, {"BoundingBox", "translate"},
         "unknown orientation, type 3"},
        {"  T   1 LA4  3", 4,
         {"%!PS-Adobe-2.0 EPSF-1.2", bbox, "%%EndSetup", " 595 0 translate 90 rotate", " 0.00 G", " 0.00 g",
          black, "0.57 w", "%%PageTrailer", "%%Trailer", "Adobe_packedarray /terminate get exec", "%%EOF"},
         {"showpage", "%%Pages", "% Ready to go", "%%Page:"},
         "type 3 ignores the overlay flag"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        std::int32_t colours = r.colours;
        // The colour count is set before the opening, and its console output is dropped, so that
        // the header written at opening reflects it.
        scolornb(colours, 1);
        take_output();
        open_with(r.settings, "header.ps");
        close_plot();
        // A newline is put in front so that the file's first line also matches the search for "\n"
        // + line + "\n".
        const std::string file = std::string(1, '\n').append(read_file("header.ps"));
        std::size_t from = 0;
        for (const std::string& line : r.in_order) {
            // The search starts after the previous match, which enforces the order; at is the
            // position of the leading newline.
            const std::size_t at = file.find("\n" + line + "\n", from);
            ASSERT_NE(at, std::string::npos) << line;
            // at + line.size() + 1 is the newline that ends the match, so the next expected line
            // can match starting there, as with two adjacent lines.
            from = at + line.size() + 1;
        }
        // Absent texts are searched anywhere as substrings, so "translate" rules out every
        // translate line, whatever its numbers.
        for (const std::string& text : r.absent) EXPECT_EQ(file.find(text), std::string::npos) << text;
        // Character 13 is the type column: in "  F   1 XYZ  3" it is '3', so only type 3 files are
        // drawn as Illustrator files.
        EXPECT_EQ(render_failure({"header.ps"}, r.settings[13] == '3'), "");
    }
}

TEST_F(PsFileTest, IllustratorTitleHoldsTheWholeNameField)
{
    open_with("  F   1 P    3", "net.ps");
    close_plot();
    const std::vector<std::string> file = split_lines(read_file("net.ps"));
    ASSERT_GE(file.size(), 2u);
    // The 6 characters of "net.ps" plus 44 blanks make 50, the whole padded name field.
    EXPECT_EQ(file[1], "%%Title: net.ps" + std::string(44, ' '));
    EXPECT_EQ(render_failure({"net.ps"}, true), "");
}

TEST_F(PsFileTest, OverlaysOfTypesOneAndTwoHaveOnlyTheReadyLineAndDrawOverABaseFile)
{
    for (const char* type : {"1", "2"}) {
        SCOPED_TRACE(type);
        open_with(std::string("  F   1 P    ") + type, "base.ps");
        close_plot();
        plt2blk.curcolor = 5;  // left by the previous file
        // "T" in the first column opens an overlay, written to a separate file from the base.
        open_with(std::string("  T   1 P    ") + type, "overlay.ps");
        std::int32_t font = 16;
        stextfont(font, 1);
        cmtext2(5.0f, 5.0f, "over");
        close_plot();
        const std::vector<std::string> file = split_lines(read_file("overlay.ps"));
        ASSERT_GE(file.size(), 5u);
        // No header comes before the ready line, since the base file already supplies it.
        EXPECT_EQ(file[0], "% Ready to go");
        // Counting back from the end: showpage, page end, trailer, page count and EOF.
        EXPECT_EQ(file[file.size() - 5], "showpage");
        EXPECT_EQ(file.back(), "%%EOF");
        // The same font 16 is written in the short form for type 1 and the long findfont form for
        // type 2.
        const std::string font_line = std::string(type) == "1" ? "14 SBI sym" : "14 /Symbol-BoldOblique findfont exch scalefont setfont";
        EXPECT_NE(read_file("overlay.ps").find(font_line), std::string::npos);
        // The base is drawn first and the overlay after it, as a single job.
        EXPECT_EQ(render_failure({"base.ps", "overlay.ps"}), "");
    }
}

TEST_F(PsFileTest, NewPagesAreCountedInPageLinesAndTrailer)
{
    struct row {
        const char* settings;
        std::vector<std::string> tail;
    };
    const row rows[] = {
        {"  F   1 P    1",
         {"gsave showpage", "%%End Page", "grestore", "%%Page:   2   2", "gsave showpage", "%%End Page", "grestore",
          "%%Page:   3   3", "showpage", "%%End Page", "%%Trailer", "%%Pages:   3", "%%EOF"}},
        {"  F   1 P    3",
         {"gsave showpage", "%%End Page", "grestore", "%%Page:   2   2", "gsave showpage", "%%End Page", "grestore",
          "%%Page:   3   3", "%%PageTrailer", "%%Trailer", "Adobe_Illustrator881 /terminate get exec",
          "Adobe_customcolor /terminate get exec", "Adobe_cshow /terminate get exec",
          "Adobe_packedarray /terminate get exec", "%%EOF"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.settings);
        open_with(r.settings, "pages.ps");
        // Two new pages give three pages in all; each page that is followed by another ends in
        // gsave showpage and grestore.
        intnewpage();
        intnewpage();
        close_plot();
        const std::vector<std::string> file = split_lines(read_file("pages.ps"));
        ASSERT_GE(file.size(), r.tail.size());
        // Only the last tail.size() lines are compared, so the headers, which differ by type, are
        // left out.
        EXPECT_EQ(std::vector<std::string>(file.end() - static_cast<std::ptrdiff_t>(r.tail.size()), file.end()), r.tail);
        EXPECT_EQ(render_failure({"pages.ps"}, r.settings[13] == '3'), "");
    }
}

TEST_F(PsFileTest, PageNumbersBeyondThreeColumnsShowAsterisks)
{
    open_with("  F   1 P    2", "many.ps");
    // The next page counted is then 1000, four digits, which the three-column fields cannot hold,
    // so they show asterisks.
    psparams.pspages = 999;
    intnewpage();
    close_plot();
    const std::string file = read_file("many.ps");
    EXPECT_NE(file.find("\n%%Page: *** ***\n"), std::string::npos);
    EXPECT_NE(file.find("\n%%Pages: ***\n"), std::string::npos);
    EXPECT_EQ(render_failure({"many.ps"}), "");
}

TEST_F(PsFileTest, ClosingDialogueStrokesAnOpenPathBeforeTheTrailer)
{
    open_with("  F   1 P    2", "close.ps");
    std::int32_t colour = 2;
    slinecolor(colour, 1);
    float x = 10.0f, y = 20.0f;
    psmoveto(x, y, 1);
    // The closing dialogue reads this answer; the transcript shows it as its first character only.
    feed("anything\n");
    plend();
    EXPECT_EQ(take_output(), transcript::menu_head(" @ subroutine intplend              v5.1 2015-02-18") +
                                 lines({
                                     " Ready to close the PostScript plot file",
                                 }) +
                                 transcript::kDots + lines({" Enter CR = Return to close the PostScript file",
                                                            " New value = a"}) +
                                 transcript::kDots + lines({" The PostScript plot file is closed"}) +
                                 transcript::kMenuTail);
    const std::string file = read_file("close.ps");
    // The colour line comes after the moveto but before the stroke, which draws the open path
    // ahead of showpage.
    EXPECT_NE(file.find("10.00 20.00 moveto\n 1.000  0.000  0.000 setrgbcolor\nstroke\nshowpage\n"),
              std::string::npos)
        << file;
    EXPECT_EQ(render_failure({"close.ps"}), "");
}

}  // namespace
