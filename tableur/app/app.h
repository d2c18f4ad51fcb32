#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/spreadsheet/spreadsheet.h"
#include "platform/machine/machine.h"
#include "platform/runtime/text.h"
#include "tableur/app/command_bars.h"
#include "tableur/app/texts.h"
#include "tableur/model/workbook.h"
#include "tableur/model/workbook_store.h"

namespace tableur::app {

class Calculation;

// An open workbook, as the application holds it: its contents and where it comes from.
struct Book {
  std::shared_ptr<model::Workbook> model;
  std::string name;    // "Classeur1", "Expédition.xls"; set through SetName
  std::string key;     // the name folded, for lookups
  std::string folder;  // the file's folder without a trailing "\"; "" when never saved
  bool saved = true;
  bool open = true;
  std::int32_t window_state = spreadsheet::xlMaximized;

  std::string FullName() const { return folder.empty() ? name : folder + "\\" + name; }
  void SetName(std::string n) {
    name = std::move(n);
    key = automation::text::LCase(name);
  }
};

// The running application: its workbooks, windows, command bars, settings and the state that
// decides whether it answers. The automation objects and the learner act through it.
class App : public platform::WindowOwner, public std::enable_shared_from_this<App> {
 public:
  App(platform::Machine& machine, std::shared_ptr<model::WorkbookStore> store);
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Opens the hidden main window and joins the running-object table as `self`.
  void Start(const automation::ObjectRef& self);

  platform::Machine& machine() const { return machine_; }
  Language language() const { return language_; }
  const Texts& texts() const { return Texts::For(language_); }
  const automation::RegionalSettings& settings() const { return machine_.Locale().Settings(); }
  Calculation& calculation() const { return *calculation_; }

  // --- Answering -------------------------------------------------------------------------
  bool running() const { return running_; }
  // True while a modal dialog is open or a cell is being edited.
  bool busy() const { return edit_mode_ || !dialogs_.empty(); }
  // Every automation call starts here: it fails once the application has quit and, unless
  // `inspect`, while it is busy.
  void CheckCall(bool inspect) const;
  // A failure of the application: error 1004 with the description given.
  [[noreturn]] void Fail(std::string description) const;

  // --- Workbooks -------------------------------------------------------------------------
  const std::vector<std::shared_ptr<Book>>& books() const { return books_; }
  std::shared_ptr<Book> active_book() const;
  // Letter case ignored.
  std::shared_ptr<Book> FindBook(std::string_view name) const;
  std::shared_ptr<Book> AddBook(const std::optional<std::string>& template_path);
  std::shared_ptr<Book> OpenBook(const std::string& path);
  // Closes a workbook: with unsaved changes and no answer it stays open (false).
  bool CloseBook(const std::shared_ptr<Book>& book, std::optional<bool> save_changes);
  // Closes every workbook but those with unsaved changes.
  void CloseAll();
  void SaveBook(Book& book);
  void SaveBookAs(const std::shared_ptr<Book>& book, const std::string& path);
  void ActivateBook(const std::shared_ptr<Book>& book);
  void PrintBook(Book& book);
  // After a change to a workbook's contents or formats: recalculation and unsaved changes.
  void Changed(Book& book);

  // --- Folders and files -----------------------------------------------------------------
  // The Windows path of a file name relative to the current folder.
  std::string Resolve(const std::string& path) const;
  const std::string& current_folder() const { return current_folder_; }
  void SetCurrentFolder(std::string folder) { current_folder_ = std::move(folder); }
  const std::string& templates_path() const { return templates_path_; }

  // --- Settings --------------------------------------------------------------------------
  bool show_tooltips = true;
  std::int32_t comment_indicator = spreadsheet::xlCommentIndicatorOnly;
  bool show_startup_dialog = true;
  bool full_screen = false;
  bool adaptive_menus = true;
  std::vector<CommandBarState> bars;
  std::string ActivePrinter() const;

  // --- Windows ---------------------------------------------------------------------------
  platform::HWND main_window() const { return main_window_; }
  bool Visible() const;
  void SetVisible(bool visible);
  platform::HWND OpenDialog(const std::string& title);
  platform::HWND ShowBalloon();
  std::int32_t dialog_count() const { return static_cast<std::int32_t>(dialogs_.size()); }
  bool edit_mode() const { return edit_mode_; }
  void BeginEdit() { edit_mode_ = true; }
  void EndEdit() { edit_mode_ = false; }
  void PressKey(std::string_view key);
  void OnClose(platform::HWND hwnd) override;
  void OnKey(platform::HWND hwnd, std::string_view key) override;
  void OnDestroy(platform::HWND hwnd) override;

  // --- Macros and quitting ---------------------------------------------------------------
  automation::Variant Run(const std::string& macro, const std::vector<automation::Variant>& args);
  // Quits when no workbook keeps unsaved changes; returns whether it quit.
  bool Quit(std::optional<bool> save_changes = std::nullopt);

 private:
  std::string NextBookName(const std::string& prefix);
  std::shared_ptr<Book> NewBook(std::shared_ptr<model::Workbook> model, std::string name);
  std::shared_ptr<model::Workbook> BlankWorkbook() const;
  void ForgetBook(const std::shared_ptr<Book>& book);
  void UpdateTitle();
  void DestroyWindows();

  platform::Machine& machine_;
  std::shared_ptr<model::WorkbookStore> store_;
  std::unique_ptr<Calculation> calculation_;
  Language language_;
  bool running_ = false;
  const automation::Object* self_ = nullptr;

  std::vector<std::shared_ptr<Book>> books_;     // in the order they were opened
  std::vector<std::weak_ptr<Book>> activation_;  // most recently active last
  std::int32_t next_book_number_ = 1;
  std::vector<std::pair<std::string, std::int32_t>> template_numbers_;

  std::string current_folder_;
  std::string templates_path_;

  platform::HWND main_window_ = 0;
  std::vector<platform::HWND> dialogs_;
  platform::HWND balloon_ = 0;
  bool edit_mode_ = false;
};

}  // namespace tableur::app
