#include "tableur/app/calculation.h"

#include <algorithm>

#include "platform/runtime/convert.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"
#include "tableur/app/app.h"
#include "tableur/entry/entry.h"
#include "tableur/formula/evaluator.h"
#include "tableur/formula/language.h"

namespace tableur::app {

namespace {

// The English notation's settings, made once.
const automation::RegionalSettings& UnitedStates() {
  static const auto settings = automation::RegionalSettings::UnitedStates();
  return settings;
}

using automation::CellError;
using model::CellRef;

model::Rect ToRect(const formula::Area& a) {
  return {a.first.row, a.first.column, a.last.row, a.last.column};
}

std::uint64_t KeyOf(std::uint32_t sheet, CellRef c) {
  return (static_cast<std::uint64_t>(sheet) << 32) |
         (static_cast<std::uint64_t>(static_cast<std::uint32_t>(c.row)) << 8) |
         static_cast<std::uint32_t>(c.column - 1);
}

formula::CellKey CellOfKey(std::uint64_t key) {
  return {static_cast<std::uint32_t>(key >> 32), static_cast<std::int32_t>((key >> 8) & 0xFFFFFF),
          static_cast<std::int32_t>(key & 0xFF) + 1};
}

formula::CellPosition Position(CellRef c) {
  return {c.row, c.column};
}

std::uint32_t LanguageId(Language l) {
  return l == Language::French ? formula::kFrench : formula::kEnglish;
}

// The short date of the settings as a format code ("dd/MM/yyyy" gives "dd/mm/yyyy").
std::string ShortDateCode(const automation::RegionalSettings& rs) {
  return automation::text::LCase(rs.short_date);
}

// Removes a folder's trailing "\" but at a drive's root.
std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
    folder.pop_back();
  return folder;
}

}  // namespace

struct Calculation::Book {
  formula::DependencyGraph graph;
  std::unordered_map<std::uint64_t, formula::Formula> formulas;

  const formula::Formula* Find(std::uint32_t sheet, CellRef c) const {
    auto it = formulas.find(KeyOf(sheet, c));
    return it == formulas.end() ? nullptr : &it->second;
  }
};

// What formulas read of a workbook and of the application.
class Calculation::Context : public formula::EvaluationContext {
 public:
  Context(App& app, const model::Workbook& book) : app_(app), book_(book) {}

  std::optional<formula::SheetId> FindSheet(std::string_view name) const override {
    auto sheet = book_.FindSheet(name);
    if (!sheet) return std::nullopt;
    return sheet->id();
  }
  std::string SheetName(formula::SheetId sheet) const override {
    auto s = book_.FindSheet(sheet);
    return s ? s->Name() : std::string();
  }
  formula::Value CellValue(formula::SheetId sheet, std::int32_t row,
                           std::int32_t column) const override {
    auto s = book_.FindSheet(sheet);
    if (!s) return automation::CellError::Ref;
    const model::Cell* cell = s->Find({row, column});
    return cell ? cell->value : formula::Value();
  }
  void ForEachValue(formula::SheetId sheet, const formula::Area& area,
                    const CellVisitor& visit) const override {
    auto s = book_.FindSheet(sheet);
    if (!s) return;
    s->ForEachCell(ToRect(area), [&](CellRef ref, const model::Cell& cell) {
      if (!cell.value.IsEmpty()) visit(ref.row, ref.column, (cell.value));
    });
  }
  std::optional<formula::NameDefinition> FindName(std::string_view name,
                                                  formula::SheetId sheet) const override {
    auto scope = book_.FindSheet(sheet);
    const model::DefinedName* n = book_.FindName(name, scope.get());
    if (!n) return std::nullopt;
    formula::NameDefinition def;
    def.name = n->name;
    std::string_view text = n->refers_to;
    if (!text.empty() && text.front() == '=') text.remove_prefix(1);
    if (auto address = formula::ParseA1(text)) {
      std::optional<formula::SheetId> target = address->sheet.empty()
                                                   ? std::optional<formula::SheetId>(sheet)
                                                   : FindSheet(address->sheet);
      if (target) {
        def.reference = formula::SheetArea{*target, address->area};
        return def;
      }
      def.constant = automation::CellError::Ref;
      return def;
    }
    // A name that stands for a constant or a formula: its value. A name met again while it is
    // being evaluated ("boucle" = "=boucle+1") is a circular reference, and so is a chain of
    // names deeper than any workbook needs, which would exhaust the stack.
    if (evaluating_.size() >= kMaxNameDepth ||
        std::find(evaluating_.begin(), evaluating_.end(), n) != evaluating_.end()) {
      def.constant = formula::kCircularReference;
      return def;
    }
    evaluating_.push_back(n);
    try {
      auto f = formula::Formula::Parse(n->refers_to);
      def.constant = formula::Evaluate(f, *this, formula::Site{sheet, {1, 1}});
    } catch (const automation::AutomationError&) {
      def.constant = automation::CellError::Name;
    }
    evaluating_.pop_back();
    return def;
  }
  std::uint32_t Language() const override { return LanguageId(app_.language()); }
  const automation::RegionalSettings& Settings() const override { return app_.settings(); }
  double Now() const override { return app_.machine().Clock().Now(); }
  std::string CurrentFolder() const override { return app_.current_folder(); }
  bool SetCurrentFolder(const std::string& folder) override {
    auto& files = app_.machine().Files();
    std::string wanted = WithoutTrailingSeparator(folder);
    bool is_folder = false;
    if (!automation::Succeeds(
            [&] { is_folder = (files.GetAttr(wanted) & platform::vbDirectory) != 0; }) ||
        !is_folder) {
      return false;
    }
    app_.SetCurrentFolder(WithoutTrailingSeparator(files.CanonicalPath(wanted)));
    return true;
  }

 private:
  static constexpr std::size_t kMaxNameDepth = 32;

  App& app_;
  const model::Workbook& book_;
  // The names whose formulas are being evaluated, outermost first.
  mutable std::vector<const model::DefinedName*> evaluating_;
};

Calculation::Calculation(App& app) : app_(app) {}
Calculation::~Calculation() = default;

Calculation::Book& Calculation::Of(const model::Workbook& book) {
  auto& slot = books_[&book];
  if (!slot) slot = std::make_unique<Book>();
  return *slot;
}

numfmt::Locale Calculation::CurrentLocale() const {
  return numfmt::Locale{LanguageId(app_.language()), app_.settings()};
}

void Calculation::Adopt(model::Workbook& book) {
  Book& calc = Of(book);
  Context context(app_, book);
  for (const auto& sheet : book.Sheets()) {
    if (sheet->kind() == model::Sheet::Kind::MacroSheet) continue;
    sheet->ForEachCellMutable(model::Rect::Sheet(), [&](CellRef ref, model::Cell& cell) {
      if (!cell.HasFormula()) return;
      try {
        auto f = formula::Formula::Parse(cell.formula);
        calc.graph.SetFormula({sheet->id(), ref.row, ref.column},
                              f.DependenciesIn(context, sheet->id()));
        calc.formulas.insert_or_assign(KeyOf(sheet->id(), ref), std::move(f));
      } catch (const automation::AutomationError&) {
        // A formula this application cannot read keeps its text and its last result.
      }
    });
  }
  Recalculate(book, calc, calc.graph.All());
}

void Calculation::Forget(const model::Workbook& book) {
  books_.erase(&book);
}

void Calculation::Recalculate(model::Workbook& book, Book& calc, const formula::RecalcPlan& plan) {
  Context context(app_, book);
  for (const formula::RecalcStep& step : plan) {
    auto sheet = book.FindSheet(step.cell.sheet);
    if (!sheet) continue;
    CellRef ref{step.cell.row, step.cell.column};
    const formula::Formula* f = calc.Find(step.cell.sheet, ref);
    if (!f) continue;
    formula::Value result =
        step.circular
            ? formula::Value(formula::kCircularReference)
            : formula::Evaluate(*f, context, formula::Site{step.cell.sheet, Position(ref)});
    sheet->Ensure(ref).value = result;
  }
}

void Calculation::Store(model::Workbook& book, model::Sheet& sheet, CellRef cell,
                        std::optional<formula::Formula> f, formula::Value constant) {
  Book& calc = Of(book);
  const formula::CellKey key{sheet.id(), cell.row, cell.column};
  if (f) {
    Context context(app_, book);
    formula::PrintOptions print;
    print.workbook = &context;
    print.sheet = sheet.id();
    sheet.SetContent(cell, {}, f->Text(print));
    if (sheet.kind() != model::Sheet::Kind::MacroSheet) {
      calc.graph.SetFormula(key, f->DependenciesIn(context, sheet.id()));
      calc.formulas.insert_or_assign(KeyOf(sheet.id(), cell), std::move(*f));
    }
  } else {
    calc.graph.RemoveFormula(key);
    calc.formulas.erase(KeyOf(sheet.id(), cell));
    sheet.SetContent(cell, std::move(constant));
  }
  const formula::CellKey changed[] = {key};
  Recalculate(book, calc, calc.graph.AfterChange(changed));
}

void Calculation::SetFormula(model::Workbook& book, model::Sheet& sheet, CellRef cell,
                             const std::string& text) {
  if (!text.empty() && text.front() == '=') {
    Store(book, sheet, cell, formula::Formula::Parse(text), {});
    return;
  }
  StoreEntry(book, sheet, cell, text, formula::kEnglish, UnitedStates());
}

void Calculation::SetFormulaR1C1(model::Workbook& book, model::Sheet& sheet, CellRef cell,
                                 const std::string& text) {
  if (!text.empty() && text.front() == '=') {
    Store(book, sheet, cell, formula::Formula::ParseR1C1(text, Position(cell)), {});
    return;
  }
  SetFormula(book, sheet, cell, text);
}

void Calculation::SetValue(model::Workbook& book, model::Sheet& sheet, CellRef cell,
                           const automation::Variant& value) {
  if (value.IsEmpty() || value.IsNull()) {
    Store(book, sheet, cell, std::nullopt, {});
    return;
  }
  if (value.IsString()) {
    const std::string& text = value.AsString();
    if (!text.empty() && text.front() == '=') {
      Store(book, sheet, cell, formula::Formula::Parse(text), {});
      return;
    }
    StoreEntry(book, sheet, cell, text, LanguageId(app_.language()), app_.settings());
    return;
  }
  if (value.IsDate()) {
    const std::string code = sheet.EffectiveAttr(cell, model::Attr::NumberFormat).text;
    if (code == "General") {
      sheet.ApplyFormat(
          model::Rect::Cell(cell),
          model::Patch().Set(model::Attr::NumberFormat, ShortDateCode(app_.settings())));
    }
  }
  Store(book, sheet, cell, std::nullopt, formula::FromVariant(value));
}

void Calculation::Type(model::Workbook& book, model::Sheet& sheet, CellRef cell,
                       const std::string& text) {
  StoreEntry(book, sheet, cell, text, LanguageId(app_.language()), app_.settings());
}

void Calculation::StoreEntry(model::Workbook& book, model::Sheet& sheet, CellRef cell,
                             const std::string& text, std::uint32_t language,
                             const automation::RegionalSettings& rs) {
  const std::string code = sheet.EffectiveAttr(cell, model::Attr::NumberFormat).text;
  entry::Entry e = entry::Read(text, language, rs, code);
  if (!e.number_format.empty()) {
    sheet.ApplyFormat(model::Rect::Cell(cell),
                      model::Patch().Set(model::Attr::NumberFormat, e.number_format));
  }
  Store(book, sheet, cell, std::move(e.formula), std::move(e.value));
}

void Calculation::Cleared(model::Workbook& book, model::Sheet& sheet, const model::Rect& rect) {
  Book& calc = Of(book);
  for (auto it = calc.formulas.begin(); it != calc.formulas.end();) {
    const formula::CellKey cell = CellOfKey(it->first);
    if (cell.sheet == sheet.id() && rect.Contains({cell.row, cell.column})) {
      calc.graph.RemoveFormula(cell);
      it = calc.formulas.erase(it);
    } else {
      ++it;
    }
  }
  // A cleared range can be large: everything is evaluated afresh rather than cell by cell.
  Recalculate(book, calc, calc.graph.All());
}

void Calculation::SetConstant(model::Workbook& book, model::Sheet& sheet, CellRef cell,
                              const model::Value& value) {
  Store(book, sheet, cell, std::nullopt, value);
}

void Calculation::PasteFormula(model::Workbook& book, model::Sheet& sheet, CellRef cell,
                               const std::string& text, std::int32_t rows, std::int32_t columns) {
  Store(book, sheet, cell, formula::Formula::Parse(text).Moved(rows, columns), {});
}

automation::Variant Calculation::Value(const model::Sheet& sheet, CellRef cell) {
  const model::Cell* c = sheet.Find(cell);
  if (!c || c->value.IsEmpty()) return {};
  bool as_date = false;
  if (c->value.IsNumber()) {
    as_date = IsDateFormat(sheet.EffectiveAttr(cell, model::Attr::NumberFormat).text);
  }
  return formula::ToVariant(c->value, as_date);
}

std::string Calculation::Formula(const model::Workbook& book, const model::Sheet& sheet,
                                 CellRef cell) {
  const model::Cell* c = sheet.Find(cell);
  if (!c) return {};
  if (const formula::Formula* f = Of(book).Find(sheet.id(), cell)) {
    Context context(app_, book);
    formula::PrintOptions print;
    print.workbook = &context;
    print.sheet = sheet.id();
    return f->Text(print);
  }
  if (c->HasFormula()) return c->formula;
  const model::Value& v = c->value;
  if (v.IsNumber()) return automation::FormatDouble(v.Number(), UnitedStates());
  if (v.IsText()) return v.Text();
  if (v.IsBoolean()) return std::string(formula::BooleanText(v.Boolean(), formula::kEnglish));
  if (v.IsError()) return std::string(formula::ErrorText(v.Error(), formula::kEnglish));
  return {};
}

std::string Calculation::FormulaLocal(const model::Workbook& book, const model::Sheet& sheet,
                                      CellRef cell) {
  if (const formula::Formula* f = Of(book).Find(sheet.id(), cell)) {
    Context context(app_, book);
    formula::PrintOptions print;
    print.notation = formula::Notation::Local(LanguageId(app_.language()), app_.settings());
    print.workbook = &context;
    print.sheet = sheet.id();
    return f->Text(print);
  }
  return Formula(book, sheet, cell);
}

std::string Calculation::FormulaR1C1(const model::Workbook& book, const model::Sheet& sheet,
                                     CellRef cell) {
  if (const formula::Formula* f = Of(book).Find(sheet.id(), cell)) {
    return f->TextR1C1(Position(cell));
  }
  return Formula(book, sheet, cell);
}

std::string Calculation::Text(const model::Sheet& sheet, CellRef cell) {
  const model::Cell* c = sheet.Find(cell);
  if (!c || c->value.IsEmpty()) return {};
  const std::string code = sheet.EffectiveAttr(cell, model::Attr::NumberFormat).text;
  const numfmt::Locale locale = CurrentLocale();
  try {
    return formats_.Get(code).Show(c->value, locale).text;
  } catch (const automation::AutomationError&) {
    // A code from a file that this application cannot read shows as General.
    return formats_.Get("General").Show(c->value, locale).text;
  }
}

bool Calculation::IsDateFormat(const std::string& code) {
  try {
    return formats_.Get(code).IsDate();
  } catch (const automation::AutomationError&) {
    return false;
  }
}

std::string Calculation::LocalFormat(const std::string& code) {
  return numfmt::ToLocal(code, CurrentLocale());
}

std::string Calculation::EnglishFormat(const std::string& local_code) {
  return numfmt::FromLocal(local_code, CurrentLocale());
}

void Calculation::CheckFormat(const std::string& code) {
  formats_.Get(code);
}

std::string Calculation::NameReference(const model::Workbook& book, const model::Sheet& sheet,
                                       const std::string& typed, bool english) {
  std::string text = typed;
  if (text.empty() || text.front() != '=') text = "=" + text;
  const formula::Notation notation =
      english ? formula::Notation::English()
              : formula::Notation::Local(LanguageId(app_.language()), app_.settings());
  Context context(app_, book);
  formula::PrintOptions print;
  print.workbook = &context;
  print.sheet = sheet.id();
  std::string english_text = formula::Formula::Parse(text, notation).Text(print);
  // A reference without a sheet is one of the active sheet.
  if (auto address = formula::ParseA1(std::string_view(english_text).substr(1));
      address && address->sheet.empty()) {
    return "=" + formula::QuoteSheetName(sheet.Name()) + "!" + formula::FormatA1(address->area);
  }
  return english_text;
}

void Calculation::NamesChanged(model::Workbook& book) {
  Book& calc = Of(book);
  Context context(app_, book);
  // Formulas may read other cells through a name now: what each reads is found again.
  for (auto& [key, f] : calc.formulas) {
    const formula::CellKey cell = CellOfKey(key);
    calc.graph.SetFormula(cell, f.DependenciesIn(context, cell.sheet));
  }
  Recalculate(book, calc, calc.graph.All());
}

void Calculation::SheetRenamed(model::Workbook& book, const std::string& old_name,
                               const std::string& new_name) {
  Book& calc = Of(book);
  Context context(app_, book);
  for (auto& [key, f] : calc.formulas) {
    f.RenameSheet(old_name, new_name);
    const formula::CellKey cell = CellOfKey(key);
    if (auto sheet = book.FindSheet(cell.sheet)) {
      formula::PrintOptions print;
      print.workbook = &context;
      print.sheet = cell.sheet;
      sheet->Ensure({cell.row, cell.column}).formula = f.Text(print);
    }
  }
  for (model::DefinedName& n : book.names) {
    try {
      auto f = formula::Formula::Parse(n.refers_to);
      f.RenameSheet(old_name, new_name);
      n.refers_to = f.Text();
    } catch (const automation::AutomationError&) {
      // A name this application cannot read keeps its text.
    }
  }
  NamesChanged(book);
}

void Calculation::SheetRemoved(model::Workbook& book, const model::Sheet& sheet) {
  Book& calc = Of(book);
  calc.graph.RemoveSheet(sheet.id());
  std::erase_if(calc.formulas,
                [&](const auto& entry) { return (entry.first >> 32) == sheet.id(); });
}

automation::Variant Calculation::RunMacro(model::Workbook& book, model::Sheet& sheet, CellRef start,
                                          const std::vector<automation::Variant>& arguments) {
  std::vector<formula::Value> args;
  for (const auto& a : arguments) {
    if (a.IsEmpty()) continue;
    args.push_back(formula::FromVariant(a));
  }
  formula::MacroFrame frame(std::move(args));
  Context context(app_, book);
  // The macro's cells run from its first cell down, until RETURN or the end of the column.
  for (std::int32_t row = start.row; row <= model::kRowCount && !frame.Returned(); ++row) {
    const CellRef ref{row, start.column};
    const model::Cell* cell = sheet.Find(ref);
    if (!cell) break;
    if (!cell->HasFormula()) continue;
    formula::Value result;
    try {
      result = formula::Evaluate(formula::Formula::Parse(cell->formula), context,
                                 formula::Site{sheet.id(), Position(ref)}, &frame);
    } catch (const automation::AutomationError&) {
      result = automation::CellError::Name;
    }
    sheet.Ensure(ref).value = result;
    if (result.IsError()) {
      app_.Fail(app_.texts().MethodFailed("Run", "_Application") + " (" +
                formula::QuoteSheetName(sheet.Name()) + "!" +
                formula::FormatA1(formula::CellRef{ref.row, ref.column, true, true}) + ")");
    }
  }
  return formula::ToVariant(frame.Result());
}

}  // namespace tableur::app
