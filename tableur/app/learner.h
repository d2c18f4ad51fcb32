#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/spreadsheet/spreadsheet.h"
#include "platform/runtime/object.h"

namespace tableur::app {

class App;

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

// The person at the application's window: everything they do there, as they do it. The
// module never uses this; the host program and the tests do.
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
  // The application behind an automation object of the stand-in ("Excel.application.11");
  // another object fails with error 13.
  explicit Learner(const automation::ObjectRef& application);

  // --- Sheets, cells and selection -------------------------------------------------------
  // A sheet of the active workbook, by name (letter case ignored) or by 1-based position.
  void ActivateSheet(const std::string& name);
  void ActivateSheet(std::int32_t position);
  // Selects a range; the active cell is its first cell unless `active_cell` names another
  // one inside it.
  void Select(const std::string& reference,
              const std::optional<std::string>& active_cell = std::nullopt);
  // Types the text into the cell and presses Enter, as the person types in the application's
  // language ("=SOMME(D5:D10)", "3/3", "12,5" in the French application).
  void Type(const std::string& cell, const std::string& text);

  // --- Formats ---------------------------------------------------------------------------
  void FormatNumber(const std::string& reference, const std::string& code);       // English
  void FormatNumberLocal(const std::string& reference, const std::string& code);  // user's
  void FormatFont(const std::string& reference, const FontChange& change);
  // Some characters of a text cell (1-based start).
  void FormatCharacters(const std::string& cell, std::int32_t start, std::int32_t length,
                        const FontChange& change);
  void FormatAlignment(const std::string& reference, const AlignmentChange& change);
  // `edges` is a set of BorderEdges; 0 with a line style of none removes every line.
  void FormatBorders(const std::string& reference, std::uint32_t edges, const BorderChange& change);
  void FormatFill(const std::string& reference, const FillChange& change);
  void FormatProtection(const std::string& reference, std::optional<bool> locked,
                        std::optional<bool> hidden);
  void ApplyStyle(const std::string& reference, const std::string& style);
  // Rows of the active sheet (or of the reference's sheet).
  void SetRowHeight(const std::string& rows, double points);
  void Clear(const std::string& reference, ClearKind kind);
  // Fills the range from its first row (down) or its first column (right): formulas follow
  // their relative references, formats are copied.
  void FillDown(const std::string& reference);
  void FillRight(const std::string& reference);
  // Copy and paste: contents, formats and notes, formulas shifted.
  void Copy(const std::string& from, const std::string& to);

  // --- Notes, names, shapes --------------------------------------------------------------
  void WriteNote(const std::string& cell, const std::string& text);
  void DeleteNote(const std::string& cell);
  // A workbook-level name; `refers_to` as typed in the name dialog ("=paris!$B$5:$B$10",
  // "=B5:B10" on the active sheet, in the application's language).
  void DefineName(const std::string& name, const std::string& refers_to);
  void DeleteName(const std::string& name);
  // Clicks a form check box of the active sheet into a state: xlOn, xlOff or xlMixed. Works
  // on a protected sheet too.
  void ClickCheckBox(const std::string& name, std::int32_t state);
  // Draws a shape on the active sheet; returns its name.
  std::string AddShape(ShapeKind kind, const std::optional<std::string>& name = std::nullopt);
  void DeleteShape(const std::string& name);

  // --- Sheets of the active workbook -----------------------------------------------------
  std::string AddSheet(const std::optional<std::string>& name = std::nullopt);
  void DeleteSheet(const std::string& name);
  void RenameSheet(const std::string& old_name, const std::string& new_name);
  // 1-based position.
  void MoveSheet(const std::string& name, std::int32_t position);
  void Protect(const std::optional<std::string>& password = std::nullopt);
  void Unprotect(const std::optional<std::string>& password = std::nullopt);

  // --- Workbooks -------------------------------------------------------------------------
  // A new workbook, blank or from a template file; returns its name.
  std::string NewWorkbook(const std::optional<std::string>& template_path = std::nullopt);
  // File > Open: the dialog's folder becomes the application's current folder.
  void Open(const std::string& path);
  void Save();
  // File > Save As; the dialog's folder becomes the current folder.
  void SaveAs(const std::string& path);
  // Closes the named (or the active) workbook. With unsaved changes and no answer the
  // workbook stays open; returns whether it closed.
  bool Close(const std::optional<std::string>& name = std::nullopt,
             std::optional<SaveAnswer> answer = std::nullopt);
  void ActivateWorkbook(const std::string& name);
  // Prints the active workbook on the default printer; fails without a printer.
  void Print();
  // A new folder, as the Save As dialog creates one.
  void MakeFolder(const std::string& path);

  // --- The application's window ----------------------------------------------------------
  // A command bar by name (letter case ignored).
  void Toolbar(const std::string& name, ToolbarAction action);
  void TaskPane(bool show);
  // A modal dialog over the main window, or over the last dialog when one is open; returns
  // its window.
  std::int32_t OpenDialog(const std::string& title);
  // The assistant's balloon (a window of class "MSOBALLOON" with child windows).
  std::int32_t ShowBalloon();
  // Cell edit mode; a key typed into the application ("{ESC}" leaves edit mode).
  void BeginEdit();
  void EndEdit();
  void PressKey(const std::string& key);
  void Window(WindowAction action);
  // The person quits. Workbooks with unsaved changes are saved or discarded as answered;
  // without an answer the application stays open with them. Returns whether it quit.
  bool Quit(std::optional<SaveAnswer> answer = std::nullopt);

  // --- Looking at the application --------------------------------------------------------
  // The application as the automation interface shows it, but answering while a dialog is
  // open or a cell is being edited (what a person sees on the screen).
  automation::Ref<spreadsheet::Application> Inspect() const;
  // The range a reference names, through Inspect().
  automation::Ref<spreadsheet::Range> Range(const std::string& reference) const;
  // The application's current folder, as its file dialogs start there (no trailing "\"
  // except at a drive's root).
  std::string CurrentFolder() const;
  // A path as the file dialogs understand it: relative ones start at the current folder.
  std::string ResolvePath(const std::string& path) const;
  bool EditMode() const;
  std::int32_t OpenDialogCount() const;

 private:
  std::shared_ptr<App> app_;
};

}  // namespace tableur::app
