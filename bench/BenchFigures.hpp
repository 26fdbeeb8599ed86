#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

// Headline figures for scripts/bench: each bench reports its figure from the run's measured time;
// they are printed as "FIGURE name: value unit" once all benchmarks ran.
namespace benchfig {

inline std::map<std::string, std::pair<double, std::string>>& figures() {
    static std::map<std::string, std::pair<double, std::string>> f;
    return f;
}

inline void report(const std::string& name, double value, const std::string& unit) {
    figures()[name] = {value, unit};
}

inline void printAll() {
    for (auto& [name, v] : figures())
        std::printf("FIGURE %s: %.3g %s\n", name.c_str(), v.first, v.second.c_str());
}

// Microseconds per iteration measured so far by the running benchmark.
inline double usPerIteration(const benchmark::State& state, double elapsedSeconds) {
    return state.iterations() ? elapsedSeconds * 1e6 / double(state.iterations()) : 0;
}

}  // namespace benchfig

#define BENCH_MAIN_WITH_FIGURES()                                         \
    int main(int argc, char** argv) {                                     \
        benchmark::Initialize(&argc, argv);                               \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        benchmark::RunSpecifiedBenchmarks();                              \
        benchmark::Shutdown();                                            \
        benchfig::printAll();                                             \
        return 0;                                                         \
    }
