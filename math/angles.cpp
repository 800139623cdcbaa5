#include "math/angles.h"

#include "anglerad_inc.h"
#include "gral/headtail.h"
#include "gral/write.h"
#include "sio_inc.h"

void trigoset()
{
    static const routine_identity id("trigoset", " 8.0", "2017-03-10");
    submenuhead(id);
    textio::write(iocom.iuout, "(1x,a)", {"Initializing /anglerad/ block"});

    // Every constant derives from this one literal, step by step in single
    // precision; the order and the factors fix the last bit of each value.
    anglerad.rad90 = 1.5707964f;
    anglerad.rad180 = 2.0f * anglerad.rad90;
    anglerad.rad60 = anglerad.rad180 / 3.0f;
    anglerad.rad45 = 0.25f * anglerad.rad180;
    anglerad.rad135 = 0.25f * (3.0f * anglerad.rad180);
    anglerad.rad270 = 0.5f * (3.0f * anglerad.rad180);
    anglerad.rad360 = 2.0f * anglerad.rad180;

    constexpr float margin = 1.0e-5f;
    angleradi.rad180i = anglerad.rad180 + (-margin);
    angleradi.rad90i = anglerad.rad90 + (-margin);
    angleradi.rad60i = anglerad.rad60 + (-margin);
    angleradi.rad45i = anglerad.rad45 + (-margin);
    angleradi.rad135i = anglerad.rad135 + (-margin);
    angleradi.rad270i = anglerad.rad270 + (-margin);
    angleradi.rad360i = anglerad.rad360 + (-margin);

    anglerads.rad180s = anglerad.rad180 + margin;
    anglerads.rad90s = anglerad.rad90 + margin;
    anglerads.rad60s = anglerad.rad60 + margin;
    anglerads.rad45s = anglerad.rad45 + margin;
    anglerads.rad135s = anglerad.rad135 + margin;
    anglerads.rad270s = anglerad.rad270 + margin;
    anglerads.rad360s = anglerad.rad360 + margin;

    anglerad.deg2rad = anglerad.rad180 / 180.0f;
    // One unit in the last place below the float nearest to 180/pi.
    anglerad.rad2deg = 180.0f / anglerad.rad180;
}

float rad(float deg) { return deg * anglerad.deg2rad; }
