#pragma once

// The spreadsheet application's automation interface: the objects and members the module
// uses, named as the application names them. Properties that the application may answer as
// Null (cells that differ), as an error value or in several types are Variants; failures are
// automation::AutomationErrors with the application's numbers. Object references are
// automation::Refs: using one that is null fails with error 91.
//
// Another backend (the real application) can implement the same interface.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/object.h"
#include "platform/runtime/variant.h"

namespace spreadsheet {

using automation::ObjectRef;
using automation::Ref;
using automation::Variant;

class Application;
class Workbooks;
class Workbook;
class Sheets;
class Worksheet;
class Range;
class Characters;
class Font;
class Borders;
class Border;
class Interior;
class Styles;
class Style;
class Windows;
class Window;
class CommandBars;
class CommandBar;
class Shapes;
class Shape;
class DocumentProperties;
class DocumentProperty;

class Font : public automation::Object {
 public:
  // Each reads Null when the cells, or the characters of one cell, differ.
  virtual Variant Name() = 0;
  virtual void SetName(const std::string& name) = 0;
  // "Normal", "Gras", "Italique", "Gras Italique" in the French application; "Regular",
  // "Bold", "Italic", "Bold Italic" in the English one.
  virtual Variant FontStyle() = 0;
  virtual void SetFontStyle(const std::string& style) = 0;
  virtual Variant Bold() = 0;
  virtual void SetBold(bool bold) = 0;
  virtual Variant Italic() = 0;
  virtual void SetItalic(bool italic) = 0;
  virtual Variant Size() = 0;
  virtual void SetSize(double points) = 0;
  virtual Variant Strikethrough() = 0;
  virtual void SetStrikethrough(bool on) = 0;
  virtual Variant Superscript() = 0;
  virtual void SetSuperscript(bool on) = 0;
  virtual Variant Subscript() = 0;
  virtual void SetSubscript(bool on) = 0;
  virtual Variant Underline() = 0;
  virtual void SetUnderline(std::int32_t style) = 0;
  virtual Variant ColorIndex() = 0;
  virtual void SetColorIndex(std::int32_t index) = 0;
};

class Border : public automation::Object {
 public:
  virtual Variant LineStyle() = 0;
  virtual void SetLineStyle(std::int32_t style) = 0;
  virtual Variant Weight() = 0;
  virtual void SetWeight(std::int32_t weight) = 0;
  virtual Variant ColorIndex() = 0;
  virtual void SetColorIndex(std::int32_t index) = 0;
};

class Borders : public automation::Object {
 public:
  // xlEdgeLeft..xlInsideHorizontal, the diagonals, or xlLeft, xlRight, xlTop, xlBottom;
  // another index fails with error 1004.
  virtual Ref<Border> Item(std::int32_t index) = 0;
};

class Interior : public automation::Object {
 public:
  virtual Variant ColorIndex() = 0;
  virtual void SetColorIndex(std::int32_t index) = 0;
  virtual Variant Pattern() = 0;
  virtual void SetPattern(std::int32_t pattern) = 0;
  virtual Variant PatternColorIndex() = 0;
  virtual void SetPatternColorIndex(std::int32_t index) = 0;
};

// Some characters of a cell's text.
class Characters : public automation::Object {
 public:
  virtual std::string Caption() = 0;
  virtual void SetCaption(const std::string& text) = 0;
  virtual std::int32_t Count() = 0;
  virtual Ref<spreadsheet::Font> Font() = 0;
};

class Range : public automation::Object {
 public:
  // One cell: its value (Empty, a number, a text, a Boolean, a date or an error value);
  // several cells: an array.
  virtual Variant Value() = 0;
  virtual void SetValue(const Variant& value) = 0;
  // The displayed text; Null over cells that show different texts.
  virtual Variant Text() = 0;
  // The formula in English notation, A1 style; the constant of a cell without formula.
  virtual Variant Formula() = 0;
  virtual void SetFormula(const Variant& formula) = 0;
  virtual Variant FormulaR1C1() = 0;
  virtual void SetFormulaR1C1(const Variant& formula) = 0;
  // Null when some cells have a formula and others not.
  virtual Variant HasFormula() = 0;
  // The number-format code in English notation ("General", "#,##0"); Null when mixed.
  virtual Variant NumberFormat() = 0;
  virtual void SetNumberFormat(const std::string& code) = 0;
  // The same code in the user's notation ("Standard", "# ##0").
  virtual Variant NumberFormatLocal() = 0;
  virtual void SetNumberFormatLocal(const std::string& code) = 0;
  // The text of the first cell's note ("" without a note).
  virtual std::string NoteText() = 0;
  virtual void SetNoteText(const std::string& text) = 0;
  virtual std::int32_t Row() = 0;
  virtual std::int32_t Column() = 0;
  virtual std::int32_t Count() = 0;
  // "$A$1", "$A$1:$G$1".
  virtual std::string Address() = 0;
  virtual Variant RowHeight() = 0;
  virtual void SetRowHeight(double points) = 0;
  virtual Variant HorizontalAlignment() = 0;
  virtual void SetHorizontalAlignment(std::int32_t alignment) = 0;
  virtual Variant VerticalAlignment() = 0;
  virtual void SetVerticalAlignment(std::int32_t alignment) = 0;
  virtual Variant WrapText() = 0;
  virtual void SetWrapText(bool wrap) = 0;
  // xlHorizontal, xlVertical, xlUpward, xlDownward or degrees from -90 to 90.
  virtual Variant Orientation() = 0;
  virtual void SetOrientation(std::int32_t orientation) = 0;
  virtual Variant Locked() = 0;
  virtual void SetLocked(bool locked) = 0;
  virtual Variant FormulaHidden() = 0;
  virtual void SetFormulaHidden(bool hidden) = 0;
  virtual void Select() = 0;
  virtual void Activate() = 0;
  virtual void Clear() = 0;
  virtual void ClearContents() = 0;
  virtual void ClearFormats() = 0;
  virtual void ClearNotes() = 0;
  // Characters of the first cell's text, 1-based; the whole text when both are left out.
  virtual Ref<spreadsheet::Characters> Characters(
      std::optional<std::int32_t> start = std::nullopt,
      std::optional<std::int32_t> length = std::nullopt) = 0;
  virtual Ref<spreadsheet::Font> Font() = 0;
  virtual Ref<spreadsheet::Borders> Borders() = 0;
  virtual Ref<spreadsheet::Interior> Interior() = 0;
  // The application's Range.Range: a range given relative to this range's first cell ("A1" is
  // that cell). Named apart because a C++ class cannot have a member of its own name.
  virtual Ref<spreadsheet::Range> SubRange(const std::string& address) = 0;
  virtual Ref<spreadsheet::Worksheet> Worksheet() = 0;
};

class Shape : public automation::Object {
 public:
  virtual std::string Name() = 0;
  virtual std::int32_t Type() = 0;
  // Makes the shape (for a form control, the control) the application's Selection.
  virtual void Select() = 0;
};

class Shapes : public automation::Object {
 public:
  virtual std::int32_t Count() = 0;
  // By name (letter case ignored) or 1-based index; none fails with error 1004 (a name) or
  // 9 (an index).
  virtual Ref<Shape> Item(const Variant& index) = 0;
};

class Worksheet : public automation::Object {
 public:
  virtual std::string Name() = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual std::int32_t Index() = 0;
  virtual void Select() = 0;
  virtual void Activate() = 0;
  // An address ("A1", "A1:G1", "A:A", "1:1") or a defined name.
  virtual Ref<spreadsheet::Range> Range(const std::string& address) = 0;
  // Every cell of the sheet.
  virtual Ref<spreadsheet::Range> Cells() = 0;
  virtual Ref<spreadsheet::Shapes> Shapes() = 0;
  // Protection with no password when left out; a wrong password fails with error 1004.
  virtual void Protect(const std::optional<std::string>& password = std::nullopt) = 0;
  virtual void Unprotect(const std::optional<std::string>& password = std::nullopt) = 0;
  virtual bool ProtectContents() = 0;
};

class Sheets : public automation::Object {
 public:
  virtual std::int32_t Count() = 0;
  // By name (letter case ignored) or 1-based position; none fails with error 9.
  virtual Ref<Worksheet> Item(const Variant& index) = 0;
};

class Style : public automation::Object {
 public:
  virtual std::string Name() = 0;
  virtual std::string NumberFormat() = 0;
  virtual void SetNumberFormat(const std::string& code) = 0;
  virtual bool IncludeNumber() = 0;
  virtual void SetIncludeNumber(bool on) = 0;
  virtual bool IncludeFont() = 0;
  virtual void SetIncludeFont(bool on) = 0;
  virtual bool IncludeAlignment() = 0;
  virtual void SetIncludeAlignment(bool on) = 0;
  virtual bool IncludeBorder() = 0;
  virtual void SetIncludeBorder(bool on) = 0;
  virtual bool IncludePatterns() = 0;
  virtual void SetIncludePatterns(bool on) = 0;
  virtual bool IncludeProtection() = 0;
  virtual void SetIncludeProtection(bool on) = 0;
};

class Styles : public automation::Object {
 public:
  virtual std::int32_t Count() = 0;
  // "Normal", "Currency", "Currency [0]", "Comma", "Comma [0]", "Percent"; none fails with 9.
  virtual Ref<Style> Item(const Variant& index) = 0;
};

class DocumentProperty : public automation::Object {
 public:
  virtual std::string Name() = 0;
  // A property that has no value yet (the last-print date of a workbook never printed)
  // fails to read.
  virtual Variant Value() = 0;
};

class DocumentProperties : public automation::Object {
 public:
  virtual std::int32_t Count() = 0;
  virtual Ref<DocumentProperty> Item(const Variant& index) = 0;
};

class Workbook : public automation::Object {
 public:
  virtual void Activate() = 0;
  // Without `save_changes`, a workbook with unsaved changes is kept open, as when the person
  // cancels the "save changes?" question; False discards them, True saves first.
  virtual void Close(std::optional<bool> save_changes = std::nullopt) = 0;
  virtual void Save() = 0;
  virtual void SaveAs(const std::string& filename) = 0;
  virtual void PrintOut() = 0;
  virtual std::string Name() = 0;
  virtual std::string FullName() = 0;
  // The folder, without a trailing "\"; "" for a workbook never saved.
  virtual std::string Path() = 0;
  virtual bool Saved() = 0;
  virtual void SetSaved(bool saved) = 0;
  virtual Ref<spreadsheet::Sheets> Sheets() = 0;
  virtual Ref<spreadsheet::Sheets> Worksheets() = 0;
  virtual Ref<Worksheet> ActiveSheet() = 0;
  virtual Ref<spreadsheet::Styles> Styles() = 0;
  virtual Ref<DocumentProperties> BuiltinDocumentProperties() = 0;
};

class Workbooks : public automation::Object {
 public:
  virtual std::int32_t Count() = 0;
  // By name (letter case ignored) or 1-based index; none fails with error 9.
  virtual Ref<Workbook> Item(const Variant& index) = 0;
  // A blank workbook, or one from a template file.
  virtual Ref<Workbook> Add(const std::optional<std::string>& template_path = std::nullopt) = 0;
  // A missing or unreadable file fails with error 1004 and a description naming it.
  virtual Ref<Workbook> Open(const std::string& filename) = 0;
  // Closes every workbook; those with unsaved changes stay open.
  virtual void Close() = 0;
};

class Window : public automation::Object {
 public:
  virtual std::int32_t WindowState() = 0;
  virtual void SetWindowState(std::int32_t state) = 0;
};

class Windows : public automation::Object {
 public:
  virtual std::int32_t Count() = 0;
  virtual Ref<Window> Item(const Variant& index) = 0;
};

class CommandBar : public automation::Object {
 public:
  virtual std::string Name() = 0;
  virtual std::int32_t Index() = 0;
  virtual bool Visible() = 0;
  virtual void SetVisible(bool visible) = 0;
  virtual bool Enabled() = 0;
  virtual void SetEnabled(bool enabled) = 0;
  // msoBarLeft, msoBarTop, msoBarRight, msoBarBottom, msoBarFloating.
  virtual std::int32_t Position() = 0;
  virtual void SetPosition(std::int32_t position) = 0;
};

class CommandBars : public automation::Object {
 public:
  virtual std::int32_t Count() = 0;
  // By name (letter case ignored) or 1-based index; none fails with error 5.
  virtual Ref<CommandBar> Item(const Variant& index) = 0;
  virtual bool AdaptiveMenus() = 0;
  virtual void SetAdaptiveMenus(bool on) = 0;
};

class Application : public automation::Object {
 public:
  virtual Ref<spreadsheet::Workbooks> Workbooks() = 0;
  // Null references when nothing is open.
  virtual Ref<Workbook> ActiveWorkbook() = 0;
  virtual Ref<Worksheet> ActiveSheet() = 0;
  virtual Ref<spreadsheet::Range> ActiveCell() = 0;
  virtual Ref<Window> ActiveWindow() = 0;
  // A range, or the control of a selected shape; read its members by name.
  virtual ObjectRef Selection() = 0;
  // The sheets of the active workbook.
  virtual Ref<spreadsheet::Sheets> Sheets() = 0;
  virtual Ref<spreadsheet::Sheets> Worksheets() = 0;
  virtual Ref<spreadsheet::Windows> Windows() = 0;
  // On the active sheet.
  virtual Ref<spreadsheet::Range> Range(const std::string& address) = 0;
  virtual Ref<spreadsheet::CommandBars> CommandBars() = 0;
  // A folder ending with "\".
  virtual std::string TemplatesPath() = 0;
  virtual std::string ActivePrinter() = 0;
  virtual bool ShowToolTips() = 0;
  virtual void SetShowToolTips(bool on) = 0;
  virtual std::int32_t DisplayCommentIndicator() = 0;
  virtual void SetDisplayCommentIndicator(std::int32_t indicator) = 0;
  virtual bool ShowStartupDialog() = 0;
  virtual void SetShowStartupDialog(bool on) = 0;
  virtual bool DisplayFullScreen() = 0;
  virtual void SetDisplayFullScreen(bool on) = 0;
  virtual bool Visible() = 0;
  virtual void SetVisible(bool visible) = 0;
  // A macro of an open workbook ("X52807.xls!module1.ChangeRep") with its arguments.
  virtual Variant Run(const std::string& macro, const std::vector<Variant>& arguments = {}) = 0;
  virtual void Quit() = 0;
};

}  // namespace spreadsheet
