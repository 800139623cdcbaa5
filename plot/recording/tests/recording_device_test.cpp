/*
 * Tests of the recording device. Each test calls the device operations directly and then reads the
 * log, checking the order of the calls, the arguments kept, the points and plt2blk attributes
 * copied at the moment of each call, and the maps that scm2de fills. The fixture resets the log,
 * the factor and the three shared blocks, so no test sees another's state.
 */
#include "plot/recording/recording_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plot/device.h"
#include "plotmaps_inc.h"
#include "plotparam_inc.h"
#include "sio_inc.h"

namespace {

class RecordingDeviceTest : public ::testing::Test {
protected:
    RecordingDeviceTest()
    {
        // The blocks are reset because every logged call copies plot_open from iocom and its
        // attributes from plt2blk, so leftover values would show up in the log.
        recording::clear_device_log();
        recording::set_cm_to_device(28.35f);
        plt1blk = plt1blk_record{};
        plt2blk = plt2blk_record{};
        iocom = iocom_record{};
    }
    // Clearing again on exit leaves the log empty for whatever runs next in the process.
    ~RecordingDeviceTest() override { recording::clear_device_log(); }
};

TEST_F(RecordingDeviceTest, KeepsEveryCallWithItsArgumentsInOrder)
{
    std::string name = "plot.ps   ";
    intplinit(name, 2);
    // This is set only after intplinit, so the first entry shows plot_open false and every later
    // entry shows it true.
    iocom.lplotopen = true;
    intslinewidth(0.567f);
    intstextsize(0.5f);
    intstextfont(7);
    detext2(1.5f, 2.5f, "  label ");
    intnewpage();
    intplend();

    const auto& log = recording::device_log();
    std::vector<std::string> names;
    for (const recording::device_call& call : log) names.emplace_back(recording::operation_name(call.op));
    EXPECT_EQ(names, (std::vector<std::string>{"intplinit", "intslinewidth", "intstextsize", "intstextfont",
                                               "detext2", "intnewpage", "intplend"}));
    EXPECT_EQ(name, "plot.ps   ");
    EXPECT_EQ(log[0].name, "plot.ps   ");
    EXPECT_EQ(log[0].number, 2);
    EXPECT_FALSE(log[0].plot_open);
    EXPECT_TRUE(log[1].plot_open);
    EXPECT_EQ(log[1].value, 0.567f);
    EXPECT_EQ(log[2].value, 0.5f);
    EXPECT_EQ(log[3].number, 7);
    EXPECT_EQ(log[4].x, std::vector<float>{1.5f});
    EXPECT_EQ(log[4].y, std::vector<float>{2.5f});
    EXPECT_EQ(log[4].text, "  label ");

    recording::clear_device_log();
    EXPECT_TRUE(recording::device_log().empty());
}

TEST_F(RecordingDeviceTest, CopiesThePointsAndTheAttributesOfTheMoment)
{
    float x[3] = {1.0f, 2.0f, 3.0f};
    float y[3] = {4.0f, 5.0f, 6.0f};
    plt2blk.linecolor = 4;
    plt2blk.fillstyle = 0;
    plt2blk.fillcolor = 9;
    plt2blk.colorplot = true;
    deline(x, y, 3);
    // Changing linecolor and x[0] after deline shows that the first entry holds copies: its points
    // and colour stay as they were when it was called.
    plt2blk.linecolor = 2;
    x[0] = -1.0f;
    depolygon(x, y, 2);

    const auto& log = recording::device_log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].x, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(log[0].y, (std::vector<float>{4.0f, 5.0f, 6.0f}));
    EXPECT_EQ(log[0].attributes.linecolor, 4);
    EXPECT_EQ(log[1].x, (std::vector<float>{-1.0f, 2.0f}));
    EXPECT_EQ(log[1].attributes.linecolor, 2);
    EXPECT_EQ(log[1].attributes.fillstyle, 0);
    EXPECT_EQ(log[1].attributes.fillcolor, 9);
    EXPECT_TRUE(log[1].attributes.colorplot);
}

TEST_F(RecordingDeviceTest, FillsTheCentimetreMapsWithItsFactor)
{
    for (float factor : {28.35f, 10.0f}) {
        recording::set_cm_to_device(factor);
        plt1blk.cm0tode[39][1] = 5.0f;
        plt1blk.cmtode[1][0] = 5.0f;
        scm2de();
        EXPECT_EQ(plt1blk.cmtodelen, factor);
        EXPECT_EQ(plt1blk.cmtode[0][0], factor);
        EXPECT_EQ(plt1blk.cmtode[1][1], factor);
        EXPECT_EQ(plt1blk.cmtode[1][0], 0.0f);
        EXPECT_EQ(plt1blk.cmtode[0][1], 0.0f);
        EXPECT_EQ(plt1blk.cm0tode[39][1], 0.0f);
    }
}

}  // namespace
