// The module's calls as the host makes them, on the throwaway drive that `play` uses: setting
// a step up (InitQuestion, the delivery of its file included), judging it (TestePoint, with
// the outcome read back) and a whole step (set-up, the learner's entry, the test, closing),
// for steps 104, 110, 115 and 122. The application is already running: these are warm calls.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/spreadsheet/learner.h"
#include "host/session/session.h"

namespace {

using host::session::Session;
using host::session::SessionOptions;

// What the learner does in each step, as the shipped scenarios where the step is right.
const std::map<std::int32_t, std::function<void(Session&)>> kLearnerEntries = {
    {104,
     [](Session& s) {
       auto& learner = s.Learner();
       learner.ActivateSheet("marseille");
       learner.Select("IV65536");
     }},
    {110, [](Session& s) { s.Learner().Type("D11", "=SOMME(D5:D10)"); }},
    {115, [](Session& s) { s.Learner().Clear("E3", spreadsheet::ClearKind::Formats); }},
    {122,
     [](Session& s) {
       auto& learner = s.Learner();
       learner.MakeFolder(s.WorkFolder() + "essai");
       learner.SaveAs(s.WorkFolder() + "essai\\application.xls");
     }},
};

SessionOptions Options() {
  SessionOptions options;
  options.workbooks = D52807_WORKBOOKS_DIR;
  options.now = 38'000;  // a fixed clock, as the demo's
  return options;
}

// A session whose application already runs and has set `step` up once.
struct WarmSession {
  explicit WarmSession(std::int32_t step) : session(Options()) { session.Step(step); }
  Session session;
};

void InitQuestion(benchmark::State& state) {
  const auto step = static_cast<std::int32_t>(state.range(0));
  WarmSession warm(step);
  for (auto _ : state)
    warm.session.Step(step);
}

void TestePoint(benchmark::State& state) {
  const auto step = static_cast<std::int32_t>(state.range(0));
  WarmSession warm(step);
  kLearnerEntries.at(step)(warm.session);
  for (auto _ : state)
    benchmark::DoNotOptimize(warm.session.Correct());
}

void WholeStep(benchmark::State& state) {
  const auto step = static_cast<std::int32_t>(state.range(0));
  WarmSession warm(step);
  for (auto _ : state) {
    warm.session.Step(step);
    kLearnerEntries.at(step)(warm.session);
    benchmark::DoNotOptimize(warm.session.Correct());
    warm.session.CloseStep();
  }
}

void Steps(benchmark::internal::Benchmark* b) {
  for (const auto& [step, entry] : kLearnerEntries)
    b->Arg(step);
  b->Unit(benchmark::kMicrosecond);
}

BENCHMARK(InitQuestion)->Apply(Steps);
BENCHMARK(TestePoint)->Apply(Steps);
BENCHMARK(WholeStep)->Apply(Steps);

}  // namespace

BENCHMARK_MAIN();
