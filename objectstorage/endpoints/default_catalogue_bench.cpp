// Cost of the endpoint catalogue's start-up step, and of the expansion that the first
// resolution pays.
#include <benchmark/benchmark.h>

#include "objectstorage/endpoints/default_catalogue.h"

namespace objectstorage::endpoints {
namespace {

void BM_Init(benchmark::State& state) {
  for (auto _ : state) Init();
}
BENCHMARK(BM_Init);

void BM_BuildDefaultPartitions(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildDefaultPartitions());
}
BENCHMARK(BM_BuildDefaultPartitions)->Unit(benchmark::kMicrosecond);

void BM_ResolveOnBuiltCatalogue(benchmark::State& state) {
  const auto& aws = DefaultPartitions().front();
  for (auto _ : state) benchmark::DoNotOptimize(EndpointFor(aws, "s3", "eu-west-2"));
}
BENCHMARK(BM_ResolveOnBuiltCatalogue);

}  // namespace
}  // namespace objectstorage::endpoints
