// Recalculation after one change, for sheets of growing numbers of formula cells: the time
// per formula recalculated must stay flat (linear in the sheet, or better).
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "tableur/formula/dependency_graph.h"
#include "tableur/formula/evaluator.h"
#include "tableur/formula/formula.h"

namespace {

using namespace tableur::formula;

// One sheet stored column by column, enough to evaluate and recalculate.
class ColumnSheet : public EvaluationContext {
 public:
  static std::uint64_t Key(std::int32_t row, std::int32_t column) {
    return (static_cast<std::uint64_t>(column) << 20) | static_cast<std::uint64_t>(row);
  }

  void Set(std::int32_t row, std::int32_t column, Value v) { Slot(row, column) = std::move(v); }

  void SetFormula(std::int32_t row, std::int32_t column, const std::string& text) {
    Formula f = Formula::Parse(text);
    graph_.SetFormula(CellKey{0, row, column}, f.DependenciesIn(*this, 0));
    formulas_.insert_or_assign(Key(row, column), std::move(f));
  }

  // Sets a constant and recalculates what depends on it; answers the formulas recalculated.
  std::size_t Change(std::int32_t row, std::int32_t column, Value v) {
    Set(row, column, std::move(v));
    const CellKey changed[] = {CellKey{0, row, column}};
    const RecalcPlan plan = graph_.AfterChange(changed);
    for (const RecalcStep& step : plan) {
      const Site site{0, {step.cell.row, step.cell.column}};
      Slot(step.cell.row, step.cell.column) =
          step.circular ? Value(kCircularReference)
                        : Evaluate(formulas_.at(Key(step.cell.row, step.cell.column)), *this, site);
    }
    return plan.size();
  }

  std::optional<SheetId> FindSheet(std::string_view) const override { return std::nullopt; }
  std::string SheetName(SheetId) const override { return "Feuil1"; }
  Value CellValue(SheetId, std::int32_t row, std::int32_t column) const override {
    const auto c = static_cast<std::size_t>(column);
    return c < columns_.size() ? columns_[c][static_cast<std::size_t>(row)] : Value();
  }
  void ForEachValue(SheetId, const Area& area, const CellVisitor& visit) const override {
    for (std::int32_t c = area.first.column;
         c <= area.last.column && static_cast<std::size_t>(c) < columns_.size(); ++c) {
      const auto& column = columns_[static_cast<std::size_t>(c)];
      for (std::int32_t r = area.first.row; r <= area.last.row; ++r) {
        const Value& v = column[static_cast<std::size_t>(r)];
        if (!v.IsEmpty()) visit(r, c, v);
      }
    }
  }
  std::optional<NameDefinition> FindName(std::string_view, SheetId) const override {
    return std::nullopt;
  }
  std::uint32_t Language() const override { return kEnglish; }
  const automation::RegionalSettings& Settings() const override { return settings_; }
  double Now() const override { return 38049; }
  std::string CurrentFolder() const override { return {}; }
  bool SetCurrentFolder(const std::string&) override { return false; }

 private:
  Value& Slot(std::int32_t row, std::int32_t column) {
    const auto c = static_cast<std::size_t>(column);
    if (columns_.size() <= c) columns_.resize(c + 1, std::vector<Value>(kMaxRow + 1));
    return columns_[c][static_cast<std::size_t>(row)];
  }

  std::vector<std::vector<Value>> columns_;
  std::unordered_map<std::uint64_t, Formula> formulas_;
  DependencyGraph graph_;
  automation::RegionalSettings settings_ = automation::RegionalSettings::UnitedStates();
};

// The n-th formula cell of a sheet filled column by column from A2.
std::pair<std::int32_t, std::int32_t> Place(std::int64_t n) {
  return {static_cast<std::int32_t>(n % (kMaxRow - 1)) + 2,
          static_cast<std::int32_t>(n / (kMaxRow - 1)) + 1};
}

std::string A1(std::int32_t row, std::int32_t column) {
  return ColumnLetters(column) + std::to_string(row);
}

// Every formula reads the one before it: one change recalculates them all, in order.
void BM_RecalculateChain(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  ColumnSheet sheet;
  sheet.Set(1, 1, 1.0);
  std::pair<std::int32_t, std::int32_t> previous{1, 1};
  for (std::int64_t i = 0; i < n; ++i) {
    const auto [row, column] = Place(i);
    sheet.SetFormula(row, column, "=" + A1(previous.first, previous.second) + "+1");
    previous = {row, column};
  }
  double start = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sheet.Change(1, 1, start));
    start += 1;
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}
BENCHMARK(BM_RecalculateChain)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// A practice table: each row multiplies its own two cells, one total sums the products.
// Changing one quantity recalculates one product and the total, whatever the table's size.
void BM_RecalculateOneRowOfATable(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  ColumnSheet sheet;
  const std::int32_t rows = static_cast<std::int32_t>(std::min<std::int64_t>(n, kMaxRow - 1));
  std::int64_t placed = 0;
  for (std::int32_t column = 3; placed < n; column += 3) {
    for (std::int32_t r = 1; r <= rows && placed < n; ++r, ++placed) {
      sheet.Set(r, column - 2, static_cast<double>(r));
      sheet.Set(r, column - 1, 2.0);
      sheet.SetFormula(r, column, "=" + A1(r, column - 2) + "*" + A1(r, column - 1));
    }
  }
  sheet.SetFormula(kMaxRow, 3, "=SUM(C1:C" + std::to_string(rows) + ")");
  double q = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sheet.Change(1, 2, q));
    q += 1;
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_RecalculateOneRowOfATable)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

}  // namespace
