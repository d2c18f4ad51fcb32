// Saving and loading workbook files of 1 000 to 1 000 000 cells through the application's
// store: the time, and the peak of resident memory over what the process held before the
// workbook was made (the model's own size beside it).
//
// The workbook: one sheet twenty columns wide, a bold header row, then rows of a label (one
// of 500 texts) and nineteen numbers with decimals. bench/peers/openpyxl_jobs.py makes the same.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/resident_memory.h"
#include "platform/machine/temporary_drive.h"
#include "tableur/file/open_xml_store.h"
#include "tableur/file/package.h"
#include "tableur/file/workbook_reader.h"
#include "tableur/model/workbook.h"

namespace {

namespace fs = std::filesystem;
using tableur::model::Attr;
using tableur::model::CellRef;
using tableur::model::Patch;
using tableur::model::Rect;

constexpr std::int32_t kColumns = 20;

std::shared_ptr<tableur::model::Workbook> MakeWorkbook(std::int64_t cells) {
  auto workbook =
      std::make_shared<tableur::model::Workbook>(automation::RegionalSettings::French());
  auto sheet = workbook->AddSheet("Feuil1");
  const auto rows = static_cast<std::int32_t>((cells + kColumns - 1) / kColumns);
  for (std::int32_t c = 1; c <= kColumns; ++c)
    sheet->SetContent({1, c}, std::string("Colonne ") + static_cast<char>('A' + c - 1));
  sheet->ApplyFormat(Rect{1, 1, 1, kColumns}, Patch().Set(Attr::Bold, true));
  for (std::int32_t r = 2; r <= rows; ++r) {
    sheet->SetContent({r, 1}, "article " + std::to_string(r % 500));
    for (std::int32_t c = 2; c <= kColumns; ++c)
      sheet->SetContent({r, c}, (r * 7 + c) * 0.25 + 0.01 * c);
  }
  return workbook;
}

// A folder of its own for the files of one run.
class Folder {
 public:
  // In memory where the system has room there, as the host's throwaway drive.
  Folder() : path_(platform::NewTemporaryDriveFolder()) {}
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  fs::path File(std::int64_t cells) const {
    return path_ / ("cells-" + std::to_string(cells) + ".xlsx");
  }

 private:
  fs::path path_;
};

const Folder& Files() {
  static const Folder folder;
  return folder;
}

void Report(benchmark::State& state, std::size_t model_bytes, std::size_t peak_bytes) {
  state.counters["cells"] = static_cast<double>(state.range(0));
  state.counters["model_bytes"] = static_cast<double>(model_bytes);
  state.counters["peak_bytes"] = static_cast<double>(peak_bytes);
}

void SaveWorkbook(benchmark::State& state) {
  tableur::file::OpenXmlStore store;
  const auto file = Files().File(state.range(0));
  const std::size_t base = bench::ResidentBytes();
  const auto workbook = MakeWorkbook(state.range(0));
  const std::size_t model = bench::ResidentBytes() - base;
  bench::ResetPeak();
  store.Save(*workbook, file, "bench.xlsx");
  const std::size_t peak = bench::PeakBytes() - base;
  for (auto _ : state)
    store.Save(*workbook, file, "bench.xlsx");
  Report(state, model, peak);
}

void LoadWorkbook(benchmark::State& state) {
  tableur::file::OpenXmlStore store;
  const auto file = Files().File(state.range(0));
  const auto& settings = automation::RegionalSettings::French();
  store.Save(*MakeWorkbook(state.range(0)), file, "bench.xlsx");
  const std::size_t base = bench::ResidentBytes();
  std::size_t model = 0;
  std::size_t peak = 0;
  bench::ResetPeak();
  {
    const auto loaded = tableur::file::ReadWorkbook(tableur::file::Package::Read(file), settings);
    peak = bench::PeakBytes() - base;
    model = bench::ResidentBytes() - base;
  }
  // Read as the store reads a file it has not read before (it keeps what it read lately).
  for (auto _ : state)
    benchmark::DoNotOptimize(
        tableur::file::ReadWorkbook(tableur::file::Package::Read(file), settings));
  Report(state, model, peak);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (std::int64_t n : {1'000, 10'000, 100'000, 1'000'000})
    b->Arg(n);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(SaveWorkbook)->Apply(Sizes);
BENCHMARK(LoadWorkbook)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
