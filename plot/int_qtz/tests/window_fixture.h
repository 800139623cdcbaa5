#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "plotmaps_inc.h"
#include "plotparam_inc.h"
#include "qrtzcntxt_inc.h"
#include "tests/support/console_fixture.h"

// A console test run in a fresh, empty working directory of its own, where
// the window device keeps its settings file; the device's records and the
// plot records start at zero, as in a fresh run.
class WindowDeviceTest : public ConsoleTest {
protected:
    WindowDeviceTest()
    {
        view = view_record{};
        windevsize = windevsize_record{};
        plt1blk = plt1blk_record{};
        plt2blk = plt2blk_record{};
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "quarnel_qz_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary directory";
        directory_ = pattern;
        std::filesystem::current_path(directory_);
    }

    ~WindowDeviceTest() override
    {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    static void write_file(const std::string& name, const std::string& content)
    {
        std::ofstream(name, std::ios::binary) << content;
    }

    static std::string read_file(const std::string& name)
    {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path previous_;
    std::filesystem::path directory_;
};
