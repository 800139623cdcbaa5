// The drawing lines: paths, polygons, colours, widths and texts in each type,
// the coordinate limit, and the number texts of the point lines.
#include <cmath>
#include <functional>
#include <limits>

#include "gral/conversion.h"
#include "plot/int_ps/tests/ps_fixture.h"
#include "plot/plt_lib/colour_setters.h"
#include "plot/plt_lib/text_setters.h"

namespace {

// Each drawing test opens a real plot file of one type and compares only the bytes that its
// drawing appended.
class PsDrawTest : public PsTest {
protected:
    // Opens a plot file of the type and returns the lines that the drawing
    // adds to it (the header and the attribute re-send left out).
    std::string drawn(std::int32_t type, const std::function<void()>& draw)
    {
        // The settings file carries the PostScript type. Answering "y" in keep_settings makes the
        // opening use it rather than ask for it.
        write_file("vekto7_ini.txt", "  F   1 P    " + std::to_string(type) + "\n    \n");
        open_plot(keep_settings("draw.ps"));
        // The file is flushed before its size is taken, so the header length covers every byte
        // written by the opening.
        textio::flush_file(50);
        const std::size_t header = read_file("draw.ps").size();
        draw();
        // A second flush makes the drawn lines visible to read_file; the substring then drops the
        // header.
        textio::flush_file(50);
        const std::string file = read_file("draw.ps");
        return file.substr(header);
    }
};

TEST_F(PsDrawTest, PathsPolygonsColoursAndWidths)
{
    struct row {
        std::int32_t type;
        std::function<void()> draw;
        std::string lines;
        const char* why;
    };
    // The lambdas take their vectors by value because deline and depolygon may rewrite points in
    // place through data().
    const auto line_of = [](std::vector<float> x, std::vector<float> y) {
        deline(x.data(), y.data(), static_cast<std::int32_t>(x.size()));
    };
    const auto polygon = [](std::vector<float> x, std::vector<float> y) {
        depolygon(x.data(), y.data(), static_cast<std::int32_t>(x.size()));
    };
    // Each row gives a type, a drawing, the exact lines expected and the reason traced on failure.
    // The rows also cover psmoveto, psrgbcolor, intslinewidth and intstextfont directly.
    const row rows[] = {
        {1, [&] { line_of({1.0f}, {2.0f}); }, "np\n1.00 2.00 M\n1.00 2.00 L\nsk\n", "one point: a segment to itself"},
        {2, [&] { line_of({1.0f, 2.0f}, {3.0f, 4.0f}); line_of({5.0f, 6.0f}, {7.0f, 8.0f}); },
         "newpath\n1.00 3.00 moveto\n2.00 4.00 lineto\nstroke\nnewpath\n5.00 7.00 moveto\n6.00 8.00 lineto\nstroke\n",
         "same colour twice: no colour line"},
        {2, [&] { plt2blk.linecolor = 2; line_of({1.0f, 2.0f}, {3.0f, 4.0f}); },
         "newpath\n1.00 3.00 moveto\n2.00 4.00 lineto\n 1.000  0.000  0.000 setrgbcolor\nstroke\n",
         "a new line colour before the stroke"},
        {3, [&] { line_of({-1.5f, 0.004f}, {9.99f, 123456.78f}); }, "-1.50  9.99 m\n0.00 123456.78 l\nS\n",
         "type 3 words; just below 10 the conversion keeps a column for a tenth digit"},
        {2, [&] { plt2blk.fillstyle = 1; plt2blk.fillcolor = 3; polygon({0.0f, 10.0f, 10.0f}, {0.0f, 0.0f, 10.0f}); },
         "newpath\n0.00 0.00 moveto\n10.00 0.00 lineto\n10.00 10.00 lineto\nclosepath gsave\n"
         " 0.000  1.000  0.000 setrgbcolor fill grestore\nstroke\n",
         "filled in colour; the fill colour does not become current"},
        {1,
         [&] {
             // The expected gray line "0.500 stg" comes only from the branch for a plot without
             // colour, so this call has to leave colorplot false.
             std::int32_t one = 1;
             scolornb(one, 1);
             plt2blk.fillstyle = 1;
             polygon({0.0f, 10.0f}, {0.0f, 10.0f});
         },
         "np\n0.00 0.00 M\n10.00 10.00 L\ncp gs\n 0.500 stg fill gr\nsk\n", "filled in black and white"},
        {1, [&] { plt2blk.fillstyle = 0; polygon({0.0f, 10.0f}, {0.0f, 10.0f}); }, "np\n0.00 0.00 M\n10.00 10.00 L\ncp\nsk\n",
         "hollow, type 1"},
        {3, [&] { plt2blk.fillstyle = 0; polygon({0.0f, 10.0f}, {0.0f, 10.0f}); }, "0.00 0.00 m\n10.00 10.00 l\ns\n",
         "hollow, type 3: no stroke"},
        {3, [&] { plt2blk.fillstyle = 1; polygon({5.0f}, {5.0f}); intslinewidth(2.0f); }, "5.00 5.00 m\nb\n2.00 w\n",
         "filled, type 3, one point; the path is closed"},
        {1, [&] { float x = 1.0f, y = 2.0f; psmoveto(x, y, 1); intslinewidth(1.5f); },
         "np\n1.00 2.00 M\nsk\n1.50 slw\n", "the open path stroked before the width"},
        {2, [&] { plt2blk.linecolor = 1; psrgbcolor(1); psrgbcolor(2); psrgbcolor(0); psrgbcolor(7); },
         " 0.800  0.800  0.800 setrgbcolor\n 0.800  0.800  0.800 setrgbcolor\n",
         "colour modes: 1 already current, 2 the fill colour made current, 0 the current again, 7 nothing"},
        {2, [&] { float x = 1.0f, y = 2.0f; psmoveto(x, y, 0); psmoveto(x, y, 2); }, "1.00 2.00 moveto\n",
         "a move alone, and a path mode that writes nothing"},
        {1, [&] { intstextfont(3); }, "", "a font writes nothing"},
    };
    // splotattributes(5) resets the attributes before each row, because earlier rows change
    // fillstyle, linecolor and the colour mode. Each file is then closed and rendered, with the
    // Illustrator prolog for type 3.
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        splotattributes(5);
        take_output();
        EXPECT_EQ(drawn(r.type, r.draw), r.lines);
        close_plot();
        EXPECT_EQ(render_failure({"draw.ps"}, r.type == 3), "");
    }
}

TEST_F(PsDrawTest, SegmentWithoutMoveWarnsAndIsWritten)
{
    float x[1] = {3.0f};
    float y[1] = {4.0f};
    // The segment is written even though no move came first.
    EXPECT_EQ(drawn(2, [&] { pslineto(x, y, 1); }), "3.00 4.00 lineto\n");
    EXPECT_EQ(take_output(), transcript::warning_head("  pslineto   ") +
                                 lines({" Path begins with Draw instead of Move"}) + transcript::kSlashRule);
    // The path stays marked open, because pslineto never strokes.
    EXPECT_EQ(psparams.pspathopen, 1);
}

// The limit is 9.9e7 points; values that are not numbers are replaced too.
TEST_F(PsDrawTest, CoordinatesBeyondTheLimitAreReportedAndReplacedInPlace)
{
    struct row {
        float x;
        float y;
        std::string lines;
        std::string report;
        float x_after;
        float y_after;
    };
    const auto block = [](const std::string& name, const std::string& body) {
        return transcript::warning_head(name) + body + transcript::kSlashRule;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A value of 1.0e8 is clipped to 9.9e7 and written as " 99000000.". The value -9.9e7 lies
    // exactly at the limit and gets no report. -Infinity is replaced by the minimum and NaN by 0.
    const row rows[] = {
        {1.0e8f, 5.0f, "np\n 99000000. 5.00 M\n 99000000. 5.00 L\nsk\n",
         block("  psmoveto   ", lines({" x in meters =  0.353E+05", " ==> reset to xmax =  0.349E+05"})), 9.9e7f, 5.0f},
        {-9.9e7f, 9.9e7f, "np\n-99000000.  99000000. M\n-99000000.  99000000. L\nsk\n", "", -9.9e7f, 9.9e7f},
        {5.0f, -inf, "np\n5.00 -99000000. M\n5.00 -99000000. L\nsk\n",
         block("  psmoveto   ", lines({" y in meters =  -Infinity", " ==> reset to ymin = -0.349E+05"})), 5.0f, -9.9e7f},
        {nan, 5.0f, "np\n0.00 5.00 M\n0.00 5.00 L\nsk\n",
         block("  psmoveto   ", lines({" x in meters =        NaN", " ==> reset to x =  0.000E+00"})), 0.0f, 5.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.lines);
        float x[1] = {r.x};
        float y[1] = {r.y};
        // With one point, deline writes the move and a segment to the same point, so the replaced
        // value shows on both lines.
        EXPECT_EQ(drawn(1, [&] { deline(x, y, 1); }), r.lines);
        EXPECT_EQ(take_output(), r.report);
        // The caller's arrays are checked after the call to prove that the limit rewrote them in
        // place.
        EXPECT_EQ(x[0], r.x_after);
        EXPECT_EQ(y[0], r.y_after);
        close_plot();
        EXPECT_EQ(render_failure({"draw.ps"}), "");
    }
}

TEST_F(PsDrawTest, WidthAndTextSizeThatAreNotNumbersNeverReachTheFile)
{
    // A NaN width becomes 0 and an infinite text size is clipped to the maximum. The size text
    // then holds the truncated 99000000.
    const std::string lines_written = drawn(2, [&] {
        intslinewidth(std::numeric_limits<float>::quiet_NaN());
        intstextsize(std::numeric_limits<float>::infinity());
        plt2blk.textalign = 1;
        detext2(10.0f, 10.0f, "big");
    });
    EXPECT_EQ(lines_written, "0.00 setlinewidth\n10.00 10.00 moveto\n99000000 /Helvetica findfont exch scalefont setfont\n"
                             "(big) show\n");
    const std::string output = take_output();
    EXPECT_NE(output.find(" ==> reset to w =  0.000E+00\n"), std::string::npos);
    EXPECT_NE(output.find(" ==> reset to hmax =  0.349E+05\n"), std::string::npos);
    close_plot();
    EXPECT_EQ(render_failure({"draw.ps"}), "");
}

TEST_F(PsDrawTest, TextsByJustificationAngleFontAndType)
{
    struct row {
        std::int32_t type;
        std::int32_t just;
        float angle;
        std::int32_t font;
        std::string text;
        std::string lines;
        const char* why;
    };
    // The text size here is about 14.18 points and prints as 14. For code 11, row 11/4 = 2 lowers
    // y by 0.5*14.18*2 to 185.82, and column 3 gives "-1 div", which is right alignment. For code
    // 6 at 30 degrees, row 1 with d = 7.09 moves the point to 100+sin30*7.09 = 103.54 and
    // 200-cos30*7.09 = 193.86. In type 3 the leading is 1.64*14.18 = 23.25. The alignment is
    // a%4-1, so code 2 gives 1, code 11 gives 2 and code 8 gives 0.
    const row rows[] = {
        {2, -1, 0.0f, 1, blank_padded("North", 15),
         "100.00 200.00 moveto\n14 /Helvetica findfont exch scalefont setfont\n(North) show\n", "the default code"},
        {2, 11, 0.0f, 1, "ab",
         "100.00 185.82 moveto\n14 /Helvetica findfont exch scalefont setfont\n(ab)\n"
         "dup stringwidth pop -1 div 0 rmoveto\nshow\n",
         "right, top: lowered by the whole size"},
        {1, 6, 30.0f, 7, "x",
         "103.54 193.86 M\n  30.00 rotate\n14 TPI sym\n(x)\nsl -2 div 0 G\nshow\n -30.00 rotate\n",
         "centre, middle, turned"},
        {1, 4, 0.0f, 1, "x", "100.00 192.91 M\n14 HPP sym\n(x) show\n", "code 4: left, lowered by half"},
        {1, 8, 0.0f, 1, "x", "100.00 185.82 M\n14 HPP sym\n(x) show\n", "code 8: left, lowered by the whole"},
        {2, 0, 0.0f, 1, "x", "100.00 200.00 moveto\n14 /Helvetica findfont exch scalefont setfont\n(x) show\n",
         "code 0 as 1"},
        {1, 2, 0.0f, 1, " a  ", "100.00 200.00 M\n14 HPP sym\n( a  )\nsl -2 div 0 G\nshow\n",
         "a positive code keeps the blanks"},
        {1, -1, 0.0f, 1, "   ", "100.00 200.00 M\n14 HPP sym\n( ) show\n", "all blank: one blank"},
        {1, -1, 0.0f, 1, "", "100.00 200.00 M\n14 HPP sym\n() show\n", "empty"},
        {1, -1, 0.0f, 1, "a(b)\\c", "100.00 200.00 M\n14 HPP sym\n(a\\(b\\)\\\\c) show\n", "escapes, type 1"},
        {2, -1, 0.0f, 1, ")", "100.00 200.00 moveto\n14 /Helvetica findfont exch scalefont setfont\n(\\)) show\n",
         "escapes, type 2"},
        {3, -1, 0.0f, 1, "(\\",
         "/_Helvetica 14 23.25 0 0 z [  1.000  0.000 -0.000  1.000   100.0   200.0]e\n(\\(\\\\)t T\n",
         "escapes, type 3"},
        {3, 2, 0.0f, 16, "c", "/_Symbol-BoldOblique 14 23.25 0 1 z [  1.000  0.000 -0.000  1.000   100.0   200.0]e\n(c)t T\n",
         "type 3, centred"},
        {3, 11, 90.0f, 1, "r", "/_Helvetica 14 23.25 0 2 z [ -0.000  1.000 -1.000 -0.000   100.0   200.0]e\n(r)t T\n",
         "type 3, right, turned; the row is not used"},
        {3, 8, 0.0f, 1, "r", "/_Helvetica 14 23.25 0 0 z [  1.000  0.000 -0.000  1.000   100.0   200.0]e\n(r)t T\n",
         "type 3, code 8: alignment 0"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        splotattributes(5);
        take_output();
        // Alignment and angle are set directly in the record; the font goes through intstextfont
        // so that psfont is set.
        const std::string written = drawn(r.type, [&] {
            plt2blk.textalign = r.just;
            plt2blk.textangle = r.angle;
            intstextfont(r.font);
            detext2(100.0f, 200.0f, r.text);
        });
        EXPECT_EQ(written, r.lines);
        close_plot();
        EXPECT_EQ(render_failure({"draw.ps"}, r.type == 3), "");
    }
}

TEST_F(PsDrawTest, TextColourIsWrittenOnlyWhenItChanges)
{
    // The first text finds colour 2 not yet current and writes it. The second text finds it
    // current and writes no colour line.
    const std::string written = drawn(2, [&] {
        plt2blk.textalign = 1;
        plt2blk.textcolor = 2;
        detext2(1.0f, 2.0f, "a");
        detext2(1.0f, 2.0f, "b");
    });
    EXPECT_EQ(written, "1.00 2.00 moveto\n14 /Helvetica findfont exch scalefont setfont\n 1.000  0.000  0.000 setrgbcolor\n"
                       "(a) show\n1.00 2.00 moveto\n14 /Helvetica findfont exch scalefont setfont\n(b) show\n");
    EXPECT_EQ(plt2blk.curcolor, 2);
    close_plot();
    EXPECT_EQ(render_failure({"draw.ps"}), "");
}

TEST_F(PsDrawTest, TextBelowOnePointIsWrittenAtOnePoint)
{
    for (const std::int32_t type : {1, 3}) {
        SCOPED_TRACE(type);
        const std::string written = drawn(type, [&] {
            // At 0.567 points the size truncates to 0 and is written as 1. The type 3 leading is
            // still computed from the unrounded size, 1.64*0.567 = 0.93.
            float smallest = 0.02f;  // the text size setter's least height: 0.567 points
            stextsize(smallest, 1);
            plt2blk.textalign = 1;
            detext2(100.0f, 200.0f, "tiny");
        });
        EXPECT_NE(written.find(type == 1 ? "\n1 HPP sym\n" : "/_Helvetica 1 0.93 0 0 z"), std::string::npos) << written;
        close_plot();
        EXPECT_EQ(render_failure({"draw.ps"}, type == 3), "");
    }
}

// Type 3 writes the text point in f8.1 fields: the coordinate limit applies,
// and a value that would run into its neighbour gets a wider field.
TEST_F(PsDrawTest, IllustratorTextPointStaysReadable)
{
    struct row {
        float x;
        float y;
        std::string point;
        bool reported;
    };
    // 99999.9 keeps a leading blank in f8.1 and uses the narrow fields. "123456.7" fills all eight
    // columns, so both coordinates move to blank-led f11.1 fields. 1.0e8 is clipped to 9.9e7 and
    // reported.
    const row rows[] = {
        {99999.9f, -9999.9f, " 99999.9 -9999.9]e", false},
        {123456.7f, 5.0f, "    123456.7         5.0]e", false},
        {1.0e8f, -1.0e8f, "  99000000.0 -99000000.0]e", true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.point);
        const std::string written = drawn(3, [&] {
            plt2blk.textalign = 1;
            detext2(r.x, r.y, "far");
        });
        EXPECT_NE(written.find(r.point + "\n(far)t T\n"), std::string::npos) << written;
        EXPECT_EQ(take_output().find("==> reset to") != std::string::npos, r.reported);
        close_plot();
        EXPECT_EQ(render_failure({"draw.ps"}, true), "");
    }
}

TEST_F(PsDrawTest, TextAngleTooWideForItsFieldIsTakenModuloATurn)
{
    const std::string written = drawn(1, [&] {
        plt2blk.textalign = 1;
        // The magnitude 1000 is at least 999.995, so the angle is taken modulo 360: fmod(-1000,
        // 360) is -280. The text is then rotated back by 280.
        plt2blk.textangle = -1000.0f;
        detext2(1.0f, 2.0f, "a");
    });
    EXPECT_EQ(written, "1.00 2.00 M\n-280.00 rotate\n14 HPP sym\n(a) show\n 280.00 rotate\n");
    close_plot();
    EXPECT_EQ(render_failure({"draw.ps"}), "");
}

// Each point line holds the two texts real2charf1 gives (2 decimals, at most
// 10 characters), whatever the width they take.
TEST_F(PsDrawTest, PointLinesHoldTheNumberTextsOfTheConversion)
{
    // These fixed values sit on the rounding edges of the 2-decimal conversion (0.995, 9.995,
    // 99.995), on both signs of zero and on the coordinate limit.
    std::vector<float> values = {0.0f,     -0.0f,     0.004f,    0.005f,     0.994f,    0.995f,    0.999f,
                                 1.0f,     9.99f,     9.994f,    9.995f,     9.999f,    99.995f,   -0.001f,
                                 -0.5f,    -0.994f,   -0.995f,   -1.0f,      -9.995f,   -99.99f,   999999.99f,
                                 1.0e7f,   9999999.9f, 12345678.9f, -1234567.8f, -12345678.0f, 9.9e7f, -9.9e7f};
    std::uint32_t state = 12345u;
    // A fixed-seed linear congruential sequence keeps the 3000 values the same on every run. The
    // top 24 bits give unit in [0,1), the magnitude spans 10^-2 to 10^7, and the low bit picks the
    // sign.
    for (int k = 0; k < 3000; ++k) {
        state = state * 1664525u + 1013904223u;
        const float unit = static_cast<float>(state >> 8) / 16777216.0f;
        const float magnitude = std::pow(10.0f, 9.0f * unit - 2.0f);
        values.push_back(((state & 1u) != 0u ? -1.0f : 1.0f) * std::min(magnitude, 9.9e7f));
    }
    // real2charf1 with 2 decimals in at most 10 characters is the reference text that each point
    // line must reproduce.
    const auto text_of = [](float v) {
        std::string text(10, ' ');
        std::int32_t nchar = 0;
        real2charf1(text, nchar, 2, 10, v);
        return text.substr(0, static_cast<std::size_t>(nchar));
    };
    // The y values are the x values reversed, so each line pairs two different magnitudes and
    // their fields are chosen independently.
    std::vector<float> ys(values.rbegin(), values.rend());
    std::string expected;
    for (std::size_t k = 0; k < values.size(); ++k) expected += text_of(values[k]) + " " + text_of(ys[k]) + " L\n";
    std::vector<float> xs = values;
    // No move comes first, so pslineto writes a warning to the console. Only the file lines are
    // compared here.
    const std::string written =
        drawn(1, [&] { pslineto(xs.data(), ys.data(), static_cast<std::int32_t>(xs.size())); });
    EXPECT_EQ(written, expected);
}

}  // namespace
