#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/spreadsheet/spreadsheet.h"
#include "platform/runtime/object.h"

namespace spreadsheet {

// What a change of font sets; each attribute left out stays as it is. Members have default
// initialisers so that designated initialisers may name only some of them.
struct FontChange {
  std::optional<std::string> name{};
  std::optional<double> size{};
  std::optional<bool> bold{};
  std::optional<bool> italic{};
  std::optional<std::int32_t> underline{};  // xlUnderlineStyleNone, ...Single, ...Double
  std::optional<bool> strikethrough{};
  std::optional<bool> superscript{};
  std::optional<bool> subscript{};
  std::optional<std::int32_t> color_index{};  // 1 to 56, or xlColorIndexAutomatic
};

struct AlignmentChange {
  std::optional<std::int32_t> horizontal{};  // xlGeneral, xlLeft, xlCenter, xlRight, xlFill, ...
  std::optional<std::int32_t> vertical{};    // xlTop, xlCenter, xlBottom
  std::optional<bool> wrap{};
  std::optional<std::int32_t>
      orientation{};  // xlHorizontal, xlVertical, xlUpward, xlDownward, degrees
};

// Which lines a border command draws, as the borders palette offers them.
enum BorderEdges : std::uint32_t {
  kEdgeLeft = 1u << 0,
  kEdgeTop = 1u << 1,
  kEdgeBottom = 1u << 2,
  kEdgeRight = 1u << 3,
  kDiagonalDown = 1u << 4,
  kDiagonalUp = 1u << 5,
  kInsideVertical = 1u << 6,
  kInsideHorizontal = 1u << 7,
  kOutline = kEdgeLeft | kEdgeTop | kEdgeBottom | kEdgeRight,
  kInside = kInsideVertical | kInsideHorizontal,
  kAllBorders = kOutline | kInside,
};

struct BorderChange {
  // xlContinuous, xlDash, xlDot, xlDouble or xlLineStyleNone (removes the lines).
  std::optional<std::int32_t> line_style{};
  std::optional<std::int32_t> weight{};       // xlHairline, xlThin, xlMedium, xlThick
  std::optional<std::int32_t> color_index{};  // 1 to 56, or xlColorIndexAutomatic
};

struct FillChange {
  std::optional<std::int32_t> color_index{};  // 1 to 56, or xlColorIndexNone (no fill)
  std::optional<std::int32_t> pattern{};      // xlSolid, xlGray50, xlGray25, xlPatternNone
  std::optional<std::int32_t> pattern_color_index{};
};

enum class ClearKind { All, Formats, Contents, Notes };
enum class ShapeKind { Rectangle, Oval, Line, TextBox, CheckBox };
enum class ToolbarAction { Show, Hide, Top, Bottom, Left, Right, Float };
enum class WindowAction { Hide, Show, Minimize, Maximize };
// The person's answer to "save changes?"; none: they cancel.
enum class SaveAnswer { Save, Discard };

// A drawn object as the person sees it on the sheet.
struct ShapeView {
  std::string name;  // "Case à cocher 1"
  ShapeKind kind = ShapeKind::Rectangle;
  std::string caption;                  // a check box's caption, a text box's text
  std::optional<std::int32_t> state{};  // a check box's: xlOn, xlOff or xlMixed
};

// The person at the application's window: everything they do there, as they do it. The
// module never uses this; the host program and the tests do. Each application implements it
// over its own means.
//
// References are texts as the person gives them: "A1", "A1:G1", "A:A", "1:1", "paris!A1",
// "'marseille'!IV65536" or a defined name; without a sheet they mean the active sheet of the
// active workbook. Paths are paths of the machine; a relative path is relative to the
// application's current folder, where its Open and Save As dialogs start.
//
// What the application refuses (a locked cell of a protected sheet, a missing file, a bad
// reference, a modal dialog in the way) fails with an automation::AutomationError whose
// description says why, in the application's language; nothing is changed then.
class Learner {
 public:
  virtual ~Learner() = default;

  // --- Sheets, cells and selection -------------------------------------------------------
  // A sheet of the active workbook, by name (letter case ignored) or by 1-based position.
  virtual void ActivateSheet(const std::string& name) = 0;
  virtual void ActivateSheet(std::int32_t position) = 0;
  // Selects a range; the active cell is its first cell unless `active_cell` names another
  // one inside it.
  virtual void Select(const std::string& reference,
                      const std::optional<std::string>& active_cell = std::nullopt) = 0;
  // Types the text into the cell and presses Enter, as the person types in the application's
  // language ("=SOMME(D5:D10)", "3/3", "12,5" in the French application).
  virtual void Type(const std::string& cell, const std::string& text) = 0;

  // --- Formats ---------------------------------------------------------------------------
  virtual void FormatNumber(const std::string& reference, const std::string& code) = 0;  // English
  virtual void FormatNumberLocal(const std::string& reference,
                                 const std::string& code) = 0;  // user's
  virtual void FormatFont(const std::string& reference, const FontChange& change) = 0;
  // Some characters of a text cell (1-based start).
  virtual void FormatCharacters(const std::string& cell, std::int32_t start, std::int32_t length,
                                const FontChange& change) = 0;
  virtual void FormatAlignment(const std::string& reference, const AlignmentChange& change) = 0;
  // `edges` is a set of BorderEdges; 0 with a line style of none removes every line.
  virtual void FormatBorders(const std::string& reference, std::uint32_t edges,
                             const BorderChange& change) = 0;
  virtual void FormatFill(const std::string& reference, const FillChange& change) = 0;
  virtual void FormatProtection(const std::string& reference, std::optional<bool> locked,
                                std::optional<bool> hidden) = 0;
  virtual void ApplyStyle(const std::string& reference, const std::string& style) = 0;
  // Rows of the active sheet (or of the reference's sheet).
  virtual void SetRowHeight(const std::string& rows, double points) = 0;
  virtual void Clear(const std::string& reference, ClearKind kind) = 0;
  // Fills the range from its first row (down) or its first column (right): formulas follow
  // their relative references, formats are copied.
  virtual void FillDown(const std::string& reference) = 0;
  virtual void FillRight(const std::string& reference) = 0;
  // Copy and paste: contents, formats and notes, formulas shifted.
  virtual void Copy(const std::string& from, const std::string& to) = 0;

  // --- Notes, names, shapes --------------------------------------------------------------
  virtual void WriteNote(const std::string& cell, const std::string& text) = 0;
  virtual void DeleteNote(const std::string& cell) = 0;
  // A workbook-level name; `refers_to` as typed in the name dialog ("=paris!$B$5:$B$10",
  // "=B5:B10" on the active sheet, in the application's language).
  virtual void DefineName(const std::string& name, const std::string& refers_to) = 0;
  virtual void DeleteName(const std::string& name) = 0;
  // Clicks a form check box of the active sheet into a state: xlOn, xlOff or xlMixed. Works
  // on a protected sheet too.
  virtual void ClickCheckBox(const std::string& name, std::int32_t state) = 0;
  // Draws a shape on the active sheet; returns its name.
  virtual std::string AddShape(ShapeKind kind,
                               const std::optional<std::string>& name = std::nullopt) = 0;
  virtual void DeleteShape(const std::string& name) = 0;

  // --- Sheets of the active workbook -----------------------------------------------------
  virtual std::string AddSheet(const std::optional<std::string>& name = std::nullopt) = 0;
  virtual void DeleteSheet(const std::string& name) = 0;
  virtual void RenameSheet(const std::string& old_name, const std::string& new_name) = 0;
  // 1-based position.
  virtual void MoveSheet(const std::string& name, std::int32_t position) = 0;
  virtual void Protect(const std::optional<std::string>& password = std::nullopt) = 0;
  virtual void Unprotect(const std::optional<std::string>& password = std::nullopt) = 0;

  // --- Workbooks -------------------------------------------------------------------------
  // A new workbook, blank or from a template file; returns its name.
  virtual std::string NewWorkbook(
      const std::optional<std::string>& template_path = std::nullopt) = 0;
  // File > Open: the dialog's folder becomes the application's current folder.
  virtual void Open(const std::string& path) = 0;
  virtual void Save() = 0;
  // File > Save As; the dialog's folder becomes the current folder.
  virtual void SaveAs(const std::string& path) = 0;
  // Closes the named (or the active) workbook. With unsaved changes and no answer the
  // workbook stays open; returns whether it closed.
  virtual bool Close(const std::optional<std::string>& name = std::nullopt,
                     std::optional<SaveAnswer> answer = std::nullopt) = 0;
  virtual void ActivateWorkbook(const std::string& name) = 0;
  // Prints the active workbook on the default printer; fails without a printer.
  virtual void Print() = 0;
  // A new folder, as the Save As dialog creates one.
  virtual void MakeFolder(const std::string& path) = 0;

  // --- The application's window ----------------------------------------------------------
  // A command bar by name (letter case ignored).
  virtual void Toolbar(const std::string& name, ToolbarAction action) = 0;
  virtual void TaskPane(bool show) = 0;
  // A modal dialog over the main window, or over the last dialog when one is open; returns
  // its window.
  virtual std::int32_t OpenDialog(const std::string& title) = 0;
  // The assistant's balloon (a window of class "MSOBALLOON" with child windows).
  virtual std::int32_t ShowBalloon() = 0;
  // Cell edit mode; a key typed into the application ("{ESC}" leaves edit mode).
  virtual void BeginEdit() = 0;
  virtual void EndEdit() = 0;
  virtual void PressKey(const std::string& key) = 0;
  virtual void Window(WindowAction action) = 0;
  // The person quits. Workbooks with unsaved changes are saved or discarded as answered;
  // without an answer the application stays open with them. Returns whether it quit.
  virtual bool Quit(std::optional<SaveAnswer> answer = std::nullopt) = 0;

  // --- Looking at the application --------------------------------------------------------
  // The application as the automation interface shows it, but answering while a dialog is
  // open or a cell is being edited (what a person sees on the screen).
  virtual automation::Ref<spreadsheet::Application> Inspect() const = 0;
  // The range a reference names, through Inspect().
  virtual automation::Ref<spreadsheet::Range> Range(const std::string& reference) const = 0;
  // The application's current folder, as its file dialogs start there (no trailing "\"
  // except at a drive's root).
  virtual std::string CurrentFolder() const = 0;
  // A path as the file dialogs understand it: relative ones start at the current folder.
  virtual std::string ResolvePath(const std::string& path) const = 0;
  virtual bool EditMode() const = 0;
  virtual std::int32_t OpenDialogCount() const = 0;
  // The drawn objects of the active sheet, in their order, protected sheet or not.
  virtual std::vector<ShapeView> Shapes() const = 0;
};

}  // namespace spreadsheet
