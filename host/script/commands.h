#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/script/reference.h"

// The commands of scenario scripts and of the course's prompt, read from their words.
namespace host::script {

// --- host commands: the learning client's calls -------------------------------------------

struct StepCommand {
  std::int32_t step = 0;
};
struct CorrectCommand {};
struct CloseStepCommand {};
struct QuitCommand {};

// --- checks -----------------------------------------------------------------------------

struct ExpectOutcome {
  std::optional<bool> general;
  std::optional<std::string> cause;
  std::optional<bool> bravo;
  std::optional<std::int32_t> complements;
  std::vector<std::string> complement;  // the first ones, in order
};

struct ExpectFailure {
  std::optional<std::int32_t> number;
  std::optional<std::string> source_prefix;
};

// What `get` reads: a range, the active cell, the active sheet, a toolbar, a workbook or the
// application.
struct Target {
  enum class Kind { Range, ActiveCell, Sheet, Toolbar, Workbook, Application } kind = Kind::Range;
  Reference range;   // Kind::Range
  std::string name;  // the toolbar, or the workbook (empty: the active one)
  std::string text;  // as written in the script, for the output line
};

struct ExpectedValue {
  enum class Kind { Text, Number, Boolean, Null, Empty, Error, Date } kind = Kind::Empty;
  std::string text;
  double number = 0;  // Number; the error code for Error; the serial for Date
  bool boolean = false;
};

struct GetCommand {
  Target target;
  std::string property;
};
struct ExpectValue {
  Target target;
  std::string property;
  ExpectedValue expected;
};

// --- learner commands: a person at work in the application ----------------------------------

struct SheetCommand {
  std::string sheet;  // a name, or a position when `position` is set
  std::optional<std::int32_t> position;
};
struct SelectCommand {
  Reference range;
  std::optional<Reference> active_cell;
};
struct TypeCommand {
  Reference cell;
  std::string text;
};
struct NumberFormatCommand {
  Reference range;
  std::string code;
  bool local = false;  // in the user's notation
};

// Each field left out stays as it is.
struct FontOptions {
  std::optional<std::string> name;
  std::optional<double> size;
  std::optional<bool> bold, italic, strikethrough, superscript, subscript;
  std::optional<std::int32_t> underline;  // xlUnderlineStyle...
  std::optional<std::int32_t> color;      // a colour index or xlColorIndexAutomatic
};
struct FontCommand {
  Reference range;
  FontOptions font;
};
struct CharactersFontCommand {
  Reference cell;
  std::int32_t start = 1;
  std::int32_t length = 1;
  FontOptions font;
};
struct AlignCommand {
  Reference range;
  std::optional<std::int32_t> horizontal, vertical, orientation;
  std::optional<bool> wrap;
};
struct BorderCommand {
  Reference range;
  std::vector<std::int32_t> edges;  // border indices (xlEdgeLeft, xlDiagonalDown, ...)
  std::optional<std::int32_t> style, weight, color;
};
struct FillCommand {
  Reference range;
  std::optional<std::int32_t> color, pattern, pattern_color;
};
struct ProtectionCommand {
  Reference range;
  std::optional<bool> locked, hidden;
};
struct StyleCommand {
  Reference range;
  std::string style;
};
struct RowHeightCommand {
  std::int32_t row = 1;
  double points = 0;
};
struct ClearCommand {
  enum class What { All, Formats, Contents, Notes } what = What::All;
  Reference range;
};
struct FillSeriesCommand {
  bool down = true;  // or right
  Reference range;
};
struct CopyCommand {
  Reference from, to;
};
struct NoteCommand {
  Reference cell;
  std::optional<std::string> text;  // none: delete the note
};
struct NameCommand {
  std::string name;
  std::optional<std::string> refers_to;  // none: delete the name
};
struct CheckboxCommand {
  std::string name;
  std::int32_t state = 0;  // xlOn, xlOff, xlMixed
};
struct ShapeCommand {
  enum class Kind { Rectangle, Oval, Line, TextBox, CheckBox };
  std::optional<Kind> add;  // none: delete
  std::string name;         // may be empty when adding
};
struct SheetsCommand {
  enum class Action { Add, Delete, Rename, Move } action = Action::Add;
  std::string name;
  std::string new_name;
  std::int32_t position = 0;
};
struct ProtectCommand {
  bool protect = true;
  std::optional<std::string> password;
};
struct NewCommand {
  std::optional<std::string> template_path;
};
struct OpenCommand {
  std::string path;
};
struct SaveCommand {};
struct SaveAsCommand {
  std::string path;
};
struct CloseCommand {
  std::optional<std::string> workbook;
  std::optional<bool> save;  // the answer to "save changes?"; none: cancelled
};
struct ActivateCommand {
  std::string workbook;
};
struct PrintCommand {};
struct MkdirCommand {
  std::string path;
};
struct FileCommand {
  enum class Action { Copy, Delete, Attrib } action = Action::Copy;
  std::string path;
  std::string to;
  std::int32_t attribute = 0;  // vbReadOnly or vbHidden
  bool set = false;
};
struct ToolbarCommand {
  enum class Action { Show, Hide, Top, Bottom, Left, Right, Float } action = Action::Show;
  std::string name;
};
struct TaskPaneCommand {
  bool show = true;
};
struct DialogCommand {
  std::string title;
};
struct BalloonCommand {};
struct EditCommand {
  bool begin = true;
};
struct KeyCommand {
  std::string keys;  // "{ESC}"
};
struct WindowCommand {
  enum class Action { Hide, Show, Minimize, Maximize } action = Action::Show;
};
struct AppQuitCommand {};

// --- looking at the application ---------------------------------------------------------------

struct ShowCommand {
  std::optional<Reference> range;
  bool formulas = false;  // formulas in place of the values they show
};
// The shapes of the active sheet: names, captions, check-box states.
struct ShapesCommand {};

// --- the course's prompt only -------------------------------------------------------------------

struct NextCommand {
  bool force = false;  // `next!`: on even when the step is not passed
};
struct TaskCommand {};
struct HintCommand {};
struct ProgressCommand {};
struct HelpCommand {
  std::string topic;  // a command's name, "all", "colours"; empty: the short help
};

using Command = std::variant<
    StepCommand, CorrectCommand, CloseStepCommand, QuitCommand, ExpectOutcome, ExpectFailure,
    ExpectValue, GetCommand, ShowCommand, SheetCommand, SelectCommand, TypeCommand,
    NumberFormatCommand, FontCommand, CharactersFontCommand, AlignCommand, BorderCommand,
    FillCommand, ProtectionCommand, StyleCommand, RowHeightCommand, ClearCommand, FillSeriesCommand,
    CopyCommand, NoteCommand, NameCommand, CheckboxCommand, ShapeCommand, SheetsCommand,
    ProtectCommand, NewCommand, OpenCommand, SaveCommand, SaveAsCommand, CloseCommand,
    ActivateCommand, PrintCommand, MkdirCommand, FileCommand, ToolbarCommand, TaskPaneCommand,
    DialogCommand, BalloonCommand, EditCommand, KeyCommand, WindowCommand, AppQuitCommand,
    ShapesCommand, NextCommand, TaskCommand, HintCommand, ProgressCommand, HelpCommand>;

// Reads a command from its words (the first is the command's name, in English or French,
// letter case and accents ignored). Fails with SyntaxError saying what is wrong: an unknown
// command (with the nearest name when one is close), a missing or extra argument, a bad value.
Command ParseCommand(const std::vector<std::string>& words);

// Who a command is for, which tells where `help` lists it.
enum class Audience {
  Course,    // the course's prompt: correct, next, hint, ...
  Learner,   // what a learner does most, in the short `help`
  More,      // the other learner commands, in `help all`
  Scenario,  // scenario scripts only: checks, dialogs and the host's own calls
};

// A command: its name, the key of its texts (syntax, summary, example) in the host's texts.
struct Usage {
  std::string_view name;                  // "type"
  std::vector<std::string_view> aliases;  // its French names ("taper", "sélectionner")
  Audience audience;
};
// Every command, in the order `help` lists them.
const std::vector<Usage>& Usages();
// The command a word names, in either language, as ParseCommand finds it; null for none.
const Usage* FindCommand(std::string_view word);

// The keyword of the `format` command for a number that `get` reads from `property`
// ("HorizontalAlignment", -4152: "right"); none for another property or value.
std::optional<std::string_view> FormatKeyword(std::string_view property, std::int32_t value);

// Host commands call the module; they may be followed by `expect failure`.
bool IsHostCall(const Command& c);
// Commands that act in the application as a person does.
bool IsLearnerAction(const Command& c);
// Commands of the course's prompt only, that scripts cannot use.
bool IsCourseOnly(const Command& c);

}  // namespace host::script
