// Answers made of escapes: a workspace whose name is nothing but "\n" escapes, 1, 2, 4 and 8 MB
// of answer. Timed: finding the end of the answer's first value, and decoding it as
// `workspace get` does (the first value into the workspace record). Each reads a string in one
// pass, so the time per MB stays the same as the answer grows; a scan that searched the rest of
// the string again after each escape would take twice as long per MB at each doubling.
#include <benchmark/benchmark.h>

#include <string>

#include "support/json.h"
#include "vantrel/models_v1.h"

namespace {

constexpr size_t kMB = 1000 * 1000;

// A workspace answer of exactly `bytes` bytes, its name made of "\n" escapes.
std::string EscapedAnswer(size_t bytes) {
  const std::string head = R"({"id":"ws-escapes","name":")";
  const std::string tail = R"(","description":"escapes","status":"ACTIVE"})";
  std::string answer = head;
  answer.reserve(bytes);
  const size_t room = bytes - head.size() - tail.size();
  for (size_t i = 0; i + 2 <= room; i += 2) answer += "\\n";
  if (room % 2 != 0) answer += 'n';
  answer += tail;
  return answer;
}

void PerMB(benchmark::State& state, size_t bytes) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  // The time of one MB of the answer ("per_MB=4.2ms"): the same at every size when the read is
  // one pass.
  state.counters["per_MB"] = benchmark::Counter(
      static_cast<double>(bytes) / kMB,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FirstValueEnd(benchmark::State& state) {
  const std::string answer = EscapedAnswer(static_cast<size_t>(state.range(0)) * kMB);
  for (auto _ : state) {
    const size_t end = support::json::internal::FirstValueEnd(answer);
    if (end != answer.size()) state.SkipWithError("the first value does not end at the end");
    benchmark::DoNotOptimize(end);
  }
  PerMB(state, answer.size());
}
BENCHMARK(BM_FirstValueEnd)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_DecodeWorkspaceAnswer(benchmark::State& state) {
  const std::string answer = EscapedAnswer(static_cast<size_t>(state.range(0)) * kMB);
  for (auto _ : state) {
    vantrel::WorkspaceResponse workspace;
    if (support::Error err = support::json::DecodeFirst(answer, workspace))
      state.SkipWithError(err.Text().c_str());
    benchmark::DoNotOptimize(workspace.Name.data());
  }
  PerMB(state, answer.size());
}
BENCHMARK(BM_DecodeWorkspaceAnswer)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
