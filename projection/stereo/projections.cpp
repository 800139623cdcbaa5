/*
 * Maps azimuth–plunge directions to plane points for the Wulff and Schmidt nets, and holds their
 * settings dialogues. spron dispatches on sprojtype.iproj to wulfn or schmidtn, which share the
 * project loop and read their colatitude limit and scale from wulfparams and schmidtparams. Here
 * those records are set by swulf and sschmidt, which sspro calls right after storing a projection
 * number. A bad number met in spron goes round the sspro dialogue until a projection runs.
 */
#include "projection/stereo/projections.h"

#include <cmath>

#include "anglerad_inc.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/write.h"
#include "math/angles.h"
#include "projection/stereo/stereo_dialog.h"
#include "sio_inc.h"
#include "stereo_inc.h"

namespace {

const routine_identity spron_id{"spron", " 2.4", "07-10-2009"};
const routine_identity sspro_id{"sspro", " 5.3", "07-10-2009"};
const routine_identity swulf_id{"swulf", " 1.3", "07-10-2009"};
const routine_identity sschmidt_id{"sschmidt", "1.20", "06-01-99  "};

// At colatitude 90 degrees (plunge 0), sin 45° × √2 = 1, so horizontal directions land on the
// primitive circle of radius 1, as tan 45° = 1 does for Wulff.
constexpr float kSchmidtScale = 1.4142135f;  // the square root of 2

// The radius of a point at colatitude c: tan(c / 2) or sin(c / 2) x scale.
// Each point's azimuth and plunge are read before its outputs are written,
// so the outputs may be any of the input arrays.
template <class Radius>
void project(float* x, float* y, const float* az, const float* pl, std::int32_t n, float cmax, Radius radius)
{
    // Example: plunge 0 gives c = 90° and r = 1; plunge 90 gives c = 0, the centre; plunge −45
    // gives c = 135°, so for Wulff r = tan 67.5° ≈ 2.414, outside the primitive.
    for (std::int32_t i = 0; i < n; ++i) {
        float c = anglerad.rad90 - pl[i];
        // The cap is the projection record's limit in radians; with the default of 180 degrees,
        // plunges from −90 to 90 never reach it.
        if (c > cmax) c = cmax;
        const float r = radius(c);
        const float a = az[i];
        // x lies along azimuth 0 and y along azimuth 90; the retrograde cases in spron swap the
        // output arrays rather than the formula.
        x[i] = std::cos(a) * r;
        y[i] = std::sin(a) * r;
    }
}

// The caller picks the layout: spron passes a five-wide integer field, sspro a four-wide one.
void report_bad_projection(const routine_identity& id, std::string_view layout, std::int32_t iproj)
{
    errorhead(id);
    textio::write(iocom.iuout, layout, {"iproj = ", iproj});
    textio::write(iocom.iuout, "(1x,a)", {"NO SUCH PROJECTION AVALAIBLE"});
    errortail00();
}

// Shows the current number and the list of four projections, then asks for a number between 1 and
// 4 with iproj as the default.
void projection_dialogue(std::int32_t& iproj)
{
    submenuhead(sspro_id);
    stereo::write_lines({"STEREOGRAPHIC PROJECTION SET UP", "(azimuth,plunge) ---> (x,y) in plane"});
    write_menu_rule();
    stereo::write_lines({
        "          &&&&&&&&&&&&&             ",
        "           &&&&&&&&&&&              ",
        "             &&&&&#&                ",
        "               &&& .                ",
        "                    .               ",
        "     /***************.*************/",
        "    /                 .           / ",
        "   /                  |          /  ",
        "  /                   V         /   ",
        " /                    #        /    ",
        "/*****************************/     ",
    });
    write_menu_rule();
    textio::write(iocom.iuout, "(1x,a,1x,i4)", {"current projection number =", iproj});
    write_menu_rule();
    stereo::write_lines({
        "Projection                   command",
        "Wulff = conformal = Inversion",
        "   direct     X,Y axis ............1",
        "   retrograde X,Y axis ............2",
        "Schmidt = Lambert Azimuthal equal area",
        "   direct     X,Y axis ............3",
        "   retrograde X,Y axis ............4",
    });
    menutail();
    std::int32_t ierr = 0;
    inintegvindef(iproj, "projection number", iproj, 1, 4, ierr);
}

}  // namespace

void wulfn(float* x, float* y, const float* az, const float* pl, std::int32_t n)
{
    project(x, y, az, pl, n, wulfparams.wulfcmax, [](float c) { return std::tan(0.5f * c); });
}

void schmidtn(float* x, float* y, const float* az, const float* pl, std::int32_t n)
{
    const float scale = schmidtparams.schmidtscale;
    project(x, y, az, pl, n, schmidtparams.schmidtcmax, [scale](float c) { return std::sin(0.5f * c) * scale; });
}

void spron(float* x, float* y, const float* az, const float* pl, std::int32_t n)
{
    for (;;) {
        // Retrograde cases pass y as x: for azimuth 90, x gets sin 90 × r = r and y gets cos 90 ×
        // r = 0, so azimuth 90 lands on +x.
        switch (sprojtype.iproj) {
        case 1: wulfn(x, y, az, pl, n); return;
        case 2: wulfn(y, x, az, pl, n); return;
        case 3: schmidtn(x, y, az, pl, n); return;
        case 4: schmidtn(y, x, az, pl, n); return;
        // A bad number calls sspro in mode 0, which is even and so opens the dialogue offering 4;
        // sspro stores the answer in sprojtype.iproj and the loop projects with it.
        default:
            report_bad_projection(spron_id, "(1x,a,1x,i5)", sprojtype.iproj);
            std::int32_t offered = 4;
            sspro(offered, 0);
        }
    }
}

void sspro(std::int32_t& iproj, std::int32_t inter)
{
    // Modes 2 and 3 start from the stored number, modes 4 to 7 from 4; every other mode uses the
    // caller's iproj as given.
    if (inter == 2 || inter == 3) iproj = sprojtype.iproj;
    if (inter >= 4 && inter <= 7) {
        iproj = 4;
        submenuhead(sspro_id);
        stereo::write_lines({"INITIALIZING STEREOGRAPHIC PROJECTION"});
        textio::write(iocom.iuout, "(1x,a,1x,i4)", {"projection number =", iproj});
        stereo::write_lines({"projection = Schmidt, retrograde X,Y axis"});
    }

    bool met_bad_number = false;
    for (;;) {
        // Odd modes skip the dialogue unless the number just failed, so mode 1 with a bad number
        // still ends with a chosen projection.
        if (stereo::is_even(inter) || met_bad_number) projection_dialogue(iproj);
        // Stored before it is checked; a bad number is replaced on the next pass, once the
        // dialogue has answered.
        sprojtype.iproj = iproj;
        float cmax = 180.0f;  // scratch: mode 5 sets it before use
        if (iproj == 1 || iproj == 2) {
            // Mode 5 resets cmax to 180 and stores it in radians, so every choice of projection
            // also resets that projection's colatitude limit.
            swulf(cmax, 5);
            return;
        }
        if (iproj == 3 || iproj == 4) {
            sschmidt(cmax, 5);
            return;
        }
        report_bad_projection(sspro_id, "(1x,a,1x,i4)", sprojtype.iproj);
        met_bad_number = true;
    }
}

void swulf(float& cmax, std::int32_t inter)
{
    if (inter >= 4 && inter <= 7) {
        submenuhead(swulf_id);
        textio::write(iocom.iuout, "(1x,a)", {"INITIALIZING WULFF PROJECTION"});
        textio::write(iocom.iuout, "(1x,a)", {"Inversion or stereographic conformal"});
        cmax = 180.0f;
    }
    if (stereo::is_even(inter)) {
        submenuhead(swulf_id);
        textio::write(iocom.iuout, "(1x,a)", {"WULFF PROJECTION"});
        textio::write(iocom.iuout, "(1x,a)", {"Inversion or stereographic conformal"});
        menutail();
    }
    // Every mode stores cmax, so mode 1 stores the caller's limit unchecked; the even-mode block
    // only writes text and leaves cmax as it is.
    wulfparams.wulfcmax = rad(cmax);
}

void sschmidt(float& cmax, std::int32_t inter)
{
    if (inter >= 4 && inter <= 7) {
        submenuhead(sschmidt_id);
        textio::write(iocom.iuout, "(1x,a)", {"INITIALIZING SCHMIDT PROJECTION"});
        textio::write(iocom.iuout, "(1x,a)", {"Azimuthal Equal Area (Lambert,1772)"});
        cmax = 180.0f;
    }
    if (stereo::is_even(inter)) {
        submenuhead(sschmidt_id);
        textio::write(iocom.iuout, "(1x,a)", {"SCHMIDT PROJECTION"});
        textio::write(iocom.iuout, "(1x,a)", {"Azimuthal Equal Area (Lambert,1772)"});
        menutail();
    }
    schmidtparams.schmidtcmax = rad(cmax);
    // The scale is set again at every call, whatever the mode.
    schmidtparams.schmidtscale = kSchmidtScale;
}
