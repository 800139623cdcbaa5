// A plot file left open when the run ends, and a plot file that can no longer
// be written.
#include "plot/int_ps/tests/ps_fixture.h"
#include "plot/plt_lib/plottext.h"

namespace {

// Uses the PsTest fixture as it is.
class RunEndTest : public PsTest {};

TEST_F(RunEndTest, RunEndingWithAnOpenPlotLeavesAWholeFileWithoutDialogue)
{
    struct row {
        std::int32_t type;
        // The exact end each type must leave in the file: the open path stroked, then that type's
        // page end and trailer.
        std::string tail;
    };
    const row rows[] = {
        {1, "10.00 20.00 M\n30.00 40.00 L\nsk\nshowpage\n%%End Page\n%%Trailer\n%%Pages:   1\n%%EOF\n"},
        {2, "10.00 20.00 moveto\n30.00 40.00 lineto\nstroke\nshowpage\n%%End Page\n%%Trailer\n%%Pages:   1\n%%EOF\n"},
        {3, "10.00 20.00 m\n30.00 40.00 l\nS\n%%PageTrailer\n%%Trailer\nAdobe_Illustrator881 /terminate get exec\n"
            "Adobe_customcolor /terminate get exec\nAdobe_cshow /terminate get exec\n"
            "Adobe_packedarray /terminate get exec\n%%EOF\n"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.type);
        write_file("vekto7_ini.txt", "  F   1 P    " + std::to_string(r.type) + "\n    \n");
        open_plot(keep_settings("unfinished.ps"));
        // Text drawn before the path must survive the failed closing; it is checked below as
        // "(kept)".
        cmtext2(3.0f, 4.0f, "kept");
        // A path still open when the console input ends at the closing question.
        float x = 10.0f, y = 20.0f;
        psmoveto(x, y, 1);
        float lx[1] = {30.0f};
        float ly[1] = {40.0f};
        pslineto(lx, ly, 1);
        // No console input is left, so plend cannot get its answer and the run ends with failure
        // status.
        feed("");
        EXPECT_EQ(ending_of([] { plend(); }), kStatusFailure);
        take_output();

        // This closes what plend left open: the path is stroked and the trailer written, with no
        // dialogue.
        finish_plot_at_run_end_if_open();

        EXPECT_EQ(take_output(), "");
        EXPECT_FALSE(iocom.lplotopen);
        // Channel 50 is released once the file is finished.
        EXPECT_EQ(textio::path_of(50), "");
        const std::string file = read_file("unfinished.ps");
        ASSERT_GE(file.size(), r.tail.size());
        EXPECT_EQ(file.substr(file.size() - r.tail.size()), r.tail);
        EXPECT_NE(file.find("(kept)"), std::string::npos);
        EXPECT_EQ(render_failure({"unfinished.ps"}, r.type == 3), "");
    }
}

TEST_F(RunEndTest, PlotFileThatCannotBeWrittenEndsTheRunNamingIt)
{
    struct row {
        std::int32_t points;  // drawn before the closing
        const char* why;
    };
    // 20000 points make the failed write show up during drawing; 2 points delay it until the file
    // is written out at the closing.
    const row rows[] = {
        {20000, "noticed while drawing"},
        {2, "noticed when the file is written out at the closing"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.why);
        write_file("vekto7_ini.txt", "  F   1 P    2\n    \n");
        // Writes to /dev/full fail for lack of space, while opening it succeeds.
        open_plot(keep_settings("/dev/full"));
        ASSERT_NE(textio::path_of(50), "");
        std::vector<float> x(static_cast<std::size_t>(r.points), 100.0f);
        std::vector<float> y(static_cast<std::size_t>(r.points), 200.0f);
        const auto draw_and_close = [&] {
            deline(x.data(), y.data(), r.points);
            feed("\n");
            plend();
        };
        EXPECT_EQ(ending_of(draw_and_close), kStatusFailure);
        const std::string output = take_output();
        const std::string stop = " ===> COULD NOT WRITE THE POSTSCRIPT PLOT FILE /dev/full ===> STOPPING EXECUTION\n";
        ASSERT_GE(output.size(), stop.size());
        EXPECT_EQ(output.substr(output.size() - stop.size()), stop);
        // The channel is released even when writing fails, so finishing at run end has nothing
        // left to do.
        EXPECT_EQ(textio::path_of(50), "");
        // The run's ending then finds nothing more to finish.
        finish_plot_at_run_end_if_open();
        EXPECT_EQ(take_output(), "");
    }
}

}  // namespace
