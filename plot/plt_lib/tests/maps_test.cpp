/*
 * Tests the per-subplot map from user units to cm, which sus2cm1 and its dialogue mus2cm1 set, and
 * the conversions us2de, cm2de and lengthcm2de into device units. The state sits in plt1blk. For
 * each subplot it holds the user-to-cm matrix and offset, their inverse and the composed
 * user-to-device map, alongside a cm-to-device matrix and per-subplot cm-to-device offsets.
 * Storing a map refreshes its inverse at once, but refreshes the user-to-device map only while a
 * plot is open, otherwise at the opening. The mode chooses between storing, returning, defaults
 * and the dialogue, and the subplot made current by ssubplot decides which map storing and the
 * conversions use.
 */
#include "plot/plt_lib/maps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plot/plt_lib/mus2cm1.h"
#include "plot/plt_lib/tests/plot_fixture.h"

namespace {

using MapsTest = PlotTest;

// The six values of a user-to-cm map in sus2cm1's argument order.
struct user_to_cm {
    // Named after the mus2cm1 diagram: xcm = xx xu + xy yu + xcm0 and ycm = yx xu + yy yu + ycm0.
    float xcm0, ycm0, xx, xy, yx, yy;
};

// Reads subplot k, counted from 1. The matrices are indexed [column][row], so xy, element (1,2),
// is m[1][0] and yx, element (2,1), is m[0][1].
user_to_cm stored_map(std::int32_t k)
{
    const auto& m = plt1blk.ustocm[k - 1];
    const auto& o = plt1blk.us0tocm[k - 1];
    return {o[0], o[1], m[0][0], m[1][0], m[0][1], m[1][1]};
}

// Compares exactly, field by field, so a failure names the element that differs.
void expect_map(const user_to_cm& got, const user_to_cm& want)
{
    EXPECT_EQ(got.xcm0, want.xcm0);
    EXPECT_EQ(got.ycm0, want.ycm0);
    EXPECT_EQ(got.xx, want.xx);
    EXPECT_EQ(got.xy, want.xy);
    EXPECT_EQ(got.yx, want.yx);
    EXPECT_EQ(got.yy, want.yy);
}

const std::string kMus2cm1Head = transcript::menu_head(" @ subroutine mus2cm1               v6.6 2019-10-02");

// ssubplot makes k current and mode 1 stores m there silently. k stays current afterwards, which
// the mode 5 test relies on.
void store(std::int32_t k, user_to_cm m)
{
    ssubplot(k, 1);
    sus2cm1(m.xcm0, m.ycm0, m.xx, m.xy, m.yx, m.yy, 1);
}

TEST_F(MapsTest, StartupSubplotOneOnThePostScriptPage)
{
    set_startup_subplots();
    open_plot_quietly();
    // user (1, 0) and (0, 1); page (10.5, 28) cm
    float x[] = {1.0f, 0.0f}, y[] = {0.0f, 1.0f};
    // The startup map is 8 cm per user unit about (10.5, 12) cm, and the page has 28.35 device
    // units per cm. So (1, 0) lands at 18.5 × 28.35 = 524.475 and 12 × 28.35 = 340.2.
    us2de(x, y, x, y, 2);
    EXPECT_NEAR(x[0], 524.475f, 1e-3);
    EXPECT_NEAR(y[0], 340.2f, 1e-3);
    EXPECT_NEAR(x[1], 297.675f, 1e-3);
    EXPECT_NEAR(y[1], 567.0f, 1e-3);
    float xcm = 10.5f, ycm = 28.0f;
    cm2de(&xcm, &ycm, &xcm, &ycm, 1);
    EXPECT_NEAR(xcm, 297.675f, 1e-3);
    EXPECT_NEAR(ycm, 793.8f, 1e-3);
    float dlen = 0.0f;
    // A length is only scaled, with no offset: 0.4 × 28.35 = 11.34.
    lengthcm2de(dlen, 0.4f);
    EXPECT_NEAR(dlen, 11.34f, 1e-4);
}

// A sheared map tells every matrix element from its transpose:
// xcm = 2 xu + 1 yu + 5, ycm = -1 xu + 3 yu + 6; a device offset of its own
// joins the composed user-to-device offset.
TEST_F(MapsTest, AFullMapAndItsInverse)
{
    open_plot_quietly();
    // Subplot 4's cm-to-device offset, set before the store, is folded into the composed
    // user-to-device offset, which gives the +1 and -2 below.
    plt1blk.cm0tode[3][0] = 1.0f;
    plt1blk.cm0tode[3][1] = -2.0f;
    store(4, {5.0f, 6.0f, 2.0f, 1.0f, -1.0f, 3.0f});

    float x = 1.0f, y = 2.0f;
    us2de(&x, &y, &x, &y, 1);
    // (1, 2) gives xcm = 2 + 2 + 5 = 9 and ycm = -1 + 6 + 6 = 11, which are then scaled by 28.35
    // per cm and shifted by the offset.
    EXPECT_NEAR(x, 9.0f * 28.35f + 1.0f, 1e-3);
    EXPECT_NEAR(y, 11.0f * 28.35f - 2.0f, 1e-3);

    // The determinant is 2·3 − 1·(−1) = 7. The inverse offset is minus the inverse applied to (5,
    // 6): −(3·5 − 6)/7 = −9/7 and −(5 + 2·6)/7 = −17/7.
    const auto& inverse = plt1blk.cmtous[3];
    EXPECT_NEAR(inverse[0][0], 3.0f / 7.0f, 1e-6);   // (1,1)
    EXPECT_NEAR(inverse[0][1], 1.0f / 7.0f, 1e-6);   // (2,1)
    EXPECT_NEAR(inverse[1][0], -1.0f / 7.0f, 1e-6);  // (1,2)
    EXPECT_NEAR(inverse[1][1], 2.0f / 7.0f, 1e-6);   // (2,2)
    EXPECT_NEAR(plt1blk.cm0tous[3][0], -9.0f / 7.0f, 1e-6);
    EXPECT_NEAR(plt1blk.cm0tous[3][1], -17.0f / 7.0f, 1e-6);
}

// Each coordinate is (m(i,1) x + offset(i)) + m(i,2) y in single precision,
// with the current subplot's offset. The large rows show the order: 1e8 + 1
// rounds back to 1e8, so the offset is lost when it joins the x term first;
// the other order would give 1 and 2.
TEST_F(MapsTest, ConversionsAddTheOffsetToTheFirstTerm)
{
    struct conversion_case {
        const char* reason;
        bool from_cm;
        float xin, yin, xde, yde;
    };
    const std::vector<conversion_case> cases = {
        {"us2de, small", false, 1.0f, 2.0f, 4.0f, 7.0f},
        {"us2de, order of the sums", false, 1.0e8f, -1.0e8f, 0.0f, 2.0e8f},
        {"cm2de, small", true, 1.0f, 2.0f, 4.0f, 7.0f},
        {"cm2de, order of the sums", true, 1.0e8f, -1.0e8f, 0.0f, 2.0e8f},
    };
    // The same matrix in both maps: (1,1) 1, (2,1) 3, (1,2) 1, (2,2) 1;
    // offset (1, 2) in subplot 2 and another in subplot 1.
    const float matrix[2][2] = {{1.0f, 3.0f}, {1.0f, 1.0f}};
    // The same 16 bytes go into the cm-to-device matrix and into subplot 2's user-to-device
    // matrix, so both conversions use identical numbers.
    std::memcpy(plt1blk.cmtode, matrix, sizeof matrix);
    std::memcpy(plt1blk.ustode[1], matrix, sizeof matrix);
    // Subplot 1 gets offset 100, so a conversion that read the wrong subplot could not give 4 and
    // 7.
    plt1blk.cm0tode[0][0] = plt1blk.us0tode[0][0] = 100.0f;
    plt1blk.cm0tode[0][1] = plt1blk.us0tode[0][1] = 100.0f;
    plt1blk.cm0tode[1][0] = plt1blk.us0tode[1][0] = 1.0f;
    plt1blk.cm0tode[1][1] = plt1blk.us0tode[1][1] = 2.0f;
    std::int32_t second = 2;
    ssubplot(second, 1);
    for (const conversion_case& c : cases) {
        SCOPED_TRACE(c.reason);
        float x = c.xin, y = c.yin;
        if (c.from_cm) {
            cm2de(&x, &y, &x, &y, 1);
        } else {
            us2de(&x, &y, &x, &y, 1);
        }
        // Small row: x = (1 + 1) + 2 = 4 and y = (3 + 2) + 2 = 7. Large row: 3e8 + 2 rounds to
        // 3e8, and subtracting 1e8 gives y = 2e8.
        EXPECT_EQ(x, c.xde);
        EXPECT_EQ(y, c.yde);
    }
}

// Converting in place must give the same bits as writing into separate arrays, so each input point
// is read before its output overwrites it.
TEST_F(MapsTest, ConversionsInPlaceGiveTheSamePointsAsIntoOtherArrays)
{
    open_plot_quietly();
    store(1, {10.5f, 12.0f, 8.1f, 0.3f, -0.7f, 7.9f});
    const std::vector<float> xu = {0.0f, 1.0f, -0.33f, 0.7071f, 123.456f};
    const std::vector<float> yu = {0.0f, -1.0f, 0.25f, 0.7071f, -98.7f};

    std::vector<float> xde(5), yde(5), x = xu, y = yu;
    us2de(xde.data(), yde.data(), xu.data(), yu.data(), 5);
    us2de(x.data(), y.data(), x.data(), y.data(), 5);
    EXPECT_EQ(x, xde);
    EXPECT_EQ(y, yde);

    x = xu;
    y = yu;
    cm2de(xde.data(), yde.data(), xu.data(), yu.data(), 5);
    cm2de(x.data(), y.data(), x.data(), y.data(), 5);
    EXPECT_EQ(x, xde);
    EXPECT_EQ(y, yde);
}

TEST_F(MapsTest, NoPointsConvertNothing)
{
    open_plot_quietly();
    float x = 1.0f, y = 2.0f;
    // Counts of zero and below convert nothing.
    us2de(&x, &y, &x, &y, 0);
    cm2de(&x, &y, &x, &y, -1);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
}

// memcmp over the whole of plt1blk shows that mode 3 writes no field, inverse and device maps
// included, and it prints nothing.
TEST_F(MapsTest, Mode3ReturnsTheStoredMapAndChangesNothing)
{
    store(2, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    const plt1blk_record before = plt1blk;
    user_to_cm m{};

    sus2cm1(m.xcm0, m.ycm0, m.xx, m.xy, m.yx, m.yy, 3);

    expect_map(m, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    EXPECT_EQ(std::memcmp(&before, &plt1blk, sizeof before), 0);
    EXPECT_EQ(take_output(), "");
}

// Mode 5 puts the default, offset (10, 10) cm with the identity matrix, into the arguments and
// into subplot 2, the subplot the last store left current. Subplot 1 keeps its map.
TEST_F(MapsTest, Mode5StoresTheDefaultInTheCurrentSubplotOnly)
{
    store(1, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    store(2, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    user_to_cm m{};

    sus2cm1(m.xcm0, m.ycm0, m.xx, m.xy, m.yx, m.yy, 5);

    expect_map(m, {10.0f, 10.0f, 1.0f, 0.0f, 0.0f, 1.0f});
    expect_map(stored_map(2), {10.0f, 10.0f, 1.0f, 0.0f, 0.0f, 1.0f});
    expect_map(stored_map(1), {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    EXPECT_EQ(take_output(), "");
}

TEST_F(MapsTest, Mode7WithAPlotOpenResetsAll40SubplotsConsistently)
{
    open_plot_quietly();
    store(3, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    user_to_cm m{};

    // With a plot open, mode 7 sets every subplot to the default and recomputes each inverse
    // (offset −10) and device map (28.35 per cm, offset 10 × 28.35 = 283.5). Subplot 3 stays
    // current.
    sus2cm1(m.xcm0, m.ycm0, m.xx, m.xy, m.yx, m.yy, 7);

    EXPECT_EQ(plt1blk.isubplot, 3);
    for (std::int32_t k = 1; k <= nsubplots; ++k) {
        SCOPED_TRACE(k);
        expect_map(stored_map(k), {10.0f, 10.0f, 1.0f, 0.0f, 0.0f, 1.0f});
        const auto& inverse = plt1blk.cmtous[k - 1];
        EXPECT_EQ(inverse[0][0], 1.0f);
        EXPECT_EQ(inverse[0][1], 0.0f);
        EXPECT_EQ(inverse[1][0], 0.0f);
        EXPECT_EQ(inverse[1][1], 1.0f);
        EXPECT_EQ(plt1blk.cm0tous[k - 1][0], -10.0f);
        EXPECT_EQ(plt1blk.cm0tous[k - 1][1], -10.0f);
        const auto& device = plt1blk.ustode[k - 1];
        EXPECT_FLOAT_EQ(device[0][0], 28.35f);
        EXPECT_EQ(device[0][1], 0.0f);
        EXPECT_EQ(device[1][0], 0.0f);
        EXPECT_FLOAT_EQ(device[1][1], 28.35f);
        EXPECT_FLOAT_EQ(plt1blk.us0tode[k - 1][0], 283.5f);
        EXPECT_FLOAT_EQ(plt1blk.us0tode[k - 1][1], 283.5f);
    }
}

TEST_F(MapsTest, WithNoPlotOpenTheUserToDeviceMapWaitsForTheOpening)
{
    // With no plot open, the store fills the inverse but leaves the user-to-device fields at 0.
    // The opening then computes 8 × 28.35 = 226.8 and 10.5 × 28.35 = 297.675.
    store(1, {10.5f, 12.0f, 8.0f, 0.0f, 0.0f, 8.0f});
    EXPECT_EQ(plt1blk.ustode[0][0][0], 0.0f);
    EXPECT_EQ(plt1blk.us0tode[0][0], 0.0f);
    EXPECT_EQ(plt1blk.cmtous[0][0][0], 0.125f);  // the inverse is kept all the same

    open_plot_quietly();
    EXPECT_FLOAT_EQ(plt1blk.ustode[0][0][0], 226.8f);
    EXPECT_FLOAT_EQ(plt1blk.us0tode[0][0], 297.675f);
}

// Modes outside 0..7 are taken by their parity: odd stores the caller's
// values silently, even offers the dialogue first.
TEST_F(MapsTest, OtherModesActByTheirParity)
{
    // With lwito[1] false, the dialogue shows only its question and echoes, without the diagram
    // that appears when it is true.
    iocom.lwito[1] = false;
    user_to_cm m{1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
    sus2cm1(m.xcm0, m.ycm0, m.xx, m.xy, m.yx, m.yy, 9);
    expect_map(stored_map(1), {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f});
    EXPECT_EQ(take_output(), "");

    feed("\n");
    m = {7.0f, 8.0f, 1.0f, 0.0f, 0.0f, 1.0f};
    // Mode -2 asks first. The empty answer takes the default No, and the caller's values are
    // stored unchanged.
    sus2cm1(m.xcm0, m.ycm0, m.xx, m.xy, m.yx, m.yy, -2);
    expect_map(stored_map(1), {7.0f, 8.0f, 1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(take_output(), kMus2cm1Head + lines({
                                 " Do you want to alter this ?",
                                 " New value =  No ",
                             }));
}

TEST_F(MapsTest, Mode6OffersTheDialogueForEachSubplotFromTheDefault)
{
    // No to the first 39, new offsets for subplot 40.
    std::string input;
    for (int k = 1; k < nsubplots; ++k) input += "\n";
    // For subplot 40: yes, offsets 3 and 4, then empty answers that keep the default matrix.
    input += "y\n3\n4\n\n\n\n\n";
    feed(input);
    user_to_cm m{};

    sus2cm1(m.xcm0, m.ycm0, m.xx, m.xy, m.yx, m.yy, 6);

    // The caller's m is all zeros, yet subplots 1 to 39 hold the default, so each subplot's
    // dialogue starts from the default map and not from the arguments.
    for (std::int32_t k = 1; k < nsubplots; ++k) {
        expect_map(stored_map(k), {10.0f, 10.0f, 1.0f, 0.0f, 0.0f, 1.0f});
    }
    expect_map(stored_map(40), {3.0f, 4.0f, 1.0f, 0.0f, 0.0f, 1.0f});
}

TEST_F(MapsTest, TheDialogueChangesTheMap)
{
    iocom.lwito[1] = false;
    store(1, {10.5f, 12.0f, 8.0f, 0.0f, 0.0f, 8.0f});
    // Answers: yes, xcm0 5, an empty ycm0 that keeps the stored 12, then xx, xy, yx and yy. Mode 2
    // starts from subplot 1's stored map, since the arguments are zeros.
    feed(lines({"y", "5", "", "2", "1", "-1", "3"}));
    user_to_cm m{};

    sus2cm1(m.xcm0, m.ycm0, m.xx, m.xy, m.yx, m.yy, 2);

    expect_map(m, {5.0f, 12.0f, 2.0f, 1.0f, -1.0f, 3.0f});
    expect_map(stored_map(1), {5.0f, 12.0f, 2.0f, 1.0f, -1.0f, 3.0f});
    EXPECT_EQ(take_output(), kMus2cm1Head + lines({
                                 " Do you want to alter this ?",
                                 " New value =  Yes",
                                 " Enter xcm0",
                                 " New value =   5.00000    ",
                                 " Enter ycm0",
                                 " New value =   12.0000    ",
                                 " Enter xx",
                                 " New value =   2.00000    ",
                                 " Enter xy",
                                 " New value =   1.00000    ",
                                 " Enter yx",
                                 " New value =  -1.00000    ",
                                 " Enter yy",
                                 " New value =   3.00000    ",
                             }));
}

TEST_F(MapsTest, TheDiagramWhileMoreOutputIsAsked)
{
    iocom.lwito[1] = true;
    // yx is too wide for its seven-character field and prints as asterisks. The answer n leaves
    // every argument as passed.
    float xcm0 = 10.5f, ycm0 = 12.0f, xx = 8.0f, xy = 0.0f, yx = 12345.0f, yy = -8.0f;
    feed("n\n");

    mus2cm1(xcm0, ycm0, xx, xy, yx, yy);

    EXPECT_EQ(xcm0, 10.5f);
    EXPECT_EQ(yx, 12345.0f);
    EXPECT_EQ(take_output(), kMus2cm1Head + lines({
                                 " ==========================================",
                                 "           CONVERSION SET UP               ",
                                 " ==========================================",
                                 " |  cm  |                   |user units|",
                                 " |  on  | <---------------- |   used   |",
                                 " | plot |                   | in calls |",
                                 "  ",
                                 "  |xcm|                         |xu|",
                                 "  |   | <---------------------- |  |",
                                 "  |ycm|                         |yu|",
                                 "  ",
                                 "  |xcm|     |xx   xy|   |xu|   |xcm0|",
                                 "  |   |  =  |       | * |  | + |    |",
                                 "  |ycm|     |yx   yy|   |yu|   |ycm0|",
                                 " ==========================================",
                                 "             Current set up:",
                                 " ==========================================",
                                 " |xcm|   |  8.000   0.000|   |xu|   | 10.500|",
                                 " |   | = |               | * |  | + |       |",
                                 " |ycm|   |*******  -8.000|   |yu|   | 12.000|",
                                 " ==========================================",
                             }) + transcript::yes_no("Do you want to alter this", "No ", "No "));
}

// Only the dialogue can produce a matrix without inverse: it is stored as
// typed, the inversion reports it, and the user-to-device map follows it.
TEST_F(MapsTest, ASingularMapIsStoredAndReportedByTheInversion)
{
    open_plot_quietly();
    // Mode 4 starts from the default. Keeping the offsets, xy and yx while typing 0 for xx and yy
    // gives the zero matrix, whose determinant is 0.
    feed(lines({"y", "", "", "0", "", "", "0", "", ""}));
    user_to_cm m{};

    sus2cm1(m.xcm0, m.ycm0, m.xx, m.xy, m.yx, m.yy, 4);

    expect_map(stored_map(1), {10.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_NE(take_output().find(" => Cannot Invert B\n"), std::string::npos);
    // The user-to-device matrix follows the zero matrix, while its offset is still 10 × 28.35 =
    // 283.5.
    EXPECT_EQ(plt1blk.ustode[0][0][0], 0.0f);
    EXPECT_FLOAT_EQ(plt1blk.us0tode[0][0], 283.5f);
}

TEST_F(MapsTest, EndOfInputInTheDialogueEndsTheRun)
{
    // With no input, the first answer meets end of input and ending_of reports the run ending with
    // 255. The second call, in mode 0, runs out of input after xcm0 5.
    feed("");
    user_to_cm m{};
    EXPECT_EQ(ending_of([&] { sus2cm1(m.xcm0, m.ycm0, m.xx, m.xy, m.yx, m.yy, 4); }), 255);
    feed("y\n5\n");
    EXPECT_EQ(ending_of([&] { sus2cm1(m.xcm0, m.ycm0, m.xx, m.xy, m.yx, m.yy, 0); }), 255);
}

}  // namespace
