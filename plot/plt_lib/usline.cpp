#include "plot/plt_lib/usline.h"

#include "gral/channels.h"
#include "gral/headtail.h"
#include "gral/run_ending.h"
#include "gral/write.h"
#include "plot/device.h"
#include "plot/plt_lib/maps.h"
#include "plotbuff_inc.h"
#include "sio_inc.h"

void buffer2(float* xb, float* yb, std::int32_t nb, std::int32_t& nout, const float* x, const float* y,
             std::int32_t nx, std::int32_t& is)
{
    // A start below 1 would read before the polyline as surely as one
    // beyond its end reads past it.
    if (nx < is || is < 1) {
        static const routine_identity id("buffer2", " 2.4", "2019-10-02", 20);
        errorhead(id);
        textio::write(iocom.iuout, "(2(1x,a,1x,i6))", {"is =", is, "> nx =", nx});
        textio::write(iocom.iuout, "(1x,a)", {"attempt to read past array"});
        errortail00();
        return;
    }
    // In 64 bits: is + nb - 1 may pass the 32-bit range.
    std::int64_t last = std::int64_t{is} + nb - 1;
    std::int32_t count = nb;
    if (last > nx) {
        last = nx;
        count = nx - is + 1;
    }
    for (std::int32_t k = 0; k < count; ++k) {
        xb[k] = x[is - 1 + k];
        yb[k] = y[is - 1 + k];
    }
    nout = count;
    is = static_cast<std::int32_t>(last);
}

void usline(const float* xu, const float* yu, std::int32_t n)
{
    float* const xde = pltbuff1.xdevbuff;
    float* const yde = pltbuff1.ydevbuff;
    std::int32_t is = 1;
    do {
        std::int32_t m = 0;
        buffer2(xde, yde, ndevbuff, m, xu, yu, n, is);
        if (m < 1) return;
        // A drawing of many curves ends between two chunks when the user
        // interrupts it.
        textio::end_run_if_asked();
        us2de(xde, yde, xde, yde, m);
        deline(xde, yde, m);
    } while (n > is);
}
