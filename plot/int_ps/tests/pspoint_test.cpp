// The line of a path point is laid out by one layout whose fixed fields are
// chosen as real2charf1 chooses them; it must hold exactly the bytes of the
// number texts of real2charf1 joined by blanks, for every value within the
// coordinate limit.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "gral/conversion.h"
#include "plot/int_ps/pslimit.h"
#include "plot/int_ps/psnumber.h"
#include "plot/int_ps/pspoint.h"
#include "ps_fixture.h"

namespace {

// The float k steps of the representation away from x (same sign).
float step_away(float x, std::int32_t k) { return std::bit_cast<float>(std::bit_cast<std::int32_t>(x) + k); }

// The values where the choice of field or the rounding can change, each with
// its neighbours, and a sweep over the whole range; both signs.
std::vector<float> values_to_compare()
{
    std::vector<float> magnitudes = {0.0f, 1e-30f, 0.004f, 0.005f, 0.006f, 0.0149f, 0.015f, 0.5f, 0.995f, 0.9999f};
    std::vector<float> centres;
    float power = 1.0f;
    for (int j = 0; j <= 8; ++j) {
        // Each power of ten, and the places where the value plus or minus
        // the guard of real2charf1 (one unit of the last decimal) meets it.
        for (const float shift : {0.0f, 0.01f, -0.01f, 0.01f + 1e-7f, -0.01f - 1e-7f, 0.005f, -0.005f}) {
            centres.push_back(power + shift);
        }
        power *= 10.0f;
    }
    centres.push_back(psdevice::kCoordinateLimit);
    for (const float centre : centres) {
        for (std::int32_t k = -1000; k <= 1000; ++k) magnitudes.push_back(step_away(centre, k));
    }
    // Halves of the last decimal, where the rounding ties.
    for (int k = 0; k < 100000; ++k) magnitudes.push_back(0.005f * static_cast<float>(2 * k + 1));
    // Every few thousandth float up to the limit.
    for (float x = 1e-3f; x < psdevice::kCoordinateLimit; x = step_away(x, 7919)) magnitudes.push_back(x);
    std::vector<float> values;
    for (const float m : magnitudes) {
        if (m > psdevice::kCoordinateLimit) continue;
        values.push_back(m);
        values.push_back(-m);
    }
    return values;
}

class PsPointTest : public PsTest {};

TEST_F(PsPointTest, PointLineHoldsTheNumberTextsOfEveryValue)
{
    const std::vector<float> values = values_to_compare();
    ASSERT_TRUE(textio::open_file(50, "points.ps", "replace"));
    psparams.psunit = 50;
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) psdevice::put_point(values[i], values[n - 1 - i], "L");
    ASSERT_TRUE(textio::flush_file(50));
    const std::string written = read_file("points.ps");

    std::size_t start = 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < n; ++i) {
        std::string expected(psdevice::number_text(values[i], 0));
        expected.append(" ").append(psdevice::number_text(values[n - 1 - i], 1)).append(" L");
        const std::size_t end = written.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "line " << i << " missing";
        const std::string_view line = std::string_view(written).substr(start, end - start);
        if (line != expected && ++differing <= 10) {
            ADD_FAILURE() << "x = " << values[i] << ", y = " << values[n - 1 - i] << ": \"" << line
                          << "\" instead of \"" << expected << "\"";
        }
        start = end + 1;
    }
    EXPECT_EQ(differing, 0u) << "of " << n << " lines";
    EXPECT_EQ(start, written.size());
}

}  // namespace
