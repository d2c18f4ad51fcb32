#include <algorithm>
#include <com/sun/star/drawing/XShape.hpp>
#include <com/sun/star/drawing/XShapes.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XSheetCellRangeContainer.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include "calc/objects.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_numbers.h"

namespace calc {

namespace {

namespace uno = css::uno;
namespace xl = spreadsheet;
using automation::Ref;
using automation::Variant;

std::vector<uno::Reference<css::frame::XFrame>> Frames(Instance& app) {
  std::vector<uno::Reference<css::frame::XFrame>> frames;
  for (const auto& d : app.Documents()) {
    if (auto c = d->model->getCurrentController(); c.is() && c->getFrame().is()) {
      frames.push_back(c->getFrame());
    }
  }
  return frames;
}

// --- Windows ---------------------------------------------------------------------------

class WindowObject : public spreadsheet::Window {
 public:
  WindowObject(AppPtr app, std::weak_ptr<Document> document)
      : app_(std::move(app)), document_(std::move(document)) {}

  std::int32_t WindowState() override {
    return app_->Call("WindowState", "Window",
                      [&] { return app_->Alive(document_)->window_state; });
  }
  void SetWindowState(std::int32_t state) override {
    app_->Call("WindowState", "Window", [&] {
      auto d = app_->Alive(document_);
      if (state != xl::xlMaximized && state != xl::xlMinimized && state != xl::xlNormal) {
        app_->Fail(app_->texts().MethodFailed("WindowState", "Window"));
      }
      d->window_state = state;
    });
  }

 private:
  AppPtr app_;
  std::weak_ptr<Document> document_;
};

class WindowsObject : public spreadsheet::Windows {
 public:
  explicit WindowsObject(AppPtr app) : app_(std::move(app)) {}

  std::int32_t Count() override {
    return app_->Call("Count", "Windows",
                      [&] { return static_cast<std::int32_t>(app_->Documents().size()); });
  }
  Ref<spreadsheet::Window> Item(const Variant& index) override {
    return app_->Call("Item", "Windows", [&] {
      const auto& documents = app_->Documents();
      if (auto i = ItemPosition(index)) {
        if (*i < 1 || *i > static_cast<std::int32_t>(documents.size())) {
          automation::RaiseRuntime(automation::errc::SubscriptOutOfRange, kSource);
        }
        // Windows are numbered from the active one, as the window menu lists them.
        std::vector<std::shared_ptr<Document>> ordered(documents.begin(), documents.end());
        if (auto active = app_->Active()) {
          std::stable_partition(ordered.begin(), ordered.end(),
                                [&](const auto& d) { return d == active; });
        }
        return MakeWindow(app_, ordered[static_cast<std::size_t>(*i - 1)]);
      }
      auto d = index.IsString() ? app_->Find(index.AsString()) : nullptr;
      if (!d) automation::RaiseRuntime(automation::errc::SubscriptOutOfRange, kSource);
      return MakeWindow(app_, d);
    });
  }

 private:
  AppPtr app_;
};

// --- Command bars ----------------------------------------------------------------------

class CommandBarObject : public spreadsheet::CommandBar {
 private:
  template <class Work>
  decltype(auto) Call(const char* member, Work&& work) {
    return app_->Call(member, "CommandBar", [&] { return work(app_->bars()); });
  }

 public:
  CommandBarObject(AppPtr app, std::int32_t index) : app_(std::move(app)), index_(index) {}

  std::string Name() override {
    return Call("Name", [&](CommandBarSet& b) { return b.At(index_).name; });
  }
  std::int32_t Index() override {
    return Call("Index", [&](CommandBarSet&) { return index_; });
  }
  bool Visible() override {
    return Call("Visible",
                [&](CommandBarSet& b) { return b.Visible(index_, Frames(*app_), true); });
  }
  void SetVisible(bool visible) override {
    Call("Visible", [&](CommandBarSet& b) {
      // A disabled bar cannot be shown.
      if (visible && !b.At(index_).enabled) Refuse("Visible");
      b.SetVisible(index_, visible, Frames(*app_));
    });
  }
  bool Enabled() override {
    return Call("Enabled", [&](CommandBarSet& b) { return b.At(index_).enabled; });
  }
  void SetEnabled(bool enabled) override {
    Call("Enabled", [&](CommandBarSet& b) { b.SetEnabled(index_, enabled, Frames(*app_)); });
  }
  std::int32_t Position() override {
    return Call("Position", [&](CommandBarSet& b) { return b.At(index_).position; });
  }
  void SetPosition(std::int32_t position) override {
    Call("Position", [&](CommandBarSet& b) {
      if (b.At(index_).menu) Refuse("Position");
      if (position < xl::msoBarLeft || position > xl::msoBarFloating) {
        automation::RaiseRuntime(automation::errc::InvalidProcedureCall, kSource);
      }
      b.SetPosition(index_, position, Frames(*app_));
    });
  }

 private:
  [[noreturn]] void Refuse(const char* member) {
    throw automation::AutomationError(automation::errc::AutomationFailed, kSource,
                                      app_->texts().MethodFailed(member, "CommandBar"));
  }

  AppPtr app_;
  std::int32_t index_;
};

class CommandBarsObject : public spreadsheet::CommandBars {
 public:
  explicit CommandBarsObject(AppPtr app) : app_(std::move(app)) {}

  std::int32_t Count() override {
    return app_->Call("Count", "CommandBars", [&] { return app_->bars().Count(); });
  }
  Ref<spreadsheet::CommandBar> Item(const Variant& index) override {
    return app_->Call("Item", "CommandBars", [&] {
      std::int32_t i = 0;
      if (auto n = ItemPosition(index)) {
        i = *n;
      } else if (index.IsString()) {
        i = app_->bars().Find(index.AsString());
      }
      if (i < 1 || i > app_->bars().Count()) {
        automation::RaiseRuntime(automation::errc::InvalidProcedureCall, kSource);
      }
      return Ref<spreadsheet::CommandBar>(std::make_shared<CommandBarObject>(app_, i));
    });
  }
  bool AdaptiveMenus() override {
    return app_->Call("AdaptiveMenus", "CommandBars", [&] { return app_->adaptive_menus; });
  }
  void SetAdaptiveMenus(bool on) override {
    app_->Call("AdaptiveMenus", "CommandBars", [&] { app_->adaptive_menus = on; });
  }

 private:
  AppPtr app_;
};

// --- Application -----------------------------------------------------------------------

class ApplicationObject : public spreadsheet::Application {
 private:
  template <class Work>
  decltype(auto) Call(const char* member, Work&& work) {
    return app_->Call(member, "_Application", std::forward<Work>(work));
  }

 public:
  explicit ApplicationObject(AppPtr app) : app_(std::move(app)) {}

  const AppPtr& instance() const { return app_; }

  Ref<spreadsheet::Workbooks> Workbooks() override {
    return Call("Workbooks", [&] { return MakeWorkbooks(app_); });
  }
  Ref<spreadsheet::Workbook> ActiveWorkbook() override {
    return Call("ActiveWorkbook", [&]() -> Ref<spreadsheet::Workbook> {
      auto d = app_->Active();
      return d ? MakeWorkbook(app_, d) : nullptr;
    });
  }
  Ref<spreadsheet::Worksheet> ActiveSheet() override {
    return Call("ActiveSheet", [&]() -> Ref<spreadsheet::Worksheet> {
      auto d = app_->Active();
      return d ? MakeWorksheet(app_, d, ActiveSheetOf(*d)) : nullptr;
    });
  }
  Ref<spreadsheet::Range> ActiveCell() override {
    return Call("ActiveCell", [&]() -> Ref<spreadsheet::Range> {
      auto d = app_->Active();
      if (!d) return nullptr;
      auto sheet = ActiveSheetOf(*d);
      return MakeRange(app_, {d, sheet, ActiveCellOf(*d, sheet)});
    });
  }
  Ref<spreadsheet::Window> ActiveWindow() override {
    return Call("ActiveWindow", [&]() -> Ref<spreadsheet::Window> {
      auto d = app_->Active();
      return d ? MakeWindow(app_, d) : nullptr;
    });
  }
  automation::ObjectRef Selection() override {
    return Call("Selection", [&]() -> automation::ObjectRef {
      auto d = app_->Active();
      if (!d) return nullptr;
      uno::Reference<css::view::XSelectionSupplier> supplier(View(*d), uno::UNO_QUERY_THROW);
      const uno::Any selected = supplier->getSelection();
      uno::Reference<css::drawing::XShapes> shapes(selected, uno::UNO_QUERY);
      if (shapes.is() && shapes->getCount() > 0) {
        uno::Reference<uno::XInterface> first(shapes->getByIndex(0), uno::UNO_QUERY);
        return MakeControl(app_, d, first);
      }
      uno::Reference<css::drawing::XShape> shape(selected, uno::UNO_QUERY);
      if (shape.is()) return MakeControl(app_, d, shape);
      if (d->selected_shape.is()) return MakeControl(app_, d, d->selected_shape);
      // A range, or the first of several.
      uno::Reference<css::sheet::XCellRangeAddressable> range(selected, uno::UNO_QUERY);
      css::table::CellRangeAddress a{};
      if (range.is()) {
        a = range->getRangeAddress();
      } else if (uno::Reference<css::sheet::XSheetCellRanges> ranges(selected, uno::UNO_QUERY);
                 ranges.is() && ranges->getRangeAddresses().hasElements()) {
        a = ranges->getRangeAddresses()[0];
      } else {
        const Area cell = ActiveCellOf(*d, ActiveSheetOf(*d));
        a.StartRow = a.EndRow = cell.top - 1;
        a.StartColumn = a.EndColumn = cell.left - 1;
      }
      Area area{a.StartRow + 1, a.StartColumn + 1, std::min<sal_Int32>(a.EndRow + 1, xl::kRows),
                std::min<sal_Int32>(a.EndColumn + 1, xl::kColumns)};
      return automation::ObjectRef(MakeRange(app_, {d, ActiveSheetOf(*d), area}));
    });
  }
  Ref<spreadsheet::Sheets> Sheets() override { return ActiveSheets("Sheets", false); }
  Ref<spreadsheet::Sheets> Worksheets() override { return ActiveSheets("Worksheets", true); }
  Ref<spreadsheet::Windows> Windows() override {
    return Call("Windows",
                [&] { return Ref<spreadsheet::Windows>(std::make_shared<WindowsObject>(app_)); });
  }
  Ref<spreadsheet::Range> Range(const std::string& address) override {
    return Call("Range", [&] {
      auto d = app_->Active();
      if (!d) app_->Fail(app_->texts().MethodFailed("Range", "_Global"));
      return MakeRange(app_, Resolve(*app_, d, ActiveSheetOf(*d), address));
    });
  }
  Ref<spreadsheet::CommandBars> CommandBars() override {
    return Call("CommandBars", [&] { return MakeCommandBars(app_); });
  }
  std::string TemplatesPath() override {
    return Call("TemplatesPath", [&] { return app_->templates_path(); });
  }
  std::string ActivePrinter() override {
    return Call("ActivePrinter", [&] { return app_->ActivePrinter(); });
  }
  bool ShowToolTips() override {
    return Call("ShowToolTips", [&] { return app_->show_tooltips; });
  }
  void SetShowToolTips(bool on) override {
    Call("ShowToolTips", [&] { app_->show_tooltips = on; });
  }
  std::int32_t DisplayCommentIndicator() override {
    return Call("DisplayCommentIndicator", [&] { return app_->comment_indicator; });
  }
  void SetDisplayCommentIndicator(std::int32_t indicator) override {
    Call("DisplayCommentIndicator", [&] {
      if (indicator != xl::xlCommentIndicatorOnly && indicator != xl::xlNoIndicator &&
          indicator != xl::xlCommentAndIndicator) {
        app_->Fail(app_->texts().MethodFailed("DisplayCommentIndicator", "_Application"));
      }
      app_->comment_indicator = indicator;
    });
  }
  bool ShowStartupDialog() override {
    return Call("ShowStartupDialog", [&] { return app_->show_startup_dialog; });
  }
  void SetShowStartupDialog(bool on) override {
    Call("ShowStartupDialog", [&] { app_->show_startup_dialog = on; });
  }
  bool DisplayFullScreen() override {
    return Call("DisplayFullScreen", [&] { return app_->full_screen; });
  }
  void SetDisplayFullScreen(bool on) override {
    Call("DisplayFullScreen", [&] { app_->full_screen = on; });
  }
  bool Visible() override {
    return Call("Visible", [&] { return app_->Visible(); });
  }
  void SetVisible(bool visible) override {
    Call("Visible", [&] { app_->SetVisible(visible); });
  }
  Variant Run(const std::string& macro, const std::vector<Variant>& arguments) override {
    return Call("Run", [&] { return app_->Run(macro, arguments); });
  }
  void Quit() override {
    Call("Quit", [&] { app_->Quit(); });
  }

 private:
  Ref<spreadsheet::Sheets> ActiveSheets(const char* member, bool worksheets_only) {
    return Call(member, [&] {
      auto d = app_->Active();
      if (!d) app_->Fail(app_->texts().MethodFailed(member, "_Global"));
      return MakeSheets(app_, d, worksheets_only);
    });
  }

  AppPtr app_;
};

}  // namespace

Ref<spreadsheet::Application> MakeApplication(const AppPtr& app) {
  return Ref<spreadsheet::Application>(std::make_shared<ApplicationObject>(app));
}

Ref<spreadsheet::Windows> MakeWindows(const AppPtr& app) {
  return Ref<spreadsheet::Windows>(std::make_shared<WindowsObject>(app));
}

Ref<spreadsheet::Window> MakeWindow(const AppPtr& app, const std::shared_ptr<Document>& document) {
  return Ref<spreadsheet::Window>(std::make_shared<WindowObject>(app, document));
}

Ref<spreadsheet::CommandBars> MakeCommandBars(const AppPtr& app) {
  return Ref<spreadsheet::CommandBars>(std::make_shared<CommandBarsObject>(app));
}

AppPtr InstanceOf(const automation::ObjectRef& application) {
  auto object = std::dynamic_pointer_cast<ApplicationObject>(application.shared());
  return object ? object->instance() : nullptr;
}

}  // namespace calc
