#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/variant.h"
#include "tableur/formula/dependency_graph.h"
#include "tableur/formula/formula.h"
#include "tableur/model/workbook.h"
#include "tableur/numfmt/number_format.h"

namespace tableur::app {

class App;

// Formulas, number formats and typed entries as the application applies them to its
// workbooks: the parsed formula of every formula cell, what each reads, recalculation after
// each change, and the texts cells show. The one place that calls the formula, number-format
// and entry libraries.
class Calculation {
 public:
  explicit Calculation(App& app);
  ~Calculation();

  // A workbook the application starts holding (new or opened): its formulas are parsed and
  // evaluated. Forget() when it closes.
  void Adopt(model::Workbook& book);
  void Forget(const model::Workbook& book);

  // --- Contents --------------------------------------------------------------------------
  // Range.Formula: a text starting with "=" is a formula in English notation (a faulty one
  // fails with 1004 and changes nothing); anything else a constant read as the English
  // application reads it.
  void SetFormula(model::Workbook& book, model::Sheet& sheet, model::CellRef cell,
                  const std::string& text);
  void SetFormulaR1C1(model::Workbook& book, model::Sheet& sheet, model::CellRef cell,
                      const std::string& text);
  // Range.Value: a text is read as typed (a formula in English notation), numbers, dates,
  // Booleans and error values are stored as they are; a date brings a date format to a cell
  // in General.
  void SetValue(model::Workbook& book, model::Sheet& sheet, model::CellRef cell,
                const automation::Variant& value);
  // A person typing into the cell in the application's language.
  void Type(model::Workbook& book, model::Sheet& sheet, model::CellRef cell,
            const std::string& text);
  // The cells lost their contents (cleared, or their sheet is going): formulas forgotten.
  void Cleared(model::Workbook& book, model::Sheet& sheet, const model::Rect& rect);
  // A pasted constant, and a pasted formula moved `rows` down and `columns` right from where
  // it was.
  void SetConstant(model::Workbook& book, model::Sheet& sheet, model::CellRef cell,
                   const model::Value& value);
  void PasteFormula(model::Workbook& book, model::Sheet& sheet, model::CellRef cell,
                    const std::string& formula, std::int32_t rows, std::int32_t columns);

  // --- Reading ---------------------------------------------------------------------------
  // Range.Value of one cell: its value, a Date when its format is a date format.
  automation::Variant Value(const model::Sheet& sheet, model::CellRef cell);
  // Range.Formula: the formula's text as the workbook spells its names now; the constant
  // as text otherwise (Range.Formula of a number reads the number as the English application
  // writes it).
  std::string Formula(const model::Workbook& book, const model::Sheet& sheet, model::CellRef cell);
  // Range.FormulaLocal: a formula as the person types it in the application's language
  // ("=SOMME(D5:D10)"); otherwise as Formula.
  std::string FormulaLocal(const model::Workbook& book, const model::Sheet& sheet,
                           model::CellRef cell);
  std::string FormulaR1C1(const model::Workbook& book, const model::Sheet& sheet,
                          model::CellRef cell);
  // Range.Text: what the cell shows.
  std::string Text(const model::Sheet& sheet, model::CellRef cell);
  bool IsDateFormat(const std::string& code);
  std::string LocalFormat(const std::string& code);
  std::string EnglishFormat(const std::string& local_code);
  // Fails with 1004 when the code is no number format.
  void CheckFormat(const std::string& code);

  // --- Names, sheets, macros -------------------------------------------------------------
  // A name's reference as typed in the application's language ("=paris!$B$5:$B$10"), in
  // English notation; a faulty one fails with 1004.
  std::string NameReference(const model::Workbook& book, const model::Sheet& sheet,
                            const std::string& typed, bool english);
  void NamesChanged(model::Workbook& book);
  void SheetRenamed(model::Workbook& book, const std::string& old_name,
                    const std::string& new_name);
  void SheetRemoved(model::Workbook& book, const model::Sheet& sheet);
  // Runs the macro of a macro sheet that starts at `start` with those arguments; fails with
  // 1004 when a cell of it fails.
  automation::Variant RunMacro(model::Workbook& book, model::Sheet& sheet, model::CellRef start,
                               const std::vector<automation::Variant>& arguments);

 private:
  struct Book;
  class Context;
  Book& Of(const model::Workbook& book);
  void Store(model::Workbook& book, model::Sheet& sheet, model::CellRef cell,
             std::optional<formula::Formula> formula, formula::Value constant);
  // A text read as an entry of that language and those settings, with the format it brings.
  void StoreEntry(model::Workbook& book, model::Sheet& sheet, model::CellRef cell,
                  const std::string& text, std::uint32_t language,
                  const automation::RegionalSettings& rs);
  void Recalculate(model::Workbook& book, Book& calc, const formula::RecalcPlan& plan);
  numfmt::Locale CurrentLocale() const;

  App& app_;
  std::map<const model::Workbook*, std::unique_ptr<Book>> books_;
  numfmt::FormatCache formats_;
};

}  // namespace tableur::app
