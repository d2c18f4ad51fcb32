#include <algorithm>

#include "platform/runtime/convert.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"
#include "tableur/app/objects.h"

namespace tableur::app {

namespace {

using automation::AutomationError;
using automation::Ref;
using automation::Variant;

[[noreturn]] void Disconnected(const App& app) {
  throw AutomationError(automation::errc::ObjectDisconnected, kSource,
                        app.language() == Language::French
                            ? "L'objet invoqué s'est déconnecté de ses clients."
                            : "The object invoked has disconnected from its clients.");
}

class WindowObject : public spreadsheet::Window {
 public:
  WindowObject(Handle h, std::weak_ptr<Book> book) : h_(std::move(h)), book_(std::move(book)) {}

  std::int32_t WindowState() override {
    App& app = h_.Check();
    return Alive(app, book_)->window_state;
  }
  void SetWindowState(std::int32_t state) override {
    App& app = h_.Check();
    auto book = Alive(app, book_);
    if (state != spreadsheet::xlMaximized && state != spreadsheet::xlMinimized &&
        state != spreadsheet::xlNormal) {
      app.Fail(app.texts().MethodFailed("WindowState", "Window"));
    }
    book->window_state = state;
  }

 private:
  Handle h_;
  std::weak_ptr<Book> book_;
};

class WindowsObject : public spreadsheet::Windows {
 public:
  explicit WindowsObject(Handle h) : h_(std::move(h)) {}

  std::int32_t Count() override { return static_cast<std::int32_t>(h_.Check().books().size()); }
  Ref<spreadsheet::Window> Item(const Variant& index) override {
    App& app = h_.Check();
    const auto& books = app.books();
    if (auto i = ItemPosition(index)) {
      if (*i < 1 || *i > static_cast<std::int32_t>(books.size())) {
        automation::RaiseRuntime(automation::errc::SubscriptOutOfRange, kSource);
      }
      // Windows are numbered from the active one, as the window menu lists them.
      std::vector<std::shared_ptr<Book>> ordered(books.begin(), books.end());
      if (auto active = app.active_book()) {
        std::stable_partition(ordered.begin(), ordered.end(),
                              [&](const auto& b) { return b == active; });
      }
      return MakeWindow(h_, ordered[static_cast<std::size_t>(*i - 1)]);
    }
    auto book = index.IsString() ? app.FindBook(index.AsString()) : nullptr;
    if (!book) automation::RaiseRuntime(automation::errc::SubscriptOutOfRange, kSource);
    return MakeWindow(h_, book);
  }

 private:
  Handle h_;
};

class CommandBarObject : public spreadsheet::CommandBar {
 public:
  CommandBarObject(Handle h, std::int32_t index) : h_(std::move(h)), index_(index) {}

  std::string Name() override { return Bar().name; }
  std::int32_t Index() override {
    Bar();
    return index_;
  }
  bool Visible() override {
    const auto& bar = Bar();
    return bar.visible && bar.enabled;
  }
  void SetVisible(bool visible) override {
    auto& bar = Bar();
    // Shortcut menus show only when called up, and a disabled bar cannot be shown.
    if (bar.kind == CommandBarState::Kind::Popup || (visible && !bar.enabled)) {
      Refuse("Visible");
    }
    bar.visible = visible;
  }
  bool Enabled() override { return Bar().enabled; }
  void SetEnabled(bool enabled) override {
    auto& bar = Bar();
    bar.enabled = enabled;
    if (!enabled) bar.visible = false;
  }
  std::int32_t Position() override { return Bar().position; }
  void SetPosition(std::int32_t position) override {
    auto& bar = Bar();
    if (bar.kind == CommandBarState::Kind::Popup) Refuse("Position");
    if (position < spreadsheet::msoBarLeft || position > spreadsheet::msoBarFloating) {
      automation::RaiseRuntime(automation::errc::InvalidProcedureCall, kSource);
    }
    bar.position = position;
  }

 private:
  CommandBarState& Bar() {
    App& app = h_.Check();
    return app.bars[static_cast<std::size_t>(index_ - 1)];
  }
  [[noreturn]] void Refuse(const char* member) {
    throw AutomationError(automation::errc::AutomationFailed, kSource,
                          h_.app->texts().MethodFailed(member, "CommandBar"));
  }

  Handle h_;
  std::int32_t index_;
};

class CommandBarsObject : public spreadsheet::CommandBars {
 public:
  explicit CommandBarsObject(Handle h) : h_(std::move(h)) {}

  std::int32_t Count() override { return static_cast<std::int32_t>(h_.Check().bars.size()); }
  Ref<spreadsheet::CommandBar> Item(const Variant& index) override {
    App& app = h_.Check();
    std::int32_t i = 0;
    if (auto n = ItemPosition(index)) {
      i = *n;
    } else if (index.IsString()) {
      i = FindCommandBar(app.bars, index.AsString());
    }
    if (i < 1 || i > static_cast<std::int32_t>(app.bars.size())) {
      automation::RaiseRuntime(automation::errc::InvalidProcedureCall, kSource);
    }
    return Ref<spreadsheet::CommandBar>(std::make_shared<CommandBarObject>(h_, i));
  }
  bool AdaptiveMenus() override { return h_.Check().adaptive_menus; }
  void SetAdaptiveMenus(bool on) override { h_.Check().adaptive_menus = on; }

 private:
  Handle h_;
};

class ApplicationObject : public spreadsheet::Application {
 public:
  explicit ApplicationObject(Handle h) : h_(std::move(h)) {}

  const Handle& handle() const { return h_; }

  Ref<spreadsheet::Workbooks> Workbooks() override;
  Ref<spreadsheet::Workbook> ActiveWorkbook() override {
    App& app = h_.Check();
    auto book = app.active_book();
    return book ? MakeWorkbook(h_, book) : nullptr;
  }
  Ref<spreadsheet::Worksheet> ActiveSheet() override {
    App& app = h_.Check();
    auto book = app.active_book();
    if (!book) return nullptr;
    auto sheet = book->model->ActiveSheet();
    return sheet ? MakeWorksheet(h_, book, sheet) : nullptr;
  }
  Ref<spreadsheet::Range> ActiveCell() override {
    App& app = h_.Check();
    auto book = app.active_book();
    if (!book) return nullptr;
    auto sheet = book->model->ActiveSheet();
    if (!sheet) return nullptr;
    return MakeRange(h_, {book, sheet, model::Rect::Cell(sheet->active_cell)});
  }
  Ref<spreadsheet::Window> ActiveWindow() override {
    App& app = h_.Check();
    auto book = app.active_book();
    return book ? MakeWindow(h_, book) : nullptr;
  }
  automation::ObjectRef Selection() override {
    App& app = h_.Check();
    auto book = app.active_book();
    if (!book) return nullptr;
    auto sheet = book->model->ActiveSheet();
    if (!sheet) return nullptr;
    if (sheet->selected_shape) return MakeDrawingObject(h_, book, sheet, *sheet->selected_shape);
    const model::Rect rect =
        sheet->selection.empty() ? model::Rect::Cell(sheet->active_cell) : sheet->selection.front();
    return automation::ObjectRef(MakeRange(h_, {book, sheet, rect}));
  }
  Ref<spreadsheet::Sheets> Sheets() override { return ActiveSheets(false, "Sheets"); }
  Ref<spreadsheet::Sheets> Worksheets() override { return ActiveSheets(true, "Worksheets"); }
  Ref<spreadsheet::Windows> Windows() override {
    h_.Check();
    return MakeWindows(h_);
  }
  Ref<spreadsheet::Range> Range(const std::string& address) override {
    App& app = h_.Check();
    auto book = app.active_book();
    auto sheet = book ? book->model->ActiveSheet() : nullptr;
    return MakeRange(h_, ResolveReference(app, book, sheet, address, true, "_Global"));
  }
  Ref<spreadsheet::CommandBars> CommandBars() override {
    h_.Check();
    return MakeCommandBars(h_);
  }
  std::string TemplatesPath() override { return h_.Check().templates_path(); }
  std::string ActivePrinter() override { return h_.Check().ActivePrinter(); }
  bool ShowToolTips() override { return h_.Check().show_tooltips; }
  void SetShowToolTips(bool on) override { h_.Check().show_tooltips = on; }
  std::int32_t DisplayCommentIndicator() override { return h_.Check().comment_indicator; }
  void SetDisplayCommentIndicator(std::int32_t indicator) override {
    App& app = h_.Check();
    if (indicator != spreadsheet::xlCommentIndicatorOnly &&
        indicator != spreadsheet::xlNoIndicator &&
        indicator != spreadsheet::xlCommentAndIndicator) {
      app.Fail(app.texts().MethodFailed("DisplayCommentIndicator", "_Application"));
    }
    app.comment_indicator = indicator;
  }
  bool ShowStartupDialog() override { return h_.Check().show_startup_dialog; }
  void SetShowStartupDialog(bool on) override { h_.Check().show_startup_dialog = on; }
  bool DisplayFullScreen() override { return h_.Check().full_screen; }
  void SetDisplayFullScreen(bool on) override { h_.Check().full_screen = on; }
  bool Visible() override { return h_.Check().Visible(); }
  void SetVisible(bool visible) override { h_.Check().SetVisible(visible); }
  Variant Run(const std::string& macro, const std::vector<Variant>& arguments) override {
    return h_.Check().Run(macro, arguments);
  }
  void Quit() override {
    App& app = h_.Check();
    app.Quit();
  }

 private:
  Ref<spreadsheet::Sheets> ActiveSheets(bool worksheets_only, const char* member) {
    App& app = h_.Check();
    auto book = app.active_book();
    if (!book) app.Fail(app.texts().MethodFailed(member, "_Global"));
    return MakeSheets(h_, book, worksheets_only);
  }

  Handle h_;
};

}  // namespace

Ref<spreadsheet::Workbooks> ApplicationObject::Workbooks() {
  h_.Check();
  return MakeWorkbooks(h_);
}

std::optional<std::int32_t> ItemPosition(const Variant& index) {
  if (!index.IsNumber()) return std::nullopt;
  static const auto kUnitedStates = automation::RegionalSettings::UnitedStates();
  return automation::ToLong(index, kUnitedStates);
}

std::shared_ptr<Book> Alive(const App& app, const std::weak_ptr<Book>& book) {
  auto b = book.lock();
  if (!b || !b->open) Disconnected(app);
  return b;
}

std::shared_ptr<model::Sheet> Alive(const App& app, const std::weak_ptr<Book>& book,
                                    const std::weak_ptr<model::Sheet>& sheet) {
  auto b = Alive(app, book);
  auto s = sheet.lock();
  if (!s || !b->model->IndexOf(*s)) Disconnected(app);
  return s;
}

Ref<spreadsheet::Application> MakeApplication(const Handle& h) {
  return Ref<spreadsheet::Application>(std::make_shared<ApplicationObject>(h));
}

Ref<spreadsheet::Window> MakeWindow(const Handle& h, const std::shared_ptr<Book>& book) {
  return Ref<spreadsheet::Window>(std::make_shared<WindowObject>(h, book));
}

Ref<spreadsheet::Windows> MakeWindows(const Handle& h) {
  return Ref<spreadsheet::Windows>(std::make_shared<WindowsObject>(h));
}

Ref<spreadsheet::CommandBars> MakeCommandBars(const Handle& h) {
  return Ref<spreadsheet::CommandBars>(std::make_shared<CommandBarsObject>(h));
}

std::shared_ptr<App> AppOf(const automation::ObjectRef& application) {
  auto object = std::dynamic_pointer_cast<ApplicationObject>(application.shared());
  return object ? object->handle().app : nullptr;
}

}  // namespace tableur::app
