// Formatting the whole sheet, then reading the font name of A1:Z100 and of one cell, through
// the automation interface, on sheets holding more and more cells: neither the time nor the
// memory may grow with the number of cells.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <memory>

#include "engine/spreadsheet/spreadsheet.h"
#include "platform/machine/machine.h"
#include "platform/machine/temporary_drive.h"
#include "tableur/app/install.h"

namespace {

using automation::Ref;
using automation::Variant;

// A machine with the application and one workbook whose first sheet holds A1:Z100 and
// about `extra` more cells below it, in whole rows.
class Fixture {
 public:
  explicit Fixture(std::int64_t extra) {
    drive_ = platform::NewTemporaryDriveFolder();
    platform::MachineOptions options;
    options.drive_c = drive_;
    options.temporary_drive = true;
    machine_ = platform::Machine::Create(std::move(options));
    tableur::Install(*machine_);
    app_ = automation::QueryInterface<spreadsheet::Application>(
        machine_->Objects().CreateObject(tableur::kProgId));
    app_->Workbooks()->Add();
    sheet_ = app_->ActiveSheet();
    sheet_->Range("A1:Z100")->SetValue(Variant(1.0));
    if (extra > 0) {
      // One range per filled row keeps the set-up short.
      const auto last_row = static_cast<std::int32_t>(101 + (extra - 1) / 256);
      sheet_->Range("A101:IV" + std::to_string(last_row))->SetValue(Variant(2.0));
    }
  }
  ~Fixture() {
    sheet_.Reset();
    app_->Workbooks()->Item(Variant(1))->Close(false);
    app_->Quit();
    app_.Reset();
    machine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(drive_, ec);
  }

  spreadsheet::Worksheet& sheet() { return *sheet_; }

 private:
  std::filesystem::path drive_;
  std::unique_ptr<platform::Machine> machine_;
  Ref<spreadsheet::Application> app_;
  Ref<spreadsheet::Worksheet> sheet_;
};

std::size_t HeapInUse() {
  return mallinfo2().uordblks;
}

const char* const kFonts[] = {"Verdana", "Tahoma"};

void FormatWholeSheet(benchmark::State& state) {
  Fixture f(state.range(0));
  auto font = f.sheet().Cells()->Font();
  const std::size_t before = HeapInUse();
  std::size_t i = 0;
  for (auto _ : state)
    font->SetName(kFonts[i++ % 2]);
  state.counters["heap_bytes_per_format"] =
      static_cast<double>(HeapInUse() - before) / static_cast<double>(state.iterations());
}

void ReadFontNameOfA1Z100(benchmark::State& state) {
  Fixture f(state.range(0));
  f.sheet().Cells()->Font()->SetName("Verdana");
  auto font = f.sheet().Range("A1:Z100")->Font();
  const std::size_t before = HeapInUse();
  for (auto _ : state)
    benchmark::DoNotOptimize(font->Name());
  state.counters["heap_bytes_per_read"] =
      static_cast<double>(HeapInUse() - before) / static_cast<double>(state.iterations());
}

void ReadFontNameOfOneCell(benchmark::State& state) {
  Fixture f(state.range(0));
  f.sheet().Cells()->Font()->SetName("Verdana");
  auto font = f.sheet().Range("M50")->Font();
  for (auto _ : state)
    benchmark::DoNotOptimize(font->Name());
}

// The cells a sheet holds besides A1:Z100.
void Sizes(benchmark::internal::Benchmark* b) {
  for (std::int64_t n : {0, 10'000, 100'000, 300'000})
    b->Arg(n);
}

BENCHMARK(FormatWholeSheet)->Apply(Sizes);
BENCHMARK(ReadFontNameOfA1Z100)->Apply(Sizes);
BENCHMARK(ReadFontNameOfOneCell)->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
