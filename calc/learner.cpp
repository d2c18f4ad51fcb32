#include "calc/learner.h"

#include <charconv>
#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/awt/XControlModel.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/drawing/XControlShape.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeMovement.hpp>
#include <com/sun/star/sheet/XNamedRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/XProtectable.hpp>

#include "calc/cell_edit.h"
#include "calc/objects.h"
#include "calc/strings.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"

namespace calc {

namespace {

namespace uno = css::uno;
namespace xl = spreadsheet;
using automation::text::LCase;

// The person's workbook and sheet: the active ones.
struct Place {
  std::shared_ptr<Document> document;
  SheetRef sheet;
};

Place Active(Instance& app) {
  auto d = app.Active();
  if (!d) app.Fail(std::string(app.texts().no_workbook));
  return {d, ActiveSheetOf(*d)};
}

Target ResolveActive(Instance& app, const std::string& reference) {
  Place p = Active(app);
  return Resolve(app, p.document, p.sheet, reference);
}

SheetRef SheetOf(Instance& app, const Place& p, const std::string& name) {
  auto sheet = SheetNamed(*p.document, name);
  if (!sheet.is()) app.Fail(std::string(app.texts().bad_reference));
  return sheet;
}

uno::Reference<css::sheet::XSpreadsheets> SheetsOf(const Document& d) {
  return d.sheets->getSheets();
}

uno::Reference<css::drawing::XShapes> DrawPage(const SheetRef& sheet) {
  uno::Reference<css::drawing::XDrawPageSupplier> supplier(sheet, uno::UNO_QUERY_THROW);
  return uno::Reference<css::drawing::XShapes>(supplier->getDrawPage(), uno::UNO_QUERY_THROW);
}

bool Protected(const SheetRef& sheet) {
  return uno::Reference<css::util::XProtectable>(sheet, uno::UNO_QUERY_THROW)->isProtected();
}

css::table::CellAddress CellAt(const SheetRef& sheet, std::int32_t row, std::int32_t column) {
  uno::Reference<css::sheet::XCellRangeAddressable> a(sheet->getCellByPosition(column - 1, row - 1),
                                                      uno::UNO_QUERY_THROW);
  const auto r = a->getRangeAddress();
  css::table::CellAddress c;
  c.Sheet = r.Sheet;
  c.Column = r.StartColumn;
  c.Row = r.StartRow;
  return c;
}

css::table::CellRangeAddress RangeAt(const Target& t) {
  uno::Reference<css::sheet::XCellRangeAddressable> a(Cells(t.sheet, t.area), uno::UNO_QUERY_THROW);
  return a->getRangeAddress();
}

// Copies contents, formats and notes, formulas following their relative references.
void CopyCells(const Target& from, const Target& to_first_cell) {
  uno::Reference<css::sheet::XCellRangeMovement> move(from.sheet, uno::UNO_QUERY_THROW);
  move->copyRange(CellAt(to_first_cell.sheet, to_first_cell.area.top, to_first_cell.area.left),
                  RangeAt(from));
}

void ApplyFont(spreadsheet::Font& font, const spreadsheet::FontChange& change) {
  if (change.name) font.SetName(*change.name);
  if (change.size) font.SetSize(*change.size);
  if (change.bold) font.SetBold(*change.bold);
  if (change.italic) font.SetItalic(*change.italic);
  if (change.underline) font.SetUnderline(*change.underline);
  if (change.strikethrough) font.SetStrikethrough(*change.strikethrough);
  if (change.superscript) font.SetSuperscript(*change.superscript);
  if (change.subscript) font.SetSubscript(*change.subscript);
  if (change.color_index) font.SetColorIndex(*change.color_index);
}

}  // namespace

Learner::Learner(const automation::ObjectRef& application) : app_(InstanceOf(application)) {
  if (!app_) automation::RaiseRuntime(automation::errc::TypeMismatch);
}

void Learner::ActivateSheet(const std::string& name) {
  app_->Call("Activate", "Sheet", [&] {
    Place p = Active(*app_);
    View(*p.document)->setActiveSheet(SheetOf(*app_, p, name));
    p.document->selected_shape.clear();
  });
}

void Learner::ActivateSheet(std::int32_t position) {
  app_->Call("Activate", "Sheet", [&] {
    Place p = Active(*app_);
    uno::Reference<css::container::XIndexAccess> list(SheetsOf(*p.document), uno::UNO_QUERY_THROW);
    if (position < 1 || position > list->getCount()) {
      app_->Fail(std::string(app_->texts().bad_reference));
    }
    View(*p.document)
        ->setActiveSheet(SheetRef(list->getByIndex(position - 1), uno::UNO_QUERY_THROW));
    p.document->selected_shape.clear();
  });
}

void Learner::Select(const std::string& reference, const std::optional<std::string>& active_cell) {
  app_->Call("Select", "Range", [&] {
    Target t = ResolveActive(*app_, reference);
    std::optional<Area> active;
    if (active_cell) {
      Target cell = Resolve(*app_, t.document, t.sheet, *active_cell);
      const Area& a = cell.area;
      if (a.top < t.area.top || a.top > t.area.bottom || a.left < t.area.left ||
          a.left > t.area.right) {
        app_->Fail(std::string(app_->texts().bad_reference));
      }
      active = Area{a.top, a.left, a.top, a.left};
    }
    SelectCells(*app_, t, active);
  });
}

void Learner::Type(const std::string& cell, const std::string& text) {
  app_->Call("Type", "Range", [&] {
    app_->edit_mode = false;
    Target t = ResolveActive(*app_, cell);
    t.area = {t.area.top, t.area.left, t.area.top, t.area.left};
    edit::CheckUnlocked(*app_, t);
    // Typed as into the cell: in the application's language, numbers and dates recognised.
    uno::Reference<css::beans::XPropertySet> props(
        t.sheet->getCellByPosition(t.area.left - 1, t.area.top - 1), uno::UNO_QUERY_THROW);
    props->setPropertyValue("FormulaLocal", uno::Any(Utf16(text)));
    // Enter moves the active cell down, on the sheet that was typed into.
    if (t.area.top < xl::kRows) ++t.area.top, ++t.area.bottom;
    SelectCells(*app_, t);
  });
}

void Learner::FormatNumber(const std::string& reference, const std::string& code) {
  app_->Call("NumberFormat", "Range",
             [&] { edit::SetNumberFormat(*app_, ResolveActive(*app_, reference), code, false); });
}

void Learner::FormatNumberLocal(const std::string& reference, const std::string& code) {
  app_->Call("NumberFormatLocal", "Range",
             [&] { edit::SetNumberFormat(*app_, ResolveActive(*app_, reference), code, true); });
}

void Learner::FormatFont(const std::string& reference, const spreadsheet::FontChange& change) {
  app_->Call("Font", "Range", [&] {
    auto font = MakeRange(app_, ResolveActive(*app_, reference))->Font();
    ApplyFont(*font, change);
  });
}

void Learner::FormatCharacters(const std::string& cell, std::int32_t start, std::int32_t length,
                               const spreadsheet::FontChange& change) {
  app_->Call("Characters", "Range", [&] {
    auto font = MakeRange(app_, ResolveActive(*app_, cell))->Characters(start, length)->Font();
    ApplyFont(*font, change);
  });
}

void Learner::FormatAlignment(const std::string& reference,
                              const spreadsheet::AlignmentChange& change) {
  app_->Call("Alignment", "Range", [&] {
    edit::SetAlignment(*app_, ResolveActive(*app_, reference),
                       {change.horizontal, change.vertical, change.wrap, change.orientation});
  });
}

void Learner::FormatBorders(const std::string& reference, std::uint32_t edges,
                            const spreadsheet::BorderChange& change) {
  app_->Call("Borders", "Range", [&] {
    Target t = ResolveActive(*app_, reference);
    static constexpr std::pair<std::uint32_t, std::int32_t> kIndexes[] = {
        {spreadsheet::kEdgeLeft, xl::xlEdgeLeft},
        {spreadsheet::kEdgeTop, xl::xlEdgeTop},
        {spreadsheet::kEdgeBottom, xl::xlEdgeBottom},
        {spreadsheet::kEdgeRight, xl::xlEdgeRight},
        {spreadsheet::kDiagonalDown, xl::xlDiagonalDown},
        {spreadsheet::kDiagonalUp, xl::xlDiagonalUp},
        {spreadsheet::kInsideVertical, xl::xlInsideVertical},
        {spreadsheet::kInsideHorizontal, xl::xlInsideHorizontal},
    };
    const bool remove = change.line_style == xl::xlLineStyleNone;
    // "None" takes every line away; otherwise the lines asked for are drawn, continuous
    // unless a style is given.
    if (edges == 0 && remove) {
      edges = spreadsheet::kAllBorders | spreadsheet::kDiagonalDown | spreadsheet::kDiagonalUp;
    }
    for (auto [bit, index] : kIndexes) {
      if (!(edges & bit)) continue;
      if ((bit == spreadsheet::kInsideVertical && t.area.left == t.area.right) ||
          (bit == spreadsheet::kInsideHorizontal && t.area.top == t.area.bottom)) {
        continue;
      }
      edit::SetBorder(*app_, t, index, change.line_style.value_or(xl::xlContinuous),
                      remove ? std::nullopt : change.weight,
                      remove ? std::nullopt : change.color_index);
    }
  });
}

void Learner::FormatFill(const std::string& reference, const spreadsheet::FillChange& change) {
  app_->Call("Interior", "Range", [&] {
    Target t = ResolveActive(*app_, reference);
    // The office fills solidly: a pattern without a colour takes the fill away.
    if (change.color_index) {
      edit::SetFill(*app_, t, *change.color_index);
    } else if (change.pattern == xl::xlPatternNone) {
      edit::SetFill(*app_, t, xl::xlColorIndexNone);
    }
  });
}

void Learner::FormatProtection(const std::string& reference, std::optional<bool> locked,
                               std::optional<bool> hidden) {
  app_->Call("Locked", "Range",
             [&] { edit::SetProtection(*app_, ResolveActive(*app_, reference), locked, hidden); });
}

void Learner::ApplyStyle(const std::string& reference, const std::string& style) {
  app_->Call("Style", "Range", [&] {
    Target t = ResolveActive(*app_, reference);
    edit::CheckUnlocked(*app_, t);
    // The workbook's Styles make the built-in ones the office lacks.
    auto s = MakeWorkbook(app_, t.document)->Styles()->Item(style);
    const std::string name = LCase(s->Name()) == "normal" ? std::string("Default") : s->Name();
    uno::Reference<css::beans::XPropertySet>(Cells(t.sheet, t.area), uno::UNO_QUERY_THROW)
        ->setPropertyValue("CellStyle", uno::Any(Utf16(name)));
  });
}

void Learner::SetRowHeight(const std::string& rows, double points) {
  app_->Call("RowHeight", "Range", [&] {
    std::int32_t row = 0;
    auto [end, ec] = std::from_chars(rows.data(), rows.data() + rows.size(), row);
    if (ec == std::errc() && end == rows.data() + rows.size()) {
      if (row < 1 || row > xl::kRows) app_->Fail(std::string(app_->texts().bad_reference));
      Place p = Active(*app_);
      edit::SetRowHeight(*app_, {p.document, p.sheet, Area{row, 1, row, xl::kColumns}}, points);
      return;
    }
    edit::SetRowHeight(*app_, ResolveActive(*app_, rows), points);
  });
}

void Learner::Clear(const std::string& reference, spreadsheet::ClearKind kind) {
  app_->Call("Clear", "Range", [&] {
    edit::Clear(*app_, ResolveActive(*app_, reference),
                static_cast<edit::Clearing>(static_cast<int>(kind)));
  });
}

void Learner::FillDown(const std::string& reference) {
  app_->Call("FillDown", "Range",
             [&] { edit::FillDown(*app_, ResolveActive(*app_, reference), true); });
}

void Learner::FillRight(const std::string& reference) {
  app_->Call("FillRight", "Range",
             [&] { edit::FillDown(*app_, ResolveActive(*app_, reference), false); });
}

void Learner::Copy(const std::string& from, const std::string& to) {
  app_->Call("Copy", "Range", [&] {
    Target source = ResolveActive(*app_, from);
    Target dest = ResolveActive(*app_, to);
    // A single cell copied onto a range fills it; a range pastes at the target's first cell.
    if (source.area.Single()) {
      edit::CheckUnlocked(*app_, dest);
      for (std::int32_t r = dest.area.top; r <= dest.area.bottom; ++r) {
        for (std::int32_t c = dest.area.left; c <= dest.area.right; ++c) {
          CopyCells(source, {dest.document, dest.sheet, Area{r, c, r, c}});
        }
      }
      return;
    }
    dest.area.bottom = dest.area.top + (source.area.bottom - source.area.top);
    dest.area.right = dest.area.left + (source.area.right - source.area.left);
    if (dest.area.bottom > xl::kRows || dest.area.right > xl::kColumns) {
      app_->Fail(std::string(app_->texts().bad_reference));
    }
    edit::CheckUnlocked(*app_, dest);
    CopyCells(source, dest);
  });
}

void Learner::WriteNote(const std::string& cell, const std::string& text) {
  app_->Call("NoteText", "Range", [&] { edit::SetNote(*app_, ResolveActive(*app_, cell), text); });
}

void Learner::DeleteNote(const std::string& cell) {
  app_->Call("ClearNotes", "Range",
             [&] { edit::SetNote(*app_, ResolveActive(*app_, cell), std::nullopt); });
}

void Learner::DefineName(const std::string& name, const std::string& refers_to) {
  app_->Call("Add", "Names", [&] {
    Place p = Active(*app_);
    const bool valid = !name.empty() && !ParseReference(name) &&
                       name.find_first_of(" !\"#$%&'()*+,-/:;<=>?@[]^`{|}~") == std::string::npos;
    if (!valid) app_->Fail(std::string(app_->texts().bad_name));
    // The office writes a reference with a dot after the sheet's name.
    std::string content = refers_to.starts_with("=") ? refers_to.substr(1) : refers_to;
    if (auto r = ParseReference(content)) {
      const std::string sheet = r->sheet.empty() ? SheetName(p.sheet) : r->sheet;
      if (!SheetNamed(*p.document, sheet).is())
        app_->Fail(std::string(app_->texts().bad_reference));
      content = "$'" + sheet + "'." + AddressOf(r->area);
    }
    uno::Reference<css::beans::XPropertySet> props(p.document->model, uno::UNO_QUERY_THROW);
    uno::Reference<css::sheet::XNamedRanges> names(props->getPropertyValue("NamedRanges"),
                                                   uno::UNO_QUERY_THROW);
    if (names->hasByName(Utf16(name))) names->removeByName(Utf16(name));
    names->addNewByName(Utf16(name), Utf16(content), CellAt(p.sheet, 1, 1), 0);
  });
}

void Learner::DeleteName(const std::string& name) {
  app_->Call("Delete", "Name", [&] {
    Place p = Active(*app_);
    uno::Reference<css::beans::XPropertySet> props(p.document->model, uno::UNO_QUERY_THROW);
    uno::Reference<css::sheet::XNamedRanges> names(props->getPropertyValue("NamedRanges"),
                                                   uno::UNO_QUERY_THROW);
    for (const auto& n : names->getElementNames()) {
      if (LCase(Utf8(n)) == LCase(name)) {
        names->removeByName(n);
        return;
      }
    }
    app_->Fail(app_->texts().NoSuchItem(name));
  });
}

void Learner::ClickCheckBox(const std::string& name, std::int32_t state) {
  app_->Call("Value", "CheckBox", [&] {
    Place p = Active(*app_);
    uno::Reference<css::drawing::XControlShape> control(ShapeNamed(p.sheet, name), uno::UNO_QUERY);
    if (!control.is()) app_->Fail(app_->texts().NoSuchItem(name));
    uno::Reference<css::beans::XPropertySet> model(control->getControl(), uno::UNO_QUERY);
    if (!model.is() || (state != xl::xlOn && state != xl::xlOff && state != xl::xlMixed)) {
      app_->Fail(app_->texts().MethodFailed("Value", "CheckBox"));
    }
    model->setPropertyValue("State", uno::Any(sal_Int16(state == xl::xlOn      ? 1
                                                        : state == xl::xlMixed ? 2
                                                                               : 0)));
  });
}

std::string Learner::AddShape(spreadsheet::ShapeKind kind, const std::optional<std::string>& name) {
  return app_->Call("AddShape", "Shapes", [&] {
    Place p = Active(*app_);
    if (Protected(p.sheet)) app_->Fail(std::string(app_->texts().protected_cell));
    if (name && (name->empty() || ShapeNamed(p.sheet, *name).is())) {
      app_->Fail(std::string(app_->texts().bad_name));
    }
    static constexpr const char* kServices[] = {
        "com.sun.star.drawing.RectangleShape", "com.sun.star.drawing.EllipseShape",
        "com.sun.star.drawing.LineShape", "com.sun.star.drawing.TextShape",
        "com.sun.star.drawing.ControlShape"};
    const auto k = static_cast<std::size_t>(kind);
    uno::Reference<css::lang::XMultiServiceFactory> factory(p.document->model,
                                                            uno::UNO_QUERY_THROW);
    uno::Reference<css::drawing::XShape> shape(
        factory->createInstance(rtl::OUString::createFromAscii(kServices[k])),
        uno::UNO_QUERY_THROW);
    auto page = DrawPage(p.sheet);
    // Each shape is drawn below the previous one.
    shape->setPosition(css::awt::Point(1000, 450 * (page->getCount() + 1)));
    shape->setSize(css::awt::Size(3000, 450));
    page->add(shape);
    std::string chosen = name.value_or("");
    for (sal_Int32 n = page->getCount(); chosen.empty(); ++n) {
      const std::string candidate =
          std::string(app_->texts().shape_prefixes[k]) + " " + std::to_string(n);
      if (!ShapeNamed(p.sheet, candidate).is()) chosen = candidate;
    }
    if (kind == spreadsheet::ShapeKind::CheckBox) {
      uno::Reference<css::awt::XControlModel> model(
          factory->createInstance("com.sun.star.form.component.CheckBox"), uno::UNO_QUERY_THROW);
      uno::Reference<css::beans::XPropertySet> props(model, uno::UNO_QUERY_THROW);
      props->setPropertyValue("Label", uno::Any(Utf16(chosen)));
      uno::Reference<css::drawing::XControlShape>(shape, uno::UNO_QUERY_THROW)->setControl(model);
    }
    uno::Reference<css::container::XNamed>(shape, uno::UNO_QUERY_THROW)->setName(Utf16(chosen));
    return chosen;
  });
}

void Learner::DeleteShape(const std::string& name) {
  app_->Call("Delete", "Shape", [&] {
    Place p = Active(*app_);
    if (Protected(p.sheet)) app_->Fail(std::string(app_->texts().protected_cell));
    auto shape = ShapeNamed(p.sheet, name);
    if (!shape.is()) app_->Fail(app_->texts().NoSuchItem(name));
    DrawPage(p.sheet)->remove(shape);
  });
}

std::string Learner::AddSheet(const std::optional<std::string>& name) {
  return app_->Call("Add", "Sheets", [&] {
    Place p = Active(*app_);
    auto sheets = SheetsOf(*p.document);
    std::string chosen = name.value_or("");
    if (!chosen.empty() && SheetNamed(*p.document, chosen).is()) {
      app_->Fail(std::string(app_->texts().sheet_name_taken));
    }
    for (int n = 1; chosen.empty(); ++n) {
      const std::string candidate = std::string(app_->texts().sheet_prefix) + std::to_string(n);
      if (!SheetNamed(*p.document, candidate).is()) chosen = candidate;
    }
    // A new sheet goes before the active one and becomes the active one.
    sheets->insertNewByName(Utf16(chosen), SheetIndex(p.sheet));
    View(*p.document)->setActiveSheet(SheetNamed(*p.document, chosen));
    return chosen;
  });
}

void Learner::DeleteSheet(const std::string& name) {
  app_->Call("Delete", "Worksheet", [&] {
    Place p = Active(*app_);
    auto sheet = SheetOf(*app_, p, name);
    auto sheets = SheetsOf(*p.document);
    if (uno::Reference<css::container::XIndexAccess>(sheets, uno::UNO_QUERY_THROW)->getCount() <=
        1) {
      app_->Fail(std::string(app_->texts().last_sheet));
    }
    sheets->removeByName(Utf16(SheetName(sheet)));
  });
}

void Learner::RenameSheet(const std::string& old_name, const std::string& new_name) {
  app_->Call("Name", "Worksheet", [&] {
    Place p = Active(*app_);
    MakeWorksheet(app_, p.document, SheetOf(*app_, p, old_name))->SetName(new_name);
  });
}

void Learner::MoveSheet(const std::string& name, std::int32_t position) {
  app_->Call("Move", "Worksheet", [&] {
    Place p = Active(*app_);
    auto sheet = SheetOf(*app_, p, name);
    auto sheets = SheetsOf(*p.document);
    uno::Reference<css::container::XIndexAccess> list(sheets, uno::UNO_QUERY_THROW);
    const sal_Int32 count = list->getCount();
    if (position < 1 || position > count) app_->Fail(std::string(app_->texts().bad_reference));
    const sal_Int32 current = SheetIndex(sheet);
    // The office inserts before the sheet now at the destination.
    const sal_Int32 wanted = position - 1;
    const sal_Int32 destination = wanted > current ? wanted + 1 : wanted;
    sheets->moveByName(Utf16(SheetName(sheet)), static_cast<sal_Int16>(destination));
  });
}

void Learner::Protect(const std::optional<std::string>& password) {
  app_->Call("Protect", "Worksheet", [&] {
    Place p = Active(*app_);
    MakeWorksheet(app_, p.document, p.sheet)->Protect(password);
  });
}

void Learner::Unprotect(const std::optional<std::string>& password) {
  app_->Call("Unprotect", "Worksheet", [&] {
    Place p = Active(*app_);
    MakeWorksheet(app_, p.document, p.sheet)->Unprotect(password);
  });
}

std::string Learner::NewWorkbook(const std::optional<std::string>& template_path) {
  return app_->Call("Add", "Workbooks", [&] { return app_->NameOf(*app_->Add(template_path)); });
}

namespace {
std::string FolderOf(const std::string& path) {
  auto cut = path.find_last_of('\\');
  if (cut == std::string::npos) return {};
  return cut == 2 ? path.substr(0, 3) : path.substr(0, cut);
}
}  // namespace

void Learner::Open(const std::string& path) {
  app_->Call("Open", "Workbooks", [&] {
    auto d = app_->Open(path);
    app_->SetCurrentFolder(FolderOf(d->windows_path));
  });
}

void Learner::Save() {
  app_->Call("Save", "Workbook", [&] { app_->Save(*Active(*app_).document); });
}

void Learner::SaveAs(const std::string& path) {
  app_->Call("SaveAs", "Workbook", [&] {
    Place p = Active(*app_);
    app_->SaveAs(p.document, path);
    app_->SetCurrentFolder(FolderOf(p.document->windows_path));
  });
}

bool Learner::Close(const std::optional<std::string>& name,
                    std::optional<spreadsheet::SaveAnswer> answer) {
  return app_->Call("Close", "Workbook", [&] {
    auto d = name ? app_->Find(*name) : app_->Active();
    if (!d) {
      app_->Fail(std::string(name ? app_->texts().bad_reference : app_->texts().no_workbook));
    }
    std::optional<bool> save;
    if (answer) save = *answer == spreadsheet::SaveAnswer::Save;
    return app_->Close(d, save);
  });
}

void Learner::ActivateWorkbook(const std::string& name) {
  app_->Call("Activate", "Workbook", [&] {
    auto d = app_->Find(name);
    if (!d) app_->Fail(std::string(app_->texts().bad_reference));
    app_->Activate(d);
  });
}

void Learner::Print() {
  app_->Call("PrintOut", "Workbook", [&] { app_->Print(*Active(*app_).document); });
}

void Learner::MakeFolder(const std::string& path) {
  app_->Call("MkDir", "Folder", [&] { app_->machine().Files().MkDir(app_->Resolve(path)); });
}

void Learner::Toolbar(const std::string& name, spreadsheet::ToolbarAction action) {
  auto bars = Inspect()->CommandBars();
  const std::int32_t index =
      app_->Call("Item", "CommandBars", [&] { return app_->bars().Find(name); });
  if (index == 0) app_->Fail(app_->texts().MethodFailed("Item", "CommandBars"));
  auto bar = bars->Item(index);
  using A = spreadsheet::ToolbarAction;
  switch (action) {
    case A::Show:
      bar->SetVisible(true);
      break;
    case A::Hide:
      bar->SetVisible(false);
      break;
    case A::Top:
      bar->SetPosition(xl::msoBarTop);
      break;
    case A::Bottom:
      bar->SetPosition(xl::msoBarBottom);
      break;
    case A::Left:
      bar->SetPosition(xl::msoBarLeft);
      break;
    case A::Right:
      bar->SetPosition(xl::msoBarRight);
      break;
    case A::Float:
      bar->SetPosition(xl::msoBarFloating);
      break;
  }
}

void Learner::TaskPane(bool show) {
  Toolbar("Task Pane", show ? spreadsheet::ToolbarAction::Show : spreadsheet::ToolbarAction::Hide);
}

std::int32_t Learner::OpenDialog(const std::string& title) {
  app_->Check();
  return app_->OpenDialog(title);
}

std::int32_t Learner::ShowBalloon() {
  app_->Check();
  // LibreOffice has no assistant.
  app_->Fail(std::string(app_->texts().no_assistant));
}

void Learner::BeginEdit() {
  app_->Check();
  Active(*app_);
  app_->edit_mode = true;
}

void Learner::EndEdit() {
  app_->Check();
  app_->edit_mode = false;
}

void Learner::PressKey(const std::string& key) {
  app_->Check();
  app_->PressKey(key);
}

void Learner::Window(spreadsheet::WindowAction action) {
  app_->Check();
  static constexpr int kCommands[] = {platform::SW_HIDE, platform::SW_SHOW,
                                      platform::SW_SHOWMINIMIZED, platform::SW_SHOWMAXIMIZED};
  app_->machine().Windows().ShowWindow(app_->main_window(), kCommands[static_cast<int>(action)]);
}

bool Learner::Quit(std::optional<spreadsheet::SaveAnswer> answer) {
  app_->Check();
  std::optional<bool> save;
  if (answer) save = *answer == spreadsheet::SaveAnswer::Save;
  return app_->Call("Quit", "_Application", [&] { return app_->Quit(save); });
}

automation::Ref<spreadsheet::Application> Learner::Inspect() const {
  return MakeApplication(app_);
}

automation::Ref<spreadsheet::Range> Learner::Range(const std::string& reference) const {
  return app_->Call("Range", "_Global",
                    [&] { return MakeRange(app_, ResolveActive(*app_, reference)); });
}

std::string Learner::CurrentFolder() const {
  return app_->current_folder();
}

std::string Learner::ResolvePath(const std::string& path) const {
  return app_->Resolve(path);
}

bool Learner::EditMode() const {
  return app_->edit_mode;
}

std::int32_t Learner::OpenDialogCount() const {
  return app_->dialog_count();
}

std::vector<spreadsheet::ShapeView> Learner::Shapes() const {
  return app_->Call("Shapes", "Worksheet", [&] {
    Place p = Active(*app_);
    std::vector<spreadsheet::ShapeView> views;
    for (const auto& shape : ShapesOf(p.sheet)) {
      spreadsheet::ShapeView v;
      v.name = ShapeName(shape);
      const std::string type = Utf8(shape->getShapeType());
      uno::Reference<css::drawing::XControlShape> control(shape, uno::UNO_QUERY);
      uno::Reference<css::beans::XPropertySet> model;
      if (control.is()) model.set(control->getControl(), uno::UNO_QUERY);
      if (model.is()) {
        v.kind = spreadsheet::ShapeKind::CheckBox;
        rtl::OUString label;
        model->getPropertyValue("Label") >>= label;
        v.caption = Utf8(label);
        sal_Int16 state = 0;
        model->getPropertyValue("State") >>= state;
        v.state = state == 1 ? xl::xlOn : state == 2 ? xl::xlMixed : xl::xlOff;
      } else {
        v.kind = type.ends_with("EllipseShape") ? spreadsheet::ShapeKind::Oval
                 : type.ends_with("LineShape")  ? spreadsheet::ShapeKind::Line
                 : type.ends_with("TextShape")  ? spreadsheet::ShapeKind::TextBox
                                                : spreadsheet::ShapeKind::Rectangle;
        uno::Reference<css::text::XText> text(shape, uno::UNO_QUERY);
        if (text.is()) v.caption = Utf8(text->getString());
        // The office reads a file's text boxes as drawn shapes holding a text.
        if (v.kind == spreadsheet::ShapeKind::Rectangle && type.ends_with("CustomShape") &&
            !v.caption.empty()) {
          v.kind = spreadsheet::ShapeKind::TextBox;
        }
      }
      views.push_back(std::move(v));
    }
    return views;
  });
}

}  // namespace calc
