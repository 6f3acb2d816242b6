#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace soak {

// How long a soak runs and from which seed.
struct Options {
    std::uint32_t seed = 1;
    // Steps to run; 0 means no step limit.
    std::int64_t steps = 0;
    // Seconds to run; 0 means no time limit.
    double seconds = 0;
    // Prints every step as it is taken.
    bool trace = false;
};

// The random generator, the step counter and the failure report of one soak. Every choice
// of a step is drawn from the generator seeded with the seed, so the same seed and the same
// program replay the same steps.
class Run {
public:
    Run(std::string name, const Options& options);

    // A whole number from low to high, both included.
    int Int(int low, int high);
    // True with the given chance in percent.
    bool Percent(int chance);
    template <typename T>
    const T& Pick(const std::vector<T>& choices) {
        return choices.at(static_cast<std::size_t>(Int(0, static_cast<int>(choices.size()) - 1)));
    }
    // A number for the program's own generator (srand).
    unsigned Seed() { return static_cast<unsigned>(rng_()); }

    // Starts the next step; false once the step or time budget is used up.
    bool NextStep();
    // Says what the current step does, for the trace and the failure report.
    void Describe(const std::string& what);
    std::int64_t Step() const { return step_; }
    // Counts an event worth reporting at the end (games won, files saved, ...), which
    // shows what a run has reached.
    void Count(const std::string& event) { ++counts_[event]; }
    const std::map<std::string, std::int64_t>& Counts() const { return counts_; }
    std::uint32_t SeedValue() const { return options_.seed; }

    // Reports a broken rule with the seed, the step and the steps that led to it, and ends
    // the program.
    [[noreturn]] void Fail(const std::string& what);
    void Check(bool holds, const std::string& what) {
        if (!holds) {
            Fail(what);
        }
    }

private:
    std::string name_;
    Options options_;
    std::mt19937 rng_;
    std::int64_t step_ = 0;
    double started_ = 0;
    std::deque<std::string> recent_;
    std::map<std::string, std::int64_t> counts_;
};

// Parses --seed N, --steps N, --seconds N, --minutes N and --trace; prints the usage and
// returns false on anything else.
bool ParseOptions(int argc, char** argv, Options& options);

// Starts the GUI library, runs body with a Run made from the command line, and reports
// the outcome. A crash, a sanitizer report or a step that does not end within two minutes
// also prints the seed and the step. Returns the program's exit status.
int Main(int argc, char** argv, const std::string& name, const std::function<void(Run&)>& body);

}  // namespace soak
