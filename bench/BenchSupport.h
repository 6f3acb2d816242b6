#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

namespace bench {

// Waits until the display server has carried out every drawing request sent so far, so that
// a measured frame includes putting its pixels on the screen.
void WaitForDisplay();

// Times the prescribed and the project's path alternately, once each per iteration, and
// reports the medians of both and their ratio as counters; the benchmark's own time is the
// project's path.
class PathComparison {
public:
    explicit PathComparison(benchmark::State& state) : state(state) {}

    void Measure(const std::function<void()>& prescribedPath,
                 const std::function<void()>& projectPath);
    void Report();

private:
    benchmark::State& state;
    std::vector<double> prescribed;
    std::vector<double> project;
};

}  // namespace bench
