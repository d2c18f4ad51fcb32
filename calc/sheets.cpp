#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XViewDataSupplier.hpp>
#include <com/sun/star/drawing/XControlShape.hpp>
#include <com/sun/star/drawing/XDrawPageSupplier.hpp>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapeDescriptor.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeReferrer.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/util/XNumberFormatsSupplier.hpp>
#include <com/sun/star/util/XProtectable.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "calc/objects.h"
#include "calc/strings.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"

namespace calc {

namespace {

namespace uno = css::uno;
namespace xl = spreadsheet;
using automation::Ref;
using automation::Variant;
using automation::text::LCase;

uno::Reference<css::container::XIndexAccess> SheetList(const Document& d) {
  return uno::Reference<css::container::XIndexAccess>(d.sheets->getSheets(), uno::UNO_QUERY_THROW);
}

// The 0-based position of a sheet in its workbook; none once deleted.
std::optional<sal_Int32> IndexOf(const Document& d, const SheetRef& sheet) {
  try {
    const sal_Int32 i = SheetIndex(sheet);
    if (i >= 0 && i < SheetList(d)->getCount()) return i;
  } catch (const uno::RuntimeException&) {
    // A deleted sheet's object lets go of its document.
  }
  return std::nullopt;
}

// --- Controls and shapes ---------------------------------------------------------------

class ControlObject : public automation::Object {
 public:
  ControlObject(AppPtr app, std::weak_ptr<Document> document,
                uno::Reference<css::drawing::XShape> shape)
      : app_(std::move(app)), document_(std::move(document)), shape_(std::move(shape)) {}

  Variant GetProperty(std::string_view name) override {
    const std::string member = LCase(name);
    return app_->Call("Value", "CheckBox", [&]() -> Variant {
      app_->Alive(document_);
      if (member == "name") return ShapeName(shape_);
      uno::Reference<css::drawing::XControlShape> control(shape_, uno::UNO_QUERY);
      uno::Reference<css::beans::XPropertySet> model;
      if (control.is()) model.set(control->getControl(), uno::UNO_QUERY);
      if (!model.is()) return Object::GetProperty(name);
      if (member == "caption" || member == "text") {
        rtl::OUString label;
        model->getPropertyValue("Label") >>= label;
        return Utf8(label);
      }
      if (member == "value") {
        sal_Int16 state = 0;
        model->getPropertyValue("State") >>= state;
        return state == 1 ? xl::xlOn : state == 2 ? xl::xlMixed : xl::xlOff;
      }
      return Object::GetProperty(name);
    });
  }

 private:
  AppPtr app_;
  std::weak_ptr<Document> document_;
  uno::Reference<css::drawing::XShape> shape_;
};

class ShapeObject : public spreadsheet::Shape {
 public:
  ShapeObject(AppPtr app, std::weak_ptr<Document> document, SheetRef sheet,
              uno::Reference<css::drawing::XShape> shape)
      : app_(std::move(app)),
        document_(std::move(document)),
        sheet_(std::move(sheet)),
        shape_(std::move(shape)) {}

  std::string Name() override {
    return app_->Call("Name", "Shape", [&] {
      app_->Alive(document_);
      return ShapeName(shape_);
    });
  }
  std::int32_t Type() override {
    return app_->Call("Type", "Shape", [&] {
      app_->Alive(document_);
      const std::string type = Utf8(shape_->getShapeType());
      if (type.ends_with("ControlShape")) return xl::msoFormControl;
      if (type.ends_with("LineShape")) return xl::msoLine;
      if (type.ends_with("TextShape")) return xl::msoTextBox;
      return xl::msoAutoShape;
    });
  }
  void Select() override {
    app_->Call("Select", "Shape", [&] {
      auto document = app_->Alive(document_);
      // Only the shapes of the sheet on the screen can be selected, and not while the sheet
      // is protected.
      uno::Reference<css::util::XProtectable> protectable(sheet_, uno::UNO_QUERY_THROW);
      if (app_->Active() != document || !SameSheet(ActiveSheetOf(*document), sheet_) ||
          protectable->isProtected()) {
        app_->Fail(app_->texts().MethodFailed("Select", "Shape"));
      }
      uno::Reference<css::view::XSelectionSupplier> selection(View(*document),
                                                              uno::UNO_QUERY_THROW);
      selection->select(uno::Any(shape_));
      document->selected_shape = shape_;
    });
  }

 private:
  AppPtr app_;
  std::weak_ptr<Document> document_;
  SheetRef sheet_;
  uno::Reference<css::drawing::XShape> shape_;
};

class ShapesObject : public spreadsheet::Shapes {
 public:
  ShapesObject(AppPtr app, std::weak_ptr<Document> document, SheetRef sheet)
      : app_(std::move(app)), document_(std::move(document)), sheet_(std::move(sheet)) {}

  std::int32_t Count() override {
    return app_->Call("Count", "Shapes", [&] {
      app_->Alive(document_);
      return static_cast<std::int32_t>(ShapesOf(sheet_).size());
    });
  }
  Ref<spreadsheet::Shape> Item(const Variant& index) override {
    return app_->Call("Item", "Shapes", [&] {
      app_->Alive(document_);
      const auto shapes = ShapesOf(sheet_);
      uno::Reference<css::drawing::XShape> shape;
      if (auto position = ItemPosition(index)) {
        if (*position < 1 || *position > static_cast<std::int32_t>(shapes.size())) {
          automation::RaiseRuntime(automation::errc::SubscriptOutOfRange, kSource);
        }
        shape = shapes[static_cast<std::size_t>(*position - 1)];
      } else if (index.IsString()) {
        shape = ShapeNamed(sheet_, index.AsString());
        if (!shape.is()) app_->Fail(app_->texts().NoSuchItem(index.AsString()));
      } else {
        automation::RaiseRuntime(automation::errc::TypeMismatch, kSource);
      }
      return Ref<spreadsheet::Shape>(std::make_shared<ShapeObject>(app_, document_, sheet_, shape));
    });
  }

 private:
  AppPtr app_;
  std::weak_ptr<Document> document_;
  SheetRef sheet_;
};

// --- Sheets ----------------------------------------------------------------------------

class WorksheetObject : public spreadsheet::Worksheet {
 private:
  template <class Work>
  decltype(auto) Call(const char* member, Work&& work) {
    return app_->Call(member, "_Worksheet", [&] { return work(app_->Alive(document_)); });
  }

 public:
  WorksheetObject(AppPtr app, std::weak_ptr<Document> document, SheetRef sheet)
      : app_(std::move(app)), document_(std::move(document)), sheet_(std::move(sheet)) {}

  std::string Name() override {
    return Call("Name", [&](const std::shared_ptr<Document>&) { return SheetName(sheet_); });
  }
  void SetName(const std::string& name) override {
    Call("Name", [&](const std::shared_ptr<Document>& d) { Rename(*app_, *d, sheet_, name); });
  }
  std::int32_t Index() override {
    return Call("Index", [&](const std::shared_ptr<Document>& d) {
      return static_cast<std::int32_t>(*IndexOf(*d, sheet_) + 1);
    });
  }
  void Select() override { Activate(); }
  void Activate() override {
    Call("Activate", [&](const std::shared_ptr<Document>& d) {
      if (app_->Active() != d) app_->Fail(app_->texts().MethodFailed("Activate", "_Worksheet"));
      View(*d)->setActiveSheet(sheet_);
      d->selected_shape.clear();
    });
  }
  Ref<spreadsheet::Range> Range(const std::string& address) override {
    return Call("Range", [&](const std::shared_ptr<Document>& d) {
      return MakeRange(app_, Resolve(*app_, d, sheet_, address));
    });
  }
  Ref<spreadsheet::Range> Cells() override {
    return Call("Cells", [&](const std::shared_ptr<Document>& d) {
      return MakeRange(app_, {d, sheet_, Area{1, 1, xl::kRows, xl::kColumns}});
    });
  }
  Ref<spreadsheet::Shapes> Shapes() override {
    return Call("Shapes", [&](const std::shared_ptr<Document>&) {
      return Ref<spreadsheet::Shapes>(std::make_shared<ShapesObject>(app_, document_, sheet_));
    });
  }
  void Protect(const std::optional<std::string>& password) override {
    Call("Protect", [&](const std::shared_ptr<Document>&) {
      uno::Reference<css::util::XProtectable> p(sheet_, uno::UNO_QUERY_THROW);
      if (!p->isProtected()) p->protect(Utf16(password.value_or("")));
    });
  }
  void Unprotect(const std::optional<std::string>& password) override {
    Call("Unprotect", [&](const std::shared_ptr<Document>&) {
      uno::Reference<css::util::XProtectable> p(sheet_, uno::UNO_QUERY_THROW);
      if (!p->isProtected()) return;
      try {
        p->unprotect(Utf16(password.value_or("")));
      } catch (const css::lang::IllegalArgumentException&) {
        app_->Fail(std::string(app_->texts().wrong_password));
      }
    });
  }
  bool ProtectContents() override {
    return Call("ProtectContents", [&](const std::shared_ptr<Document>&) {
      uno::Reference<css::util::XProtectable> p(sheet_, uno::UNO_QUERY_THROW);
      return bool(p->isProtected());
    });
  }

 private:
  static void Rename(Instance& app, const Document& d, const SheetRef& sheet,
                     const std::string& name) {
    auto same = SheetNamed(d, name);
    if (same.is() && !SameSheet(same, sheet)) app.Fail(std::string(app.texts().sheet_name_taken));
    if (name.empty() || name.size() > 31 || name.find_first_of(":\\/?*[]") != std::string::npos) {
      app.Fail(app.texts().MethodFailed("Name", "_Worksheet"));
    }
    uno::Reference<css::container::XNamed>(sheet, uno::UNO_QUERY_THROW)->setName(Utf16(name));
  }

  AppPtr app_;
  std::weak_ptr<Document> document_;
  SheetRef sheet_;
};

class SheetsObject : public spreadsheet::Sheets {
 public:
  SheetsObject(AppPtr app, std::weak_ptr<Document> document)
      : app_(std::move(app)), document_(std::move(document)) {}

  std::int32_t Count() override {
    return app_->Call("Count", "Sheets", [&] {
      return static_cast<std::int32_t>(SheetList(*app_->Alive(document_))->getCount());
    });
  }
  Ref<spreadsheet::Worksheet> Item(const Variant& index) override {
    return app_->Call("Item", "Sheets", [&] {
      auto d = app_->Alive(document_);
      SheetRef sheet;
      if (auto position = ItemPosition(index)) {
        auto list = SheetList(*d);
        if (*position >= 1 && *position <= list->getCount()) {
          sheet.set(list->getByIndex(*position - 1), uno::UNO_QUERY);
        }
      } else if (index.IsString()) {
        sheet = SheetNamed(*d, index.AsString());
      } else {
        automation::RaiseRuntime(automation::errc::TypeMismatch, kSource);
      }
      if (!sheet.is()) automation::RaiseRuntime(automation::errc::SubscriptOutOfRange, kSource);
      return MakeWorksheet(app_, d, sheet);
    });
  }

 private:
  AppPtr app_;
  std::weak_ptr<Document> document_;
};

}  // namespace

// --- The documents' parts ------------------------------------------------------------------

// The shapes of a sheet as the interface counts them: the captions the office draws for the
// notes it shows are not among them.
std::vector<uno::Reference<css::drawing::XShape>> ShapesOf(const SheetRef& sheet) {
  uno::Reference<css::drawing::XDrawPageSupplier> supplier(sheet, uno::UNO_QUERY_THROW);
  uno::Reference<css::drawing::XShapes> page(supplier->getDrawPage(), uno::UNO_QUERY_THROW);
  std::vector<uno::Reference<css::drawing::XShape>> shapes;
  for (sal_Int32 i = 0, n = page->getCount(); i < n; ++i) {
    uno::Reference<css::drawing::XShape> s(page->getByIndex(i), uno::UNO_QUERY);
    if (s.is() && s->getShapeType() != "com.sun.star.drawing.CaptionShape") shapes.push_back(s);
  }
  return shapes;
}

std::string ShapeName(const uno::Reference<css::drawing::XShape>& shape) {
  uno::Reference<css::container::XNamed> named(shape, uno::UNO_QUERY);
  std::string name = named.is() ? Utf8(named->getName()) : std::string();
  if (name.empty()) {
    // A control drawn by the office bears its name on its model.
    uno::Reference<css::drawing::XControlShape> control(shape, uno::UNO_QUERY);
    if (control.is() && control->getControl().is()) {
      uno::Reference<css::beans::XPropertySet> model(control->getControl(), uno::UNO_QUERY);
      rtl::OUString n;
      if (model.is()) model->getPropertyValue("Name") >>= n;
      name = Utf8(n);
    }
  }
  return name;
}

uno::Reference<css::drawing::XShape> ShapeNamed(const SheetRef& sheet, std::string_view name) {
  const std::string wanted = LCase(name);
  for (const auto& s : ShapesOf(sheet)) {
    if (LCase(ShapeName(s)) == wanted) return s;
  }
  return {};
}

uno::Reference<css::sheet::XSpreadsheetView> View(const Document& document) {
  return uno::Reference<css::sheet::XSpreadsheetView>(document.model->getCurrentController(),
                                                      uno::UNO_QUERY_THROW);
}

SheetRef ActiveSheetOf(const Document& document) {
  return View(document)->getActiveSheet();
}

SheetRef SheetNamed(const Document& document, std::string_view name) {
  const std::string wanted = LCase(name);
  auto list = SheetList(document);
  for (sal_Int32 i = 0, n = list->getCount(); i < n; ++i) {
    SheetRef s(list->getByIndex(i), uno::UNO_QUERY);
    if (s.is() && LCase(SheetName(s)) == wanted) return s;
  }
  return {};
}

std::optional<std::int32_t> ItemPosition(const Variant& index) {
  if (!index.IsNumber()) return std::nullopt;
  return automation::ToLong(index, automation::RegionalSettings::UnitedStates());
}

sal_Int16 SheetIndex(const SheetRef& sheet) {
  uno::Reference<css::sheet::XCellRangeAddressable> a(sheet, uno::UNO_QUERY_THROW);
  return a->getRangeAddress().Sheet;
}

bool SameSheet(const SheetRef& a, const SheetRef& b) {
  return a.is() && b.is() && SheetIndex(a) == SheetIndex(b);
}

std::string SheetName(const SheetRef& sheet) {
  return Utf8(uno::Reference<css::container::XNamed>(sheet, uno::UNO_QUERY_THROW)->getName());
}

NumberFormats& FormatsOf(Document& document) {
  if (!document.number_formats) {
    uno::Reference<css::util::XNumberFormatsSupplier> supplier(document.model,
                                                               uno::UNO_QUERY_THROW);
    document.number_formats =
        std::make_shared<NumberFormats>(supplier->getNumberFormats(), LocaleOf(document));
  }
  return *document.number_formats;
}

const FormulaText& FormulasOf(Document& document, bool r1c1) {
  auto& slot = document.formulas[r1c1 ? 1 : 0];
  if (!slot) {
    slot = std::make_shared<FormulaText>(document.model,
                                         r1c1 ? FormulaText::Style::R1C1 : FormulaText::Style::A1);
  }
  return *slot;
}

css::lang::Locale LocaleOf(const Document& document) {
  uno::Reference<css::beans::XPropertySet> props(document.model, uno::UNO_QUERY_THROW);
  css::lang::Locale locale;
  props->getPropertyValue("CharLocale") >>= locale;
  return locale;
}

uno::Reference<css::table::XCellRange> Cells(const SheetRef& sheet, const Area& area) {
  return sheet->getCellRangeByPosition(area.left - 1, area.top - 1, area.right - 1,
                                       area.bottom - 1);
}

namespace {

// The cursor of a sheet from the view's own notation: "zoom;active tab;tw:width;tab 0;tab 1..."
// where each tab starts with its cursor's column and row, 0-based.
std::optional<Area> CursorFromViewData(const std::string& data, sal_Int16 sheet) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= data.size(); ++i) {
    if (i == data.size() || data[i] == ';') {
      parts.push_back(data.substr(start, i - start));
      start = i + 1;
    }
  }
  std::size_t first_tab = 2;
  if (parts.size() > 2 && parts[2].starts_with("tw:")) first_tab = 3;
  const std::size_t at = first_tab + static_cast<std::size_t>(sheet);
  if (at >= parts.size()) return std::nullopt;
  const std::string& tab = parts[at];
  const auto cut = tab.find_first_of("/+");
  if (cut == std::string::npos) return std::nullopt;
  const auto next = tab.find_first_of("/+", cut + 1);
  try {
    const int column = std::stoi(tab.substr(0, cut));
    const int row = std::stoi(tab.substr(cut + 1, next - cut - 1));
    return Area{row + 1, column + 1, row + 1, column + 1};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<css::table::CellRangeAddress> SelectedRange(const Document& document) {
  uno::Reference<css::view::XSelectionSupplier> supplier(View(document), uno::UNO_QUERY_THROW);
  uno::Reference<css::sheet::XCellRangeAddressable> range(supplier->getSelection(), uno::UNO_QUERY);
  if (!range.is()) return std::nullopt;
  return range->getRangeAddress();
}

}  // namespace

Area ActiveCellOf(const Document& document, const SheetRef& sheet) {
  const sal_Int16 index = SheetIndex(sheet);
  if (const auto& kept = document.active_in_selection; kept && kept->sheet == index) {
    const auto selected = SelectedRange(document);
    if (selected && selected->Sheet == index && selected->StartRow + 1 == kept->top &&
        selected->StartColumn + 1 == kept->left && selected->EndRow + 1 == kept->bottom &&
        selected->EndColumn + 1 == kept->right) {
      return Area{kept->row, kept->column, kept->row, kept->column};
    }
  }
  rtl::OUString data;
  document.model->getCurrentController()->getViewData() >>= data;
  return CursorFromViewData(Utf8(data), index).value_or(Area{});
}

void SelectCells(Instance&, const Target& target, std::optional<Area> active) {
  auto view = View(*target.document);
  view->setActiveSheet(target.sheet);
  uno::Reference<css::view::XSelectionSupplier> selection(view, uno::UNO_QUERY_THROW);
  selection->select(uno::Any(Cells(target.sheet, target.area)));
  target.document->selected_shape.clear();
  auto& kept = target.document->active_in_selection;
  kept.reset();
  if (active && (active->top != target.area.top || active->left != target.area.left)) {
    const Area& a = target.area;
    kept = Document::ActiveInSelection{
        SheetIndex(target.sheet), a.top, a.left, a.bottom, a.right, active->top, active->left};
  }
}

Target Resolve(Instance& app, const std::shared_ptr<Document>& document, const SheetRef& sheet,
               const std::string& reference) {
  if (auto r = ParseReference(reference)) {
    SheetRef on = sheet;
    if (!r->sheet.empty()) {
      on = SheetNamed(*document, r->sheet);
      if (!on.is()) app.Fail(std::string(app.texts().bad_reference));
    }
    if (!on.is()) app.Fail(std::string(app.texts().bad_reference));
    return {document, on, r->area};
  }
  // A defined name of the workbook.
  uno::Reference<css::beans::XPropertySet> props(document->model, uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XNameAccess> names(props->getPropertyValue("NamedRanges"),
                                                    uno::UNO_QUERY_THROW);
  const std::string wanted = LCase(reference);
  for (const auto& n : names->getElementNames()) {
    if (LCase(Utf8(n)) != wanted) continue;
    uno::Reference<css::sheet::XCellRangeReferrer> referrer(names->getByName(n), uno::UNO_QUERY);
    auto cells = referrer.is() ? referrer->getReferredCells() : nullptr;
    uno::Reference<css::sheet::XCellRangeAddressable> addressable(cells, uno::UNO_QUERY);
    if (!addressable.is()) break;
    const auto a = addressable->getRangeAddress();
    SheetRef on(SheetList(*document)->getByIndex(a.Sheet), uno::UNO_QUERY_THROW);
    return {document, on, Area{a.StartRow + 1, a.StartColumn + 1, a.EndRow + 1, a.EndColumn + 1}};
  }
  app.Fail(std::string(app.texts().bad_reference));
}

Ref<spreadsheet::Worksheet> MakeWorksheet(const AppPtr& app,
                                          const std::shared_ptr<Document>& document,
                                          const SheetRef& sheet) {
  return Ref<spreadsheet::Worksheet>(std::make_shared<WorksheetObject>(app, document, sheet));
}

Ref<spreadsheet::Sheets> MakeSheets(const AppPtr& app, const std::shared_ptr<Document>& document,
                                    bool) {
  return Ref<spreadsheet::Sheets>(std::make_shared<SheetsObject>(app, document));
}

automation::ObjectRef MakeControl(const AppPtr& app, const std::shared_ptr<Document>& document,
                                  const uno::Reference<uno::XInterface>& shape) {
  return automation::ObjectRef(std::make_shared<ControlObject>(
      app, document, uno::Reference<css::drawing::XShape>(shape, uno::UNO_QUERY)));
}

}  // namespace calc
