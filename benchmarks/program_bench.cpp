// The whole PostScript program as a user would drive it at speed: a console
// script that sets the orientation and draws a plane, over and over (commands
// 60, 61 and 200 for each plane, fixed pseudo-random orientations), into a
// type-1 ("Compressed") plot file, the console output sent to /dev/null.
// Reports the wall time, the peak memory and the write and read calls of the
// process for 1,000 and 10,000 planes, and the start-up to the first menu;
// then the 10,000 planes once more with the console output into a pipe that
// a reader drains (as `| cat > /dev/null`), where every write that does not
// fit costs a wait.
//
//   build/<dir>/benchmarks/program_bench [path of quarnelplot_ps]
//
// A program it cannot start is refused (a message, exit status 2) before any
// figure is printed.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;

struct measure {
    double seconds = 0.0;
    long peak_kib = 0;
    int status = -1;
    long write_calls = -1;  // -1: not known
    long read_calls = -1;
    int start_error = 0;  // errno of a program that could not be started, else 0
};

// The write and read calls of a process that has ended but is not yet waited
// for, from the kernel's accounting.
void count_calls(pid_t pid, measure& m)
{
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    long value = 0;
    while (io >> key >> value) {
        if (key == "syscw:") m.write_calls = value;
        if (key == "syscr:") m.read_calls = value;
    }
}

// Where the program's console output goes.
enum class console_output { dev_null, drained_pipe };

// Reads a pipe to its end, as `cat > /dev/null` would.
std::thread drain(int descriptor)
{
    return std::thread([descriptor] {
        static char buffer[1 << 17];
        while (read(descriptor, buffer, sizeof buffer) > 0) {
        }
        close(descriptor);
    });
}

// Runs the program in dir with its input from the script and its output to
// /dev/null or a drained pipe. The program's path must be absolute: the child
// changes to dir before it starts the program. A start that fails is told
// apart from a program that exits with 127 through a pipe closed on exec, on
// which the child writes the errno of its failure.
measure run(const fs::path& program, const fs::path& dir, const fs::path& script,
            console_output output = console_output::dev_null)
{
    measure m;
    int failure[2];
    if (pipe2(failure, O_CLOEXEC) != 0) {
        m.start_error = errno;
        return m;
    }
    int console[2] = {-1, -1};
    if (output == console_output::drained_pipe && pipe2(console, O_CLOEXEC) != 0) {
        m.start_error = errno;
        close(failure[0]);
        close(failure[1]);
        return m;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(failure[0]);
        const int in = open(script.c_str(), O_RDONLY);
        const int out = output == console_output::drained_pipe ? console[1] : open("/dev/null", O_WRONLY);
        if (in >= 0 && out >= 0 && dup2(in, 0) >= 0 && dup2(out, 1) >= 0 && chdir(dir.c_str()) == 0) {
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        }
        const int error = errno;
        [[maybe_unused]] const ssize_t told = write(failure[1], &error, sizeof error);
        _exit(127);
    }
    close(failure[1]);
    std::thread reader;
    if (output == console_output::drained_pipe) {
        close(console[1]);
        reader = drain(console[0]);
    }
    if (pid < 0) {
        m.start_error = errno;
        close(failure[0]);
        reader.join();
        return m;
    }
    int error = 0;
    if (read(failure[0], &error, sizeof error) == static_cast<ssize_t>(sizeof error)) m.start_error = error;
    close(failure[0]);
    siginfo_t ended{};
    if (waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT) == 0) count_calls(pid, m);
    int raw = 0;
    rusage usage{};
    if (wait4(pid, &raw, 0, &usage) == pid) {
        m.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m.peak_kib = usage.ru_maxrss;
        m.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    if (reader.joinable()) reader.join();
    return m;
}

// A fixed linear congruential sequence, the same on every machine.
struct orientations {
    std::uint32_t state = 20220726u;
    std::uint32_t next(std::uint32_t range)
    {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    }
};

fs::path write_planes_script(const fs::path& dir, int planes)
{
    // The settings file chooses the type-1 file, so the opening keeps its
    // defaults: two empty answers (settings, file name) after the first 200.
    std::ofstream(dir / "vekto7_ini.txt") << "  F   1 P    1\n   \n";
    const fs::path script = dir / "script.txt";
    std::ofstream out(script);
    out << "\n";  // the start banner's pause
    orientations random;
    for (int k = 0; k < planes; ++k) {
        const std::uint32_t az = random.next(36000);
        const std::uint32_t dip = random.next(9001);
        out << "60\n" << az / 100 << "." << az % 100 / 10 << az % 10 << "\n";
        out << "61\n" << dip / 100 << "." << dip % 100 / 10 << dip % 10 << "\n";
        out << "200\n";
        if (k == 0) out << "\n\n";
    }
    out << "9999\n\n";  // quit, and the closing question of the plot file
    return script;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string given = argc > 1 ? argv[1] : QUARNELPLOT_PS;
    if (given.empty()) {
        std::fprintf(stderr, "usage: program_bench <path of quarnelplot_ps>\n");
        return 2;
    }
    // Resolved here, since each run starts the program from a folder of its own.
    std::error_code unknown;
    const fs::path program = fs::absolute(given, unknown);
    if (unknown || !fs::is_regular_file(program, unknown) || access(program.c_str(), X_OK) != 0) {
        std::fprintf(stderr, "program_bench: cannot start %s: not an executable file\n", program.c_str());
        return 2;
    }
    const fs::path root = fs::temp_directory_path() / ("quarnelplot_bench_" + std::to_string(getpid()));
    int failures = 0;

    fs::create_directories(root / "start");
    std::ofstream(root / "start" / "script.txt") << "\n";
    // The input ends at the first menu, which ends the run there (status 255).
    const measure start = run(program, root / "start", root / "start" / "script.txt");
    if (start.start_error != 0) {
        std::fprintf(stderr, "program_bench: cannot start %s: %s\n", program.c_str(), std::strerror(start.start_error));
        fs::remove_all(root);
        return 2;
    }
    std::printf("start-up to the first menu: %8.4f s  %7.1f MiB peak\n", start.seconds, start.peak_kib / 1024.0);

    const struct {
        int planes;
        console_output output;
        const char* shown;
    } jobs[] = {
        {1000, console_output::dev_null, ""},
        {10000, console_output::dev_null, ""},
        {10000, console_output::drained_pipe, "  (console into a drained pipe)"},
    };
    for (const auto& job : jobs) {
        const fs::path dir = root / (std::to_string(job.planes) + (job.output == console_output::dev_null ? "" : "p"));
        fs::create_directories(dir);
        const measure m = run(program, dir, write_planes_script(dir, job.planes), job.output);
        if (m.start_error != 0) {
            std::fprintf(stderr, "program_bench: cannot start %s: %s\n", program.c_str(), std::strerror(m.start_error));
            ++failures;
            continue;
        }
        const auto plot_bytes = fs::exists(dir / "quarnel_plot.ps") ? fs::file_size(dir / "quarnel_plot.ps") : 0;
        std::printf("%6d planes: %8.4f s  %7.1f MiB peak  %7ld write calls  %5ld read calls  plot file %ju bytes  "
                    "exit status %d%s\n",
                    job.planes, m.seconds, m.peak_kib / 1024.0, m.write_calls, m.read_calls,
                    static_cast<std::uintmax_t>(plot_bytes), m.status, job.shown);
        if (m.status != 0) ++failures;
    }
    fs::remove_all(root);
    return failures == 0 ? 0 : 1;
}
