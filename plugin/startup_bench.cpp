// Cost of the start-up sequence. Its steps run once per process, so the first call is timed
// by hand in a single iteration (what every run of the program pays); later calls show what a
// repeated call costs (nothing but the once-flag).
#include <benchmark/benchmark.h>

#include <chrono>

#include "plugin/startup.h"

namespace plugin {
namespace {

void BM_StartUpFirstCall(benchmark::State& state) {
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    StartUp();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    state.SetIterationTime(spent.count());
  }
}
BENCHMARK(BM_StartUpFirstCall)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_StartUpAgain(benchmark::State& state) {
  for (auto _ : state) StartUp();
}
BENCHMARK(BM_StartUpAgain);

}  // namespace
}  // namespace plugin
