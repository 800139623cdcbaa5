// Texts, fonts and text sizes of the PostScript device.
#include <cmath>
#include <cstdlib>

#include "gral/conversion.h"
#include "gral/text.h"
#include "math/angles.h"
#include "plot/device.h"
#include "plot/int_ps/psfile.h"
#include "plot/int_ps/pslimit.h"
#include "plot/int_ps/psnumber.h"
#include "plot/int_ps/pspaths.h"
#include "plotmaps_inc.h"
#include "plotparam_inc.h"
#include "math/truncation.h"

namespace {

const routine_identity kDetext2("detext2", " 7.0", "18-07-2001");
const routine_identity kIntstextsize("intstextsize", " 7.0", "18-07-2001", 20);

// The text as a PostScript string holds it: backslash and both parentheses
// escaped, so that no text ends the string early or breaks the file.
std::string escaped(std::string_view text)
{
    std::string result;
    result.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '\\' || c == '(' || c == ')') result += '\\';
        result += c;
    }
    return result;
}

// The size text: the height in whole points. A font scaled by 0 cannot be
// shown, so a height below one point is written as 1.
std::string size_text()
{
    std::int32_t points = truncated_to_int32(psparams.pstextsize);
    if (points == 0) points = 1;
    std::string text(10, ' ');
    std::int32_t nchar = 0;
    intg2char(text, nchar, 10, points);
    text.resize(static_cast<std::size_t>(nchar));
    return text;
}

std::string_view font_name()
{
    const std::int32_t font = psparams.psfont;
    return trimmed(psparams.fonts[(font >= 1 && font <= npsfonts) ? font - 1 : 0]);
}

// The text angle as the file can hold it: one that is not a number turns
// nothing, and one too wide for its rotate field (f7.2, both signs) is taken
// modulo a full turn.
float usable_angle()
{
    const float angle = plt2blk.textangle;
    if (!std::isfinite(angle)) return 0.0f;
    if (std::fabs(angle) >= 999.995f) return std::fmod(angle, 360.0f);
    return angle;
}

// Whether the value keeps a blank in front of it in an f8.1 field, so that it
// stays apart from the field before it.
bool fits_point_field(float value)
{
    std::string probe(8, ' ');
    textio::write_text(probe, "(f8.1)", {value});
    return probe[0] == ' ';
}

void text_types_1_and_2(float xde, float yde, std::string_view written, std::int32_t a)
{
    const float angle = usable_angle();
    const std::int32_t row = a / 4;
    if (row == 0) {
        psmoveto(xde, yde, 0);
    } else {
        const float d = (0.5f * psparams.pstextsize) * static_cast<float>(row);
        const float theta = rad(angle);
        float x = xde + std::sin(theta) * d;
        float y = yde - std::cos(theta) * d;
        psmoveto(x, y, 0);
    }
    if (angle != 0.0f) psdevice::put("(f7.2,1x,a)", {angle, "rotate"});
    const bool compressed = psparams.pstype == 1;
    psdevice::put("(a,5(1x,a))",
                  {size_text(), font_name(), compressed ? "sym" : "findfont exch scalefont setfont"});
    psrgbcolor(3);
    const std::int32_t column = a % 4;
    if (column <= 1) {
        psdevice::put("('(',a,')',1x,a)", {escaped(written), "show"});
    } else {
        psdevice::put("('(',a,')')", {escaped(written)});
        psdevice::put("(a,1x,i2,1x,a)", {compressed ? "sl" : "dup stringwidth pop", column - 4,
                                         compressed ? "div 0 G" : "div 0 rmoveto"});
        psdevice::put("(a)", {"show"});
    }
    if (angle != 0.0f) psdevice::put("(f7.2,1x,a)", {-angle, "rotate"});
}

void text_type_3(float xde, float yde, std::string_view written, std::int32_t a)
{
    psstrokepath();
    // The reference point obeys the coordinate limit of every other point.
    psdevice::apply_limit(xde, "x", kDetext2);
    psdevice::apply_limit(yde, "y", kDetext2);
    const std::string leading(psdevice::number_text(1.64f * psparams.pstextsize, 0));
    const float theta = rad(usable_angle());
    const float co = std::cos(theta);
    const float si = std::sin(theta);
    const std::int32_t alignment = (a <= 11 && a % 4 != 0) ? a % 4 - 1 : 0;
    // A point too wide for its f8.1 field (still within the limit) gets a
    // wider field with a blank before it.
    const bool narrow = fits_point_field(xde) && fits_point_field(yde);
    psdevice::put(narrow ? "('/_',a,2(1x,a),' 0',i2,' z [',4f7.3,2f8.1,']e'/'(',a,')t T')"
                         : "('/_',a,2(1x,a),' 0',i2,' z [',4f7.3,2(1x,f11.1),']e'/'(',a,')t T')",
                  {font_name(), size_text(), leading, alignment, co, si, -si, co, xde, yde, escaped(written)});
}

}  // namespace

void detext2(float xde, float yde, std::string_view text)
{
    const std::int32_t a = std::abs(plt2blk.textalign);
    const std::string_view written = plt2blk.textalign < 0 ? trimmed(text) : text;
    if (psparams.pstype == 3) {
        text_type_3(xde, yde, written, a);
    } else {
        text_types_1_and_2(xde, yde, written, a);
    }
    psdevice::check_written(false);
}

void intstextfont(std::int32_t ifont)
{
    psparams.psfont = ifont;
    psstrokepath();
    psdevice::check_written(false);
}

void intstextsize(float hcm)
{
    float size = hcm * plt1blk.cmtodelen;
    psdevice::apply_limit(size, "h", kIntstextsize);
    psparams.pstextsize = size;
}
