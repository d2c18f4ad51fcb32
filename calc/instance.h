#pragma once

#include <array>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/command_bars.h"
#include "calc/office.h"
#include "calc/texts.h"
#include "engine/spreadsheet/constants.h"
#include "platform/machine/machine.h"
#include "platform/runtime/automation_error.h"
#include "platform/runtime/variant.h"

namespace calc {

struct InstallOptions;

// The source of the application's failures.
inline constexpr const char* kSource = "LibreOffice";
class FormulaText;
class NumberFormats;

// An open workbook: the office's document and what the automation interface says of it.
struct Document {
  css::uno::Reference<css::frame::XModel> model;
  css::uno::Reference<css::sheet::XSpreadsheetDocument> sheets;
  // The name of a workbook never saved ("Classeur1"); a saved one is named by its file.
  std::string untitled_name;
  bool open = true;
  std::int32_t window_state = spreadsheet::xlMaximized;
  // The file's path on the machine; "" when never saved.
  std::string windows_path;
  // What each style applies (number, font, alignment, border, patterns, protection): the
  // office's styles apply everything they hold, so the interface's switches are kept here.
  std::map<std::string, std::array<bool, 6>> style_includes;
  // The office's cursor goes to the first cell of what it selects: the cell made active
  // elsewhere inside a selection is kept here, for as long as that selection stands.
  struct ActiveInSelection {
    sal_Int16 sheet;
    std::int32_t top, left, bottom, right;  // the selection
    std::int32_t row, column;               // the active cell
  };
  std::optional<ActiveInSelection> active_in_selection;
  // The shape the interface selected last, until cells are selected: a hidden view does not
  // always take a shape into its selection.
  css::uno::Reference<css::uno::XInterface> selected_shape;
  // Made once a workbook: the formats' notations and the formula parsers (A1, R1C1).
  std::shared_ptr<NumberFormats> number_formats;
  std::shared_ptr<FormulaText> formulas[2];
};

// The running application: one soffice, its workbooks, and what the interface keeps that the
// office has no place for. The automation objects and the learner act through it.
class Instance : public platform::WindowOwner, public std::enable_shared_from_this<Instance> {
 public:
  Instance(platform::Machine& machine, const InstallOptions& options);
  ~Instance() override;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // Opens the main window (class "XLMAIN", hidden) and joins the running-object table.
  void Start(const automation::ObjectRef& self);

  platform::Machine& machine() const { return machine_; }
  const Texts& texts() const { return texts_; }
  const automation::RegionalSettings& settings() const { return machine_.Locale().Settings(); }
  Office& office() const { return *office_; }

  // --- Answering -------------------------------------------------------------------------
  // Every member starts here: it fails once the application has quit or soffice is gone.
  void Check();
  bool running() const { return running_; }
  [[noreturn]] void Fail(std::string description) const;
  [[noreturn]] void Gone();
  // Runs one member's work on the office: its failures become the application's.
  template <class Work>
  decltype(auto) Call(const char* member, const char* object, Work&& work) {
    Check();
    try {
      return work();
    } catch (const css::lang::DisposedException& e) {
      // The bridge broke: soffice is going, whatever the call was.
      Disposed(member, object, e);
    } catch (const css::uno::RuntimeException& e) {
      Failed(member, object, e);
    } catch (const css::uno::Exception& e) {
      Failed(member, object, e);
    }
  }

  // --- Workbooks -------------------------------------------------------------------------
  // The open workbooks in the order they were opened; those opened or closed in the office
  // itself (by hand) join or leave the list here.
  const std::vector<std::shared_ptr<Document>>& Documents();
  std::shared_ptr<Document> Active();
  std::shared_ptr<Document> Find(std::string_view name);
  std::string NameOf(const Document& document) const;
  std::shared_ptr<Document> Add(const std::optional<std::string>& template_path);
  std::shared_ptr<Document> Open(const std::string& path);
  // With unsaved changes and no answer it stays open (false).
  bool Close(const std::shared_ptr<Document>& document, std::optional<bool> save_changes);
  void CloseAll();
  void Save(Document& document);
  void SaveAs(const std::shared_ptr<Document>& document, const std::string& path);
  void Activate(const std::shared_ptr<Document>& document);
  void Print(Document& document);
  // The document behind an object, or the failure of a disconnected object.
  std::shared_ptr<Document> Alive(const std::weak_ptr<Document>& document);

  // --- Folders and files -----------------------------------------------------------------
  std::string Resolve(const std::string& path) const;
  const std::string& current_folder() const { return current_folder_; }
  void SetCurrentFolder(std::string folder);
  const std::string& templates_path() const { return templates_path_; }
  // A machine path as the office's URL, and back.
  rtl::OUString Url(const std::string& windows_path) const;
  std::string WindowsPath(const rtl::OUString& url) const;

  // --- Settings the office has no place for ----------------------------------------------
  bool show_tooltips = true;
  std::int32_t comment_indicator = spreadsheet::xlCommentIndicatorOnly;
  bool show_startup_dialog = true;
  bool full_screen = false;
  bool adaptive_menus = true;
  CommandBarSet& bars() { return *bars_; }
  // The default printer as the office finds it among the system's printers; none without one.
  std::optional<std::string> Printer();
  std::string ActivePrinter();

  // --- Windows ---------------------------------------------------------------------------
  platform::HWND main_window() const { return main_window_; }
  bool Visible() const;
  void SetVisible(bool visible);
  // A dialog over the main window (or over the last dialog), as the machine lists it: the
  // office's own dialogs are not the machine's windows, but the module closes what it finds.
  platform::HWND OpenDialog(const std::string& title);
  std::int32_t dialog_count() const { return static_cast<std::int32_t>(dialogs_.size()); }
  // Escape closes the topmost dialog or leaves edit mode, the person's typing in the window too.
  void PressKey(std::string_view key);
  bool edit_mode = false;
  // On the display, whether the person is typing into a cell of that workbook's frame: calls
  // are then held back, as the course's application holds them in edit mode.
  bool TypingIn(const css::uno::Reference<css::frame::XFrame>& frame);
  // On the display, the machine's main window and LibreOffice's frame follow each other: what
  // the module or the learner command did to the window goes to the frame, what the person
  // did to the frame comes to the window. Headless, the machine's window is all there is.
  void FollowFrame(const css::uno::Reference<css::frame::XFrame>& active);
  // The frame of the workbook last activated that is still open; none without one.
  css::uno::Reference<css::frame::XFrame> ActiveFrame();
  void OnClose(platform::HWND hwnd) override;
  void OnKey(platform::HWND hwnd, std::string_view key) override;
  void OnDestroy(platform::HWND hwnd) override;

  // --- Macros and quitting ---------------------------------------------------------------
  automation::Variant Run(const std::string& macro, const std::vector<automation::Variant>& args);
  bool Quit(std::optional<bool> save_changes = std::nullopt);

 private:
  [[noreturn]] void Failed(const char* member, const char* object, const css::uno::Exception& e);
  [[noreturn]] void Disposed(const char* member, const char* object, const css::uno::Exception& e);
  std::shared_ptr<Document> Adopt(const css::uno::Reference<css::frame::XModel>& model,
                                  std::string untitled_name);
  css::uno::Reference<css::frame::XModel> Load(const rtl::OUString& url, bool as_template);
  void Forget(const std::shared_ptr<Document>& document);
  void MakeExcelLike(Document& document);
  void StoreTo(Document& document, const std::string& windows_path);
  void UpdateTitle();
  void Leave();

  platform::Machine& machine_;
  std::filesystem::path drive_;
  std::unique_ptr<Office> office_;
  Texts texts_;
  std::unique_ptr<CommandBarSet> bars_;
  bool running_ = false;
  const automation::Object* self_ = nullptr;

  std::vector<std::shared_ptr<Document>> documents_;
  std::vector<std::weak_ptr<Document>> activation_;  // most recently active last
  std::int32_t next_number_ = 1;
  std::vector<std::pair<std::string, std::int32_t>> template_numbers_;

  std::string current_folder_;
  std::string templates_path_;
  platform::HWND main_window_ = 0;
  std::vector<platform::HWND> dialogs_;
  // The window's state as both sides last agreed on it: shown, and SW_SHOWMINIMIZED,
  // SW_SHOWMAXIMIZED or SW_SHOWNORMAL.
  struct WindowState {
    bool visible = false;
    int show = platform::SW_SHOWNORMAL;
    bool operator==(const WindowState&) const = default;
  };
  std::optional<WindowState> agreed_;
};

}  // namespace calc
