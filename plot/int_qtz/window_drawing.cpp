// Drawing into the plot window: line width, polylines, polygons, texts, font
// and size. Every drawing is shown at once.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "gral/run_end.h"
#include "gral/text.h"
#include "gral/write.h"
#include "plot/device.h"
#include "plot/int_qtz/qz_window.h"
#include "plot/int_qtz/window_device.h"
#include "plotmaps_inc.h"
#include "plotparam_inc.h"
#include "qrtzcntxt_inc.h"
#include "sio_inc.h"

namespace {

struct rgb {
    float red;
    float green;
    float blue;
};

// Black and white plots draw their lines and texts in black and fill in half
// grey, as the PostScript device does; the context's own colours would be
// the white of the last cleared page.
constexpr rgb kBlack = {0.0f, 0.0f, 0.0f};
constexpr rgb kGrey = {0.5f, 0.5f, 0.5f};

// The colour of a table index, in the 0 to 1 range. The setters keep every
// index inside the table; one outside it is a fault of the program, which
// ends the run rather than read past the table.
rgb colour(std::int32_t index)
{
    if (index < 0 || index > 18) {
        textio::write_report(iocom.iuerrout, "(1x,a,i12,a)",
                             {"===> colour index", index, " outside the colour table 0 to 18: STOPPING EXECUTION"});
        end_run(kStatusFailure);
    }
    const auto i = static_cast<std::size_t>(index);
    return {plt2blk.red[i] / 100.0f, plt2blk.green[i] / 100.0f, plt2blk.blue[i] / 100.0f};
}

rgb line_colour() { return plt2blk.colorplot ? colour(plt2blk.linecolor) : kBlack; }

void trace_path(qz::context& cg, const float* xde, const float* yde, std::int32_t n)
{
    cg.begin_path();
    cg.move_to(xde[0], yde[0]);
    if (n == 1) {
        cg.line_to(xde[0], yde[0]);
        return;
    }
    for (std::int32_t i = 1; i < n; ++i) cg.line_to(xde[i], yde[i]);
}

// Font size in pixels of a text height in cm: 72 points per inch on the page
// scaled by the page's pixels per cm against those at 100%.
float font_size(float hcm) { return (28.346457f * hcm) * (plt1blk.cmtodelen / windevsize.pixpercm); }

}  // namespace

void intslinewidth(float w)
{
    qz::context* cg = view.cgcontext;
    if (cg == nullptr) return;
    // Thinner than a pixel is drawn one pixel wide.
    cg->set_line_width(std::max(1.0f, w));
}

void deline(float* xde, float* yde, std::int32_t n)
{
    qz::context* cg = view.cgcontext;
    if (cg == nullptr || n < 1) return;
    const rgb c = line_colour();
    cg->set_stroke_rgb(c.red, c.green, c.blue);
    trace_path(*cg, xde, yde, n);
    cg->stroke_path();
    cg->synchronize();
}

void depolygon(float* xde, float* yde, std::int32_t n)
{
    qz::context* cg = view.cgcontext;
    if (cg == nullptr || n < 1) return;
    const rgb stroke = line_colour();
    cg->set_stroke_rgb(stroke.red, stroke.green, stroke.blue);
    if (plt2blk.fillstyle != 0) {
        const rgb fill = plt2blk.colorplot ? colour(plt2blk.fillcolor) : kGrey;
        cg->set_fill_rgb(fill.red, fill.green, fill.blue);
    }
    trace_path(*cg, xde, yde, n);
    cg->close_path();
    if (plt2blk.fillstyle == 0) {
        cg->stroke_path();
    } else {
        cg->fill_and_stroke_path();
    }
    cg->synchronize();
}

void detext2(float x, float y, std::string_view text)
{
    qz::context* cg = view.cgcontext;
    if (cg == nullptr) return;
    const rgb c = plt2blk.colorplot ? colour(plt2blk.textcolor) : kBlack;
    cg->set_stroke_rgb(c.red, c.green, c.blue);
    cg->set_fill_rgb(c.red, c.green, c.blue);

    std::string_view shown = plt2blk.textalign < 0 ? trimmed(text) : text;
    // At most 199 bytes are drawn; a character they would split is left out.
    shown = qz::whole_characters(shown, 199);

    // The column of the reference point moves the text left by none, half or
    // all of its width; the row lowers it by none, half or all of its height.
    const std::int64_t code = plt2blk.textalign;
    const std::int64_t a = code < 0 ? -code : code;
    float dx = 0.0f;
    if (a == 2 || a == 6 || a == 10) dx = 0.5f * cg->text_width(shown);
    if (a == 3 || a == 7 || a == 11) dx = cg->text_width(shown);
    const float h = plt2blk.textsize * plt1blk.cmtodelen;
    float dy = 0.0f;
    if (a >= 5 && a <= 8) dy = 0.5f * h;
    if (a >= 9 && a <= 11) dy = h;

    cg->show_text_at(x - dx, y - dy, shown);
    cg->synchronize();
}

void intstextfont(std::int32_t ifont)
{
    qz::context* cg = view.cgcontext;
    if (cg == nullptr) return;
    qz::font_face face{};
    // A font number without a face (the setter never passes one) changes
    // nothing.
    if (!qzdevice::font_of(ifont, face)) return;
    cg->select_font(face, font_size(plt2blk.textsize));
}

void intstextsize(float h)
{
    qz::context* cg = view.cgcontext;
    if (cg == nullptr) return;
    cg->set_font_size(font_size(h));
}
