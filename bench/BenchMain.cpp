// Starts a wx application before the benchmarks, which draw into real windows.
#include "bench/BenchSupport.h"

#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <wx/utils.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>

#include "tests/support/GuiSession.h"

namespace bench {

namespace {

double Median(std::vector<double> samples) {
    if (samples.empty()) {
        return 0;
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

double Seconds(std::chrono::steady_clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

}  // namespace

void WaitForDisplay() {
    const wxDisplayInfo display = wxGetDisplayInfo();
    if (display.type == wxDisplayX11) {
        XSync(static_cast<Display*>(display.dpy), False);
    }
}

void PathComparison::Measure(const std::function<void()>& prescribedPath,
                             const std::function<void()>& projectPath) {
    const auto start = std::chrono::steady_clock::now();
    prescribedPath();
    WaitForDisplay();
    const auto middle = std::chrono::steady_clock::now();
    projectPath();
    WaitForDisplay();
    const auto end = std::chrono::steady_clock::now();
    prescribed.push_back(Seconds(middle - start));
    project.push_back(Seconds(end - middle));
    state.SetIterationTime(project.back());
}

void PathComparison::Report() {
    const double prescribedMedian = Median(prescribed);
    const double projectMedian = Median(project);
    state.counters["prescribed_ms"] = prescribedMedian * 1e3;
    state.counters["project_ms"] = projectMedian * 1e3;
    state.counters["speedup"] = projectMedian > 0 ? prescribedMedian / projectMedian : 0;
}

}  // namespace bench

int main(int argc, char** argv) {
    // The allocator raises its mmap threshold whenever a large block is freed, so the cost of
    // the prescribed path's big temporary images depends on what ran before it. Fixing the
    // thresholds where they end up at most gives every run the same, and that path's best,
    // case; VEXMIRE_BENCH_DEFAULT_ALLOCATOR=1 keeps the allocator as the programs run it.
    if (std::getenv("VEXMIRE_BENCH_DEFAULT_ALLOCATOR") == nullptr) {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    }
    benchmark::Initialize(&argc, argv);
    return testsupport::RunGuiSession(argc, argv, [] {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
