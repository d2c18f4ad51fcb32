#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/regional_settings.h"
#include "tableur/formula/ast.h"
#include "tableur/formula/context.h"
#include "tableur/formula/language.h"

namespace tableur::formula {

// How a formula is written: the language of its function names, Booleans and error values,
// the separator between arguments and the decimal mark of numbers.
struct Notation {
  std::uint32_t language = kEnglish;
  char argument_separator = ',';
  char decimal_mark = '.';

  // As Range.Formula reads and writes formulas.
  static Notation English() { return {}; }
  // As a person types them in the application of that language under those settings
  // (French: "=SOMME(B5;C5)*1,5").
  static Notation Local(std::uint32_t language, const automation::RegionalSettings& rs);
};

// How a formula prints.
struct PrintOptions {
  Notation notation;
  bool r1c1 = false;
  CellPosition cell;  // the formula's cell, for R1C1 notation
  // When given, defined names and sheet names are spelt as the workbook spells them now.
  const EvaluationContext* workbook = nullptr;
  SheetId sheet = 0;
};

// What a formula reads, for the recalculation.
struct Dependencies {
  std::vector<SheetArea> ranges;   // its cells and areas, defined names resolved
  std::vector<std::string> names;  // the names it uses, defined or not
  bool is_volatile = false;
};

// A parsed formula. Copies are cheap enough to hold one per cell.
class Formula {
 public:
  // A formula in A1 notation, "=" first ("=SUM(B5:B10)", "= B5 * C5"). Bad input fails with
  // error 1004 and a description of the fault and where it is; the formula is then refused.
  static Formula Parse(std::string_view text, const Notation& notation = Notation::English());
  // A formula in R1C1 notation, its relative parts counted from `cell` ("=RC[-2]*RC[-1]").
  static Formula ParseR1C1(std::string_view text, CellPosition cell,
                           const Notation& notation = Notation::English());

  // Range.Formula and Range.FormulaR1C1: spaces as typed, references and function names in
  // upper case, names as defined (as typed when the workbook does not know them).
  std::string Text(const PrintOptions& options = {}) const;
  std::string TextR1C1(CellPosition cell) const;

  // The formula copied `rows` down and `columns` right (negative: up, left): relative
  // references follow, absolute ones stay, one pushed off the grid becomes #REF!.
  Formula Moved(std::int32_t rows, std::int32_t columns) const;
  // Follows a sheet's new name (letter case of the old one ignored).
  void RenameSheet(std::string_view old_name, std::string_view new_name);

  Dependencies DependenciesIn(const EvaluationContext& workbook, SheetId sheet) const;
  bool IsVolatile() const;

  const std::vector<Node>& Nodes() const { return nodes_; }
  const std::string& String(std::uint32_t index) const { return strings_[index]; }

 private:
  friend class FormulaBuilder;

  std::vector<Node> nodes_;
  // Literals, names, sheet names and whitespace, which nodes point to by index.
  std::vector<std::string> strings_;
  // Whitespace between the last token and the end (kNoIndex: none).
  std::uint32_t trailing_spaces_ = kNoIndex;
};

}  // namespace tableur::formula
