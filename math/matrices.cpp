#include "math/matrices.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "gral/headtail.h"
#include "gral/write.h"
#include "sio_inc.h"

namespace {

// Room for a result while it is formed. The plot library's 2x2 maps fit on
// the stack, so composing them allocates nothing; larger shapes use the heap.
class result_scratch {
public:
    explicit result_scratch(std::size_t size)
    {
        if (size > local_.size()) heap_.resize(size);
    }
    float* data() { return heap_.empty() ? local_.data() : heap_.data(); }

private:
    std::array<float, 16> local_{};
    std::vector<float> heap_;
};

std::size_t extent(std::int32_t dimension) { return dimension > 0 ? static_cast<std::size_t>(dimension) : 0; }

}  // namespace

void mnpxmpq(float* anq, const float* bnp, const float* cpq, std::int32_t n, std::int32_t p,
             std::int32_t q)
{
    const std::size_t rows = extent(n);
    const std::size_t inner = extent(p);
    const std::size_t columns = extent(q);
    if (rows == 0 || columns == 0) return;

    result_scratch tnq(rows * columns);
    for (std::size_t j = 0; j < columns; ++j) {
        for (std::size_t i = 0; i < rows; ++i) {
            float sum = 0.0f;
            for (std::size_t k = 0; k < inner; ++k) sum = sum + bnp[i + rows * k] * cpq[k + inner * j];
            tnq.data()[i + rows * j] = sum;
        }
    }
    for (std::size_t ij = 0; ij < rows * columns; ++ij) anq[ij] = tnq.data()[ij];
}

void mnpxvp(float* w, const float* anp, const float* v, std::int32_t n, std::int32_t p)
{
    const std::size_t rows = extent(n);
    const std::size_t inner = extent(p);
    if (rows == 0) return;

    result_scratch vtn(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        float sum = 0.0f;
        for (std::size_t k = 0; k < inner; ++k) sum = sum + anp[i + rows * k] * v[k];
        vtn.data()[i] = sum;
    }
    for (std::size_t i = 0; i < rows; ++i) w[i] = vtn.data()[i];
}

void m22invert(float* binv, const float* b)
{
    // b(1,1), b(2,1), b(1,2), b(2,2) are b[0], b[1], b[2], b[3].
    const float det = b[3] * b[0] - b[2] * b[1];
    const float ctmp[4] = {b[3], -b[1], -b[2], b[0]};
    float inverse[4];
    for (int ij = 0; ij < 4; ++ij) inverse[ij] = ctmp[ij] / det;
    // Beside a zero determinant, one that is subnormal, infinite or NaN, or
    // whose inverse overflows, has no usable inverse: dividing by it would
    // carry infinities or NaNs into every coordinate of the map.
    const bool invertible = std::isnormal(det) && std::isfinite(inverse[0]) && std::isfinite(inverse[1]) &&
                            std::isfinite(inverse[2]) && std::isfinite(inverse[3]);
    if (!invertible) {
        static const routine_identity id("m22invert", " 1.3", "2017-12-22");
        errorhead(id);
        textio::write(iocom.iuout, "(5(1x,a,1x,g15.3))", {"det(B) =", det});
        textio::write(iocom.iuout, "(5(1x,a,1x,g15.3))", {"b(1,1) =", b[0], "b(1,2) =", b[2]});
        textio::write(iocom.iuout, "(5(1x,a,1x,g15.3))", {"b(2,1) =", b[1], "b(2,2) =", b[3]});
        textio::write(iocom.iuout, "(5(1x,a))", {"=> Cannot Invert B"});
        // A singular map can only come from numbers the user typed; the run
        // may go on without an inverse, so the user chooses.
        errorstop(0);
        return;
    }
    for (int ij = 0; ij < 4; ++ij) binv[ij] = inverse[ij];
}
