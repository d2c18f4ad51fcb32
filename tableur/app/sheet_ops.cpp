#include "tableur/app/sheet_ops.h"

#include <algorithm>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/text.h"
#include "tableur/app/calculation.h"
#include "tableur/formula/reference.h"
#include "tableur/model/password_hash.h"

namespace tableur::app {

namespace {

using automation::text::LCase;
using automation::text::Len;

bool ValidSheetName(const std::string& name) {
  if (name.empty() || Len(name) > 31) return false;
  if (name.front() == '\'' || name.back() == '\'') return false;
  return name.find_first_of(":\\/?*[]") == std::string::npos;
}

bool NameTaken(const model::Workbook& book, const std::string& name, const model::Sheet* self) {
  auto other = book.FindSheet(name);
  return other && other.get() != self;
}

// A name must start with a letter, "_" or "\", hold no space and read as no reference.
bool ValidDefinedName(const std::string& name) {
  if (name.empty() || Len(name) > 255) return false;
  const unsigned char first = static_cast<unsigned char>(name.front());
  if (!(std::isalpha(first) || first == '_' || first == '\\' || first >= 0x80)) return false;
  for (unsigned char c : name) {
    if (c < 0x80 && !std::isalnum(c) && c != '_' && c != '.' && c != '\\' && c != '?') {
      return false;
    }
  }
  const std::string lower = LCase(name);
  if (lower == "r" || lower == "c") return false;
  return !formula::ParseA1(name) && !formula::ParseR1C1(name, {1, 1});
}

}  // namespace

void RenameSheet(App& app, const std::shared_ptr<Book>& book,
                 const std::shared_ptr<model::Sheet>& sheet, const std::string& name) {
  if (!ValidSheetName(name)) app.Fail(std::string(app.texts().bad_sheet_name));
  if (NameTaken(*book->model, name, sheet.get())) {
    app.Fail(std::string(app.texts().sheet_name_taken));
  }
  const std::string old_name = sheet->Name();
  sheet->SetName(name);
  app.calculation().SheetRenamed(*book->model, old_name, name);
  app.Changed(*book);
}

std::shared_ptr<model::Sheet> AddSheet(App& app, Book& book,
                                       const std::optional<std::string>& name) {
  model::Workbook& wb = *book.model;
  std::string chosen;
  if (name) {
    if (!ValidSheetName(*name)) app.Fail(std::string(app.texts().bad_sheet_name));
    if (NameTaken(wb, *name, nullptr)) app.Fail(std::string(app.texts().sheet_name_taken));
    chosen = *name;
  } else {
    for (std::int32_t n = wb.SheetCount() + 1;; ++n) {
      chosen = std::string(app.texts().sheet_prefix) + std::to_string(n);
      if (!wb.FindSheet(chosen)) break;
    }
  }
  const std::size_t at = wb.SheetCount() == 0 ? 0 : wb.active_sheet;
  auto sheet = wb.AddSheet(chosen, at);
  wb.active_sheet = *wb.IndexOf(*sheet);
  app.calculation().NamesChanged(wb);
  app.Changed(book);
  return sheet;
}

void DeleteSheet(App& app, Book& book, const std::shared_ptr<model::Sheet>& sheet) {
  model::Workbook& wb = *book.model;
  const auto visible_worksheets = std::count_if(
      wb.Sheets().begin(), wb.Sheets().end(),
      [](const auto& s) { return s->visible && s->kind() == model::Sheet::Kind::Worksheet; });
  if (visible_worksheets <= 1 && sheet->visible && sheet->kind() == model::Sheet::Kind::Worksheet) {
    app.Fail(std::string(app.texts().last_sheet));
  }
  app.calculation().SheetRemoved(wb, *sheet);
  wb.RemoveSheet(*sheet);
  app.calculation().NamesChanged(wb);
  app.Changed(book);
}

void MoveSheet(App& app, Book& book, const std::shared_ptr<model::Sheet>& sheet,
               std::int32_t position) {
  model::Workbook& wb = *book.model;
  if (position < 1 || position > wb.SheetCount())
    app.Fail(app.texts().MethodFailed("Move", "_Worksheet"));
  wb.MoveSheet(*sheet, static_cast<std::size_t>(position - 1));
  app.Changed(book);
}

void ProtectSheet(App& app, Book& book, model::Sheet& sheet,
                  const std::optional<std::string>& password) {
  if (sheet.protection.On()) return;
  sheet.protection.contents = true;
  sheet.protection.drawing_objects = true;
  sheet.protection.scenarios = true;
  sheet.protection.password_hash = password && !password->empty()
                                       ? std::optional(model::LegacyPasswordHash(*password))
                                       : std::nullopt;
  sheet.selected_shape.reset();
  app.Changed(book);
}

void UnprotectSheet(App& app, Book& book, model::Sheet& sheet,
                    const std::optional<std::string>& password) {
  if (!sheet.protection.On()) return;
  const auto& hash = sheet.protection.password_hash;
  if (hash && (!password || model::LegacyPasswordHash(*password) != *hash)) {
    app.Fail(std::string(app.texts().wrong_password));
  }
  sheet.protection = {};
  app.Changed(book);
}

model::Shape& AddShape(App& app, Book& book, model::Sheet& sheet, model::ShapeKind kind,
                       const std::optional<std::string>& name) {
  if (sheet.protection.drawing_objects) app.Fail(std::string(app.texts().protected_cell));
  if (name && (name->empty() || sheet.FindShape(*name)))
    app.Fail(std::string(app.texts().bad_name));
  model::Shape& shape = sheet.AddShape(kind, std::string(app.texts().ShapePrefix(kind)));
  if (name) shape.name = *name;
  if (kind == model::ShapeKind::CheckBox) shape.text = shape.name;
  // Each shape is drawn below the previous one.
  shape.top = 12.75 * static_cast<double>(sheet.shapes.size());
  app.Changed(book);
  return shape;
}

void DeleteShape(App& app, Book& book, model::Sheet& sheet, const std::string& name) {
  if (sheet.protection.drawing_objects) app.Fail(std::string(app.texts().protected_cell));
  model::Shape* shape = sheet.FindShape(name);
  if (!shape) app.Fail(app.texts().NoSuchShape(name));
  if (sheet.selected_shape == shape->id) sheet.selected_shape.reset();
  const std::int32_t id = shape->id;
  std::erase_if(sheet.shapes, [&](const model::Shape& s) { return s.id == id; });
  app.Changed(book);
}

void ClickCheckBox(App& app, Book& book, model::Sheet& sheet, const std::string& name,
                   std::int32_t state) {
  model::Shape* shape = sheet.FindShape(name);
  if (!shape) app.Fail(app.texts().NoSuchShape(name));
  if (shape->kind != model::ShapeKind::CheckBox ||
      (state != spreadsheet::xlOn && state != spreadsheet::xlOff &&
       state != spreadsheet::xlMixed)) {
    app.Fail(app.texts().MethodFailed("Value", "CheckBox"));
  }
  shape->value = state;
  app.Changed(book);
}

void DefineName(App& app, Book& book, const model::Sheet& sheet, const std::string& name,
                const std::string& refers_to, bool english) {
  if (!ValidDefinedName(name)) app.Fail(std::string(app.texts().bad_name));
  model::DefinedName n;
  n.name = name;
  n.refers_to = app.calculation().NameReference(*book.model, sheet, refers_to, english);
  book.model->DefineName(std::move(n));
  app.calculation().NamesChanged(*book.model);
  app.Changed(book);
}

void DeleteName(App& app, Book& book, const std::string& name) {
  if (!book.model->DeleteName(name)) app.Fail(std::string(app.texts().bad_name));
  app.calculation().NamesChanged(*book.model);
  app.Changed(book);
}

}  // namespace tableur::app
