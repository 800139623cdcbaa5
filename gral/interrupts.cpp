#include "gral/interrupts.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <limits>

#include "gral/run_end.h"

namespace textio {
namespace {

// Counted by the handler, read by any thread.
std::atomic<unsigned> interrupts_come{0};
static_assert(std::atomic<unsigned>::is_always_lock_free);
std::atomic<int> first_signal{0};

// A pipe that no one reads: a byte written into it turns its read end
// readable at the first interrupt, and it stays so.
int wake_read = -1;
int wake_write = -1;

std::atomic<bool> ending{false};
std::atomic<run_ending_routine> ending_requested{nullptr};

// The give-up time as nanoseconds of run_clock; kNotSet until it is set.
// The handler reads the monotonic clock itself (clock_gettime may be called
// from a handler), which is the clock run_clock reads.
constexpr std::int64_t kNotSet = std::numeric_limits<std::int64_t>::max();
std::atomic<std::int64_t> give_up_nanoseconds{kNotSet};
static_assert(std::atomic<std::int64_t>::is_always_lock_free);

// The monotonic clock in nanoseconds, as run_clock reads it; kNotSet when
// it cannot be read. May be called from a handler.
std::int64_t now_nanoseconds()
{
    timespec now {};
    if (::clock_gettime(CLOCK_MONOTONIC, &now) != 0) return kNotSet;
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

constexpr std::int64_t kGraceNanoseconds = std::chrono::nanoseconds(kGiveUpGrace).count();

// A timer of the run's own, made when the handlers are installed: set from
// a handler to a time of the monotonic clock, to the nanosecond (timer_settime
// may be called from a handler). A child does not inherit its parent's
// timers, so each process makes its own.
struct run_timer {
    timer_t id{};
    std::atomic<bool> made{false};
    pid_t process = 0;

    // The signal goes to the calling thread, or to the process when not
    // thread_only.
    void make(int signal_number, bool thread_only)
    {
        if (process == ::getpid()) return;
        if (thread_only) {
            made.store(make_thread_timer(signal_number, id));
        } else {
            sigevent event {};
            event.sigev_notify = SIGEV_SIGNAL;
            event.sigev_signo = signal_number;
            made.store(::timer_create(CLOCK_MONOTONIC, &event, &id) == 0);
        }
        process = ::getpid();
    }

    // Disarmed: nothing comes any more.
    void cancel()
    {
        if (!made.load()) return;
        const itimerspec never{};
        ::timer_settime(id, 0, &never, nullptr);
    }

    // Once at the time given, then every period (0: once).
    void set(std::int64_t at, std::int64_t period = 0)
    {
        if (!made.load()) return;
        const itimerspec when{{static_cast<time_t>(period / 1'000'000'000), static_cast<long>(period % 1'000'000'000)},
                              {static_cast<time_t>(at / 1'000'000'000), static_cast<long>(at % 1'000'000'000)}};
        ::timer_settime(id, TIMER_ABSTIME, &when, nullptr);
    }
};

constexpr std::int64_t kSecond = 1'000'000'000;

// The last resort's line, as the layout (1x,a) writes it: the handler that
// writes it can lay nothing out.
constexpr char kNoEndInTime[] = " ===> THE RUN DID NOT END IN TIME: STOPPING EXECUTION\n";
volatile sig_atomic_t last_resort_taken = 0;
// Its alarm (SIGALRM, to the process), made only once its handler is in
// place: the alarm's own action would kill the process without a word.
run_timer last_resort;
// When the last resort is due.
std::atomic<std::int64_t> last_resort_due{kNotSet};
// Set once the run is over: no alarm is armed again, and one that comes
// does nothing.
std::atomic<bool> last_resort_retired{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void arm_last_resort(std::int64_t now)
{
    if (!last_resort.made.load() || last_resort_retired.load()) return;
    last_resort_due.store(now + std::int64_t{kLastResortSeconds} * kSecond);
    last_resort.set(last_resort_due.load());
}

// How the run knows how long it was stopped (Ctrl-Z, SIGSTOP, a CPU limiter
// that stops and continues it many times a second): nothing runs while it is
// stopped, and no handler sees the stop come. So once the give-up time is
// set, a heartbeat marks every hundredth of a second that the run is alive;
// when it is continued, the time since the last mark, less one beat, is the
// time it was surely stopped, and only that is given back. A beat is a
// signal sent to the thread that took the signals (the main thread), so that
// it and SIGCONT's handler, which hold each other off, never run at the same
// time. Without a heartbeat (no timer could be made) no stop is measured,
// and none is given back.
constexpr std::int64_t kBeatNanoseconds = kSecond / 100;
std::atomic<std::int64_t> last_alive{kNotSet};
run_timer heartbeat;

int heartbeat_signal() { return SIGRTMIN + 1; }

void start_heartbeat(std::int64_t now)
{
    if (!heartbeat.made.load()) return;
    last_alive.store(now);
    heartbeat.set(now + kBeatNanoseconds, kBeatNanoseconds);
}

bool continued_but_not_yet_told()
{
    sigset_t pending;
    return ::sigpending(&pending) == 0 && ::sigismember(&pending, SIGCONT) == 1;
}

// Only async-signal-safe calls. A beat that comes with SIGCONT still pending
// leaves the mark where the stop found it, for SIGCONT's handler to measure.
extern "C" void mark_alive(int)
{
    const int saved = errno;
    if (!continued_but_not_yet_told()) {
        const std::int64_t now = now_nanoseconds();
        if (now != kNotSet) last_alive.store(now);
    }
    errno = saved;
}

// Whether the alarm ran on while the process was stopped: the process has
// just been continued (its SIGCONT, held while the last resort's handler
// runs, is pending), or the alarm is one that was armed before and came
// after SIGCONT's handler armed it again.
bool held_by_a_stop()
{
    if (continued_but_not_yet_told()) return true;
    const std::int64_t now = now_nanoseconds();
    return now != kNotSet && now + kGraceNanoseconds < last_resort_due.load();
}

// Only async-signal-safe calls. The line goes to standard error, which may
// be the terminal that stopped reading: a second alarm, a second later, ends
// the run from within the write. A run that was stopped meanwhile is given
// its time again by SIGCONT's handler.
extern "C" void end_run_now(int)
{
    if (last_resort_taken == 0 && (last_resort_retired.load() || held_by_a_stop())) return;
    if (last_resort_taken == 0) {
        last_resort_taken = 1;
        const std::int64_t now = now_nanoseconds();
        if (now != kNotSet) last_resort.set(now + kSecond);
        [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, kNoEndInTime, sizeof kNoEndInTime - 1);
    }
    // Nothing can unwind from a handler, and the run is past waiting for.
    ::_exit(kStatusFailure);
}

void set_give_up_time_once()
{
    const std::int64_t now = now_nanoseconds();
    if (now == kNotSet) return;
    std::int64_t expected = kNotSet;
    if (give_up_nanoseconds.compare_exchange_strong(expected, now + kGraceNanoseconds)) {
        start_heartbeat(now);
        arm_last_resort(now);
    }
}

// A run stopped after the give-up time was set gets back, when it is
// continued, the time it was stopped, and no more: the give-up time and the
// last resort move on by that much. The last resort is for a run that cannot
// end by itself, not for one that was held; and a run stopped and continued
// over and over still ends after about a second of running. Only
// async-signal-safe calls.
extern "C" void give_time_again(int)
{
    const int saved = errno;
    const std::int64_t now = now_nanoseconds();
    const std::int64_t alive = last_alive.load();
    if (give_up_nanoseconds.load() != kNotSet && now != kNotSet && alive != kNotSet && last_resort_taken == 0) {
        const std::int64_t stopped = now - alive - kBeatNanoseconds;
        if (stopped > 0) {
            give_up_nanoseconds.fetch_add(stopped);
            if (last_resort_due.load() != kNotSet) {
                const std::int64_t due = last_resort_due.fetch_add(stopped) + stopped;
                if (!last_resort_retired.load()) last_resort.set(due);
            }
        }
        last_alive.store(now);
    }
    errno = saved;
}

void wake_waits()
{
    if (wake_write >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t ignored = ::write(wake_write, &byte, 1);
    }
}

// Only async-signal-safe calls; errno is left as the interrupted code had it
// (it may be about to test the errno of a failed call).
extern "C" void note_interrupt(int signal_number)
{
    const int saved = errno;
    int none = 0;
    first_signal.compare_exchange_strong(none, signal_number);
    interrupts_come.fetch_add(1, std::memory_order_relaxed);
    set_give_up_time_once();
    wake_waits();
    errno = saved;
}

}  // namespace

bool make_thread_timer(int signal_number, timer_t& timer)
{
    sigevent event {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal_number;
#ifdef sigev_notify_thread_id
    event.sigev_notify_thread_id = ::gettid();
#else
    event._sigev_un._tid = ::gettid();
#endif
    return ::timer_create(CLOCK_MONOTONIC, &event, &timer) == 0;
}

void install_signal_handlers()
{
    if (wake_read < 0) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            wake_read = ends[0];
            wake_write = ends[1];
        }
    }
    struct sigaction action {};
    action.sa_handler = note_interrupt;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a call blocked when the signal comes returns, and looks.
    // No SA_RESETHAND: a second signal must not kill a run that is finishing
    // its plot.
    action.sa_flags = 0;
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        if (sigaction(signal_number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(signal_number, &action, nullptr);
    }
    // A console output that is gone, or a file grown to the size limit, fails
    // the write instead of killing the run with a plot half written.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int signal_number : {SIGPIPE, SIGXFSZ}) sigaction(signal_number, &ignore, nullptr);
    // The last resort, armed with the give-up time. SA_NODEFER: the second
    // alarm comes into the handler that the first one runs. SIGCONT is held
    // meanwhile, so that the handler sees it pending (held_by_a_stop).
    struct sigaction on_alarm {};
    on_alarm.sa_handler = end_run_now;
    sigemptyset(&on_alarm.sa_mask);
    sigaddset(&on_alarm.sa_mask, SIGCONT);
    on_alarm.sa_flags = SA_NODEFER;
    if (sigaction(SIGALRM, &on_alarm, nullptr) == 0) last_resort.make(SIGALRM, false);
    // A process is continued whatever SIGCONT's disposition; the handler
    // only moves the run's clock. SA_RESTART: a call that a stop held goes
    // on as it would without the handler. It and the heartbeat hold each
    // other off, so that the one that runs first sees the other pending.
    struct sigaction continued {};
    continued.sa_handler = give_time_again;
    sigemptyset(&continued.sa_mask);
    sigaddset(&continued.sa_mask, heartbeat_signal());
    continued.sa_flags = SA_RESTART;
    sigaction(SIGCONT, &continued, nullptr);
    // The heartbeat, started with the give-up time. SA_RESTART: a beat
    // disturbs no call of the run that a signal need not cut short.
    struct sigaction beat {};
    beat.sa_handler = mark_alive;
    sigemptyset(&beat.sa_mask);
    sigaddset(&beat.sa_mask, SIGCONT);
    beat.sa_flags = SA_RESTART;
    if (sigaction(heartbeat_signal(), &beat, nullptr) == 0) heartbeat.make(heartbeat_signal(), true);
}

bool run_end_asked()
{
    return interrupts_come.load(std::memory_order_relaxed) != 0 || ending_requested.load() != nullptr;
}

unsigned interrupt_count() { return interrupts_come.load(std::memory_order_relaxed); }

int interrupting_signal() { return first_signal.load(); }

int interrupt_descriptor() { return wake_read; }

run_clock::time_point give_up_time()
{
    const std::int64_t at = give_up_nanoseconds.load();
    if (at == kNotSet) return run_clock::time_point::max();
    return run_clock::time_point(std::chrono::duration_cast<run_clock::duration>(std::chrono::nanoseconds(at)));
}

void request_run_end(void (*routine)())
{
    run_ending_routine none = nullptr;
    ending_requested.compare_exchange_strong(none, routine);
    set_give_up_time_once();
    wake_waits();
}

run_ending_routine requested_ending() { return ending_requested.load(); }

void begin_run_ending() { ending.store(true, std::memory_order_relaxed); }

bool run_ending_begun() { return ending.load(std::memory_order_relaxed); }

void retire_last_resort()
{
    // Marked first: an alarm armed after this by a handler that read the
    // mark before it was set is cancelled here; one that comes anyway is
    // passed over by its handler.
    last_resort_retired.store(true);
    last_resort.cancel();
    heartbeat.cancel();
}

}  // namespace textio
