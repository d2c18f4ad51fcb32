#include "tableur/app/references.h"

#include "platform/runtime/text.h"
#include "tableur/formula/reference.h"

namespace tableur::app {

namespace {

model::Rect ToRect(const formula::Area& a) {
  return {a.first.row, a.first.column, a.last.row, a.last.column};
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ')
    s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ')
    s.remove_suffix(1);
  return s;
}

}  // namespace

Target ResolveReference(const App& app, const std::shared_ptr<Book>& book,
                        const std::shared_ptr<model::Sheet>& sheet, std::string_view text,
                        bool other_sheets, std::string_view object) {
  auto fail = [&]() -> Target { app.Fail(app.texts().MethodFailed("Range", object)); };
  if (!book || !sheet) return fail();
  model::Workbook& wb = *book->model;
  text = Trim(text);

  std::optional<formula::Address> address = formula::ParseA1(text);
  if (!address) {
    // A defined name: one of the sheet first, then the workbook's.
    const model::DefinedName* name = wb.FindName(text, sheet.get());
    if (!name) return fail();
    std::string_view refers = name->refers_to;
    if (!refers.empty() && refers.front() == '=') refers.remove_prefix(1);
    address = formula::ParseA1(refers);
    if (!address) return fail();
  }
  std::shared_ptr<model::Sheet> target = sheet;
  if (!address->sheet.empty()) {
    target = wb.FindSheet(address->sheet);
    if (!target) return fail();
  }
  if (target != sheet && !other_sheets) return fail();
  return {book, target, ToRect(address->area)};
}

std::string AddressOf(const model::Rect& rect) {
  formula::Area area;
  if (rect.AllRows() && !rect.AllColumns()) {
    area = formula::Area::Columns({1, rect.left}, {model::kRowCount, rect.right});
  } else if (rect.AllColumns() && !rect.AllRows()) {
    area = formula::Area::Rows({rect.top, 1}, {rect.bottom, model::kColumnCount});
  } else {
    area = formula::Area::Cells({rect.top, rect.left}, {rect.bottom, rect.right});
  }
  return formula::FormatAddress(area);
}

}  // namespace tableur::app
