#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "anglerad_inc.h"
#include "gral/channels.h"
#include "gral/text.h"
#include "math/angles.h"
#include "plot/device.h"
#include "plot/int_ps/psdocument.h"
#include "plot/int_ps/psfile.h"
#include "plot/int_ps/pspaths.h"
#include "plot/plt_lib/plot_attributes.h"
#include "plot/plt_lib/plotlife.h"
#include "plotbuff_inc.h"
#include "plotmaps_inc.h"
#include "plotparam_inc.h"
#include "psparam_inc.h"
#include "sio_inc.h"
#include "tests/support/console_fixture.h"
#include "tests/support/transcripts.h"

// The PostScript device from the state of a fresh run, in a working directory
// of its own (the settings file lives there): records zero, the attribute
// defaults stored as at start-up, no plot open. Without a pause after
// warnings unless a test asks for it.
class PsTest : public ConsoleTest {
protected:
    PsTest()
    {
        plt1blk = plt1blk_record{};
        plt2blk = plt2blk_record{};
        pltcharblk = pltcharblk_record{};
        pltbuff1 = pltbuff1_record{};
        psparams = psparams_record{};
        psdevice::set_plot_file_open(false);
        trigoset();
        splotattributes(5);
        iocom.lpause = false;
        take_output();
        previous_dir_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "quarnel_ps_XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        std::filesystem::current_path(dir_);
    }

    ~PsTest() override
    {
        textio::close_all();
        std::filesystem::current_path(previous_dir_);
        std::error_code ignored;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(dir_, ignored);
    }

    static std::string read_file(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static void write_file(const std::filesystem::path& path, const std::string& content)
    {
        std::ofstream(path, std::ios::binary) << content;
    }

    // The answers to the opening: keep the settings, then the file name.
    static std::string keep_settings(const std::string& file) { return lines({"y", file}); }

    // Opens a plot through the plot library, answering with the lines given;
    // the console output is dropped.
    void open_plot(const std::string& answers, const std::string& name = "quarnel_plot.ps")
    {
        feed(answers);
        std::string field = blank_padded(name, 50);
        plinit(field, 2);
        take_output();
    }

    // Closes through the plot library (the closing question answered).
    void close_plot()
    {
        feed("\n");
        plend();
        take_output();
    }

    // Renders the file with Ghostscript; type-3 files after our small prolog
    // that defines the Illustrator operators. Empty when it rendered, else
    // Ghostscript's messages. One copy of each page: the file's copy count
    // (/#copies, up to 999) is read all the same, and more copies would only
    // draw the same page again, for minutes on a loaded machine.
    std::string render_failure(const std::vector<std::string>& files, bool illustrator = false) const
    {
        const std::filesystem::path image = dir_ / "page.png";
        std::filesystem::remove(image);
        std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -dNumCopies=1 -sDEVICE=png16m -r72 -sOutputFile=";
        command += image.string();
        if (illustrator) command += " " QUARNEL_PS_TEST_DIR "/illustrator88_prolog.ps";
        for (const std::string& file : files) {
            command += ' ';
            command += (dir_ / file).string();
        }
        const std::filesystem::path log = dir_ / "gs.log";
        command += " >";
        command += log.string();
        command += " 2>&1 </dev/null";
        const int status = std::system(command.c_str());
        const bool drawn = std::filesystem::exists(image) && std::filesystem::file_size(image) > 0;
        if (status == 0 && drawn) return {};
        return "status " + std::to_string(status) + (drawn ? "" : ", no image") + ":\n" + read_file(log);
    }

    std::filesystem::path dir_;
    std::filesystem::path previous_dir_;
};
