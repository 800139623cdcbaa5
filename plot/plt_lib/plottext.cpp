/*
 * Converts the single point to device units, through the page map (cmtext2) or the current
 * subplot's map (ustext2), and hands it to detext2.
 */
#include "plot/plt_lib/plottext.h"

#include "plot/device.h"
#include "plot/plt_lib/maps.h"

void cmtext2(float xcm, float ycm, std::string_view text)
{
    float xde = 0.0f, yde = 0.0f;
    cm2de(&xde, &yde, &xcm, &ycm, 1);
    detext2(xde, yde, text);
}

void ustext2(float xu, float yu, std::string_view text)
{
    float xde = 0.0f, yde = 0.0f;
    us2de(&xde, &yde, &xu, &yu, 1);
    detext2(xde, yde, text);
}
