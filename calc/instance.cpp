#include "calc/instance.h"

#include <algorithm>
#include <chrono>
#include <com/sun/star/awt/XTopWindow2.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/frame/XTitle.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/sheet/XSpreadsheets.hpp>
#include <com/sun/star/util/DateTime.hpp>
#include <com/sun/star/util/PathSettings.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XModifiable.hpp>
#include <com/sun/star/util/XPathSettings.hpp>
#include <com/sun/star/view/XPrintable.hpp>
#include <osl/file.hxx>
#include <thread>

#include "calc/command_state.h"
#include "calc/install.h"
#include "calc/printers.h"
#include "calc/start_center.h"
#include "calc/strings.h"
#include "calc/values.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"

namespace calc {

namespace {

namespace uno = css::uno;
using automation::AutomationError;
using automation::text::LCase;

// Workbooks are written as the course's are: Office Open XML, whatever their extension.
constexpr const char* kSaveFilter = "Calc MS Excel 2007 XML";

bool SameName(std::string_view a, std::string_view b) {
  return LCase(a) == LCase(b);
}

// "C:\a\b.xls" gives "C:\a" and "b.xls"; a drive's root keeps its "\".
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  auto cut = path.find_last_of("\\/");
  if (cut == std::string::npos) return {std::string(), path};
  std::string folder = path.substr(0, cut);
  if (folder.size() == 2 && folder[1] == ':') folder += "\\";
  return {folder, path.substr(cut + 1)};
}

std::string WithoutTrailingSeparator(std::string folder) {
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
    folder.pop_back();
  return folder;
}

css::beans::PropertyValue Property(const char* name, uno::Any value) {
  css::beans::PropertyValue p;
  p.Name = rtl::OUString::createFromAscii(name);
  p.Value = std::move(value);
  return p;
}

uno::Sequence<css::beans::PropertyValue> Properties(
    std::initializer_list<css::beans::PropertyValue> list) {
  return uno::Sequence<css::beans::PropertyValue>(list.begin(),
                                                  static_cast<sal_Int32>(list.size()));
}

bool Modified(const Document& d) {
  uno::Reference<css::util::XModifiable> m(d.model, uno::UNO_QUERY);
  return m.is() && m->isModified();
}

void SetModified(const Document& d, bool modified) {
  uno::Reference<css::util::XModifiable> m(d.model, uno::UNO_QUERY);
  if (m.is()) m->setModified(modified);
}

}  // namespace

Instance::Instance(platform::Machine& machine, const InstallOptions& options)
    : machine_(machine),
      drive_(options.drive_c),
      texts_(Texts::For(machine.OfficeLanguage() != 1033)) {
  OfficeOptions o;
  o.program = options.program;
  o.visible = options.visible;
  o.ui_language = texts_.french ? "fr" : "en-US";
  o.locale = settings().lcid == 1033 ? "en-US" : "fr-FR";
  office_ = std::make_unique<Office>(o);
  bars_ = std::make_unique<CommandBarSet>(office_->Context(), options.visible);
  templates_path_ = std::string(texts_.templates_folder);
  current_folder_ = std::string(texts_.documents_folder);
  auto& files = machine_.Files();
  automation::ResumeNext([&] { files.MakeSureDirectoryPathExists(templates_path_); });
  automation::ResumeNext([&] { files.MakeSureDirectoryPathExists(current_folder_ + "\\"); });
}

// As the stand-in's: what never quit is let go with the machine's running-object table, and
// soffice ends with the Office.
Instance::~Instance() = default;

void Instance::Start(const automation::ObjectRef& self) {
  platform::WindowSpec desc;
  desc.class_name = "XLMAIN";
  desc.title = "LibreOffice Calc";
  desc.visible = false;
  main_window_ = machine_.Windows().Create(desc, this);
  self_ = self.shared().get();
  machine_.Objects().EnterRunning(kProgId, self);
  running_ = true;
}

// --- Answering -----------------------------------------------------------------------------

void Instance::Check() {
  if (!running_) {
    throw AutomationError(automation::errc::ServerUnavailable, kSource, std::string(texts_.gone));
  }
  if (!office_->Running()) Gone();
  if (office_->Options().visible) {
    const auto frame = ActiveFrame();
    FollowFrame(frame);
    if (TypingIn(frame)) {
      throw AutomationError(automation::errc::CallRejected, kSource, std::string(texts_.rejected));
    }
  }
}

void Instance::Fail(std::string description) const {
  throw AutomationError(automation::errc::ApplicationDefined, kSource, std::move(description));
}

void Instance::Gone() {
  if (running_) {
    running_ = false;
    documents_.clear();
    activation_.clear();
    Leave();
  }
  throw AutomationError(automation::errc::ServerUnavailable, kSource, std::string(texts_.gone));
}

void Instance::Disposed(const char* member, const char* object, const uno::Exception& e) {
  // The pipe closes as soffice ends: its end may take a moment to be seen.
  for (int i = 0; i < 50 && office_->Running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  Failed(member, object, e);
}

void Instance::Failed(const char* member, const char* object, const uno::Exception& e) {
  if (!office_->Running()) Gone();
  std::string why = texts_.MethodFailed(member, object);
  if (!e.Message.isEmpty()) why += " (" + Utf8(e.Message) + ")";
  Fail(std::move(why));
}

// --- Workbooks -----------------------------------------------------------------------------

const std::vector<std::shared_ptr<Document>>& Instance::Documents() {
  if (!office_->Options().visible) return documents_;
  // On the display a person opens and closes workbooks by hand too.
  uno::Reference<css::container::XEnumerationAccess> all(office_->Desktop()->getComponents());
  std::vector<uno::Reference<css::frame::XModel>> models;
  auto e = all->createEnumeration();
  while (e->hasMoreElements()) {
    uno::Reference<css::sheet::XSpreadsheetDocument> doc(e->nextElement(), uno::UNO_QUERY);
    if (doc.is()) models.emplace_back(doc, uno::UNO_QUERY);
  }
  for (const auto& d : std::vector<std::shared_ptr<Document>>(documents_)) {
    if (std::find(models.begin(), models.end(), d->model) == models.end()) Forget(d);
  }
  for (const auto& m : models) {
    const bool known = std::any_of(documents_.begin(), documents_.end(),
                                   [&](const auto& d) { return d->model == m; });
    if (!known) {
      auto d = Adopt(m, std::string(texts_.workbook_prefix) + std::to_string(next_number_));
      if (d->windows_path.empty()) ++next_number_;
    }
  }
  return documents_;
}

std::shared_ptr<Document> Instance::Active() {
  Documents();
  for (auto it = activation_.rbegin(); it != activation_.rend(); ++it) {
    if (auto d = it->lock(); d && d->open) return d;
  }
  return nullptr;
}

std::shared_ptr<Document> Instance::Find(std::string_view name) {
  for (const auto& d : Documents()) {
    if (SameName(NameOf(*d), name)) return d;
  }
  return nullptr;
}

std::string Instance::NameOf(const Document& document) const {
  if (document.windows_path.empty()) return document.untitled_name;
  return SplitPath(document.windows_path).second;
}

std::shared_ptr<Document> Instance::Alive(const std::weak_ptr<Document>& document) {
  Check();
  auto d = document.lock();
  if (!d || !d->open) {
    throw AutomationError(automation::errc::ObjectDisconnected, kSource,
                          std::string(texts_.disconnected));
  }
  return d;
}

uno::Reference<css::frame::XModel> Instance::Load(const rtl::OUString& url, bool as_template) {
  uno::Reference<css::frame::XComponentLoader> loader(office_->Desktop(), uno::UNO_QUERY_THROW);
  rtl::OUString target = "_blank";
  // On the display a workbook opens in the window the last one left.
  if (office_->Options().visible) {
    if (auto frame = StartCenterFrame(office_->Desktop()); frame.is()) {
      loader.set(frame, uno::UNO_QUERY_THROW);
      target = "_self";
    }
  }
  const auto props = Properties({
      Property("Hidden", uno::Any(!office_->Options().visible)),
      Property("AsTemplate", uno::Any(as_template)),
      Property("MacroExecutionMode", uno::Any(sal_Int16(0))),  // never
      Property("UpdateDocMode", uno::Any(sal_Int16(0))),       // no links updated
  });
  auto component = loader->loadComponentFromURL(url, target, 0, props);
  uno::Reference<css::frame::XModel> model(component, uno::UNO_QUERY);
  if (!model.is()) throw uno::RuntimeException("the office opened no spreadsheet");
  return model;
}

std::shared_ptr<Document> Instance::Adopt(const uno::Reference<css::frame::XModel>& model,
                                          std::string untitled_name) {
  auto d = std::make_shared<Document>();
  d->model = model;
  d->sheets.set(model, uno::UNO_QUERY);
  if (!model->getURL().isEmpty()) {
    d->windows_path = WindowsPath(model->getURL());
  } else {
    d->untitled_name = std::move(untitled_name);
    uno::Reference<css::frame::XTitle> title(model, uno::UNO_QUERY);
    if (title.is()) title->setTitle(Utf16(d->untitled_name));
  }
  documents_.push_back(d);
  activation_.push_back(d);
  if (auto controller = model->getCurrentController(); controller.is()) {
    bars_->Apply(controller->getFrame());
  }
  UpdateTitle();
  return d;
}

// New workbooks look as the course's application makes them: three sheets, "Feuil1" to
// "Feuil3" ("Sheet1" in English), and no change to save.
void Instance::MakeExcelLike(Document& document) {
  auto sheets = document.sheets->getSheets();
  uno::Reference<css::container::XIndexAccess> indexed(sheets, uno::UNO_QUERY_THROW);
  const std::string prefix(texts_.sheet_prefix);
  uno::Reference<css::container::XNamed> first(indexed->getByIndex(0), uno::UNO_QUERY_THROW);
  first->setName(Utf16(prefix + "1"));
  for (int i = indexed->getCount() + 1; i <= 3; ++i) {
    sheets->insertNewByName(Utf16(prefix + std::to_string(i)), static_cast<sal_Int16>(i - 1));
  }
  SetModified(document, false);
}

std::shared_ptr<Document> Instance::Add(const std::optional<std::string>& template_path) {
  if (!template_path) {
    auto d = Adopt(Load("private:factory/scalc", false),
                   std::string(texts_.workbook_prefix) + std::to_string(next_number_++));
    MakeExcelLike(*d);
    return d;
  }
  const std::string path = Resolve(*template_path);
  auto& files = machine_.Files();
  bool exists = false;
  automation::ResumeNext([&] { exists = (files.GetAttr(path) & platform::vbDirectory) == 0; });
  if (!exists) Fail(texts_.FileNotFound(path));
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
  return Adopt(Load(Url(path), true), base + std::to_string(number));
}

std::shared_ptr<Document> Instance::Open(const std::string& given) {
  const std::string path = Resolve(given);
  auto& files = machine_.Files();
  std::int32_t attributes = -1;
  automation::ResumeNext([&] { attributes = files.GetAttr(path); });
  if (attributes < 0 || (attributes & platform::vbDirectory)) Fail(texts_.FileNotFound(given));
  const std::string canonical = files.CanonicalPath(path);
  const std::string name = SplitPath(canonical).second;
  if (auto same = Find(name)) {
    if (SameName(same->windows_path, canonical)) {
      Activate(same);
      return same;
    }
    Fail(texts_.SameNameOpen(name));
  }
  auto d = Adopt(Load(Url(canonical), false), {});
  d->windows_path = canonical;
  return d;
}

void Instance::Forget(const std::shared_ptr<Document>& document) {
  document->open = false;
  std::erase(documents_, document);
  std::erase_if(activation_, [&](const std::weak_ptr<Document>& w) {
    auto d = w.lock();
    return !d || d == document;
  });
  UpdateTitle();
}

bool Instance::Close(const std::shared_ptr<Document>& document, std::optional<bool> save_changes) {
  if (!document->open) return true;
  if (Modified(*document)) {
    if (!save_changes) return false;  // the person cancels the "save changes?" question
    if (*save_changes) Save(*document);
  }
  uno::Reference<css::util::XCloseable> closeable(document->model, uno::UNO_QUERY);
  // On the display the last workbook's window stays, for the next one.
  if (office_->Options().visible && documents_.size() == 1) {
    if (auto controller = document->model->getCurrentController(); controller.is()) {
      ShowStartCenter(office_->Context(), controller->getFrame());
    }
  }
  Forget(document);
  if (closeable.is()) closeable->close(true);
  return true;
}

void Instance::CloseAll() {
  for (const auto& d : std::vector<std::shared_ptr<Document>>(Documents()))
    Close(d, std::nullopt);
}

void Instance::StoreTo(Document& document, const std::string& windows_path) {
  uno::Reference<css::frame::XStorable> storable(document.model, uno::UNO_QUERY_THROW);
  storable->storeAsURL(
      Url(windows_path),
      Properties({Property("FilterName", uno::Any(rtl::OUString::createFromAscii(kSaveFilter))),
                  Property("Overwrite", uno::Any(true))}));
}

void Instance::Save(Document& document) {
  if (document.windows_path.empty()) {
    // Never saved: it goes, under its own name, into the current folder.
    for (const auto& d : documents_) {
      if (d.get() == &document) {
        SaveAs(d, Resolve(document.untitled_name + ".xls"));
        return;
      }
    }
  }
  const std::string full = document.windows_path;
  std::int32_t attributes = 0;
  automation::ResumeNext([&] { attributes = machine_.Files().GetAttr(full); });
  if (attributes & platform::vbReadOnly) Fail(texts_.CannotAccess(full));
  StoreTo(document, full);
}

void Instance::SaveAs(const std::shared_ptr<Document>& document, const std::string& given) {
  std::string path = Resolve(given);
  // Not a structured binding: clang 14 cannot capture one in the lambdas below.
  const auto parts = SplitPath(path);
  const std::string folder = parts.first;
  std::string name = parts.second;
  if (name.empty()) Fail(texts_.CannotAccess(given));
  if (name.find('.') == std::string::npos) {
    name += ".xls";
    path += ".xls";
  }
  for (const auto& other : documents_) {
    if (other != document && SameName(NameOf(*other), name)) Fail(texts_.SameNameOpen(name));
  }
  auto& files = machine_.Files();
  bool folder_exists = false;
  automation::ResumeNext(
      [&] { folder_exists = (files.GetAttr(folder) & platform::vbDirectory) != 0; });
  if (!folder_exists) Fail(texts_.CannotAccess(path));
  std::int32_t attributes = 0;
  automation::ResumeNext([&] { attributes = files.GetAttr(path); });
  if (attributes & (platform::vbReadOnly | platform::vbDirectory)) Fail(texts_.CannotAccess(path));
  StoreTo(*document, path);
  document->windows_path = files.CanonicalPath(path);
  document->untitled_name.clear();
  UpdateTitle();
}

void Instance::Activate(const std::shared_ptr<Document>& document) {
  std::erase_if(activation_, [&](const std::weak_ptr<Document>& w) {
    auto d = w.lock();
    return !d || d == document;
  });
  activation_.push_back(document);
  if (office_->Options().visible) {
    if (auto controller = document->model->getCurrentController(); controller.is()) {
      controller->getFrame()->activate();
    }
  }
  UpdateTitle();
}

void Instance::Print(Document& document) {
  if (!Printer()) Fail(std::string(texts_.no_printer_to_print));
  uno::Reference<css::view::XPrintable> printable(document.model, uno::UNO_QUERY_THROW);
  printable->print(Properties({Property("Wait", uno::Any(true))}));
  // The last-print date is the machine's, whose clock the course may have set.
  uno::Reference<css::document::XDocumentPropertiesSupplier> supplier(document.model,
                                                                      uno::UNO_QUERY_THROW);
  supplier->getDocumentProperties()->setPrintDate(ToDateTime(machine_.Clock().Now()));
  SetModified(document, true);
}

// --- Folders -------------------------------------------------------------------------------

std::string Instance::Resolve(const std::string& given) const {
  std::string path = given;
  std::replace(path.begin(), path.end(), '/', '\\');
  if (path.size() >= 2 && path[1] == ':') return path;
  if (!path.empty() && path.front() == '\\') return current_folder_.substr(0, 2) + path;
  std::string base = current_folder_;
  if (base.empty() || base.back() != '\\') base += '\\';
  return base + path;
}

void Instance::SetCurrentFolder(std::string folder) {
  current_folder_ = std::move(folder);
  // The office's own dialogs start there too.
  automation::ResumeNext([&] {
    try {
      auto paths = css::util::PathSettings::create(office_->Context());
      paths->setWork(Url(current_folder_));
    } catch (const uno::Exception&) {
    }
  });
}

rtl::OUString Instance::Url(const std::string& windows_path) const {
  const auto host = machine_.Files().HostPath(windows_path);
  rtl::OUString url;
  if (osl::FileBase::getFileURLFromSystemPath(Utf16(host.string()), url) != osl::FileBase::E_None) {
    Fail(texts_.CannotAccess(windows_path));
  }
  return url;
}

std::string Instance::WindowsPath(const rtl::OUString& url) const {
  rtl::OUString system;
  if (osl::FileBase::getSystemPathFromFileURL(url, system) != osl::FileBase::E_None) {
    return Utf8(url);
  }
  const std::filesystem::path host = Utf8(system);
  const auto relative = host.lexically_relative(drive_);
  const std::string r = relative.generic_string();
  if (relative.empty() || r.starts_with("..")) return host.string();
  std::string windows = "C:\\" + (r == "." ? std::string() : r);
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

// --- Printers ------------------------------------------------------------------------------

std::optional<std::string> Instance::Printer() {
  if (!machine_.Printers().Default()) return std::nullopt;
  return DefaultPrinter(office_->Context());
}

std::string Instance::ActivePrinter() {
  auto printer = Printer();
  if (!printer) return std::string(texts_.no_printer);
  return *printer + std::string(texts_.printer_port);
}

// --- Windows -------------------------------------------------------------------------------

bool Instance::Visible() const {
  return machine_.Windows().IsWindowVisible(main_window_);
}

void Instance::SetVisible(bool visible) {
  machine_.Windows().ShowWindow(main_window_, visible ? platform::SW_SHOW : platform::SW_HIDE);
}

uno::Reference<css::frame::XFrame> Instance::ActiveFrame() {
  std::shared_ptr<Document> active;
  for (auto it = activation_.rbegin(); it != activation_.rend() && !active; ++it) {
    if (auto d = it->lock(); d && d->open) active = d;
  }
  if (!active) return {};
  try {
    auto controller = active->model->getCurrentController();
    return controller.is() ? controller->getFrame() : uno::Reference<css::frame::XFrame>();
  } catch (const uno::RuntimeException&) {
    // A workbook closing as it is looked at: the next call looks again.
    return {};
  }
}

bool Instance::TypingIn(const uno::Reference<css::frame::XFrame>& frame) {
  if (!frame.is()) return false;
  try {
    return TypingInCell(office_->Context(), frame);
  } catch (const uno::Exception&) {
    // A workbook the person just closed: nobody types there.
    return false;
  }
}

void Instance::FollowFrame(const uno::Reference<css::frame::XFrame>& active) {
  if (!main_window_ || !active.is()) return;
  try {
    auto container = active->getContainerWindow();
    uno::Reference<css::awt::XWindow2> window(container, uno::UNO_QUERY);
    uno::Reference<css::awt::XTopWindow2> top(container, uno::UNO_QUERY);
    if (!window.is() || !top.is()) return;
    auto& windows = machine_.Windows();
    auto normal = [](int show) {
      return show == platform::SW_SHOWMINIMIZED || show == platform::SW_SHOWMAXIMIZED
                 ? show
                 : platform::SW_SHOWNORMAL;
    };
    const WindowState machine{windows.IsWindowVisible(main_window_),
                              normal(windows.ShowState(main_window_))};
    const WindowState frame{bool(window->isVisible()),
                            top->getIsMinimized()   ? platform::SW_SHOWMINIMIZED
                            : top->getIsMaximized() ? platform::SW_SHOWMAXIMIZED
                                                    : platform::SW_SHOWNORMAL};
    if (!agreed_) {
      // The office's window as it opened: the machine's window takes its size, the frame the
      // machine's visibility (toggling the size of a window that just opened loses its typing
      // where no window manager does it).
      if (frame.visible != machine.visible) window->setVisible(machine.visible);
      if (machine.visible && machine.show != frame.show)
        windows.ShowWindow(main_window_, frame.show);
      agreed_ = WindowState{machine.visible, machine.visible ? frame.show : machine.show};
    } else if (machine != *agreed_) {
      // The module or the learner command moved the window: the frame follows.
      window->setVisible(machine.visible);
      top->setIsMinimized(machine.show == platform::SW_SHOWMINIMIZED);
      top->setIsMaximized(machine.show == platform::SW_SHOWMAXIMIZED);
      agreed_ = machine;
    } else if (frame != *agreed_) {
      // The person did, in LibreOffice.
      windows.ShowWindow(main_window_, !frame.visible ? platform::SW_HIDE : frame.show);
      agreed_ = frame;
    }
  } catch (const uno::RuntimeException&) {
    // A frame closing as it is looked at: the next call looks again.
  }
}

void Instance::UpdateTitle() {
  if (!main_window_) return;
  std::shared_ptr<Document> active;
  for (auto it = activation_.rbegin(); it != activation_.rend() && !active; ++it) {
    if (auto d = it->lock(); d && d->open) active = d;
  }
  machine_.Windows().SetTitle(main_window_, active ? NameOf(*active) + " - LibreOffice Calc"
                                                   : std::string("LibreOffice Calc"));
}

platform::HWND Instance::OpenDialog(const std::string& title) {
  platform::WindowSpec desc;
  desc.class_name = "SALSUBFRAME";
  desc.title = title;
  desc.owner = dialogs_.empty() ? main_window_ : dialogs_.back();
  desc.ex_style = platform::WS_EX_DLGMODALFRAME;
  desc.visible = true;
  const platform::HWND dialog = machine_.Windows().Create(desc, this);
  dialogs_.push_back(dialog);
  machine_.Windows().SetForegroundWindow(dialog);
  return dialog;
}

void Instance::PressKey(std::string_view key) {
  if (LCase(key) != "{esc}") return;
  if (edit_mode) {
    edit_mode = false;
    return;
  }
  if (office_->Options().visible) {
    if (const auto frame = ActiveFrame(); TypingIn(frame)) {
      try {
        CancelTyping(office_->Context(), frame);
      } catch (const uno::Exception&) {
        // Gone meanwhile: nothing is typed any more.
      }
      return;
    }
  }
  if (!dialogs_.empty()) OnClose(dialogs_.back());
}

void Instance::OnKey(platform::HWND, std::string_view key) {
  PressKey(key);
}

void Instance::OnClose(platform::HWND hwnd) {
  auto& windows = machine_.Windows();
  if (hwnd == main_window_) {
    // As when the person closes the main window: workbooks with unsaved changes keep it open.
    if (running_) automation::ResumeNext([&] { Quit(); });
    return;
  }
  if (windows.Exists(hwnd)) windows.Destroy(hwnd);
  std::erase_if(dialogs_, [&](platform::HWND d) { return !windows.Exists(d); });
}

void Instance::OnDestroy(platform::HWND hwnd) {
  std::erase(dialogs_, hwnd);
  if (main_window_ == hwnd) main_window_ = 0;
}

void Instance::Leave() {
  auto& windows = machine_.Windows();
  for (platform::HWND w : std::vector<platform::HWND>(dialogs_.rbegin(), dialogs_.rend())) {
    if (windows.Exists(w)) windows.Destroy(w);
  }
  if (main_window_ && windows.Exists(main_window_)) windows.Destroy(main_window_);
  dialogs_.clear();
  main_window_ = 0;
  machine_.Objects().LeaveRunning(kProgId, self_);
}

// --- Macros and quitting -------------------------------------------------------------------

// The auxiliary workbook's two macros set and read the application's current folder; the
// office cannot run the macro sheet they are written on, so their effect is done here.
automation::Variant Instance::Run(const std::string& macro,
                                  const std::vector<automation::Variant>& args) {
  auto bang = macro.find_last_of('!');
  std::string book_name = bang == std::string::npos ? std::string() : macro.substr(0, bang);
  const std::string macro_name = LCase(bang == std::string::npos ? macro : macro.substr(bang + 1));
  if (book_name.size() >= 2 && book_name.front() == '\'' && book_name.back() == '\'') {
    book_name = book_name.substr(1, book_name.size() - 2);
  }
  const auto book = book_name.empty() ? Active() : Find(book_name);
  if (!book || !SameName(NameOf(*book), "X52807.xls")) Fail(texts_.MacroNotFound(macro));
  if (macro_name == "module1.changerep" || macro_name == "changerep") {
    if (args.empty()) Fail(texts_.MethodFailed("Run", "_Application"));
    auto& files = machine_.Files();
    const std::string wanted = WithoutTrailingSeparator(automation::ToText(args[0], settings()));
    bool is_folder = false;
    // As the macro's DIRECTORY() does, a folder that is not there changes nothing.
    if (automation::Succeeds(
            [&] { is_folder = (files.GetAttr(wanted) & platform::vbDirectory) != 0; }) &&
        is_folder) {
      SetCurrentFolder(WithoutTrailingSeparator(files.CanonicalPath(wanted)));
    }
    return {};
  }
  if (macro_name == "module1.getrep" || macro_name == "getrep") return current_folder_;
  Fail(texts_.MacroNotFound(macro));
}

bool Instance::Quit(std::optional<bool> save_changes) {
  if (!running_) return true;
  const auto& documents = Documents();
  const bool unsaved =
      std::any_of(documents.begin(), documents.end(), [](const auto& d) { return Modified(*d); });
  if (unsaved && !save_changes) return false;
  for (const auto& d : std::vector<std::shared_ptr<Document>>(documents)) {
    Close(d, unsaved ? save_changes : std::optional<bool>(false));
  }
  running_ = false;
  Leave();
  office_->Stop();
  return true;
}

}  // namespace calc
