#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tableur/formula/context.h"
#include "tableur/formula/formula.h"

namespace tableur::formula {

// A cell of the workbook.
struct CellKey {
  SheetId sheet = 0;
  std::int32_t row = 1;
  std::int32_t column = 1;
  friend bool operator==(CellKey, CellKey) = default;
};

// One formula to recalculate, in order; a cell on a circular reference is to take the error
// value kCircularReference instead of being evaluated.
struct RecalcStep {
  CellKey cell;
  bool circular = false;
};
using RecalcPlan = std::vector<RecalcStep>;

// Which formula cells read which cells, so that a change recalculates what depends on it and
// nothing else, every formula after the formulas it reads. No walk recurses over the cells.
class DependencyGraph {
 public:
  DependencyGraph();
  ~DependencyGraph();
  DependencyGraph(DependencyGraph&&) noexcept;
  DependencyGraph& operator=(DependencyGraph&&) noexcept;

  // The cell holds a formula that reads these (replacing what it read before).
  void SetFormula(CellKey cell, const Dependencies& dependencies);
  // The cell no longer holds a formula.
  void RemoveFormula(CellKey cell);
  // Forgets every formula of the sheet.
  void RemoveSheet(SheetId sheet);
  bool HasFormula(CellKey cell) const;
  std::size_t FormulaCount() const;

  // The formulas to recalculate after these cells changed (a constant typed, a formula set or
  // cleared): the changed formulas themselves, every formula that reads a changed cell
  // directly or not, and the volatile ones.
  RecalcPlan AfterChange(std::span<const CellKey> changed) const;
  // After a name was defined, redefined or deleted.
  RecalcPlan AfterNameChange(std::string_view name) const;
  // Every formula (a workbook just opened).
  RecalcPlan All() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tableur::formula
