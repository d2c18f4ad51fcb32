// Setting steps 104, 110 and 122 up and judging them through each application, LibreOffice
// and the stand-in, in the same iterations: "libreoffice_over_tableur" is how many times
// longer LibreOffice took. Then the cold start of soffice (a new private profile each time),
// and a first step with it, beside the stand-in's first step.
//
//   build/bench/calc/calc_bench [--benchmark_repetitions=N]

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/install.h"
#include "calc/office.h"
#include "host/script/commands.h"
#include "host/script/lexer.h"
#include "host/session/learner_actions.h"
#include "host/session/session.h"

namespace {

using Clock = std::chrono::steady_clock;
using host::session::ApplicationKind;
using host::session::Session;
using host::session::SessionOptions;

// What the learner does in each step, as the shipped scenarios where the step is right.
const std::map<std::int32_t, std::vector<std::string>> kLearnerEntries = {
    {104, {"sheet marseille", "select IV65536"}},
    {110, {"type D11 =SOMME(D5:D10)"}},
    {122, {"mkdir %WORK%essai", "save-as %WORK%essai\\application.xls"}},
};

SessionOptions Options(ApplicationKind application) {
  SessionOptions options;
  options.application = application;
  options.workbooks = D52807_WORKBOOKS_DIR;
  options.now = 38'000;  // a fixed clock, as the demo's
  return options;
}

// One step as the host plays it: set up, the learner's entries, judged.
void PlayStep(Session& session, std::int32_t step) {
  session.Step(step);
  for (const auto& line : kLearnerEntries.at(step)) {
    host::session::Perform(session, host::script::ParseCommand(host::script::SplitWords(line)));
  }
  benchmark::DoNotOptimize(session.Correct());
}

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

void SetUpAndJudge(benchmark::State& state) {
  const auto step = static_cast<std::int32_t>(state.range(0));
  // Both applications already run: the first step starts them.
  Session office(Options(ApplicationKind::LibreOffice));
  Session stand_in(Options(ApplicationKind::Tableur));
  PlayStep(office, step);
  PlayStep(stand_in, step);
  double office_seconds = 0;
  double stand_in_seconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    PlayStep(office, step);
    office_seconds += Seconds(t0);
    t0 = Clock::now();
    PlayStep(stand_in, step);
    stand_in_seconds += Seconds(t0);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["libreoffice_ms"] = office_seconds * 1e3 / n;
  state.counters["tableur_ms"] = stand_in_seconds * 1e3 / n;
  state.counters["libreoffice_over_tableur"] = office_seconds / stand_in_seconds;
}
BENCHMARK(SetUpAndJudge)->Arg(104)->Arg(110)->Arg(122)->Unit(benchmark::kMillisecond);

// soffice from nothing to answering over its pipe, with a profile made for it.
void ColdStart(benchmark::State& state) {
  calc::OfficeOptions o;
  o.program = D52807_OFFICE_PROGRAM_DIR;
  for (auto _ : state) {
    auto office = std::make_unique<calc::Office>(o);
    state.PauseTiming();
    office.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ColdStart)->Unit(benchmark::kMillisecond)->Iterations(5);

// A new run's first step: the application started, step 110 set up and judged.
void FirstStep(benchmark::State& state) {
  double office_seconds = 0;
  double stand_in_seconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    {
      Session office(Options(ApplicationKind::LibreOffice));
      PlayStep(office, 110);
      office_seconds += Seconds(t0);
    }
    t0 = Clock::now();
    {
      Session stand_in(Options(ApplicationKind::Tableur));
      PlayStep(stand_in, 110);
      stand_in_seconds += Seconds(t0);
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["libreoffice_ms"] = office_seconds * 1e3 / n;
  state.counters["tableur_ms"] = stand_in_seconds * 1e3 / n;
  state.counters["libreoffice_over_tableur"] = office_seconds / stand_in_seconds;
}
BENCHMARK(FirstStep)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
