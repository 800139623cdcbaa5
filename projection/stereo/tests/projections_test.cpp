/*
 * Checks the four projections: 1 and 2 are Wulff, 3 and 4 are Schmidt, odd numbers are direct nets
 * and even numbers retrograde ones. spron is checked against positions worked out by hand, with
 * its outputs sharing the input arrays, with no points, under a colatitude limit, and with no
 * projection set, in which case it opens the sspro dialogue. sspro, swulf and sschmidt are checked
 * mode by mode through their transcripts and the parameter records they fill.
 */
#include "projection/stereo/projections.h"

#include <cmath>
#include <string>
#include <vector>

#include "math/angles.h"
#include "projection/stereo/tests/stereo_fixture.h"

namespace {

class ProjectionTest : public StereoTest {};

const std::string kSsproHead = routine_head("sspro", "5.3", "07-10-2009");
const std::string kSchmidtInit = routine_head("sschmidt", "1.20", "06-01-99  ") +
                                 lines({" INITIALIZING SCHMIDT PROJECTION", " Azimuthal Equal Area (Lambert,1772)"});
const std::string kWulffInit = routine_head("swulf", "1.3", "07-10-2009") +
                               lines({" INITIALIZING WULFF PROJECTION", " Inversion or stereographic conformal"});

// Builds the full menu transcript of sspro. number_field is the current projection number as
// printed.
std::string projection_menu(const std::string& number_field)
{
    return kSsproHead + lines({
                            " STEREOGRAPHIC PROJECTION SET UP",
                            " (azimuth,plunge) ---> (x,y) in plane",
                            kDashes,
                            "           &&&&&&&&&&&&&             ",
                            "            &&&&&&&&&&&              ",
                            "              &&&&&#&                ",
                            "                &&& .                ",
                            "                     .               ",
                            "      /***************.*************/",
                            "     /                 .           / ",
                            "    /                  |          /  ",
                            "   /                   V         /   ",
                            "  /                    #        /    ",
                            " /*****************************/     ",
                            kDashes,
                            " current projection number = " + number_field,
                            kDashes,
                            " Projection                   command",
                            " Wulff = conformal = Inversion",
                            "    direct     X,Y axis ............1",
                            "    retrograde X,Y axis ............2",
                            " Schmidt = Lambert Azimuthal equal area",
                            "    direct     X,Y axis ............3",
                            "    retrograde X,Y axis ............4",
                        }) +
           kMenuTail;
}

// The prompt for a projection number. default_field is the default as printed.
std::string number_prompt(const std::string& default_field)
{
    return kDots + lines({" Enter projection number", " inside  [1,4]", " or return for default value",
                          " Default = " + default_field});
}

const std::string kNoSuchProjection = lines({" NO SUCH PROJECTION AVALAIBLE"});

// (azimuth, plunge) in degrees to (x, y) in user units for each projection,
// worked out by hand from r = tan(c/2) (Wulff) or sqrt(2) sin(c/2)
// (Schmidt), c = 90 degrees - plunge.
struct projection_case {
    // Names the case in failure messages.
    const char* where;
    // Both angles are in degrees here. The test converts them with rad before projecting.
    float az, pl;
    float wulff_x, wulff_y;      // direct: r cos az, r sin az
    float schmidt_x, schmidt_y;  // direct
};

// As a worked case, take azimuth 30 and plunge 40, so c is 50. Wulff gives r = tan 25 = 0.4663077,
// x = r cos 30 = 0.4038343 and y = r sin 30 = 0.2331538. Schmidt gives r = sqrt(2) sin 25 =
// 0.5976724, so x = 0.5175995. In the last case c is 180, so Wulff's tan 90 has no value and is
// marked NAN.
const projection_case kCases[] = {
    {"the centre", 0.0f, 90.0f, 0.0f, 0.0f, 0.0f, 0.0f},
    {"north on the primitive", 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f},
    {"east on the primitive", 90.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f},
    {"a lower direction", 30.0f, 40.0f, 0.4038343f, 0.2331538f, 0.5175995f, 0.2988362f},
    {"north-west, shallow", 315.0f, 10.0f, 0.593333f, -0.593333f, 0.6427876f, -0.6427876f},
    {"an upward direction", 200.0f, -45.0f, -2.2686187f, -0.8257097f, -1.2277675f, -0.4468708f},
    {"upward at 45 from the vertical", 45.0f, -90.0f, NAN, NAN, 1.0f, 1.0f},
};

TEST_F(ProjectionTest, EachProjectionPlacesDirectionsAsTheNetShowsThem)
{
    for (std::int32_t iproj = 1; iproj <= 4; ++iproj) {
        use_projection(iproj);
        const bool wulff = iproj <= 2;
        const bool retrograde = iproj % 2 == 0;
        for (const projection_case& c : kCases) {
            const float direct_x = wulff ? c.wulff_x : c.schmidt_x;
            const float direct_y = wulff ? c.wulff_y : c.schmidt_y;
            // Cases with no Wulff value are skipped for projections 1 and 2.
            if (std::isnan(direct_x)) continue;
            // The outputs start at -9, so a value that spron never writes cannot pass.
            float az = rad(c.az), pl = rad(c.pl), x = -9.0f, y = -9.0f;
            spron(&x, &y, &az, &pl, 1);
            // Retrograde nets put azimuth 0 up and count clockwise.
            EXPECT_NEAR(x, retrograde ? direct_y : direct_x, 1e-5) << c.where << ", projection " << iproj;
            EXPECT_NEAR(y, retrograde ? direct_x : direct_y, 1e-5) << c.where << ", projection " << iproj;
        }
    }
}

TEST_F(ProjectionTest, PrimitiveRadiiAndTheVerticalUpwardDirection)
{
    float az = 0.0f, pl = 0.0f, x = 0.0f, y = 0.0f;
    use_projection(3);
    schmidtn(&x, &y, &az, &pl, 1);
    EXPECT_EQ(x, 0.99999994f);  // sin(pi/4) x sqrt(2) in single precision
    use_projection(1);
    wulfn(&x, &y, &az, &pl, 1);
    EXPECT_EQ(x, 1.0f);

    // Straight up: Schmidt's largest radius; Wulff's tan(pi/2) in single
    // precision, far out on the side opposite the azimuth.
    pl = -anglerad.rad90;
    schmidtn(&x, &y, &az, &pl, 1);
    EXPECT_NEAR(x, 1.4142135f, 1e-6);
    wulfn(&x, &y, &az, &pl, 1);
    // The negative x puts the point on the side opposite azimuth 0.
    EXPECT_NEAR(x, -2.2877e7f, 0.0001e7f);
    EXPECT_TRUE(std::isfinite(x));

    // Azimuth 90 in a retrograde net: x = 1, y = cos(pi/2) in single precision.
    use_projection(2);
    az = anglerad.rad90;
    pl = 0.0f;
    spron(&x, &y, &az, &pl, 1);
    EXPECT_EQ(x, 1.0f);
    // Single-precision cos(pi/2) is not exactly 0, which leaves y slightly below zero.
    EXPECT_NEAR(y, -4.37e-8f, 1e-9f);
}

TEST_F(ProjectionTest, ProjectingInPlaceGivesWhatSeparateArraysGive)
{
    // The same three directions as the hand-worked cases.
    const std::vector<float> az = {rad(30.0f), rad(200.0f), rad(315.0f)};
    const std::vector<float> pl = {rad(40.0f), rad(-45.0f), rad(10.0f)};
    for (std::int32_t iproj = 1; iproj <= 4; ++iproj) {
        use_projection(iproj);
        float x[3], y[3];
        spron(x, y, az.data(), pl.data(), 3);
        std::vector<float> xa = az, ya = pl;
        // Here the outputs are the very arrays spron reads its inputs from.
        spron(xa.data(), ya.data(), xa.data(), ya.data(), 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(xa[k], x[k]) << "projection " << iproj << ", point " << k + 1;
            EXPECT_EQ(ya[k], y[k]) << "projection " << iproj << ", point " << k + 1;
        }
        // The other pairing: x over the plunges, y over the azimuths.
        std::vector<float> xb = pl, yb = az;
        spron(xb.data(), yb.data(), yb.data(), xb.data(), 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(xb[k], x[k]) << "projection " << iproj << ", point " << k + 1;
            EXPECT_EQ(yb[k], y[k]) << "projection " << iproj << ", point " << k + 1;
        }
    }
}

TEST_F(ProjectionTest, NoPointLeavesTheArraysUntouched)
{
    float x = 5.0f, y = 6.0f, az = 0.0f, pl = 0.0f;
    for (std::int32_t iproj = 1; iproj <= 4; ++iproj) {
        use_projection(iproj);
        // A count of zero or less must leave x and y as they were.
        spron(&x, &y, &az, &pl, 0);
        spron(&x, &y, &az, &pl, -3);
    }
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(y, 6.0f);
}

TEST_F(ProjectionTest, ColatitudeLimitCapsTheRadius)
{
    // A limit of 90 degrees keeps every upward direction on the primitive.
    float cmax = 90.0f;
    // Mode 1 stores the limit of 90 degrees and prints nothing.
    swulf(cmax, 1);
    sschmidt(cmax, 1);
    EXPECT_EQ(take_output(), "");
    float az = 0.0f, pl = rad(-30.0f), x = 0.0f, y = 0.0f;
    // Only the number is set here, so the limits stored above stay in force.
    sprojtype.iproj = 1;
    spron(&x, &y, &az, &pl, 1);
    // A plunge of -30 gives c = 120, which is past the limit of 90, so both projections put the
    // point on the primitive at radius 1. For Schmidt, sqrt(2) sin 45 = 1.
    EXPECT_NEAR(x, 1.0f, 1e-6);
    sprojtype.iproj = 3;
    spron(&x, &y, &az, &pl, 1);
    EXPECT_NEAR(x, 1.0f, 1e-6);
}

TEST_F(ProjectionTest, StartUpChoosesSchmidtRetrograde)
{
    sprojtype.iproj = 0;
    schmidtparams = schmidtparams_record{};
    std::int32_t iproj = 0;
    // Mode 5 picks projection 4, reports it, and runs the Schmidt initialisation.
    sspro(iproj, 5);
    EXPECT_EQ(take_output(), kSsproHead +
                                 lines({" INITIALIZING STEREOGRAPHIC PROJECTION", " projection number =    4",
                                        " projection = Schmidt, retrograde X,Y axis"}) +
                                 kSchmidtInit);
    EXPECT_EQ(iproj, 4);
    EXPECT_EQ(sprojtype.iproj, 4);
    EXPECT_EQ(schmidtparams.schmidtcmax, anglerad.rad180);
    // The Schmidt scale is sqrt(2), so colatitude 90 falls on radius 1.
    EXPECT_EQ(schmidtparams.schmidtscale, 1.4142135f);
}

TEST_F(ProjectionTest, DialogueOffersTheStoredNumberAndInitialisesTheChoice)
{
    // The record is reset, so the checks show what the initialisation fills in.
    wulfparams = wulfparams_record{};
    feed("1\n");
    std::int32_t iproj = 0;
    // Mode 2 offers the stored 4 as the default. Answer 1 is taken and the Wulff parameters are
    // initialised.
    sspro(iproj, 2);
    EXPECT_EQ(take_output(), projection_menu("   4") + number_prompt("           4") +
                                 lines({" New value =             1"}) + kDots + kWulffInit);
    EXPECT_EQ(iproj, 1);
    EXPECT_EQ(sprojtype.iproj, 1);
    EXPECT_EQ(wulfparams.wulfcmax, anglerad.rad180);
}

TEST_F(ProjectionTest, BadNumberInAnOddModeIsReportedThenChosenInTheDialogue)
{
    // The bad number is the dialogue's default, so an empty answer is refused.
    feed("\n\n\n3\n");
    std::int32_t iproj = 7;
    // In mode 1, the bad number 7 is reported first, and then the dialogue opens with it as the
    // default.
    sspro(iproj, 1);
    EXPECT_EQ(take_output(), error_head("  sspro      ") + lines({" iproj =     7"}) + kNoSuchProjection +
                                 kErrorTail + projection_menu("   7") + number_prompt("           7") +
                                 error_head("  inintegvind") +
                                 lines({" projection number =            7", " outside [1,4]"}) + kErrorTail +
                                 number_prompt("           7") + lines({" New value =             3"}) + kDots +
                                 kSchmidtInit);
    EXPECT_EQ(iproj, 3);
    EXPECT_EQ(sprojtype.iproj, 3);
}

TEST_F(ProjectionTest, ProjectingWithNoProjectionSetAsksForOne)
{
    // No projection is set.
    sprojtype.iproj = 0;
    feed("\n2\n");
    float az = 0.0f, pl = 0.0f, x = 0.0f, y = 0.0f;
    // spron reports the missing projection and runs the dialogue. It takes 2, initialises Wulff,
    // and only then projects the point.
    spron(&x, &y, &az, &pl, 1);
    EXPECT_EQ(take_output(), error_head("  spron      ") + lines({" iproj =      0"}) + kNoSuchProjection +
                                 kErrorTail + projection_menu("   4") + number_prompt("           4") +
                                 lines({" New value =             2"}) + kDots + kWulffInit);
    EXPECT_EQ(sprojtype.iproj, 2);
    EXPECT_NEAR(x, 0.0f, 1e-7);  // azimuth 0 up in a retrograde net
    EXPECT_EQ(y, 1.0f);
}

TEST_F(ProjectionTest, EvenModesOfTheParameterRoutinesShowTheirBlock)
{
    float cmax = 0.0f;
    // Mode 4 of swulf initialises the record and then shows its block. Mode 2 of sschmidt only
    // shows its block.
    swulf(cmax, 4);
    sschmidt(cmax, 2);
    EXPECT_EQ(take_output(),
              kWulffInit + routine_head("swulf", "1.3", "07-10-2009") +
                  lines({" WULFF PROJECTION", " Inversion or stereographic conformal"}) + kMenuTail +
                  routine_head("sschmidt", "1.20", "06-01-99  ") +
                  lines({" SCHMIDT PROJECTION", " Azimuthal Equal Area (Lambert,1772)"}) + kMenuTail);
    // Mode 2 converts the caller's value: it does not load the record.
    EXPECT_EQ(cmax, 180.0f);
    // The Schmidt limit stays at 180 degrees from the fixture.
    EXPECT_EQ(schmidtparams.schmidtcmax, anglerad.rad180);
}

}  // namespace
