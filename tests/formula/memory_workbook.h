#pragma once

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime/text.h"
#include "tableur/formula/context.h"
#include "tableur/formula/dependency_graph.h"
#include "tableur/formula/evaluator.h"
#include "tableur/formula/formula.h"

namespace tableur::formula {

// Readable values in test failures.
inline void PrintTo(const Value& v, std::ostream* os) {
  if (v.IsEmpty()) {
    *os << "Empty";
  } else if (v.IsNumber()) {
    *os << v.Number();
  } else if (v.IsText()) {
    *os << '"' << v.Text() << '"';
  } else if (v.IsBoolean()) {
    *os << (v.Boolean() ? "TRUE" : "FALSE");
  } else {
    *os << ErrorText(v.Error(), kEnglish);
  }
}

}  // namespace tableur::formula

namespace tableur::formula::testing {

// A small workbook held in memory: sheets by name, cells with constants or formulas, defined
// names, recalculated through the dependency graph after every change as the model does.
class MemoryWorkbook : public EvaluationContext {
 public:
  explicit MemoryWorkbook(
      std::vector<std::string> sheets = {"paris", "marseille"}, std::uint32_t language = kEnglish,
      automation::RegionalSettings settings = automation::RegionalSettings::UnitedStates())
      : sheets_(std::move(sheets)), language_(language), settings_(std::move(settings)) {}

  // Sets a cell of the first sheet by its A1 address ("B5"): a text starting with "=" is a
  // formula in English notation.
  void Set(const std::string& address, Value v, SheetId sheet = 0) {
    const auto a = ParseA1(address)->area.first;
    const CellKey key{sheet, a.row, a.column};
    if (v.IsText() && !v.Text().empty() && v.Text()[0] == '=') {
      Formula f = Formula::Parse(v.Text());
      graph_.SetFormula(key, f.DependenciesIn(*this, sheet));
      formulas_.insert_or_assign(Tuple(key), std::move(f));
      values_.erase(Tuple(key));
    } else {
      graph_.RemoveFormula(key);
      formulas_.erase(Tuple(key));
      if (v.IsEmpty()) {
        values_.erase(Tuple(key));
      } else {
        values_[Tuple(key)] = std::move(v);
      }
    }
    Recalculate(graph_.AfterChange(std::vector<CellKey>{key}));
  }

  void SetFormulaObject(CellKey key, Formula f) {
    graph_.SetFormula(key, f.DependenciesIn(*this, key.sheet));
    formulas_.insert_or_assign(Tuple(key), std::move(f));
    Recalculate(graph_.AfterChange(std::vector<CellKey>{key}));
  }

  Value Get(const std::string& address, SheetId sheet = 0) const {
    const auto a = ParseA1(address)->area.first;
    return CellValue(sheet, a.row, a.column);
  }

  const Formula* FormulaAt(const std::string& address, SheetId sheet = 0) const {
    const auto a = ParseA1(address)->area.first;
    auto it = formulas_.find({sheet, a.row, a.column});
    return it == formulas_.end() ? nullptr : &it->second;
  }

  // Defines (or, with an empty reference, deletes) a name: "paris!$B$5:$B$10".
  void DefineName(const std::string& name, const std::string& reference) {
    const std::string upper = automation::text::UCase(name);
    if (reference.empty()) {
      names_.erase(upper);
    } else {
      auto address = ParseA1(reference);
      SheetId sheet = address->sheet.empty() ? 0 : *FindSheet(address->sheet);
      names_[upper] = NameDefinition{name, SheetArea{sheet, address->area}, {}};
    }
    Recalculate(graph_.AfterNameChange(name));
  }

  void Recalculate(const RecalcPlan& plan) {
    ++recalculations_;
    for (const RecalcStep& step : plan) {
      const auto key = Tuple(step.cell);
      values_[key] = step.circular
                         ? Value(kCircularReference)
                         : Evaluate(formulas_.at(key), *this,
                                    Site{step.cell.sheet, {step.cell.row, step.cell.column}});
      ++evaluations_;
    }
  }

  DependencyGraph& Graph() { return graph_; }
  int Evaluations() const { return evaluations_; }
  double now = 38049.5;  // 3 March 2004, noon
  std::string folder = "C:\\Documents and Settings\\eleve\\Mes documents";
  std::vector<std::string> existing_folders{"C:\\essai"};

  // EvaluationContext
  std::optional<SheetId> FindSheet(std::string_view name) const override {
    const std::string upper = automation::text::UCase(name);
    for (SheetId i = 0; i < sheets_.size(); ++i) {
      if (automation::text::UCase(sheets_[i]) == upper) return i;
    }
    return std::nullopt;
  }
  std::string SheetName(SheetId sheet) const override { return sheets_.at(sheet); }
  Value CellValue(SheetId sheet, std::int32_t row, std::int32_t column) const override {
    auto it = values_.find({sheet, row, column});
    return it == values_.end() ? Value() : it->second;
  }
  void ForEachValue(SheetId sheet, const Area& area, const CellVisitor& visit) const override {
    for (auto it = values_.lower_bound({sheet, area.first.row, 0});
         it != values_.end() && std::get<0>(it->first) == sheet &&
         std::get<1>(it->first) <= area.last.row;
         ++it) {
      const auto [s, row, column] = it->first;
      if (area.Contains(row, column) && !it->second.IsEmpty()) visit(row, column, it->second);
    }
  }
  std::optional<NameDefinition> FindName(std::string_view name, SheetId) const override {
    auto it = names_.find(automation::text::UCase(name));
    if (it == names_.end()) return std::nullopt;
    return it->second;
  }
  std::uint32_t Language() const override { return language_; }
  const automation::RegionalSettings& Settings() const override { return settings_; }
  double Now() const override { return now; }
  std::string CurrentFolder() const override { return folder; }
  bool SetCurrentFolder(const std::string& f) override {
    for (const auto& e : existing_folders) {
      if (automation::text::UCase(e) == automation::text::UCase(f)) {
        folder = e;
        return true;
      }
    }
    return false;
  }

 private:
  using CellTuple = std::tuple<SheetId, std::int32_t, std::int32_t>;
  static CellTuple Tuple(CellKey k) { return {k.sheet, k.row, k.column}; }

  std::vector<std::string> sheets_;
  std::uint32_t language_;
  automation::RegionalSettings settings_;
  std::map<CellTuple, Value> values_;
  std::map<CellTuple, Formula> formulas_;
  std::map<std::string, NameDefinition> names_;
  DependencyGraph graph_;
  int recalculations_ = 0;
  int evaluations_ = 0;
};

}  // namespace tableur::formula::testing
