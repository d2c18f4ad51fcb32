#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XNameContainer.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/style/XStyle.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/util/XModifiable.hpp>

#include "calc/formats.h"
#include "calc/objects.h"
#include "calc/strings.h"
#include "calc/values.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"

namespace calc {

namespace {

namespace uno = css::uno;
using automation::AutomationError;
using automation::Ref;
using automation::Variant;
using automation::text::LCase;

[[noreturn]] void OutOfRange() {
  automation::RaiseRuntime(automation::errc::SubscriptOutOfRange, kSource);
}

// --- Styles ----------------------------------------------------------------------------

// The interface's built-in styles; "Normal" is the office's default style.
constexpr const char* kBuiltinStyles[] = {"Normal",   "Comma",        "Comma [0]",
                                          "Currency", "Currency [0]", "Percent"};

std::string OfficeStyleName(const std::string& name) {
  return LCase(name) == "normal" ? "Default" : name;
}

// The number formats the course's application gives its built-in styles, by locale.
std::string BuiltinCode(const std::string& name, bool french) {
  const std::string n = LCase(name);
  if (n == "percent") return "0%";
  if (french) {
    if (n == "comma") return "_-* #,##0.00 _€_-;-* #,##0.00 _€_-;_-* \"-\"?? _€_-;_-@_-";
    if (n == "comma [0]") return "_-* #,##0 _€_-;-* #,##0 _€_-;_-* \"-\" _€_-;_-@_-";
    if (n == "currency") {
      return "_-* #,##0.00 \"€\"_-;-* #,##0.00 \"€\"_-;_-* \"-\"?? \"€\"_-;_-@_-";
    }
    if (n == "currency [0]") return "_-* #,##0 \"€\"_-;-* #,##0 \"€\"_-;_-* \"-\" \"€\"_-;_-@_-";
  } else {
    if (n == "comma") return "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)";
    if (n == "comma [0]") return "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)";
    if (n == "currency") {
      return "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)";
    }
    if (n == "currency [0]") return "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)";
  }
  return "General";
}

uno::Reference<css::container::XNameContainer> CellStyles(const Document& d) {
  uno::Reference<css::style::XStyleFamiliesSupplier> supplier(d.model, uno::UNO_QUERY_THROW);
  return uno::Reference<css::container::XNameContainer>(
      supplier->getStyleFamilies()->getByName("CellStyles"), uno::UNO_QUERY_THROW);
}

// The office's style of an interface name, made when it is one of the built-in ones the
// document does not hold yet.
uno::Reference<css::beans::XPropertySet> OfficeStyle(Instance& app, Document& d,
                                                     const std::string& name) {
  auto styles = CellStyles(d);
  const auto office = Utf16(OfficeStyleName(name));
  if (styles->hasByName(office)) {
    return uno::Reference<css::beans::XPropertySet>(styles->getByName(office),
                                                    uno::UNO_QUERY_THROW);
  }
  // Reading a built-in style changes nothing the person would save.
  uno::Reference<css::util::XModifiable> modifiable(d.model, uno::UNO_QUERY_THROW);
  const bool modified = modifiable->isModified();
  uno::Reference<css::lang::XMultiServiceFactory> factory(d.model, uno::UNO_QUERY_THROW);
  uno::Reference<css::style::XStyle> style(factory->createInstance("com.sun.star.style.CellStyle"),
                                           uno::UNO_QUERY_THROW);
  styles->insertByName(office, uno::Any(style));
  uno::Reference<css::beans::XPropertySet> props(style, uno::UNO_QUERY_THROW);
  props->setPropertyValue(
      "NumberFormat", uno::Any(FormatsOf(d).KeyOfEnglish(BuiltinCode(name, app.texts().french))));
  modifiable->setModified(modified);
  return props;
}

class StyleObject : public spreadsheet::Style {
 private:
  template <class Work>
  decltype(auto) Call(const char* member, Work&& work) {
    return app_->Call(member, "Style", [&] { return work(*app_->Alive(document_)); });
  }

 public:
  StyleObject(AppPtr app, std::weak_ptr<Document> document, std::string name)
      : app_(std::move(app)), document_(std::move(document)), name_(std::move(name)) {}

  std::string Name() override {
    return Call("Name", [&](Document&) { return name_; });
  }
  std::string NumberFormat() override {
    return Call("NumberFormat", [&](Document& d) {
      sal_Int32 key = 0;
      OfficeStyle(*app_, d, name_)->getPropertyValue("NumberFormat") >>= key;
      return FormatsOf(d).English(key);
    });
  }
  void SetNumberFormat(const std::string& code) override {
    Call("NumberFormat", [&](Document& d) {
      sal_Int32 key = 0;
      try {
        key = FormatsOf(d).KeyOfEnglish(code);
      } catch (const std::invalid_argument&) {
        app_->Fail(app_->texts().MethodFailed("NumberFormat", "Style"));
      }
      OfficeStyle(*app_, d, name_)->setPropertyValue("NumberFormat", uno::Any(key));
    });
  }
  bool IncludeNumber() override { return Include("IncludeNumber", 0); }
  void SetIncludeNumber(bool on) override { SetInclude("IncludeNumber", 0, on); }
  bool IncludeFont() override { return Include("IncludeFont", 1); }
  void SetIncludeFont(bool on) override { SetInclude("IncludeFont", 1, on); }
  bool IncludeAlignment() override { return Include("IncludeAlignment", 2); }
  void SetIncludeAlignment(bool on) override { SetInclude("IncludeAlignment", 2, on); }
  bool IncludeBorder() override { return Include("IncludeBorder", 3); }
  void SetIncludeBorder(bool on) override { SetInclude("IncludeBorder", 3, on); }
  bool IncludePatterns() override { return Include("IncludePatterns", 4); }
  void SetIncludePatterns(bool on) override { SetInclude("IncludePatterns", 4, on); }
  bool IncludeProtection() override { return Include("IncludeProtection", 5); }
  void SetIncludeProtection(bool on) override { SetInclude("IncludeProtection", 5, on); }

 private:
  std::array<bool, 6>& Includes(Document& d) {
    const std::string key = LCase(name_);
    auto it = d.style_includes.find(key);
    if (it == d.style_includes.end()) {
      const bool normal = key == "normal";
      it = d.style_includes
               .emplace(key, std::array<bool, 6>{true, normal, normal, normal, normal, normal})
               .first;
    }
    return it->second;
  }
  bool Include(const char* member, std::size_t i) {
    return Call(member, [&](Document& d) { return Includes(d)[i]; });
  }
  void SetInclude(const char* member, std::size_t i, bool on) {
    Call(member, [&](Document& d) {
      Includes(d)[i] = on;
      uno::Reference<css::util::XModifiable>(d.model, uno::UNO_QUERY_THROW)->setModified(true);
    });
  }

  AppPtr app_;
  std::weak_ptr<Document> document_;
  std::string name_;
};

class StylesObject : public spreadsheet::Styles {
 public:
  StylesObject(AppPtr app, std::weak_ptr<Document> document)
      : app_(std::move(app)), document_(std::move(document)) {}

  std::int32_t Count() override {
    return app_->Call("Count", "Styles", [&] { return static_cast<std::int32_t>(Names().size()); });
  }
  Ref<spreadsheet::Style> Item(const Variant& index) override {
    return app_->Call("Item", "Styles", [&] {
      const auto names = Names();
      std::string name;
      if (auto i = ItemPosition(index)) {
        if (*i < 1 || *i > static_cast<std::int32_t>(names.size())) OutOfRange();
        name = names[static_cast<std::size_t>(*i - 1)];
      } else if (index.IsString()) {
        for (const auto& n : names) {
          if (LCase(n) == LCase(index.AsString())) name = n;
        }
        if (name.empty()) OutOfRange();
      } else {
        OutOfRange();
      }
      return Ref<spreadsheet::Style>(std::make_shared<StyleObject>(app_, document_, name));
    });
  }

 private:
  // The built-in styles first, then the document's own.
  std::vector<std::string> Names() {
    auto d = app_->Alive(document_);
    std::vector<std::string> names(std::begin(kBuiltinStyles), std::end(kBuiltinStyles));
    for (const auto& n : CellStyles(*d)->getElementNames()) {
      const std::string name = Utf8(n);
      bool known = name == "Default";
      for (const auto& b : names)
        known = known || LCase(b) == LCase(name);
      if (!known) names.push_back(name);
    }
    return names;
  }

  AppPtr app_;
  std::weak_ptr<Document> document_;
};

// --- Document properties ---------------------------------------------------------------

constexpr const char* kPropertyNames[] = {
    "Title",
    "Subject",
    "Author",
    "Keywords",
    "Comments",
    "Template",
    "Last author",
    "Revision number",
    "Application name",
    "Last print date",
    "Creation date",
    "Last save time",
    "Total editing time",
    "Number of pages",
    "Number of words",
    "Number of characters",
    "Security",
    "Category",
    "Format",
    "Manager",
    "Company",
    "Number of bytes",
    "Number of lines",
    "Number of paragraphs",
    "Number of slides",
    "Number of notes",
    "Number of hidden Slides",
    "Number of multimedia clips",
    "Hyperlink base",
    "Number of characters (with spaces)",
};
constexpr std::int32_t kPropertyCount = static_cast<std::int32_t>(std::size(kPropertyNames));

class PropertyObject : public spreadsheet::DocumentProperty {
 public:
  PropertyObject(AppPtr app, std::weak_ptr<Document> document, std::int32_t index)
      : app_(std::move(app)), document_(std::move(document)), index_(index) {}

  std::string Name() override {
    return app_->Call("Name", "DocumentProperty", [&] {
      app_->Alive(document_);
      return std::string(kPropertyNames[index_ - 1]);
    });
  }
  Variant Value() override {
    std::optional<Variant> value = app_->Call("Value", "DocumentProperty", [&] {
      auto d = app_->Alive(document_);
      uno::Reference<css::document::XDocumentPropertiesSupplier> supplier(d->model,
                                                                          uno::UNO_QUERY_THROW);
      return Read(supplier->getDocumentProperties());
    });
    if (!value) {
      // A property without a value (never printed, never saved) cannot be read.
      throw AutomationError(automation::errc::AutomationFailed, kSource,
                            app_->texts().french ? "Erreur Automation" : "Automation error");
    }
    return *value;
  }

 private:
  std::optional<Variant> Read(const uno::Reference<css::document::XDocumentProperties>& p) const {
    auto text = [](const rtl::OUString& s) -> std::optional<Variant> { return Variant(Utf8(s)); };
    auto date = [](const css::util::DateTime& d) -> std::optional<Variant> {
      auto serial = FromDateTime(d);
      if (!serial) return std::nullopt;
      return Variant(automation::DateValue{*serial});
    };
    switch (index_) {
      case 1:
        return text(p->getTitle());
      case 2:
        return text(p->getSubject());
      case 3:
        return text(p->getAuthor());
      case 5:
        return text(p->getDescription());
      case 6:
        return text(p->getTemplateName());
      case 7:
        return text(p->getModifiedBy());
      case 8:
        return Variant(static_cast<std::int32_t>(p->getEditingCycles()));
      case 9:
        return text(p->getGenerator());
      case 10:
        return date(p->getPrintDate());
      case 11:
        return date(p->getCreationDate());
      case 12:
        return date(p->getModificationDate());
      case 13:
        return Variant(static_cast<std::int32_t>(p->getEditingDuration() / 60));
      default:
        return std::nullopt;
    }
  }

  AppPtr app_;
  std::weak_ptr<Document> document_;
  std::int32_t index_;
};

class PropertiesObject : public spreadsheet::DocumentProperties {
 public:
  PropertiesObject(AppPtr app, std::weak_ptr<Document> document)
      : app_(std::move(app)), document_(std::move(document)) {}

  std::int32_t Count() override {
    return app_->Call("Count", "DocumentProperties", [&] {
      app_->Alive(document_);
      return kPropertyCount;
    });
  }
  Ref<spreadsheet::DocumentProperty> Item(const Variant& index) override {
    return app_->Call("Item", "DocumentProperties", [&] {
      app_->Alive(document_);
      std::int32_t i = 0;
      if (auto n = ItemPosition(index)) {
        i = *n;
      } else if (index.IsString()) {
        for (std::int32_t k = 0; k < kPropertyCount; ++k) {
          if (LCase(kPropertyNames[k]) == LCase(index.AsString())) i = k + 1;
        }
      }
      if (i < 1 || i > kPropertyCount) {
        automation::RaiseRuntime(automation::errc::InvalidProcedureCall, kSource);
      }
      return Ref<spreadsheet::DocumentProperty>(
          std::make_shared<PropertyObject>(app_, document_, i));
    });
  }

 private:
  AppPtr app_;
  std::weak_ptr<Document> document_;
};

// --- Workbooks -------------------------------------------------------------------------

class WorkbookObject : public spreadsheet::Workbook {
 private:
  template <class Work>
  decltype(auto) Call(const char* member, Work&& work) {
    return app_->Call(member, "_Workbook", [&] { return work(app_->Alive(document_)); });
  }

 public:
  WorkbookObject(AppPtr app, std::weak_ptr<Document> document)
      : app_(std::move(app)), document_(std::move(document)) {}

  void Activate() override {
    Call("Activate", [&](const std::shared_ptr<Document>& d) { app_->Activate(d); });
  }
  void Close(std::optional<bool> save_changes) override {
    Call("Close", [&](const std::shared_ptr<Document>& d) { app_->Close(d, save_changes); });
  }
  void Save() override {
    Call("Save", [&](const std::shared_ptr<Document>& d) { app_->Save(*d); });
  }
  void SaveAs(const std::string& filename) override {
    Call("SaveAs", [&](const std::shared_ptr<Document>& d) { app_->SaveAs(d, filename); });
  }
  void PrintOut() override {
    Call("PrintOut", [&](const std::shared_ptr<Document>& d) { app_->Print(*d); });
  }
  std::string Name() override {
    return Call("Name", [&](const std::shared_ptr<Document>& d) { return app_->NameOf(*d); });
  }
  std::string FullName() override {
    return Call("FullName", [&](const std::shared_ptr<Document>& d) {
      return d->windows_path.empty() ? app_->NameOf(*d) : d->windows_path;
    });
  }
  std::string Path() override {
    return Call("Path", [&](const std::shared_ptr<Document>& d) {
      const auto cut = d->windows_path.find_last_of('\\');
      return cut == std::string::npos ? std::string() : d->windows_path.substr(0, cut);
    });
  }
  bool Saved() override {
    return Call("Saved", [&](const std::shared_ptr<Document>& d) {
      return !uno::Reference<css::util::XModifiable>(d->model, uno::UNO_QUERY_THROW)->isModified();
    });
  }
  void SetSaved(bool saved) override {
    Call("Saved", [&](const std::shared_ptr<Document>& d) {
      uno::Reference<css::util::XModifiable>(d->model, uno::UNO_QUERY_THROW)->setModified(!saved);
    });
  }
  Ref<spreadsheet::Sheets> Sheets() override {
    return Call("Sheets",
                [&](const std::shared_ptr<Document>& d) { return MakeSheets(app_, d, false); });
  }
  Ref<spreadsheet::Sheets> Worksheets() override {
    return Call("Worksheets",
                [&](const std::shared_ptr<Document>& d) { return MakeSheets(app_, d, true); });
  }
  Ref<spreadsheet::Worksheet> ActiveSheet() override {
    return Call("ActiveSheet", [&](const std::shared_ptr<Document>& d) {
      return MakeWorksheet(app_, d, ActiveSheetOf(*d));
    });
  }
  Ref<spreadsheet::Styles> Styles() override {
    return Call("Styles", [&](const std::shared_ptr<Document>& d) {
      return Ref<spreadsheet::Styles>(std::make_shared<StylesObject>(app_, d));
    });
  }
  Ref<spreadsheet::DocumentProperties> BuiltinDocumentProperties() override {
    return Call("BuiltinDocumentProperties", [&](const std::shared_ptr<Document>& d) {
      return Ref<spreadsheet::DocumentProperties>(std::make_shared<PropertiesObject>(app_, d));
    });
  }

 private:
  AppPtr app_;
  std::weak_ptr<Document> document_;
};

class WorkbooksObject : public spreadsheet::Workbooks {
 public:
  explicit WorkbooksObject(AppPtr app) : app_(std::move(app)) {}

  std::int32_t Count() override {
    return app_->Call("Count", "Workbooks",
                      [&] { return static_cast<std::int32_t>(app_->Documents().size()); });
  }
  Ref<spreadsheet::Workbook> Item(const Variant& index) override {
    return app_->Call("Item", "Workbooks", [&] {
      const auto& documents = app_->Documents();
      std::shared_ptr<Document> d;
      if (auto i = ItemPosition(index)) {
        if (*i < 1 || *i > static_cast<std::int32_t>(documents.size())) OutOfRange();
        d = documents[static_cast<std::size_t>(*i - 1)];
      } else if (index.IsString()) {
        d = app_->Find(index.AsString());
      }
      if (!d) OutOfRange();
      return MakeWorkbook(app_, d);
    });
  }
  Ref<spreadsheet::Workbook> Add(const std::optional<std::string>& template_path) override {
    return app_->Call("Add", "Workbooks",
                      [&] { return MakeWorkbook(app_, app_->Add(template_path)); });
  }
  Ref<spreadsheet::Workbook> Open(const std::string& filename) override {
    return app_->Call("Open", "Workbooks",
                      [&] { return MakeWorkbook(app_, app_->Open(filename)); });
  }
  void Close() override {
    app_->Call("Close", "Workbooks", [&] { app_->CloseAll(); });
  }

 private:
  AppPtr app_;
};

}  // namespace

Ref<spreadsheet::Workbooks> MakeWorkbooks(const AppPtr& app) {
  return Ref<spreadsheet::Workbooks>(std::make_shared<WorkbooksObject>(app));
}

Ref<spreadsheet::Workbook> MakeWorkbook(const AppPtr& app,
                                        const std::shared_ptr<Document>& document) {
  return Ref<spreadsheet::Workbook>(std::make_shared<WorkbookObject>(app, document));
}

}  // namespace calc
