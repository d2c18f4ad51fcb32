#pragma once

#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetView.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/formula_text.h"
#include "calc/instance.h"
#include "calc/number_formats.h"
#include "calc/references.h"
#include "engine/spreadsheet/spreadsheet.h"

// The automation objects of the backend: thin views of the Instance and the office's
// documents, which fail once what they show is gone.
namespace calc {

using AppPtr = std::shared_ptr<Instance>;

// The 1-based position a collection's item is asked by (a number of any type, rounded as the
// language rounds); none when it is asked by name.
std::optional<std::int32_t> ItemPosition(const automation::Variant& index);
using SheetRef = css::uno::Reference<css::sheet::XSpreadsheet>;

// Some cells of a sheet of a workbook.
struct Target {
  std::shared_ptr<Document> document;
  SheetRef sheet;
  Area area;
};

// --- The documents' parts --------------------------------------------------------------
css::uno::Reference<css::sheet::XSpreadsheetView> View(const Document& document);
SheetRef ActiveSheetOf(const Document& document);
// Letter case ignored; null when none.
SheetRef SheetNamed(const Document& document, std::string_view name);
std::string SheetName(const SheetRef& sheet);
// The 0-based position of a sheet in its workbook. The office hands out a new object for
// the same sheet at each call: sheets are told apart by position, which each object follows.
sal_Int16 SheetIndex(const SheetRef& sheet);
bool SameSheet(const SheetRef& a, const SheetRef& b);
NumberFormats& FormatsOf(Document& document);
const FormulaText& FormulasOf(Document& document, bool r1c1);
css::lang::Locale LocaleOf(const Document& document);
css::uno::Reference<css::table::XCellRange> Cells(const SheetRef& sheet, const Area& area);
// The shapes of a sheet as the interface counts them: the captions the office draws for the
// notes it shows are not among them. A form control bears its name on its model.
std::vector<css::uno::Reference<css::drawing::XShape>> ShapesOf(const SheetRef& sheet);
std::string ShapeName(const css::uno::Reference<css::drawing::XShape>& shape);
// Letter case ignored; null when none.
css::uno::Reference<css::drawing::XShape> ShapeNamed(const SheetRef& sheet, std::string_view name);
// The cell the person is on in the sheet; A1 when the office does not say.
Area ActiveCellOf(const Document& document, const SheetRef& sheet);
// Selects the cells, the active one first among them; the sheet becomes the active one.
void SelectCells(Instance& app, const Target& target, std::optional<Area> active = std::nullopt);

// A reference as the person or the interface gives it, on `sheet` unless it names one; a
// defined name of the workbook too. A bad one fails with the application's 1004.
Target Resolve(Instance& app, const std::shared_ptr<Document>& document, const SheetRef& sheet,
               const std::string& reference);

// --- The objects -----------------------------------------------------------------------
automation::Ref<spreadsheet::Application> MakeApplication(const AppPtr& app);
automation::Ref<spreadsheet::Workbooks> MakeWorkbooks(const AppPtr& app);
automation::Ref<spreadsheet::Workbook> MakeWorkbook(const AppPtr& app,
                                                    const std::shared_ptr<Document>& document);
automation::Ref<spreadsheet::Sheets> MakeSheets(const AppPtr& app,
                                                const std::shared_ptr<Document>& document,
                                                bool worksheets_only);
automation::Ref<spreadsheet::Worksheet> MakeWorksheet(const AppPtr& app,
                                                      const std::shared_ptr<Document>& document,
                                                      const SheetRef& sheet);
automation::Ref<spreadsheet::Range> MakeRange(const AppPtr& app, const Target& target);
automation::Ref<spreadsheet::Windows> MakeWindows(const AppPtr& app);
automation::Ref<spreadsheet::Window> MakeWindow(const AppPtr& app,
                                                const std::shared_ptr<Document>& document);
automation::Ref<spreadsheet::CommandBars> MakeCommandBars(const AppPtr& app);
// What Application.Selection is when a shape is selected: a form control answers "Value".
automation::ObjectRef MakeControl(const AppPtr& app, const std::shared_ptr<Document>& document,
                                  const css::uno::Reference<css::uno::XInterface>& shape);

// The Instance behind an application object of the backend; null for any other object.
AppPtr InstanceOf(const automation::ObjectRef& application);

}  // namespace calc
