#include "tableur/app/learner.h"

#include <charconv>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"
#include "tableur/app/app.h"
#include "tableur/app/fonts.h"
#include "tableur/app/objects.h"
#include "tableur/app/range_edit.h"
#include "tableur/app/sheet_ops.h"

namespace tableur::app {

namespace {

namespace xl = spreadsheet;

// The person's workbook and sheet: the active ones.
struct Place {
  std::shared_ptr<Book> book;
  std::shared_ptr<model::Sheet> sheet;
};

Place Active(App& app) {
  auto book = app.active_book();
  if (!book) app.Fail(std::string(app.texts().no_workbook));
  return {book, book->model->ActiveSheet()};
}

// The person cannot reach the workbook through an open dialog or while editing a cell.
void Ready(App& app) {
  app.CheckCall(true);
  if (app.busy()) app.Fail(std::string(app.texts().busy));
}

Target Resolve(App& app, const std::string& reference) {
  Place p = Active(app);
  return ResolveReference(app, p.book, p.sheet, reference, true, "_Global");
}

}  // namespace

Learner::Learner(const automation::ObjectRef& application) : app_(AppOf(application)) {
  if (!app_) automation::RaiseRuntime(automation::errc::TypeMismatch);
}

void Learner::ActivateSheet(const std::string& name) {
  Ready(*app_);
  Place p = Active(*app_);
  auto sheet = p.book->model->FindSheet(name);
  if (!sheet) app_->Fail(std::string(app_->texts().bad_reference));
  p.book->model->active_sheet = *p.book->model->IndexOf(*sheet);
}

void Learner::ActivateSheet(std::int32_t position) {
  Ready(*app_);
  Place p = Active(*app_);
  if (position < 1 || position > p.book->model->SheetCount()) {
    app_->Fail(std::string(app_->texts().bad_reference));
  }
  p.book->model->active_sheet = static_cast<std::size_t>(position - 1);
}

void Learner::Select(const std::string& reference, const std::optional<std::string>& active_cell) {
  Ready(*app_);
  Target t = Resolve(*app_, reference);
  model::CellRef active = t.rect.TopLeft();
  if (active_cell) {
    Target cell = ResolveReference(*app_, t.book, t.sheet, *active_cell, false, "_Global");
    if (!t.rect.Contains(cell.rect.TopLeft())) app_->Fail(std::string(app_->texts().bad_reference));
    active = cell.rect.TopLeft();
  }
  t.book->model->active_sheet = *t.book->model->IndexOf(*t.sheet);
  t.sheet->selection = {t.rect};
  t.sheet->active_cell = active;
  t.sheet->selected_shape.reset();
}

void Learner::Type(const std::string& cell, const std::string& text) {
  app_->CheckCall(true);
  if (app_->dialog_count() > 0) app_->Fail(std::string(app_->texts().busy));
  app_->EndEdit();
  Target t = Resolve(*app_, cell);
  t.rect = model::Rect::Cell(t.rect.TopLeft());
  edit::Type(*app_, t, text);
  // Enter moves the active cell down, on the sheet that was typed into.
  t.book->model->active_sheet = *t.book->model->IndexOf(*t.sheet);
  model::CellRef next = t.rect.TopLeft();
  if (next.row < model::kRowCount) ++next.row;
  t.sheet->selection = {model::Rect::Cell(next)};
  t.sheet->active_cell = next;
  t.sheet->selected_shape.reset();
}

void Learner::FormatNumber(const std::string& reference, const std::string& code) {
  Ready(*app_);
  edit::SetNumberFormat(*app_, Resolve(*app_, reference), code, false);
}

void Learner::FormatNumberLocal(const std::string& reference, const std::string& code) {
  Ready(*app_);
  edit::SetNumberFormat(*app_, Resolve(*app_, reference), code, true);
}

namespace {

// What the toolbar's font box applies for a name typed there.
FontChange FromFontBox(FontChange change) {
  if (change.name) change.name = InstalledFontSpelling(*change.name);
  return change;
}

}  // namespace

void Learner::FormatFont(const std::string& reference, const FontChange& change) {
  Ready(*app_);
  Target t = Resolve(*app_, reference);
  edit::ApplyFormat(*app_, t, edit::FontPatch(*app_, FromFontBox(change)));
}

void Learner::FormatCharacters(const std::string& cell, std::int32_t start, std::int32_t length,
                               const FontChange& change) {
  Ready(*app_);
  Target t = Resolve(*app_, cell);
  edit::ApplyCharacterFormat(*app_, t, start, length, edit::FontPatch(*app_, FromFontBox(change)));
}

void Learner::FormatAlignment(const std::string& reference, const AlignmentChange& change) {
  Ready(*app_);
  Target t = Resolve(*app_, reference);
  auto range = MakeRange(Handle{app_, true}, t);
  if (change.horizontal) range->SetHorizontalAlignment(*change.horizontal);
  if (change.vertical) range->SetVerticalAlignment(*change.vertical);
  if (change.wrap) range->SetWrapText(*change.wrap);
  if (change.orientation) range->SetOrientation(*change.orientation);
}

void Learner::FormatBorders(const std::string& reference, std::uint32_t edges,
                            const BorderChange& change) {
  Ready(*app_);
  Target t = Resolve(*app_, reference);
  static constexpr std::pair<std::uint32_t, std::int32_t> kIndexes[] = {
      {kEdgeLeft, xl::xlEdgeLeft},
      {kEdgeTop, xl::xlEdgeTop},
      {kEdgeBottom, xl::xlEdgeBottom},
      {kEdgeRight, xl::xlEdgeRight},
      {kDiagonalDown, xl::xlDiagonalDown},
      {kDiagonalUp, xl::xlDiagonalUp},
      {kInsideVertical, xl::xlInsideVertical},
      {kInsideHorizontal, xl::xlInsideHorizontal},
  };
  const bool remove = change.line_style == xl::xlLineStyleNone;
  // "None" takes every line away; otherwise the lines asked for are drawn, continuous
  // unless a style is given.
  if (edges == 0 && remove) edges = kAllBorders | kDiagonalDown | kDiagonalUp;
  edit::CheckFormats(*app_, t);
  for (auto [bit, index] : kIndexes) {
    if (!(edges & bit)) continue;
    if ((bit == kInsideVertical && t.rect.left == t.rect.right) ||
        (bit == kInsideHorizontal && t.rect.top == t.rect.bottom)) {
      continue;
    }
    edit::SetBorder(*app_, t, index, change.line_style.value_or(xl::xlContinuous),
                    remove ? std::nullopt : change.weight,
                    remove ? std::nullopt : change.color_index);
  }
}

void Learner::FormatFill(const std::string& reference, const FillChange& change) {
  Ready(*app_);
  edit::SetInterior(*app_, Resolve(*app_, reference), change.color_index, change.pattern,
                    change.pattern_color_index);
}

void Learner::FormatProtection(const std::string& reference, std::optional<bool> locked,
                               std::optional<bool> hidden) {
  Ready(*app_);
  model::Patch p;
  if (locked) p.Set(model::Attr::Locked, *locked);
  if (hidden) p.Set(model::Attr::FormulaHidden, *hidden);
  edit::ApplyFormat(*app_, Resolve(*app_, reference), p);
}

void Learner::ApplyStyle(const std::string& reference, const std::string& style) {
  Ready(*app_);
  edit::ApplyStyle(*app_, Resolve(*app_, reference), style);
}

void Learner::SetRowHeight(const std::string& rows, double points) {
  Ready(*app_);
  std::int32_t row = 0;
  auto [end, ec] = std::from_chars(rows.data(), rows.data() + rows.size(), row);
  if (ec == std::errc() && end == rows.data() + rows.size()) {
    if (row < 1 || row > model::kRowCount) app_->Fail(std::string(app_->texts().bad_reference));
    Place p = Active(*app_);
    edit::SetRowHeight(*app_, {p.book, p.sheet, model::Rect::Rows(row, row)}, points);
    return;
  }
  edit::SetRowHeight(*app_, Resolve(*app_, rows), points);
}

void Learner::Clear(const std::string& reference, ClearKind kind) {
  Ready(*app_);
  edit::Clear(*app_, Resolve(*app_, reference), kind);
}

void Learner::FillDown(const std::string& reference) {
  Ready(*app_);
  edit::Fill(*app_, Resolve(*app_, reference), true);
}

void Learner::FillRight(const std::string& reference) {
  Ready(*app_);
  edit::Fill(*app_, Resolve(*app_, reference), false);
}

void Learner::Copy(const std::string& from, const std::string& to) {
  Ready(*app_);
  edit::Copy(*app_, Resolve(*app_, from), Resolve(*app_, to));
}

void Learner::WriteNote(const std::string& cell, const std::string& text) {
  Ready(*app_);
  edit::SetNote(*app_, Resolve(*app_, cell), text);
}

void Learner::DeleteNote(const std::string& cell) {
  Ready(*app_);
  edit::SetNote(*app_, Resolve(*app_, cell), std::nullopt);
}

void Learner::DefineName(const std::string& name, const std::string& refers_to) {
  Ready(*app_);
  Place p = Active(*app_);
  app::DefineName(*app_, *p.book, *p.sheet, name, refers_to);
}

void Learner::DeleteName(const std::string& name) {
  Ready(*app_);
  Place p = Active(*app_);
  app::DeleteName(*app_, *p.book, name);
}

void Learner::ClickCheckBox(const std::string& name, std::int32_t state) {
  Ready(*app_);
  Place p = Active(*app_);
  app::ClickCheckBox(*app_, *p.book, *p.sheet, name, state);
}

std::string Learner::AddShape(ShapeKind kind, const std::optional<std::string>& name) {
  Ready(*app_);
  Place p = Active(*app_);
  return app::AddShape(*app_, *p.book, *p.sheet, static_cast<model::ShapeKind>(kind), name).name;
}

void Learner::DeleteShape(const std::string& name) {
  Ready(*app_);
  Place p = Active(*app_);
  app::DeleteShape(*app_, *p.book, *p.sheet, name);
}

std::string Learner::AddSheet(const std::optional<std::string>& name) {
  Ready(*app_);
  Place p = Active(*app_);
  return app::AddSheet(*app_, *p.book, name)->Name();
}

namespace {
std::shared_ptr<model::Sheet> SheetNamed(App& app, const Place& p, const std::string& name) {
  auto sheet = p.book->model->FindSheet(name);
  if (!sheet) app.Fail(std::string(app.texts().bad_reference));
  return sheet;
}
}  // namespace

void Learner::DeleteSheet(const std::string& name) {
  Ready(*app_);
  Place p = Active(*app_);
  app::DeleteSheet(*app_, *p.book, SheetNamed(*app_, p, name));
}

void Learner::RenameSheet(const std::string& old_name, const std::string& new_name) {
  Ready(*app_);
  Place p = Active(*app_);
  app::RenameSheet(*app_, p.book, SheetNamed(*app_, p, old_name), new_name);
}

void Learner::MoveSheet(const std::string& name, std::int32_t position) {
  Ready(*app_);
  Place p = Active(*app_);
  app::MoveSheet(*app_, *p.book, SheetNamed(*app_, p, name), position);
}

void Learner::Protect(const std::optional<std::string>& password) {
  Ready(*app_);
  Place p = Active(*app_);
  ProtectSheet(*app_, *p.book, *p.sheet, password);
}

void Learner::Unprotect(const std::optional<std::string>& password) {
  Ready(*app_);
  Place p = Active(*app_);
  UnprotectSheet(*app_, *p.book, *p.sheet, password);
}

std::string Learner::NewWorkbook(const std::optional<std::string>& template_path) {
  Ready(*app_);
  return app_->AddBook(template_path)->name;
}

namespace {
std::string FolderOf(const std::string& path) {
  auto cut = path.find_last_of('\\');
  if (cut == std::string::npos) return {};
  return cut == 2 ? path.substr(0, 3) : path.substr(0, cut);
}
}  // namespace

void Learner::Open(const std::string& path) {
  Ready(*app_);
  auto book = app_->OpenBook(path);
  app_->SetCurrentFolder(book->folder.size() == 2 ? book->folder + "\\" : book->folder);
}

void Learner::Save() {
  Ready(*app_);
  app_->SaveBook(*Active(*app_).book);
}

void Learner::SaveAs(const std::string& path) {
  Ready(*app_);
  Place p = Active(*app_);
  app_->SaveBookAs(p.book, path);
  app_->SetCurrentFolder(FolderOf(p.book->FullName()));
}

bool Learner::Close(const std::optional<std::string>& name, std::optional<SaveAnswer> answer) {
  Ready(*app_);
  auto book = name ? app_->FindBook(*name) : app_->active_book();
  if (!book)
    app_->Fail(std::string(name ? app_->texts().bad_reference : app_->texts().no_workbook));
  std::optional<bool> save;
  if (answer) save = *answer == SaveAnswer::Save;
  return app_->CloseBook(book, save);
}

void Learner::ActivateWorkbook(const std::string& name) {
  Ready(*app_);
  auto book = app_->FindBook(name);
  if (!book) app_->Fail(std::string(app_->texts().bad_reference));
  app_->ActivateBook(book);
}

void Learner::Print() {
  Ready(*app_);
  app_->PrintBook(*Active(*app_).book);
}

void Learner::MakeFolder(const std::string& path) {
  Ready(*app_);
  auto& files = app_->machine().Files();
  const std::string folder = app_->Resolve(path);
  try {
    files.MkDir(folder);
  } catch (const automation::AutomationError& e) {
    // The Save As dialog tells why, in the application's words.
    FolderProblem problem = e.Number() == automation::errc::PathNotFound
                                ? FolderProblem::NoParent
                                : FolderProblem::CannotCreate;
    try {
      (void)files.GetAttr(folder);
      problem = FolderProblem::Exists;
    } catch (const automation::AutomationError&) {
    }
    throw automation::AutomationError(e.Number(), kSource,
                                      app_->texts().FolderNotCreated(folder, problem));
  }
}

void Learner::Toolbar(const std::string& name, ToolbarAction action) {
  Ready(*app_);
  const std::int32_t index = FindCommandBar(app_->bars, name);
  if (index == 0) app_->Fail(app_->texts().MethodFailed("Item", "CommandBars"));
  CommandBarState& bar = app_->bars[static_cast<std::size_t>(index - 1)];
  if (bar.kind == CommandBarState::Kind::Popup || !bar.enabled) {
    app_->Fail(app_->texts().MethodFailed("Visible", "CommandBar"));
  }
  switch (action) {
    case ToolbarAction::Show:
      bar.visible = true;
      break;
    case ToolbarAction::Hide:
      bar.visible = false;
      break;
    case ToolbarAction::Top:
      bar.position = xl::msoBarTop;
      break;
    case ToolbarAction::Bottom:
      bar.position = xl::msoBarBottom;
      break;
    case ToolbarAction::Left:
      bar.position = xl::msoBarLeft;
      break;
    case ToolbarAction::Right:
      bar.position = xl::msoBarRight;
      break;
    case ToolbarAction::Float:
      bar.position = xl::msoBarFloating;
      break;
  }
}

void Learner::TaskPane(bool show) {
  Toolbar("Task Pane", show ? ToolbarAction::Show : ToolbarAction::Hide);
}

std::int32_t Learner::OpenDialog(const std::string& title) {
  app_->CheckCall(true);
  return app_->OpenDialog(title);
}

std::int32_t Learner::ShowBalloon() {
  app_->CheckCall(true);
  return app_->ShowBalloon();
}

void Learner::BeginEdit() {
  Ready(*app_);
  Active(*app_);
  app_->BeginEdit();
}

void Learner::EndEdit() {
  app_->CheckCall(true);
  app_->EndEdit();
}

void Learner::PressKey(const std::string& key) {
  app_->CheckCall(true);
  app_->PressKey(key);
}

void Learner::Window(WindowAction action) {
  app_->CheckCall(true);
  static constexpr int kCommands[] = {platform::SW_HIDE, platform::SW_SHOW,
                                      platform::SW_SHOWMINIMIZED, platform::SW_SHOWMAXIMIZED};
  app_->machine().Windows().ShowWindow(app_->main_window(), kCommands[static_cast<int>(action)]);
}

bool Learner::Quit(std::optional<SaveAnswer> answer) {
  app_->CheckCall(true);
  if (app_->dialog_count() > 0) app_->Fail(std::string(app_->texts().busy));
  std::optional<bool> save;
  if (answer) save = *answer == SaveAnswer::Save;
  return app_->Quit(save);
}

automation::Ref<spreadsheet::Application> Learner::Inspect() const {
  return MakeApplication(Handle{app_, true});
}

automation::Ref<spreadsheet::Range> Learner::Range(const std::string& reference) const {
  app_->CheckCall(true);
  return MakeRange(Handle{app_, true}, Resolve(*app_, reference));
}

std::string Learner::CurrentFolder() const {
  return app_->current_folder();
}

std::string Learner::ResolvePath(const std::string& path) const {
  return app_->Resolve(path);
}

bool Learner::EditMode() const {
  return app_->edit_mode();
}

std::vector<ShapeView> Learner::Shapes() const {
  app_->CheckCall(true);
  const Place p = Active(*app_);
  std::vector<ShapeView> shapes;
  for (const model::Shape& s : p.sheet->shapes) {
    ShapeView v{s.name, static_cast<ShapeKind>(s.kind), s.text, std::nullopt};
    if (s.kind == model::ShapeKind::CheckBox) v.state = s.value;
    shapes.push_back(std::move(v));
  }
  return shapes;
}

std::int32_t Learner::OpenDialogCount() const {
  return app_->dialog_count();
}

}  // namespace tableur::app
