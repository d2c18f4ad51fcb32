#include <algorithm>

#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"
#include "tableur/app/calculation.h"
#include "tableur/app/objects.h"
#include "tableur/app/sheet_ops.h"

namespace tableur::app {

namespace {

using automation::Ref;
using automation::Variant;

class DrawingObject : public automation::Object {
 public:
  DrawingObject(Handle h, std::weak_ptr<Book> book, std::weak_ptr<model::Sheet> sheet,
                std::int32_t id)
      : h_(std::move(h)), book_(std::move(book)), sheet_(std::move(sheet)), id_(id) {}

  Variant GetProperty(std::string_view name) override {
    App& app = h_.Check();
    auto sheet = Alive(app, book_, sheet_);
    auto it = std::find_if(sheet->shapes.begin(), sheet->shapes.end(),
                           [&](const model::Shape& s) { return s.id == id_; });
    if (it == sheet->shapes.end()) {
      automation::RaiseRuntime(automation::errc::ObjectDoesNotSupport, kSource);
    }
    const std::string member = automation::text::LCase(name);
    if (member == "name") return it->name;
    if (member == "caption" || member == "text") return it->text;
    if (member == "value" && it->kind == model::ShapeKind::CheckBox) return it->value;
    return Object::GetProperty(name);
  }

 private:
  Handle h_;
  std::weak_ptr<Book> book_;
  std::weak_ptr<model::Sheet> sheet_;
  std::int32_t id_;
};

class ShapeObject : public spreadsheet::Shape {
 public:
  ShapeObject(Handle h, std::weak_ptr<Book> book, std::weak_ptr<model::Sheet> sheet,
              std::int32_t id)
      : h_(std::move(h)), book_(std::move(book)), sheet_(std::move(sheet)), id_(id) {}

  std::string Name() override { return Get().name; }
  std::int32_t Type() override { return model::ShapeType(Get().kind); }
  void Select() override {
    App& app = h_.Check();
    auto book = Alive(app, book_);
    auto sheet = Alive(app, book_, sheet_);
    Get();
    // Only the shapes of the sheet on the screen can be selected, and not while the sheet
    // protects its drawing objects.
    if (app.active_book() != book || book->model->ActiveSheet() != sheet ||
        sheet->protection.drawing_objects) {
      app.Fail(app.texts().MethodFailed("Select", "Shape"));
    }
    sheet->selected_shape = id_;
  }

 private:
  model::Shape& Get() {
    App& app = h_.Check();
    auto sheet = Alive(app, book_, sheet_);
    for (auto& s : sheet->shapes) {
      if (s.id == id_) return s;
    }
    throw automation::AutomationError(automation::errc::ObjectDisconnected, kSource,
                                      app.texts().NoSuchShape(""));
  }

  Handle h_;
  std::weak_ptr<Book> book_;
  std::weak_ptr<model::Sheet> sheet_;
  std::int32_t id_;
};

class ShapesObject : public spreadsheet::Shapes {
 public:
  ShapesObject(Handle h, std::weak_ptr<Book> book, std::weak_ptr<model::Sheet> sheet)
      : h_(std::move(h)), book_(std::move(book)), sheet_(std::move(sheet)) {}

  std::int32_t Count() override {
    App& app = h_.Check();
    return static_cast<std::int32_t>(Alive(app, book_, sheet_)->shapes.size());
  }
  Ref<spreadsheet::Shape> Item(const Variant& index) override {
    App& app = h_.Check();
    auto sheet = Alive(app, book_, sheet_);
    const model::Shape* shape = nullptr;
    if (auto position = ItemPosition(index)) {
      const std::int32_t i = *position;
      if (i < 1 || i > static_cast<std::int32_t>(sheet->shapes.size())) {
        automation::RaiseRuntime(automation::errc::SubscriptOutOfRange, kSource);
      }
      shape = &sheet->shapes[static_cast<std::size_t>(i - 1)];
    } else if (index.IsString()) {
      shape = sheet->FindShape(index.AsString());
      if (!shape) app.Fail(app.texts().NoSuchShape(index.AsString()));
    } else {
      automation::RaiseRuntime(automation::errc::TypeMismatch, kSource);
    }
    return Ref<spreadsheet::Shape>(std::make_shared<ShapeObject>(h_, book_, sheet, shape->id));
  }

 private:
  Handle h_;
  std::weak_ptr<Book> book_;
  std::weak_ptr<model::Sheet> sheet_;
};

class WorksheetObject : public spreadsheet::Worksheet {
 public:
  WorksheetObject(Handle h, std::weak_ptr<Book> book, std::weak_ptr<model::Sheet> sheet)
      : h_(std::move(h)), book_(std::move(book)), sheet_(std::move(sheet)) {}

  std::string Name() override { return Sheet()->Name(); }
  void SetName(const std::string& name) override {
    auto [app, book, sheet] = Get();
    RenameSheet(app, book, sheet, name);
  }
  std::int32_t Index() override {
    auto [app, book, sheet] = Get();
    return static_cast<std::int32_t>(*book->model->IndexOf(*sheet)) + 1;
  }
  void Select() override { Activate(); }
  void Activate() override {
    auto [app, book, sheet] = Get();
    if (app.active_book() != book) app.Fail(app.texts().MethodFailed("Activate", "_Worksheet"));
    book->model->active_sheet = *book->model->IndexOf(*sheet);
  }
  Ref<spreadsheet::Range> Range(const std::string& address) override {
    auto [app, book, sheet] = Get();
    return MakeRange(h_, ResolveReference(app, book, sheet, address, false, "_Worksheet"));
  }
  Ref<spreadsheet::Range> Cells() override {
    auto [app, book, sheet] = Get();
    return MakeRange(h_, {book, sheet, model::Rect::Sheet()});
  }
  Ref<spreadsheet::Shapes> Shapes() override {
    auto [app, book, sheet] = Get();
    return Ref<spreadsheet::Shapes>(std::make_shared<ShapesObject>(h_, book, sheet));
  }
  void Protect(const std::optional<std::string>& password) override {
    auto [app, book, sheet] = Get();
    ProtectSheet(app, *book, *sheet, password);
  }
  void Unprotect(const std::optional<std::string>& password) override {
    auto [app, book, sheet] = Get();
    UnprotectSheet(app, *book, *sheet, password);
  }
  bool ProtectContents() override { return Sheet()->protection.contents; }

 private:
  struct Parts {
    App& app;
    std::shared_ptr<Book> book;
    std::shared_ptr<model::Sheet> sheet;
  };
  Parts Get() {
    App& app = h_.Check();
    return {app, Alive(app, book_), Alive(app, book_, sheet_)};
  }
  std::shared_ptr<model::Sheet> Sheet() { return Get().sheet; }

  Handle h_;
  std::weak_ptr<Book> book_;
  std::weak_ptr<model::Sheet> sheet_;
};

}  // namespace

Ref<spreadsheet::Worksheet> MakeWorksheet(const Handle& h, const std::shared_ptr<Book>& book,
                                          const std::shared_ptr<model::Sheet>& sheet) {
  return Ref<spreadsheet::Worksheet>(std::make_shared<WorksheetObject>(h, book, sheet));
}

automation::ObjectRef MakeDrawingObject(const Handle& h, const std::shared_ptr<Book>& book,
                                        const std::shared_ptr<model::Sheet>& sheet,
                                        std::int32_t shape_id) {
  return automation::ObjectRef(std::make_shared<DrawingObject>(h, book, sheet, shape_id));
}

}  // namespace tableur::app
