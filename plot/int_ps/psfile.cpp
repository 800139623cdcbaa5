#include "plot/int_ps/psfile.h"

#include <cmath>
#include <limits>

#include "gral/channels.h"
#include "gral/conversion.h"
#include "gral/run_end.h"
#include "sio_inc.h"

namespace psdevice {
namespace {

// Metres per point, for the reports of the coordinate limit only.
constexpr float kMetresPerPoint = 3.5278e-4f;

constexpr type_words kWords[3] = {
    {"np", "M", "(a,1x,a,1x,'L')", "sk", "cp gs", "setrgbcolor fill gr", "stg fill gr", "cp", "slw"},
    {"newpath", "moveto", "(a,1x,a,1x,'lineto')", "stroke", "closepath gsave", "setrgbcolor fill grestore",
     "setgray fill grestore", "closepath", "setlinewidth"},
    {"", "m", "(a,1x,a,1x,'l')", "S", "", "", "", "", "w"},
};

bool file_is_open = false;

}  // namespace

const type_words& words()
{
    // The opening lets only 1 to 3 through; anything else writes as type 2.
    const std::int32_t type = psparams.pstype;
    return kWords[(type >= 1 && type <= 3) ? type - 1 : 1];
}

bool plot_file_open() { return file_is_open; }

void set_plot_file_open(bool open) { file_is_open = open; }

void check_written(bool flush)
{
    const std::int32_t unit = psparams.psunit;
    const bool failed = flush ? !textio::flush_file(unit) : textio::write_failed(unit);
    if (!failed) return;
    // Closed before the run ends, so that the run's ending does not try to
    // finish a file that takes no more lines.
    const std::string path = textio::path_of(unit);
    textio::close(unit);
    file_is_open = false;
    textio::write(iocom.iuerrout, "(1x,a,1x,a,1x,a)",
                  {"===> COULD NOT WRITE THE POSTSCRIPT PLOT FILE", path, "===> STOPPING EXECUTION"});
    end_run(kStatusFailure);
}

void apply_limit(float& value, std::string_view axis, const routine_identity& id)
{
    float limit = 0.0f;
    std::string_view bound;
    if (value > kCoordinateLimit) {
        limit = kCoordinateLimit;
        bound = "max =";
    } else if (value < -kCoordinateLimit) {
        limit = -kCoordinateLimit;
        bound = "min =";
    } else if (std::isnan(value)) {
        limit = 0.0f;
        bound = " =";
    } else {
        return;
    }
    warninghead(id);
    const std::string measured = std::string(axis) + " in meters =";
    textio::write(iocom.iuout, "(5(1x,a,1x,g10.3))", {measured, value * kMetresPerPoint});
    value = limit;
    const std::string reset = "==> reset to " + std::string(axis) + std::string(bound);
    textio::write(iocom.iuout, "(5(1x,a,1x,g10.3))", {reset, value * kMetresPerPoint});
    warningtail00();
}

std::string_view number_text(float value, int slot)
{
    static std::string texts[2] = {std::string(10, ' '), std::string(10, ' ')};
    std::string& text = texts[slot];
    std::int32_t nchar = 0;
    real2charf1(text, nchar, 2, 10, value);
    return std::string_view(text).substr(0, static_cast<std::size_t>(nchar));
}

std::int32_t truncated(float value)
{
    if (std::isnan(value)) return 0;
    constexpr float kTwoTo31 = 2147483648.0f;
    if (value >= kTwoTo31) return std::numeric_limits<std::int32_t>::max();
    if (value < -kTwoTo31) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace psdevice
