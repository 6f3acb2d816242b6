/*
 * Runs a randomized test body step by step in a GUI session until a step or time limit is reached.
 * Main parses the options and starts Soak in the session, which sets up the crash reports and a
 * watchdog thread and then hands the body a Run. The body has to call NextStep before each step,
 * because that publishes the progress the crash report and the watchdog read. Fail ends the
 * process with status 1, while a body that returns leads to the summary and status 0.
 */
#include "tests/soak/SoakRun.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/FailedAssertions.h"
#include "tests/support/GuiSession.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define VEXMIRE_SOAK_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer by this macro, Clang through __has_feature above.
#define VEXMIRE_SOAK_SANITIZED 1
#endif
#ifdef VEXMIRE_SOAK_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

namespace soak {
namespace {

// Kept ready for the crash and hang reports, which must not allocate.
char whereText[160] = "soak: before the first step\n";
std::atomic<std::int64_t> stepsTaken{0};
// A step that takes longer than this is taken for a hang.
constexpr int kHangSeconds = 120;

// The steady clock ignores changes to the system time; only differences between two results mean
// anything.
double Seconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

void WriteWhere() {
    // Unlike printf, write may be called in a signal handler.
    const ssize_t written = ::write(STDERR_FILENO, whereText, std::strlen(whereText));
    static_cast<void>(written);
}

#ifndef VEXMIRE_SOAK_SANITIZED
void OnFatalSignal(int signal) {
    WriteWhere();
    // With the default action back, the raised signal ends the process under its own number
    // instead of entering this handler again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

}  // namespace

Run::Run(std::string name, const Options& options)
    : name_(std::move(name)), options_(options), rng_(options.seed), started_(Seconds()) {}

// Both ends are included, and low must not exceed high.
int Run::Int(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng_);
}

bool Run::Percent(int chance) {
    // Int gives 0 to 99, so 30 is met by the 30 values 0 to 29, 0 never succeeds and 100 always
    // does.
    return Int(0, 99) < chance;
}

bool Run::NextStep() {
    // A limit of 0 or less is off, and with both set the first one reached ends the run. Time is
    // checked only between steps, so a long step can overrun it.
    if ((options_.steps > 0 && step_ >= options_.steps) ||
        (options_.seconds > 0 && Seconds() - started_ >= options_.seconds)) {
        return false;
    }
    ++step_;
    stepsTaken = step_;
    std::snprintf(whereText, sizeof whereText, "%s soak: seed %u, step %lld\n", name_.c_str(),
                  options_.seed, static_cast<long long>(step_));
    if (step_ % 5000 == 0) {
        std::printf("%s soak: seed %u, %lld steps, %.0f s\n", name_.c_str(), options_.seed,
                    static_cast<long long>(step_), Seconds() - started_);
        std::fflush(stdout);
    }
    return true;
}

void Run::Describe(const std::string& what) {
    if (options_.trace) {
        std::printf("%lld: %s\n", static_cast<long long>(step_), what.c_str());
        // Flushed at once, so the line is not lost if the step crashes.
        std::fflush(stdout);
    }
    recent_.push_back(std::to_string(step_) + ": " + what);
    // Keeps the last 40 lines; the 41st pushes out the oldest.
    if (recent_.size() > 40) {
        recent_.pop_front();
    }
}

void Run::Fail(const std::string& what) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s soak FAILED at seed %u, step %lld: %s\nThe last steps:\n",
                 name_.c_str(), options_.seed, static_cast<long long>(step_), what.c_str());
    for (const std::string& line : recent_) {
        std::fprintf(stderr, "  %s\n", line.c_str());
    }
    std::fprintf(stderr, "Replay with --seed %u --steps %lld (add --trace to see every step).\n",
                 options_.seed, static_cast<long long>(step_));
    std::fflush(stderr);
    // Ends at once without destructors or exit handlers, with the watchdog still running. _Exit
    // need not flush streams, hence the flush before it.
    std::_Exit(1);
}

// Options not given keep the values passed in. On false, those read before the bad one have
// already been changed.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        char* end = nullptr;
        if (arg == "--trace") {
            options.trace = true;
            continue;
        }
        if (!hasValue) {
            std::fprintf(stderr, "%s needs a value\n", arg.c_str());
            return false;
        }
        const char* value = argv[++i];
        if (arg == "--seed") {
            options.seed = static_cast<std::uint32_t>(std::strtoul(value, &end, 10));
        } else if (arg == "--steps") {
            options.steps = std::strtoll(value, &end, 10);
        } else if (arg == "--seconds") {
            options.seconds = std::strtod(value, &end);
        } else if (arg == "--minutes") {
            options.seconds = 60 * std::strtod(value, &end);
        } else {
            // A null end marks an unknown option for the check below.
            end = nullptr;
        }
        // Rejects text after the number, as in "10x", and a value with no number at all, where end
        // stays at value.
        if (end == nullptr || *end != '\0' || end == value) {
            std::fprintf(stderr,
                         "usage: %s [--seed N] [--steps N] [--seconds N | --minutes N] "
                         "[--trace]\n",
                         argv[0]);
            return false;
        }
    }
    // Without a positive limit NextStep would never return false.
    if (options.steps <= 0 && options.seconds <= 0) {
        options.steps = 1000;
    }
    return true;
}

namespace {

// Runs body in the started wx application, watched for crashes, hangs and failed assertions.
int Soak(const Options& options, const std::string& name, const std::function<void(Run&)>& body) {
    // The abort after a failed assertion's report names the step reached, as a crash does,
    // and the sanitizers (handle_abort) show its stack.
    app::ReportFailedAssertionsAndEnd(std::abort);

#ifdef VEXMIRE_SOAK_SANITIZED
    __sanitizer_set_death_callback(WriteWhere);
#else
    // SIGABRT covers both the abort after a failed assertion and the watchdog's own.
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) {
        std::signal(signal, OnFatalSignal);
    }
#endif
    std::atomic<bool> finished{false};
    std::thread watchdog([&finished] {
        // No step count is -1, so the first pass always starts the clock. Time before the first
        // step and after the last one counts towards a hang too.
        std::int64_t lastStep = -1;
        double lastChange = Seconds();
        while (!finished) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const std::int64_t now = stepsTaken;
            if (now != lastStep) {
                lastStep = now;
                lastChange = Seconds();
            } else if (Seconds() - lastChange > kHangSeconds) {
                const char hang[] = "soak: a step has not ended for two minutes: hang\n";
                const ssize_t written = ::write(STDERR_FILENO, hang, sizeof hang - 1);
                static_cast<void>(written);
                WriteWhere();
                std::abort();
            }
        }
    });

    std::printf("%s soak: seed %u\n", name.c_str(), options.seed);
    std::fflush(stdout);
    const double started = Seconds();
    std::int64_t steps = 0;
    std::string counts;
    {
        // The scope destroys the Run while the watchdog is still on guard.
        Run run(name, options);
        body(run);
        steps = run.Step();
        // Rare moments are compared across runs of any length per 1000 steps.
        for (const auto& [event, count] : run.Counts()) {
            char rate[32];
            // 3 events in 2000 steps give 1.5/1000; a run without steps prints 0.0 rather than
            // dividing by zero.
            std::snprintf(
                rate, sizeof rate, " (%.1f/1000)",
                steps > 0 ? 1000.0 * static_cast<double>(count) / static_cast<double>(steps) : 0.0);
            counts += "\n  " + event + " " + std::to_string(count) + rate;
        }
    }
    // Must be set before join, or the watchdog's loop would not end. It may take up to 200 ms to
    // notice.
    finished = true;
    watchdog.join();
    std::printf("%s soak reached, per 1000 steps in brackets:%s\n", name.c_str(), counts.c_str());
    std::printf("%s soak: seed %u, %lld steps in %.0f s, no failure\n", name.c_str(), options.seed,
                static_cast<long long>(steps), Seconds() - started);
    return 0;
}

}  // namespace

// Returns 2 for bad options, before any session is started, and otherwise the session's result.
int Main(int argc, char** argv, const std::string& name, const std::function<void(Run&)>& body) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return 2;
    }
    // The soak's own options are not wx's.
    int wxArgc = 1;
    return testsupport::RunGuiSession(wxArgc, argv, [&] { return Soak(options, name, body); });
}

}  // namespace soak
