#include "tableur/app/app.h"

#include <algorithm>
#include <optional>

#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"
#include "tableur/app/calculation.h"
#include "tableur/app/install.h"
#include "tableur/formula/reference.h"

namespace tableur::app {

namespace {

using automation::AutomationError;
using automation::text::LCase;

bool SameName(std::string_view a, std::string_view b) {
  return LCase(a) == LCase(b);
}

// "C:\a\b.xls" gives "C:\a" and "b.xls".
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  auto cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return {std::string(), path};
  std::string folder = path.substr(0, cut);
  if (folder.size() == 2 && folder[1] == ':') folder += "\\";  // a drive's root keeps its "\"
  return {folder, path.substr(cut + 1)};
}

bool IsAbsolute(const std::string& path) {
  return path.size() >= 2 && path[1] == ':';
}

// What a call to the machine gives, or nothing when the machine refuses (a FIFO, a link that
// leads out, a name it cannot take).
template <class Call>
auto Refusable(Call&& call) -> std::optional<decltype(call())> {
  try {
    return call();
  } catch (const AutomationError&) {
    return std::nullopt;
  }
}

}  // namespace

App::App(platform::Machine& machine, std::shared_ptr<model::WorkbookStore> store)
    : machine_(machine),
      store_(std::move(store)),
      calculation_(std::make_unique<Calculation>(*this)),
      language_(machine.OfficeLanguage() == 1033 ? Language::English : Language::French) {
  bars = DefaultCommandBars();
  templates_path_ = std::string(texts().templates_folder);
  current_folder_ = std::string(texts().documents_folder);
  auto& files = machine_.Files();
  automation::ResumeNext([&] { files.MakeSureDirectoryPathExists(templates_path_); });
  automation::ResumeNext([&] { files.MakeSureDirectoryPathExists(current_folder_ + "\\"); });
}

// An instance that never quit is held by the running-object table until the machine clears
// it on its way out; other holders may keep it a little longer, past the machine itself. So
// nothing of the machine is touched here: Quit() is what closes the windows, and windows left
// at the machine's end get no more messages.
App::~App() = default;

void App::Start(const automation::ObjectRef& self) {
  platform::WindowSpec desc;
  desc.class_name = "XLMAIN";
  desc.title = "Microsoft Excel";
  desc.visible = false;
  main_window_ = machine_.Windows().Create(desc, this);
  self_ = self.shared().get();
  machine_.Objects().EnterRunning(kProgId, self);
  running_ = true;
}

void App::CheckCall(bool inspect) const {
  if (!running_) {
    throw AutomationError(automation::errc::ServerUnavailable, kSource,
                          language_ == Language::French ? "Le serveur RPC n'est pas disponible."
                                                        : "The RPC server is unavailable.");
  }
  if (!inspect && busy()) {
    throw AutomationError(automation::errc::CallRejected, kSource,
                          language_ == Language::French ? "L'appel a été rejeté par l'appelé."
                                                        : "Call was rejected by callee.");
  }
}

void App::Fail(std::string description) const {
  throw AutomationError(automation::errc::ApplicationDefined, kSource, std::move(description));
}

// --- Workbooks ---------------------------------------------------------------------------

std::shared_ptr<Book> App::active_book() const {
  for (auto it = activation_.rbegin(); it != activation_.rend(); ++it) {
    if (auto book = it->lock(); book && book->open) return book;
  }
  return nullptr;
}

std::shared_ptr<Book> App::FindBook(std::string_view name) const {
  const std::string key = LCase(name);
  for (const auto& b : books_) {
    if (b->key == key) return b;
  }
  return nullptr;
}

std::shared_ptr<model::Workbook> App::BlankWorkbook() const {
  auto book = std::make_shared<model::Workbook>(settings());
  for (int i = 1; i <= 3; ++i) {
    book->AddSheet(std::string(texts().sheet_prefix) + std::to_string(i));
  }
  book->active_sheet = 0;
  book->properties.Set(model::DocumentProperties::kApplicationName,
                       automation::Variant("Microsoft Excel"));
  book->properties.Set(model::DocumentProperties::kCreationDate,
                       automation::Variant(automation::DateValue{machine_.Clock().Now()}));
  return book;
}

std::shared_ptr<Book> App::NewBook(std::shared_ptr<model::Workbook> model, std::string name) {
  auto book = std::make_shared<Book>();
  book->model = std::move(model);
  book->SetName(std::move(name));
  books_.push_back(book);
  activation_.push_back(book);
  calculation_->Adopt(*book->model);
  UpdateTitle();
  return book;
}

std::shared_ptr<Book> App::AddBook(const std::optional<std::string>& template_path) {
  if (!template_path) {
    return NewBook(BlankWorkbook(),
                   std::string(texts().workbook_prefix) + std::to_string(next_book_number_++));
  }
  const std::string path = Resolve(*template_path);
  auto& files = machine_.Files();
  bool exists = false;
  automation::ResumeNext([&] { exists = (files.GetAttr(path) & platform::vbDirectory) == 0; });
  if (!exists) Fail(texts().FileNotFound(path));
  if (!store_) Fail(texts().CannotAccess(path));
  const auto file = Refusable([&] { return files.OpenForReading(path); });
  if (!file) Fail(texts().CannotAccess(path));
  auto model = store_->Load(*file, path, settings());
  // A workbook made from a template bears the template's name and a number of its own.
  std::string base = SplitPath(files.CanonicalPath(path)).second;
  if (auto dot = base.find_last_of('.'); dot != std::string::npos) base.erase(dot);
  std::int32_t number = 1;
  auto it = std::find_if(template_numbers_.begin(), template_numbers_.end(),
                         [&](const auto& e) { return SameName(e.first, base); });
  if (it == template_numbers_.end()) {
    template_numbers_.emplace_back(base, 2);
  } else {
    number = it->second++;
  }
  return NewBook(std::move(model), base + std::to_string(number));
}

std::shared_ptr<Book> App::OpenBook(const std::string& given) {
  const std::string path = Resolve(given);
  auto& files = machine_.Files();
  std::int32_t attributes = -1;
  automation::ResumeNext([&] { attributes = files.GetAttr(path); });
  if (attributes < 0 || (attributes & platform::vbDirectory)) Fail(texts().FileNotFound(given));
  const std::string canonical = files.CanonicalPath(path);
  auto [folder, name] = SplitPath(canonical);
  if (folder.size() == 3) folder.pop_back();
  if (auto same = FindBook(name)) {
    if (SameName(same->FullName(), canonical)) {
      // The file is open already: it comes to the front.
      ActivateBook(same);
      return same;
    }
    Fail(texts().SameNameOpen(name));
  }
  if (!store_) Fail(texts().CannotAccess(given));
  const auto file = Refusable([&] { return files.OpenForReading(path); });
  if (!file) Fail(texts().CannotAccess(given));
  auto model = store_->Load(*file, canonical, settings());
  auto book = NewBook(std::move(model), name);
  book->folder = folder;
  book->saved = true;
  return book;
}

void App::ForgetBook(const std::shared_ptr<Book>& book) {
  book->open = false;
  std::erase(books_, book);
  std::erase_if(activation_, [&](const std::weak_ptr<Book>& w) {
    auto b = w.lock();
    return !b || b == book;
  });
  calculation_->Forget(*book->model);
  UpdateTitle();
}

bool App::CloseBook(const std::shared_ptr<Book>& book, std::optional<bool> save_changes) {
  if (!book->open) return true;
  if (!book->saved) {
    if (!save_changes) return false;  // the person cancels the "save changes?" question
    if (*save_changes) SaveBook(*book);
  }
  ForgetBook(book);
  return true;
}

void App::CloseAll() {
  for (const auto& book : std::vector<std::shared_ptr<Book>>(books_))
    CloseBook(book, std::nullopt);
}

void App::SaveBook(Book& book) {
  if (book.folder.empty()) {
    // Never saved: it goes, under its own name, into the current folder.
    for (const auto& b : books_) {
      if (b.get() == &book) {
        SaveBookAs(b, Resolve(book.name + ".xls"));
        return;
      }
    }
  }
  if (!store_) Fail(texts().CannotAccess(book.FullName()));
  auto& files = machine_.Files();
  const std::string full = book.FullName();
  std::int32_t attributes = 0;
  automation::ResumeNext([&] { attributes = files.GetAttr(full); });
  if (attributes & platform::vbReadOnly) Fail(texts().CannotAccess(full));
  auto file = Refusable([&] { return files.CreateReplacing(full); });
  if (!file) Fail(texts().CannotAccess(full));
  book.model->properties.Set(model::DocumentProperties::kLastSaveTime,
                             automation::Variant(automation::DateValue{machine_.Clock().Now()}));
  store_->Save(*book.model, *file, full);
  book.saved = true;
}

void App::SaveBookAs(const std::shared_ptr<Book>& book, const std::string& given) {
  std::string path = Resolve(given);
  auto [folder, name] = SplitPath(path);
  if (name.empty()) Fail(texts().CannotAccess(given));
  if (name.find('.') == std::string::npos) {
    name += ".xls";
    path += ".xls";
  }
  for (const auto& other : books_) {
    if (other != book && SameName(other->name, name)) Fail(texts().SameNameOpen(name));
  }
  auto& files = machine_.Files();
  bool folder_exists = false;
  // Named again for the lambda: clang 14 cannot capture a structured binding.
  automation::ResumeNext(
      [&, &dir = folder] { folder_exists = (files.GetAttr(dir) & platform::vbDirectory) != 0; });
  if (!folder_exists) Fail(texts().CannotAccess(path));
  std::int32_t attributes = 0;
  automation::ResumeNext([&] { attributes = files.GetAttr(path); });
  if (attributes & (platform::vbReadOnly | platform::vbDirectory)) Fail(texts().CannotAccess(path));
  if (!store_) Fail(texts().CannotAccess(path));
  auto file = Refusable([&] { return files.CreateReplacing(path); });
  if (!file) Fail(texts().CannotAccess(path));
  book->model->properties.Set(model::DocumentProperties::kLastSaveTime,
                              automation::Variant(automation::DateValue{machine_.Clock().Now()}));
  store_->Save(*book->model, *file, path);
  auto [canonical_folder, canonical_name] = SplitPath(files.CanonicalPath(path));
  if (canonical_folder.size() == 3) canonical_folder.pop_back();
  book->folder = canonical_folder;
  book->SetName(canonical_name);
  book->saved = true;
  UpdateTitle();
}

void App::ActivateBook(const std::shared_ptr<Book>& book) {
  std::erase_if(activation_, [&](const std::weak_ptr<Book>& w) {
    auto b = w.lock();
    return !b || b == book;
  });
  activation_.push_back(book);
  UpdateTitle();
}

void App::PrintBook(Book& book) {
  if (!machine_.Printers().Default()) Fail(std::string(texts().no_printer_to_print));
  book.model->properties.Set(model::DocumentProperties::kLastPrintDate,
                             automation::Variant(automation::DateValue{machine_.Clock().Now()}));
  // The last-print date belongs to the file: the workbook has a change to save.
  book.saved = false;
}

void App::Changed(Book& book) {
  book.saved = false;
}

// --- Folders -----------------------------------------------------------------------------

std::string App::Resolve(const std::string& given) const {
  std::string path = given;
  std::replace(path.begin(), path.end(), '/', '\\');
  if (IsAbsolute(path)) return path;
  if (!path.empty() && path.front() == '\\') return current_folder_.substr(0, 2) + path;
  std::string base = current_folder_;
  if (base.empty() || base.back() != '\\') base += '\\';
  return base + path;
}

std::string App::ActivePrinter() const {
  auto printer = machine_.Printers().Default();
  if (!printer) return std::string(texts().no_printer);
  return *printer + std::string(texts().printer_port);
}

// --- Windows -----------------------------------------------------------------------------

bool App::Visible() const {
  return machine_.Windows().IsWindowVisible(main_window_);
}

void App::SetVisible(bool visible) {
  machine_.Windows().ShowWindow(main_window_, visible ? platform::SW_SHOW : platform::SW_HIDE);
}

void App::UpdateTitle() {
  if (!main_window_) return;
  auto book = active_book();
  machine_.Windows().SetTitle(main_window_,
                              book ? "Microsoft Excel - " + book->name : "Microsoft Excel");
}

platform::HWND App::OpenDialog(const std::string& title) {
  platform::WindowSpec desc;
  desc.class_name = "bosa_sdm_XL9";
  desc.title = title;
  desc.owner = dialogs_.empty() ? main_window_ : dialogs_.back();
  desc.ex_style = platform::WS_EX_DLGMODALFRAME;
  desc.visible = true;
  platform::HWND dialog = machine_.Windows().Create(desc, this);
  dialogs_.push_back(dialog);
  machine_.Windows().SetForegroundWindow(dialog);
  return dialog;
}

platform::HWND App::ShowBalloon() {
  auto& windows = machine_.Windows();
  if (balloon_ && windows.Exists(balloon_)) return balloon_;
  platform::WindowSpec desc;
  desc.class_name = "MSOBALLOON";
  desc.owner = main_window_;
  balloon_ = windows.Create(desc, this);
  // The balloon's text and its buttons.
  for (const char* child : {"Static", "Button", "Button"}) {
    platform::WindowSpec c;
    c.class_name = child;
    c.parent = balloon_;
    windows.Create(c, this);
  }
  return balloon_;
}

void App::PressKey(std::string_view key) {
  if (LCase(key) != "{esc}") return;
  // Escape leaves cell edit mode first, then cancels the topmost dialog.
  if (edit_mode_) {
    edit_mode_ = false;
  } else if (!dialogs_.empty()) {
    OnClose(dialogs_.back());
  }
}

void App::OnKey(platform::HWND, std::string_view key) {
  PressKey(key);
}

void App::OnClose(platform::HWND hwnd) {
  auto& windows = machine_.Windows();
  if (hwnd == main_window_) {
    // As when the person closes the main window: workbooks with unsaved changes keep it open.
    if (!busy()) Quit();
    return;
  }
  if (std::find(dialogs_.begin(), dialogs_.end(), hwnd) != dialogs_.end()) {
    windows.Destroy(hwnd);
    std::erase_if(dialogs_, [&](platform::HWND d) { return !windows.Exists(d); });
    return;
  }
  // The balloon, or one of its child windows.
  if (windows.Exists(hwnd)) windows.Destroy(hwnd);
  if (balloon_ && !windows.Exists(balloon_)) balloon_ = 0;
}

void App::OnDestroy(platform::HWND hwnd) {
  std::erase(dialogs_, hwnd);
  if (balloon_ == hwnd) balloon_ = 0;
  if (main_window_ == hwnd) main_window_ = 0;
}

void App::DestroyWindows() {
  auto& windows = machine_.Windows();
  // Destroying a window tells OnDestroy, which forgets it: the handles are taken first.
  const std::vector<platform::HWND> dialogs(dialogs_.rbegin(), dialogs_.rend());
  for (platform::HWND d : dialogs) {
    if (windows.Exists(d)) windows.Destroy(d);
  }
  for (platform::HWND w : {balloon_, main_window_}) {
    if (w && windows.Exists(w)) windows.Destroy(w);
  }
  dialogs_.clear();
  balloon_ = 0;
  main_window_ = 0;
}

// --- Macros and quitting -----------------------------------------------------------------

automation::Variant App::Run(const std::string& macro,
                             const std::vector<automation::Variant>& args) {
  // "X52807.xls!module1.ChangeRep": a workbook, then the macro sheet and the macro's name.
  auto bang = macro.find_last_of('!');
  std::string book_name = bang == std::string::npos ? std::string() : macro.substr(0, bang);
  const std::string macro_name = bang == std::string::npos ? macro : macro.substr(bang + 1);
  if (book_name.size() >= 2 && book_name.front() == '\'' && book_name.back() == '\'') {
    book_name = book_name.substr(1, book_name.size() - 2);
  }
  auto book = book_name.empty() ? active_book() : FindBook(book_name);
  if (!book) Fail(texts().MacroNotFound(macro));
  model::Workbook& wb = *book->model;

  const model::DefinedName* name = nullptr;
  std::shared_ptr<model::Sheet> scope;
  if (auto dot = macro_name.find('.'); dot != std::string::npos) {
    scope = wb.FindSheet(macro_name.substr(0, dot));
    if (scope) name = wb.FindName(macro_name.substr(dot + 1), scope.get());
  }
  if (!name) name = wb.FindName(macro_name);
  if (!name) Fail(texts().MacroNotFound(macro));

  std::string_view refers = name->refers_to;
  if (!refers.empty() && refers.front() == '=') refers.remove_prefix(1);
  auto address = formula::ParseA1(refers);
  if (!address) Fail(texts().MacroNotFound(macro));
  auto sheet = address->sheet.empty() ? scope : wb.FindSheet(address->sheet);
  if (!sheet) Fail(texts().MacroNotFound(macro));
  return calculation_->RunMacro(wb, *sheet, {address->area.first.row, address->area.first.column},
                                args);
}

bool App::Quit(std::optional<bool> save_changes) {
  if (!running_) return true;
  const bool unsaved =
      std::any_of(books_.begin(), books_.end(), [](const auto& b) { return !b->saved; });
  if (unsaved && !save_changes) return false;
  if (unsaved && *save_changes) {
    for (const auto& b : std::vector<std::shared_ptr<Book>>(books_)) {
      if (!b->saved) SaveBook(*b);
    }
  }
  for (const auto& b : std::vector<std::shared_ptr<Book>>(books_))
    ForgetBook(b);
  DestroyWindows();
  running_ = false;
  edit_mode_ = false;
  machine_.Objects().LeaveRunning(kProgId, self_);
  return true;
}

}  // namespace tableur::app
