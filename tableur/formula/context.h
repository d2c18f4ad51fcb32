#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/regional_settings.h"
#include "tableur/formula/reference.h"
#include "tableur/formula/value.h"

namespace tableur::formula {

// A worksheet of the workbook, as the model numbers them.
using SheetId = std::uint32_t;

// A range of one sheet.
struct SheetArea {
  SheetId sheet = 0;
  Area area;
  friend bool operator==(const SheetArea&, const SheetArea&) = default;
};

// A defined name: its spelling as defined, and the range it refers to (nothing: the name
// stands for a constant).
struct NameDefinition {
  std::string name;
  std::optional<SheetArea> reference;
  Value constant;
};

// Where a formula sits: its sheet and its cell (for relative references, implicit
// intersection and R1C1 notation).
struct Site {
  SheetId sheet = 0;
  CellPosition cell;
};

// What a formula reads from the workbook and the application. The model implements it.
class EvaluationContext {
 public:
  virtual ~EvaluationContext() = default;

  // A sheet by name, letter case ignored.
  virtual std::optional<SheetId> FindSheet(std::string_view name) const = 0;
  // The sheet's name as it is spelt now.
  virtual std::string SheetName(SheetId sheet) const = 0;
  // A cell's value; Empty for an empty cell (a formula cell gives its last result).
  virtual Value CellValue(SheetId sheet, std::int32_t row, std::int32_t column) const = 0;
  // Every non-empty cell of the area, row by row; a sparse sheet visits only what it holds.
  using CellVisitor = std::function<void(std::int32_t row, std::int32_t column, const Value&)>;
  virtual void ForEachValue(SheetId sheet, const Area& area, const CellVisitor& visit) const = 0;
  // A defined name, letter case ignored: one of the formula's sheet first, then the
  // workbook's.
  virtual std::optional<NameDefinition> FindName(std::string_view name, SheetId sheet) const = 0;

  // The application's language (function names and words of texts) and the user's settings
  // (numbers and dates read from texts and written into them).
  virtual std::uint32_t Language() const = 0;
  virtual const automation::RegionalSettings& Settings() const = 0;
  // The date and time now, as a serial (TODAY, NOW).
  virtual double Now() const = 0;
  // The application's current folder (the macro function DIRECTORY). Setting it answers
  // false when the folder does not exist.
  virtual std::string CurrentFolder() const = 0;
  virtual bool SetCurrentFolder(const std::string& folder) = 0;
};

}  // namespace tableur::formula
