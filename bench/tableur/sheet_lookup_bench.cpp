// Finding sheets and names in workbooks of many of them, and opening such workbooks. The model
// keeps sheets indexed by id and by folded name; the peers are the old ways: a scan of the
// sheets, folding both names at each comparison.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/runtime/text.h"
#include "tableur/file/package.h"
#include "tableur/file/workbook_reader.h"
#include "tableur/file/workbook_writer.h"
#include "tableur/model/workbook.h"

namespace {

using Clock = std::chrono::steady_clock;
using tableur::model::Workbook;

std::shared_ptr<tableur::model::Sheet> PeerFindSheet(const Workbook& book, std::string_view name) {
  for (const auto& s : book.Sheets()) {
    if (automation::text::LCase(s->Name()) == automation::text::LCase(name)) return s;
  }
  return nullptr;
}

std::shared_ptr<tableur::model::Sheet> PeerFindSheetById(const Workbook& book, std::uint32_t id) {
  for (const auto& s : book.Sheets()) {
    if (s->id() == id) return s;
  }
  return nullptr;
}

const tableur::model::DefinedName* PeerFindName(const Workbook& book, std::string_view name) {
  for (const auto& n : book.names) {
    if (automation::text::LCase(n.name) == automation::text::LCase(name)) return &n;
  }
  return nullptr;
}

// Each iteration looks up 100 names spread over the workbook, written in upper case, with the
// model and with the peer; "peer_over_model" is how many times longer the peer took.
template <class Key, class ModelFind, class PeerFind>
void LookUp(benchmark::State& state, const Workbook& book, const std::vector<Key>& wanted,
            ModelFind model, PeerFind peer) {
  double model_seconds = 0;
  double peer_seconds = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (const auto& w : wanted)
      benchmark::DoNotOptimize(model(book, w));
    const auto t1 = Clock::now();
    for (const auto& w : wanted)
      benchmark::DoNotOptimize(peer(book, w));
    const auto t2 = Clock::now();
    model_seconds += std::chrono::duration<double>(t1 - t0).count();
    peer_seconds += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["model_ns_per_lookup"] =
      model_seconds * 1e9 / static_cast<double>(state.iterations() * wanted.size());
  state.counters["peer_over_model"] = peer_seconds / model_seconds;
}

std::vector<std::string> Spread(std::int64_t count, const char* prefix) {
  std::vector<std::string> wanted;
  for (std::int64_t i = 0; i < 100; ++i)
    wanted.push_back(prefix + std::to_string(i * count / 100));
  return wanted;
}

void BM_FindSheetByName(benchmark::State& state) {
  Workbook book(automation::RegionalSettings::French());
  for (std::int64_t i = 0; i < state.range(0); ++i)
    book.AddSheet("Feuille_é" + std::to_string(i));
  LookUp(
      state, book, Spread(state.range(0), "FEUILLE_É"),
      [](const Workbook& b, const std::string& w) { return b.FindSheet(w); }, PeerFindSheet);
}
BENCHMARK(BM_FindSheetByName)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindDefinedName(benchmark::State& state) {
  Workbook book(automation::RegionalSettings::French());
  auto sheet = book.AddSheet("paris");
  for (std::int64_t i = 0; i < state.range(0); ++i)
    book.DefineName({"quantité_" + std::to_string(i), "=paris!$A$1", nullptr, false});
  LookUp(
      state, book, Spread(state.range(0), "QUANTITÉ_"),
      [](const Workbook& b, const std::string& w) { return b.FindName(w); }, PeerFindName);
}
BENCHMARK(BM_FindDefinedName)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FindSheetById(benchmark::State& state) {
  Workbook book(automation::RegionalSettings::French());
  std::vector<std::uint32_t> ids;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    const auto sheet = book.AddSheet("Feuille" + std::to_string(i));
    if (i % (state.range(0) / 100) == 0) ids.push_back(sheet->id());
  }
  LookUp(
      state, book, ids, [](const Workbook& b, std::uint32_t id) { return b.FindSheet(id); },
      PeerFindSheetById);
}
BENCHMARK(BM_FindSheetById)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Reading a workbook file of that many sheets, each with a formula on the next one: the time a
// sheet should stay the same however many there are.
void BM_OpenManySheets(benchmark::State& state) {
  Workbook book(automation::RegionalSettings::French());
  const auto count = state.range(0);
  for (std::int64_t i = 0; i < count; ++i) {
    auto sheet = book.AddSheet("S" + std::to_string(i + 1));
    auto& cell = sheet->Ensure({1, 1});
    cell.formula = "=S" + std::to_string((i + 1) % count + 1) + "!A1+1";
    cell.value = 1.0;
  }
  const std::string bytes = tableur::file::WriteWorkbook(book).ToBytes();
  for (auto _ : state) {
    benchmark::DoNotOptimize(tableur::file::ReadWorkbook(tableur::file::Package::FromBytes(bytes),
                                                         automation::RegionalSettings::French()));
  }
  state.counters["us_per_sheet"] = benchmark::Counter(
      static_cast<double>(count) * 1e-6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenManySheets)->Arg(1000)->Arg(3000)->Arg(9000)->Unit(benchmark::kMillisecond);

}  // namespace
