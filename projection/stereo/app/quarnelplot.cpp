#include "projection/stereo/app/quarnelplot.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "gral/channels.h"
#include "gral/console_input.h"
#include "gral/console_output.h"
#include "gral/dialog_new.h"
#include "gral/headtail.h"
#include "gral/inoutlib.h"
#include "gral/interrupts.h"
#include "gral/pictures.h"
#include "gral/reader.h"
#include "gral/run_end.h"
#include "gral/text.h"
#include "gral/write.h"
#include "int_sys/platform.h"
#include "math/angles.h"
#include "plot/plt_lib/maps.h"
#include "plot/plt_lib/plot_attributes.h"
#include "plot/plt_lib/plotlife.h"
#include "plot/plt_lib/subplots.h"
#include "plot/plt_lib/text_setters.h"
#include "projection/stereo/app/drawing_commands.h"
#include "projection/stereo/axes.h"
#include "projection/stereo/circles.h"
#include "projection/stereo/frame.h"
#include "projection/stereo/projections.h"
#include "runinfo/banners.h"
#include "runinfo/plotted_runinfo.h"
#include "runinfo/run_record.h"
#include "sio_inc.h"

namespace {

const routine_identity main_id{"quarnelplot", "12.1", "2022-07-26"};

constexpr std::size_t kPlotFileNameLength = 50;
// What is kept of the line typed for a plot file name, before its leading
// blanks are dropped.
constexpr std::size_t kTypedLineLength = 250;

// Command codes the stages look at.
constexpr std::int32_t kOpenPlot = 10;
constexpr std::int32_t kNewPage = 19;
constexpr std::int32_t kClosePlot = 20;
constexpr std::int32_t kQuit = 999;
constexpr std::int32_t kFastQuit = 9999;
constexpr std::int32_t kFirstDrawingCode = 100;
constexpr std::int32_t kLastDrawingCode = 603;

// What the main program keeps for the whole run.
struct main_program {
    std::int32_t icmd = 0;
    std::array<std::string, 3> cpltsize{"Adjustable scale", "Qmr small stereo", "Qmr large stereo"};
    std::int32_t iplt = 1;  // plot size type, and the subplot every page set-up selects
    std::string pltfile = blank_padded("quarnel_plot.ps", kPlotFileNameLength);
    bool lframe = true;
    stereo_app::drawing_settings draw;
};

void write_text_line(std::string_view text) { textio::write(iocom.iuout, "(1x,a)", {text}); }
void write_real_line(std::string_view text, float v) { textio::write(iocom.iuout, "(1x,a,1x,f8.2)", {text, v}); }
void write_integer_line(std::string_view text, std::int32_t v)
{
    textio::write(iocom.iuout, "(1x,a,1x,i5)", {text, v});
}

bool is_drawing_code(std::int32_t icmd) { return icmd >= kFirstDrawingCode && icmd <= kLastDrawingCode; }

// ---- start-up ---------------------------------------------------------------

void start_up()
{
    initsio2(5);
    smaininfo2(main_id.name, main_id.version, main_id.date);
    progheadqv2();
    std::int32_t irunicode = 2;
    swpinfo(irunicode, 1);
    trigoset();
    std::int32_t iproj = 0;
    sspro(iproj, 5);
    srepstereo0(5);
    splotattributes(5);

    // The three plot sizes: the unit circle centred at (10.5, 12) cm on the
    // page, 8, 3 and 7 cm in radius. Subplot 3 is left current; the first page
    // set-up selects iplt.
    constexpr std::array<float, 3> radius_cm{8.0f, 3.0f, 7.0f};
    for (std::int32_t k = 1; k <= 3; ++k) {
        std::int32_t isub = k;
        ssubplot(isub, 1);
        float xcm0 = 10.5f;
        float ycm0 = 12.0f;
        float xx = radius_cm[static_cast<std::size_t>(k - 1)];
        float xy = 0.0f;
        float yx = 0.0f;
        float yy = xx;
        sus2cm1(xcm0, ycm0, xx, xy, yx, yy, 1);
    }

    std::int32_t standard = 0;
    std::int32_t alternate = 0;
    sdspaxsymb(standard, alternate, 5);
    std::int32_t npgc = 0;
    sdspgc(npgc, 5);
}

// ---- the menu -----------------------------------------------------------------

void print_menu(const main_program& p)
{
    const auto& d = p.draw;
    submenuhead(main_id);
    write_menu_rule();
    write_text_line("PLOT PARAMS");
    write_menu_rule();
    textio::write(iocom.iuout, "(5(1x,a))", {"plot size =", p.cpltsize[static_cast<std::size_t>(p.iplt - 1)]});
    write_text_line("open plot file ............10");
    write_text_line("Modify scale and layout ...11");
    if (p.iplt == 1) write_text_line("Adjust scaling ............13");
    textio::write(iocom.iuout, "(5(1x,a))", {"plot file name ............18", p.pltfile});
    write_text_line("new page ..................19");
    write_text_line("close file = end plot .....20");
    write_menu_rule();
    write_text_line("REPRESENTATION:");
    write_menu_rule();
    write_text_line("set projection ............30");
    write_text_line("set axis symbol ...........40");
    textio::write(iocom.iuout, "(1x,a,1x,l1)", {"draw frame ................41", p.lframe});
    write_text_line("set great circle nb pts....42");
    write_menu_rule();
    write_text_line("PARAMETERS");
    write_menu_rule();
    write_text_line("SINGLE ORIENTATION:");
    write_real_line(" azimuth ..................60", d.az);
    write_real_line(" dip or plunge ............61", d.dip);
    write_real_line(" rake .....................62", d.rake);
    write_text_line("SMALL CIRCLE:");
    write_real_line(" 1/2 angle ................63", d.cone);
    write_real_line(" arc angle 1 ..............64", d.arc1);
    write_real_line(" arc angle 2 ..............64", d.arc2);
    write_text_line("STEREONET:");
    write_integer_line(" great circle increment ...70", d.incgc);
    write_real_line(" great circle dip 1 .......71", d.dipgc1);
    write_real_line(" great circle dip 2 .......71", d.dipgc2);
    write_integer_line(" small circle increment ...80", d.incsc);
    write_real_line(" small circle 1/2 angle 1 .81", d.conesc1);
    write_real_line(" small circle 1/2 angle 2 .81", d.conesc2);
    write_integer_line(" full/half sphere (1/2) ...90", d.isphere);
    write_menu_rule();
    write_text_line("DRAW");
    write_menu_rule();
    write_text_line("SINGLE ORIENTATION:");
    write_text_line(" axis  (az,dip) ..........100");
    write_text_line(" plane (az,dip) ..........200");
    write_text_line(" slip  (az,dip,rake) .....300");
    write_text_line("SMALL CIRCLE:");
    write_text_line(" Full ....................400");
    write_text_line(" Arc .....................500");
    write_text_line("STEREONET:");
    write_text_line(" Full standard ...........600");
    write_text_line(" Full polar ..............601");
    write_text_line(" quadrangle ..............602");
    write_text_line(" great circle limited ....603");
    write_menu_rule();
    write_text_line("QUIT .....................999");
    write_text_line("FAST QUIT ...............9999");
    menutail();
}

// ---- settings stage -------------------------------------------------------------

void ask_real(float& v, std::string_view question)
{
    std::int32_t ierr = 0;
    inrealdef(v, question, v, ierr);
}

// A step of the net patterns. A step of 0 would leave their loops without a
// pass count, so it is refused and asked again.
void ask_step(std::int32_t& step, std::string_view question)
{
    for (;;) {
        std::int32_t answer = step;
        std::int32_t ierr = 0;
        inintegdef(answer, question, step, ierr);
        if (answer != 0) {
            step = answer;
            return;
        }
        warninghead(main_id);
        write_integer_line("increment =", answer);
        write_text_line("===> AN INCREMENT OF 0 IS NOT ACCEPTED");
        write_text_line("==> ASKING AGAIN");
        warningtail00();
    }
}

void choose_plot_size(main_program& p)
{
    write_menu_rule();
    write_text_line("Change plot size type for...Command");
    for (std::int32_t k = 1; k <= 3; ++k) {
        textio::write(iocom.iuout, "(1x,a16,1x,16('.'),i2)", {p.cpltsize[static_cast<std::size_t>(k - 1)], k});
    }
    write_menu_rule();
    std::int32_t ierr = 0;
    inintegvindef(p.iplt, "command", p.iplt, 1, 3, ierr);
}

// Edits the map of subplot 1, the only adjustable one, whatever size is in use.
void adjust_scaling(const main_program& p)
{
    std::int32_t isub = 1;
    ssubplot(isub, 1);
    float xcm0 = 0.0f;
    float ycm0 = 0.0f;
    float xx = 0.0f;
    float xy = 0.0f;
    float yx = 0.0f;
    float yy = 0.0f;
    sus2cm1(xcm0, ycm0, xx, xy, yx, yy, 2);
    isub = p.iplt;
    ssubplot(isub, 1);
}

// The name is taken as typed without its leading blanks, cut or padded to
// its field; an empty line gives a blank name. Leading blanks would reach the
// file's name, while the opening's prompt shows the name trimmed and its
// answer keeps only the base name, so the next opening would write another
// file.
void read_plot_file_name(main_program& p)
{
    write_text_line("enter plot file name (character*10)");
    std::string typed(kTypedLineLength, ' ');
    if (!textio::read_text(iocom.iuin, typed)) stop_at_end_of_input();
    const auto first = typed.find_first_not_of(' ');
    assign_text(p.pltfile, first == std::string::npos ? std::string_view() : std::string_view(typed).substr(first));
}

void settings_stage(main_program& p)
{
    auto& d = p.draw;
    std::int32_t ierr = 0;
    switch (p.icmd) {
    case 11: choose_plot_size(p); break;
    case 13: adjust_scaling(p); break;
    case 18: read_plot_file_name(p); break;
    case 30: {
        std::int32_t iproj = 0;
        sspro(iproj, 2);
        break;
    }
    case 40: {
        std::int32_t standard = 0;
        std::int32_t alternate = 0;
        sdspaxsymb(standard, alternate, 2);
        break;
    }
    case 41: inlogicdef(p.lframe, "whether to draw stereo frame", p.lframe, ierr); break;
    case 42: {
        std::int32_t npgc = 0;
        sdspgc(npgc, 2);
        break;
    }
    case 60: ask_real(d.az, "azimuth in degrees"); break;
    case 61: ask_real(d.dip, "dip or plunge in degrees"); break;
    case 62: ask_real(d.rake, "rake in degrees"); break;
    case 63: ask_real(d.cone, "cone half angle in degrees"); break;
    case 64:
        write_text_line("Setting arc of small circle");
        write_text_line("initial & final angles from dip");
        write_text_line("NB: lower sphere in [90,270]");
        ask_real(d.arc1, "intial angle in degrees");
        ask_real(d.arc2, "final angle in degrees");
        break;
    case 70: ask_step(d.incgc, "great circle increments (deg & integer)"); break;
    case 71:
        write_text_line("Setting bounding great circle");
        write_text_line("initial & final dip angles");
        ask_real(d.dipgc1, "1st great circle dip (deg)");
        ask_real(d.dipgc2, "2nd great circle dip (deg)");
        break;
    case 80: ask_step(d.incsc, "small circle increments (deg & integer)"); break;
    case 81:
        write_text_line("Setting bounding small circle");
        write_text_line("initial & final 1/2 angles");
        ask_real(d.conesc1, "1st small circle 1/2 angle (deg)");
        ask_real(d.conesc2, "2nd small circle 1/2 angle (deg)");
        break;
    case 90: inintegvindef(d.isphere, "Full(1) or half sphere(2) (1/2)?", d.isphere, 1, 2, ierr); break;
    default: break;
    }
}

// ---- plot-file stage ----------------------------------------------------------------

// After every opening and every new page: the run information block at the
// top of the page, centred, then the frame when it is wanted.
void page_setup(main_program& p)
{
    std::int32_t isub = p.iplt;
    ssubplot(isub, 1);
    std::int32_t kept_align = 0;
    stextalign(kept_align, 3);
    std::int32_t centred_bottom = -2;
    stextalign(centred_bottom, 1);
    scmndinfo(p.icmd);
    cmplotruninfo2(10.5f, 28.0f);
    stextalign(kept_align, 1);
    if (p.lframe) repstereo();
}

void open_plot(main_program& p)
{
    plinit(p.pltfile, 2);
    page_setup(p);
}

void plot_file_stage(main_program& p)
{
    if (p.icmd == kClosePlot) {
        plend();
    } else if (iocom.lplotopen && p.icmd == kFastQuit) {
        plend();
    } else if (iocom.lplotopen && p.icmd == kNewPage) {
        newpage();
        page_setup(p);
    } else if (p.icmd == kOpenPlot || (!iocom.lplotopen && is_drawing_code(p.icmd))) {
        open_plot(p);
    }
}

// ---- quit and drawing stage -------------------------------------------------------

// True when the run is to end.
bool quit_and_drawing_stage(main_program& p)
{
    if (p.icmd == kQuit) {
        std::int32_t ierr = 0;
        inintegdef(p.icmd, "999 to confirm quit", kQuit, ierr);
        if (p.icmd == kQuit) {
            if (iocom.lplotopen) plend();
            return true;
        }
        // Any other answer stands for the command; only a drawing code acts.
        if (!iocom.lplotopen && is_drawing_code(p.icmd)) open_plot(p);
    } else if (p.icmd == kFastQuit) {
        return true;
    }
    stereo_app::draw_command(p.icmd, p.draw);
    return false;
}

void farewell()
{
    write_text_line("SEE YOU LATER ...");
    write_text_line("              ... NETWANDERER !");
    progtail2();
}

}  // namespace

void quarnelplot()
{
    main_program p;
    start_up();
    for (;;) {
        print_menu(p);
        std::int32_t ierr = 0;
        ininteg1(p.icmd, "your choice", ierr);
        settings_stage(p);
        plot_file_stage(p);
        if (quit_and_drawing_stage(p)) break;
    }
    farewell();
}

namespace {

// Finishes a plot still open, so that its file is complete, and closes every
// file, handing over the console lines still gathered. From here on an
// interrupt no longer ends the run; it only cuts short a write that cannot
// go on. A failure while finishing the plot is a failure of the run; a fault
// of ours there still leaves every other file closed whole. Once all is
// closed the run is over: the last resort no longer ends it.
int close_what_is_open(int status)
{
    textio::begin_run_ending();
    try {
        finish_plot_at_run_end_if_open();
    } catch (const run_ended& stop) {
        if (status == kStatusNormalStop) status = stop.status;
    } catch (...) {
        textio::close_all();
        throw;
    }
    textio::close_all();
    textio::retire_last_resort();
    // The plot is what matters, so the run went on; its status tells that the
    // console output was lost.
    if (textio::standard_output_failed() && status == kStatusNormalStop) status = kStatusFailure;
    return status;
}

}  // namespace

int quarnelplot_main()
{
    // A standard input the program was started without reads as an empty
    // one: the run ends at the first question, at the end of its input. A
    // standard error so started takes nothing it is told. A standard output
    // so started is a console output that cannot be written, told as such.
    if (sysplatform::open_missing_standard_streams().output) textio::standard_output_closed();
    std::ios::sync_with_stdio(false);
    textio::bind_console(textio::standard_input(), textio::standard_output());
    textio::install_signal_handlers();
    choose_section_sign("");
    try {
        quarnelplot();
    } catch (const run_ended& stop) {
        return close_what_is_open(stop.status);
    } catch (...) {
        // A fault of ours still ends the run loudly, once the files are
        // complete.
        close_what_is_open(kStatusFailure);
        throw;
    }
    return close_what_is_open(kStatusNormalStop);
}
