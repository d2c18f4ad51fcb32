#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"
#include "tableur/app/calculation.h"
#include "tableur/app/objects.h"

namespace tableur::app {

namespace {

using automation::AutomationError;
using automation::Ref;
using automation::Variant;

[[noreturn]] void OutOfRange() {
  automation::RaiseRuntime(automation::errc::SubscriptOutOfRange, kSource);
}

class StyleObject : public spreadsheet::Style {
 public:
  StyleObject(Handle h, std::weak_ptr<Book> book, std::string name)
      : h_(std::move(h)), book_(std::move(book)), name_(std::move(name)) {}

  std::string Name() override { return Get().name; }
  std::string NumberFormat() override { return Get().format.number_format; }
  void SetNumberFormat(const std::string& code) override {
    Change([&](model::Style& s) {
      h_.app->calculation().CheckFormat(code);
      s.format.number_format = code;
    });
  }
  bool IncludeNumber() override { return Get().include_number; }
  void SetIncludeNumber(bool on) override {
    Change([&](model::Style& s) { s.include_number = on; });
  }
  bool IncludeFont() override { return Get().include_font; }
  void SetIncludeFont(bool on) override {
    Change([&](model::Style& s) { s.include_font = on; });
  }
  bool IncludeAlignment() override { return Get().include_alignment; }
  void SetIncludeAlignment(bool on) override {
    Change([&](model::Style& s) { s.include_alignment = on; });
  }
  bool IncludeBorder() override { return Get().include_border; }
  void SetIncludeBorder(bool on) override {
    Change([&](model::Style& s) { s.include_border = on; });
  }
  bool IncludePatterns() override { return Get().include_patterns; }
  void SetIncludePatterns(bool on) override {
    Change([&](model::Style& s) { s.include_patterns = on; });
  }
  bool IncludeProtection() override { return Get().include_protection; }
  void SetIncludeProtection(bool on) override {
    Change([&](model::Style& s) { s.include_protection = on; });
  }

 private:
  model::Style& Get() {
    App& app = h_.Check();
    auto book = Alive(app, book_);
    model::Style* style = book->model->FindStyle(name_);
    if (!style) OutOfRange();
    return *style;
  }
  template <class Fn>
  void Change(Fn&& fn) {
    model::Style& style = Get();
    fn(style);
    auto book = book_.lock();
    book->model->StyleChanged(style);
    h_.app->Changed(*book);
  }

  Handle h_;
  std::weak_ptr<Book> book_;
  std::string name_;
};

class StylesObject : public spreadsheet::Styles {
 public:
  StylesObject(Handle h, std::weak_ptr<Book> book) : h_(std::move(h)), book_(std::move(book)) {}

  std::int32_t Count() override {
    App& app = h_.Check();
    return static_cast<std::int32_t>(Alive(app, book_)->model->styles.size());
  }
  Ref<spreadsheet::Style> Item(const Variant& index) override {
    App& app = h_.Check();
    auto book = Alive(app, book_);
    auto& styles = book->model->styles;
    std::string name;
    if (auto i = ItemPosition(index)) {
      if (*i < 1 || *i > static_cast<std::int32_t>(styles.size())) OutOfRange();
      name = styles[static_cast<std::size_t>(*i - 1)].name;
    } else if (index.IsString() && book->model->FindStyle(index.AsString())) {
      name = book->model->FindStyle(index.AsString())->name;
    } else {
      OutOfRange();
    }
    return Ref<spreadsheet::Style>(std::make_shared<StyleObject>(h_, book, name));
  }

 private:
  Handle h_;
  std::weak_ptr<Book> book_;
};

class PropertyObject : public spreadsheet::DocumentProperty {
 public:
  PropertyObject(Handle h, std::weak_ptr<Book> book, std::int32_t index)
      : h_(std::move(h)), book_(std::move(book)), index_(index) {}

  std::string Name() override {
    h_.Check();
    return std::string(model::DocumentProperties::NameOf(index_));
  }
  Variant Value() override {
    App& app = h_.Check();
    auto book = Alive(app, book_);
    const auto& value = book->model->properties.Get(index_);
    if (!value) {
      // A property without a value (never printed, never saved) cannot be read.
      throw AutomationError(
          automation::errc::AutomationFailed, kSource,
          app.language() == Language::French ? "Erreur Automation" : "Automation error");
    }
    return *value;
  }

 private:
  Handle h_;
  std::weak_ptr<Book> book_;
  std::int32_t index_;
};

class PropertiesObject : public spreadsheet::DocumentProperties {
 public:
  PropertiesObject(Handle h, std::weak_ptr<Book> book) : h_(std::move(h)), book_(std::move(book)) {}

  std::int32_t Count() override {
    h_.Check();
    return model::DocumentProperties::kCount;
  }
  Ref<spreadsheet::DocumentProperty> Item(const Variant& index) override {
    App& app = h_.Check();
    auto book = Alive(app, book_);
    std::int32_t i = 0;
    if (auto n = ItemPosition(index)) {
      i = *n;
    } else if (index.IsString()) {
      i = model::DocumentProperties::IndexOf(index.AsString());
    }
    if (i < 1 || i > model::DocumentProperties::kCount) {
      automation::RaiseRuntime(automation::errc::InvalidProcedureCall, kSource);
    }
    return Ref<spreadsheet::DocumentProperty>(std::make_shared<PropertyObject>(h_, book, i));
  }

 private:
  Handle h_;
  std::weak_ptr<Book> book_;
};

class SheetsObject : public spreadsheet::Sheets {
 public:
  SheetsObject(Handle h, std::weak_ptr<Book> book, bool worksheets_only)
      : h_(std::move(h)), book_(std::move(book)), worksheets_only_(worksheets_only) {}

  std::int32_t Count() override { return static_cast<std::int32_t>(List().size()); }
  Ref<spreadsheet::Worksheet> Item(const Variant& index) override {
    auto sheets = List();
    std::shared_ptr<model::Sheet> sheet;
    if (auto i = ItemPosition(index)) {
      if (*i < 1 || *i > static_cast<std::int32_t>(sheets.size())) OutOfRange();
      sheet = sheets[static_cast<std::size_t>(*i - 1)];
    } else if (index.IsString()) {
      const std::string wanted = model::FoldName(index.AsString());
      for (const auto& s : sheets) {
        if (s->FoldedName() == wanted) sheet = s;
      }
    }
    if (!sheet) OutOfRange();
    return MakeWorksheet(h_, book_.lock(), sheet);
  }

 private:
  std::vector<std::shared_ptr<model::Sheet>> List() {
    App& app = h_.Check();
    auto book = Alive(app, book_);
    std::vector<std::shared_ptr<model::Sheet>> out;
    for (const auto& s : book->model->Sheets()) {
      if (!worksheets_only_ || s->kind() == model::Sheet::Kind::Worksheet) out.push_back(s);
    }
    return out;
  }

  Handle h_;
  std::weak_ptr<Book> book_;
  bool worksheets_only_;
};

class WorkbookObject : public spreadsheet::Workbook {
 public:
  WorkbookObject(Handle h, std::weak_ptr<Book> book) : h_(std::move(h)), book_(std::move(book)) {}

  void Activate() override {
    auto [app, book] = Get();
    app.ActivateBook(book);
  }
  void Close(std::optional<bool> save_changes) override {
    auto [app, book] = Get();
    app.CloseBook(book, save_changes);
  }
  void Save() override {
    auto [app, book] = Get();
    app.SaveBook(*book);
  }
  void SaveAs(const std::string& filename) override {
    auto [app, book] = Get();
    app.SaveBookAs(book, filename);
  }
  void PrintOut() override {
    auto [app, book] = Get();
    app.PrintBook(*book);
  }
  std::string Name() override { return Get().second->name; }
  std::string FullName() override { return Get().second->FullName(); }
  std::string Path() override { return Get().second->folder; }
  bool Saved() override { return Get().second->saved; }
  void SetSaved(bool saved) override { Get().second->saved = saved; }
  Ref<spreadsheet::Sheets> Sheets() override { return MakeSheets(h_, Get().second, false); }
  Ref<spreadsheet::Sheets> Worksheets() override { return MakeSheets(h_, Get().second, true); }
  Ref<spreadsheet::Worksheet> ActiveSheet() override {
    auto book = Get().second;
    auto sheet = book->model->ActiveSheet();
    return sheet ? MakeWorksheet(h_, book, sheet) : nullptr;
  }
  Ref<spreadsheet::Styles> Styles() override {
    return Ref<spreadsheet::Styles>(std::make_shared<StylesObject>(h_, Get().second));
  }
  Ref<spreadsheet::DocumentProperties> BuiltinDocumentProperties() override {
    return Ref<spreadsheet::DocumentProperties>(
        std::make_shared<PropertiesObject>(h_, Get().second));
  }

 private:
  std::pair<App&, std::shared_ptr<Book>> Get() {
    App& app = h_.Check();
    return {app, Alive(app, book_)};
  }

  Handle h_;
  std::weak_ptr<Book> book_;
};

class WorkbooksObject : public spreadsheet::Workbooks {
 public:
  explicit WorkbooksObject(Handle h) : h_(std::move(h)) {}

  std::int32_t Count() override { return static_cast<std::int32_t>(h_.Check().books().size()); }
  Ref<spreadsheet::Workbook> Item(const Variant& index) override {
    App& app = h_.Check();
    const auto& books = app.books();
    if (auto i = ItemPosition(index)) {
      if (*i < 1 || *i > static_cast<std::int32_t>(books.size())) OutOfRange();
      return MakeWorkbook(h_, books[static_cast<std::size_t>(*i - 1)]);
    }
    auto book = index.IsString() ? app.FindBook(index.AsString()) : nullptr;
    if (!book) OutOfRange();
    return MakeWorkbook(h_, book);
  }
  Ref<spreadsheet::Workbook> Add(const std::optional<std::string>& template_path) override {
    return MakeWorkbook(h_, h_.Check().AddBook(template_path));
  }
  Ref<spreadsheet::Workbook> Open(const std::string& filename) override {
    return MakeWorkbook(h_, h_.Check().OpenBook(filename));
  }
  void Close() override { h_.Check().CloseAll(); }

 private:
  Handle h_;
};

}  // namespace

Ref<spreadsheet::Workbooks> MakeWorkbooks(const Handle& h) {
  return Ref<spreadsheet::Workbooks>(std::make_shared<WorkbooksObject>(h));
}

Ref<spreadsheet::Workbook> MakeWorkbook(const Handle& h, const std::shared_ptr<Book>& book) {
  return Ref<spreadsheet::Workbook>(std::make_shared<WorkbookObject>(h, book));
}

Ref<spreadsheet::Sheets> MakeSheets(const Handle& h, const std::shared_ptr<Book>& book,
                                    bool worksheets_only) {
  return Ref<spreadsheet::Sheets>(std::make_shared<SheetsObject>(h, book, worksheets_only));
}

}  // namespace tableur::app
