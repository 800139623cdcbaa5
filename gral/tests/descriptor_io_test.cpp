#include "gral/descriptor_io.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "gral/interrupts.h"
#include "tests/support/in_child.h"

namespace {

using namespace std::chrono_literals;
using clock_type = std::chrono::steady_clock;

// A pipe whose read end is kept open and never read: a write on it waits
// once the pipe is full.
struct full_pipe {
    int ends[2] = {-1, -1};
    full_pipe()
    {
        if (::pipe(ends) != 0) return;
        ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) | O_NONBLOCK);
        const std::string block(4096, 'x');
        while (::write(ends[1], block.data(), block.size()) > 0) {
        }
        ::fcntl(ends[1], F_SETFL, ::fcntl(ends[1], F_GETFL) & ~O_NONBLOCK);
    }
};

// A signal sent to the process after a while, from a thread of its own.
std::thread signal_after(std::chrono::milliseconds delay, int signal_number)
{
    return std::thread([=] {
        std::this_thread::sleep_for(delay);
        ::kill(::getpid(), signal_number);
    });
}

// A write that cannot go on ends a short grace after an interrupt; once the
// run is ending, a further signal cuts it short at once.
TEST(DescriptorIo, AWriteThatCannotGoOnEndsAtAnInterrupt)
{
    const struct {
        bool ending;  // the run is ending already when the write begins
        std::chrono::milliseconds at_most;
        const char* why;
    } cases[] = {
        {false, 1500ms, "the first interrupt gives a short grace"},
        {true, 600ms, "a signal while the run ends cuts the wait short"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(child_process::holds([&] {
            textio::install_interrupt_handlers();
            if (c.ending) textio::begin_run_ending();
            full_pipe pipe;
            const std::string text(100000, 'y');
            std::thread sender = signal_after(100ms, SIGTERM);
            const auto begin = clock_type::now();
            const bool written = textio::write_fully(pipe.ends[1], text, textio::style_of(pipe.ends[1]));
            const auto took = clock_type::now() - begin;
            sender.join();
            return !written && took < c.at_most;
        })) << c.why;
    }
}

// A reader that is gone is a failed write, not a signal that kills the run.
TEST(DescriptorIo, AReaderGoneIsAFailedWrite)
{
    EXPECT_TRUE(child_process::holds([] {
        textio::install_interrupt_handlers();
        int ends[2];
        if (::pipe(ends) != 0) return false;
        ::close(ends[0]);
        return !textio::write_fully(ends[1], "lost\n", textio::style_of(ends[1]));
    }));
}

// A descriptor left non-blocking with nothing in it yet is waited on, not
// taken for its end.
TEST(DescriptorIo, ANonBlockingReadWaitsForInput)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::fcntl(ends[0], F_SETFL, ::fcntl(ends[0], F_GETFL) | O_NONBLOCK);
    std::thread writer([&] {
        std::this_thread::sleep_for(100ms);
        EXPECT_EQ(::write(ends[1], "late\n", 5), 5);
    });
    char buffer[16];
    for (const auto style : {textio::read_style::wait_first, textio::read_style::read_first}) {
        const ssize_t count = textio::read_waiting(ends[0], buffer, sizeof buffer, style);
        ASSERT_EQ(count, 5);
        EXPECT_EQ(std::string(buffer, 5), "late\n");
        if (style == textio::read_style::wait_first) {
            writer.join();
            writer = std::thread([&] {
                std::this_thread::sleep_for(100ms);
                EXPECT_EQ(::write(ends[1], "late\n", 5), 5);
            });
        }
    }
    writer.join();
    ::close(ends[0]);
    ::close(ends[1]);
}

}  // namespace
