/*
 * Tests the start and end banners against their exact console text. The fixture runs smaininfo2 as
 * the program does, so the run record holds the start facts the test platform supplies. Each end
 * test then sets the end time, the clock reading and the processor time through time_, clock_ and
 * cpu_ before calling progtail2. The expected text is built from rules and lines(). The closing
 * picture is captured by drawing it directly, so the checks depend on which picture is chosen, not
 * on how it looks.
 */
#include "runinfo/banners.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gral/channels.h"
#include "gral/pictures.h"
#include "gral/run_ending.h"
#include "gral/text.h"
#include "runinfo/run_record.h"
#include "runinfo/tests/run_fixture.h"
#include "runinfo_3_inc.h"

namespace {

using sysplatform::kClockMax;
using sysplatform::kClockRate;
using transcript::kAtRule;
using transcript::kEndOfInput;

// The 49-dash rule between sections, as the format (1x,'@',49('-')) prints it.
const std::string kLightRule = " @-------------------------------------------------\n";

// The run started as the program starts it: at 2024-03-05 14:25:09, clock
// count 5000, a quarter second of processor time; its lines taken.
class BannerTest : public RunInfoTest {
protected:
    BannerTest()
    {
        smaininfo2("quarnelplot", "12.1", "2022-07-26");
        // The heading and INITIALISING RUN INFO lines of the start are discarded, so each test
        // compares only its own routine's output.
        take_output();
    }

    // What a closing picture prints; taken before the banner runs.
    std::string picture(void (*draw)())
    {
        // Output already pending is set aside and written back to out_ afterwards, so only the
        // picture's own lines are returned.
        const std::string before = take_output();
        draw();
        const std::string drawn = take_output();
        out_ << before;
        return drawn;
    }
};

std::string start_banner(const std::string& user_and_host)
{
    // user_and_host goes after the starting line; codes 2 and 3 pass an empty string.
    return kAtRule + lines({" @", " @          MAIN PROGRAM: quarnelplot", " @               Version: 12.1",
                            " @                  Date: 2022-07-26", " @"}) +
           kLightRule + lines({" @", " @       Starting on 2024-03-05 at 14:25:09"}) + user_and_host +
           lines({" @    System: MacOS?", " @       CPU: i86-2.4GHz", " @"}) + kLightRule +
           lines({" @", " @      Report of any problem is appreciated", " @"}) + kLightRule +
           lines({" @             HIT RETURN TO CONTINUE"}) + kAtRule;
}

TEST_F(BannerTest, StartBannerAndItsPause)
{
    const std::string user_and_host = lines({" @      User: mvh", " @      Host: geolab"});
    struct row {
        const char* reason;
        std::int32_t code;
        std::string user;
        std::string input;
        std::string output;
        // The exit status expected from ending_of, or none when the call returns normally.
        std::optional<int> ending;
    };
    const row rows[] = {
        {"code 0, as at start: user and host", 0, "mvh", "\n", start_banner(user_and_host), std::nullopt},
        {"code 1: user and host", 1, "mvh", "\n", start_banner(user_and_host), std::nullopt},
        {"code 2: neither", 2, "mvh", "\n", start_banner(""), std::nullopt},
        {"code 3: neither", 3, "mvh", "\n", start_banner(""), std::nullopt},
        {"a blank user is one blank item", 0, "", "\n",
         start_banner(lines({" @      User:  ", " @      Host: geolab"})), std::nullopt},
        {"whatever is typed ends the pause", 0, "mvh", "999 quit\n", start_banner(user_and_host), std::nullopt},
        {"the end of the input ends the run as a failure", 0, "mvh", "", start_banner(user_and_host) + kEndOfInput,
         255},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        runinfo3com.irunicode = r.code;
        assign_text(runinfo3com.usertext, r.user);
        // A line after the answer checks that the pause consumes exactly one line.
        feed(r.input + "next line\n");
        // The row with no input feeds an empty input after the first feed; its expected status 255
        // and end-of-input text show the pause reaching the end.
        if (r.input.empty()) feed("");

        EXPECT_EQ(ending_of([] { progheadqv2(); }), r.ending);

        EXPECT_EQ(take_output(), r.output);
        if (!r.ending) {
            std::string following;
            // The line after the answer must still be there to read.
            ASSERT_TRUE(textio::read_line(5, following));
            EXPECT_EQ(following, "next line") << "the pause reads one line";
        }
    }
}

std::string end_banner(const std::string& end_time, const std::string& times, const std::string& picture)
{
    return kAtRule +
           lines({" @ PROGRAM quarnelplot", " @ Version: 12.1", " @ STARTED    ON: 2024-03-05 AT 14:25:09",
                  " @ TERMINATED ON: 2024-03-05 AT " + end_time}) +
           times + kLightRule + picture + kAtRule;
}

TEST_F(BannerTest, EndBannerWhole)
{
    // The machine time 153010 appears as 15:30:10, and its last character 0 selects happyface.
    time_ = "153010";
    // 42500000 counts after the start count 5000 print as 42.500 seconds, under the 120 s limit.
    clock_ = {5000 + 42500000, kClockRate, kClockMax};
    // 1.5 s now minus the 0.25 s at start gives the 1.250 s of processor time shown.
    cpu_ = 1.5f;
    const std::string smiling = picture(happyface);

    progtail2();

    EXPECT_EQ(take_output(), end_banner("15:30:10",
                                        lines({" @ ELAPSED TIME =      42.500 seconds",
                                               " @       modulo        35.791 mn",
                                               " @ CPU TIME     =       1.250 seconds"}),
                                        smiling));
    // Ending the run leaves the start facts in the run record unchanged.
    EXPECT_EQ(runinfo3com.iclock0, 5000);
    EXPECT_EQ(runinfo3com.time0, "14:25:09");
}

// The wall clock against the count read at start (5000 unless the row says
// otherwise); processor time stays at a quarter second used.
TEST_F(BannerTest, ElapsedTimeAndTheClocksWrap)
{
    // Every row on the default clock shares this same wrap-period line.
    const std::string modulo = " @       modulo        35.791 mn";
    struct row {
        const char* reason;
        std::int32_t start;
        sysplatform::clock_reading end;
        std::string lines;
    };
    // 120500000 counts are 120.5 s, above the limit, so 120.5/60 prints as 2.008 mn. An end count
    // equal to the start adds one whole period, so the elapsed time equals the modulo line. The
    // highest start count with 0 at the end wraps to exactly zero. A zero rate prints only the
    // message.
    const row rows[] = {
        {"exactly 120 s are seconds", 5000, {5000 + 120000000, kClockRate, kClockMax},
         lines({" @ ELAPSED TIME =     120.000 seconds", modulo})},
        {"above 120 s, minutes", 5000, {5000 + 120500000, kClockRate, kClockMax},
         lines({" @ ELAPSED TIME =       2.008 mn", modulo})},
        {"150 s", 5000, {5000 + 150000000, kClockRate, kClockMax}, lines({" @ ELAPSED TIME =       2.500 mn", modulo})},
        {"the first reading of the run at start", 0, {1, kClockRate, kClockMax},
         lines({" @ ELAPSED TIME =       0.000 seconds", modulo})},
        {"an equal count is one whole wrap", 5000, {5000, kClockRate, kClockMax},
         lines({" @ ELAPSED TIME =      35.791 mn", modulo})},
        {"a lower count has wrapped once", 2147000000, {1000000, kClockRate, kClockMax},
         lines({" @ ELAPSED TIME =       1.484 seconds", modulo})},
        {"the highest count at start, 0 at the end", kClockMax, {0, kClockRate, kClockMax},
         lines({" @ ELAPSED TIME =       0.000 seconds", modulo})},
        {"another clock: milliseconds wrapping after an hour", 0, {3599000, 1000, 3599999},
         lines({" @ ELAPSED TIME =      59.983 mn", " @       modulo        60.000 mn"})},
        {"a clock without a rate", 5000, {7000, 0, kClockMax},
         lines({" @ Could not compute elapsed system clock time"})},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.reason);
        runinfo3com.iclock0 = r.start;
        clock_ = r.end;
        cpu_ = 0.5f;
        // The end time is the fixture's 14:25:09, ending in 9, so tetrakis is the expected
        // picture.
        const std::string triangle = picture(tetrakis);

        progtail2();

        EXPECT_EQ(take_output(),
                  end_banner("14:25:09", r.lines + lines({" @ CPU TIME     =       0.250 seconds"}), triangle));
    }
}

TEST_F(BannerTest, ProcessorTimeUsed)
{
    struct row {
        float now;  // seconds; 0.25 were used at start
        std::string line;
    };
    // 150 s used prints as 2.500 mn and 6000 s as 100.000 mn, the same 120 s boundary as the wall
    // clock.
    const row rows[] = {
        {0.25f, " @ CPU TIME     =       0.000 seconds"},
        {120.25f, " @ CPU TIME     =     120.000 seconds"},
        {150.25f, " @ CPU TIME     =       2.500 mn"},
        {6000.25f, " @ CPU TIME     =     100.000 mn"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.line);
        // One million counts after the start print as 1.000 seconds in every row.
        clock_ = {5000 + 1000000, kClockRate, kClockMax};
        cpu_ = r.now;
        const std::string triangle = picture(tetrakis);

        progtail2();

        EXPECT_EQ(take_output(),
                  end_banner("14:25:09", lines({" @ ELAPSED TIME =       1.000 seconds",
                                                " @       modulo        35.791 mn", r.line}),
                             triangle));
    }
}

TEST_F(BannerTest, ClosingPictureByTheLastCharacterOfTheEndTime)
{
    struct row {
        std::string time;      // as the machine gives it
        std::string end_time;  // as the banner shows it
        void (*draw)();
    };
    // Each last digit is paired with its picture: 3 and the non-digit fall to endfun1, and both 4
    // and 9 draw tetrakis.
    const row rows[] = {
        {"153010", "15:30:10", happyface},    {"153011", "15:30:11", sator},
        {"153012", "15:30:12", carmag33},     {"153013", "15:30:13", endfun1},
        {"153014", "15:30:14", tetrakis},     {"153015", "15:30:15", tetratemple1},
        {"153016", "15:30:16", tetratemple2}, {"153017", "15:30:17", offsetnf},
        {"153018", "15:30:18", offsetrf},     {"153019", "15:30:19", tetrakis},
        {"15301", "15:30:1 ", endfun1},  // not a digit
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.time);
        // A five-character machine time leaves the end time as 15:30:1 with a trailing blank, and
        // that blank picks the picture.
        time_ = r.time;
        clock_ = {5000 + 1000000, kClockRate, kClockMax};
        cpu_ = 0.25f;
        const std::string expected_picture = picture(r.draw);

        progtail2();

        EXPECT_EQ(take_output(), end_banner(r.end_time,
                                            lines({" @ ELAPSED TIME =       1.000 seconds",
                                                   " @       modulo        35.791 mn",
                                                   " @ CPU TIME     =       0.000 seconds"}),
                                            expected_picture));
    }
}

}  // namespace
