#include <cmath>
#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontStrikeout.hpp>
#include <com/sun/star/awt/FontUnderline.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetAnnotationAnchor.hpp>
#include <com/sun/star/sheet/XSheetAnnotations.hpp>
#include <com/sun/star/sheet/XSheetAnnotationsSupplier.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/sheet/XUniqueCellFormatRangesSupplier.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellOrientation.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XSimpleText.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/util/CellProtection.hpp>
#include <functional>
#include <set>

#include "calc/cell_edit.h"
#include "calc/formats.h"
#include "calc/formula_text.h"
#include "calc/objects.h"
#include "calc/strings.h"
#include "calc/uniform.h"
#include "calc/values.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/text.h"

namespace calc {

namespace {

namespace uno = css::uno;
namespace xl = spreadsheet;
using automation::Ref;
using automation::Variant;
using css::beans::XPropertySet;
using css::beans::XPropertyState;

// Reading every cell of a range into an array has a limit: a whole sheet would not fit.
constexpr std::int64_t kMaxArrayCells = std::int64_t{1} << 16;
// Superscript and subscript belong to the texts, not the cells: they are written into the
// texts of ranges up to this size.
constexpr std::int64_t kMaxWrittenTexts = 1024;

// What a range object shows.
class RangeView {
 public:
  RangeView(AppPtr app, const Target& t)
      : app_(std::move(app)), document_(t.document), sheet_(t.sheet), area_(t.area) {}

  Target Get() const { return {app_->Alive(document_), sheet_, area_}; }
  Instance& app() const { return *app_; }
  const AppPtr& app_ptr() const { return app_; }
  const Area& area() const { return area_; }
  // The office's objects of the cells, asked for once: each costs a round trip.
  const uno::Reference<css::table::XCellRange>& Range() const {
    if (!range_.is()) range_ = Cells(sheet_, area_);
    return range_;
  }
  const uno::Reference<XPropertySet>& Props() const {
    if (!props_.is()) props_.set(Range(), uno::UNO_QUERY_THROW);
    return props_;
  }
  // A property over the cells, mapped; none where cells differ. One cell answers at once.
  std::optional<Variant> Uniform(std::initializer_list<const char*> names,
                                 const PropertyMap& map) const {
    if (area_.Single()) return map(Props());
    return calc::Uniform(Range(), names, map);
  }
  uno::Reference<css::table::XCell> Cell(std::int32_t row, std::int32_t column) const {
    if (area_.Single()) return Range()->getCellByPosition(0, 0);
    return sheet_->getCellByPosition(column - 1, row - 1);
  }
  template <class Work>
  decltype(auto) Call(const char* member, Work&& work) const {
    return app_->Call(member, "Range", [&] {
      Get();
      return work();
    });
  }

 private:
  AppPtr app_;
  std::weak_ptr<Document> document_;
  SheetRef sheet_;
  Area area_;
  mutable uno::Reference<css::table::XCellRange> range_;
  mutable uno::Reference<XPropertySet> props_;
};

// A property of some characters of a text: none where they differ.
std::optional<uno::Any> CursorValue(const uno::Reference<XPropertySet>& cursor, const char* name) {
  const auto n = rtl::OUString::createFromAscii(name);
  uno::Reference<XPropertyState> state(cursor, uno::UNO_QUERY_THROW);
  if (state->getPropertyState(n) == css::beans::PropertyState_AMBIGUOUS_VALUE) return std::nullopt;
  return cursor->getPropertyValue(n);
}

template <class T>
T As(const uno::Any& a) {
  T v{};
  a >>= v;
  return v;
}

Variant Or(const std::optional<Variant>& v) {
  return v ? *v : Variant(automation::Null);
}

// --- Font ------------------------------------------------------------------------------

// Where a font is read and set: the cells' own format, or some characters of one cell.
class FontPlace {
 public:
  FontPlace(RangeView view, std::optional<std::pair<std::int32_t, std::int32_t>> characters)
      : view_(std::move(view)), characters_(characters) {}

  const RangeView& view() const { return view_; }

  using Convert = std::function<Variant(const uno::Any&)>;

  // The property's value where every cell and character agrees; none where they differ.
  std::optional<Variant> Read(const char* name, const Convert& convert) const {
    const Area& a = view_.area();
    if (characters_) {
      auto value = CursorValue(Cursor(a.top, a.left), name);
      return value ? std::optional(convert(*value)) : std::nullopt;
    }
    // Cells have no superscript of their own: only their texts have.
    const auto n = rtl::OUString::createFromAscii(name);
    auto value = TextOnly(name) ? std::optional(convert(uno::Any(sal_Int16(0))))
                                : view_.Uniform({name}, [&](const uno::Reference<XPropertySet>& p) {
                                    return convert(p->getPropertyValue(n));
                                  });
    // One cell whose characters were formatted apart differs within itself; over several
    // cells only the cells' own formats are compared.
    if (!value || !a.Single()) return value;
    if (view_.Cell(a.top, a.left)->getType() != css::table::CellContentType_TEXT) return value;
    auto chars = CursorValue(Cursor(a.top, a.left), name);
    if (!chars || !(convert(*chars) == *value)) return std::nullopt;
    return value;
  }
  void Write(const char* name, const uno::Any& value) const {
    if (characters_) {
      Cursor(view_.area().top, view_.area().left)
          ->setPropertyValue(rtl::OUString::createFromAscii(name), value);
      return;
    }
    edit::CheckUnlocked(view_.app(), view_.Get());
    if (!TextOnly(name)) {
      view_.Props()->setPropertyValue(rtl::OUString::createFromAscii(name), value);
      return;
    }
    const Area& a = view_.area();
    if (a.CellCount() > kMaxWrittenTexts) return;
    for (std::int32_t r = a.top; r <= a.bottom; ++r) {
      for (std::int32_t c = a.left; c <= a.right; ++c) {
        if (view_.Cell(r, c)->getType() != css::table::CellContentType_EMPTY) {
          Cursor(r, c)->setPropertyValue(rtl::OUString::createFromAscii(name), value);
        }
      }
    }
  }

 private:
  static bool TextOnly(std::string_view name) { return name.starts_with("CharEscapement"); }
  uno::Reference<XPropertySet> Cursor(std::int32_t row, std::int32_t column) const {
    uno::Reference<css::text::XText> text(view_.Cell(row, column), uno::UNO_QUERY_THROW);
    auto cursor = text->createTextCursor();
    cursor->gotoStart(false);
    if (characters_) {
      cursor->goRight(static_cast<sal_Int16>(characters_->first - 1), false);
      cursor->goRight(static_cast<sal_Int16>(characters_->second), true);
    } else {
      cursor->gotoEnd(true);
    }
    return uno::Reference<XPropertySet>(cursor, uno::UNO_QUERY_THROW);
  }

  RangeView view_;
  std::optional<std::pair<std::int32_t, std::int32_t>> characters_;
};

class FontObject : public spreadsheet::Font {
 private:
  template <class Work>
  decltype(auto) Call(const char* member, Work&& work) {
    return place_.view().app().Call(member, "Font", [&] {
      place_.view().Get();
      return work();
    });
  }

 public:
  explicit FontObject(FontPlace place) : place_(std::move(place)) {}

  Variant Name() override {
    return Read("Name", "CharFontName",
                [](const uno::Any& a) { return Variant(Utf8(As<rtl::OUString>(a))); });
  }
  void SetName(const std::string& name) override {
    Write("Name", "CharFontName", uno::Any(Utf16(name)));
  }
  Variant FontStyle() override {
    return Call("FontStyle", [&]() -> Variant {
      auto bold = place_.Read("CharWeight", [](const uno::Any& a) { return Variant(IsBold(a)); });
      auto italic =
          place_.Read("CharPosture", [](const uno::Any& a) { return Variant(IsItalic(a)); });
      if (!bold || !italic) return automation::Null;
      const Texts& t = place_.view().app().texts();
      const bool b = bold->AsBoolean();
      const bool i = italic->AsBoolean();
      return std::string(b && i ? t.bold_italic : b ? t.bold : i ? t.italic : t.regular);
    });
  }
  void SetFontStyle(const std::string& style) override {
    const std::string s = automation::text::LCase(style);
    const bool bold = s.find("gras") != std::string::npos || s.find("bold") != std::string::npos;
    const bool italic =
        s.find("italique") != std::string::npos || s.find("italic") != std::string::npos;
    Call("FontStyle", [&] {
      if (!bold && !italic && s != "normal" && s != "regular") {
        place_.view().app().Fail(place_.view().app().texts().MethodFailed("FontStyle", "Font"));
      }
      place_.Write("CharWeight",
                   uno::Any(bold ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL));
      place_.Write("CharPosture",
                   uno::Any(italic ? css::awt::FontSlant_ITALIC : css::awt::FontSlant_NONE));
    });
  }
  Variant Bold() override {
    return Read("Bold", "CharWeight", [](const uno::Any& a) { return Variant(IsBold(a)); });
  }
  void SetBold(bool on) override {
    Write("Bold", "CharWeight",
          uno::Any(on ? css::awt::FontWeight::BOLD : css::awt::FontWeight::NORMAL));
  }
  Variant Italic() override {
    return Read("Italic", "CharPosture", [](const uno::Any& a) { return Variant(IsItalic(a)); });
  }
  void SetItalic(bool on) override {
    Write("Italic", "CharPosture",
          uno::Any(on ? css::awt::FontSlant_ITALIC : css::awt::FontSlant_NONE));
  }
  Variant Size() override {
    return Read("Size", "CharHeight", [](const uno::Any& a) {
      // Points in steps of a half, as the course's application keeps them.
      return Variant(std::round(static_cast<double>(As<float>(a)) * 2) / 2);
    });
  }
  void SetSize(double points) override {
    Write("Size", "CharHeight", uno::Any(static_cast<float>(points)));
  }
  Variant Strikethrough() override {
    return Read("Strikethrough", "CharStrikeout", [](const uno::Any& a) {
      return Variant(As<sal_Int16>(a) != css::awt::FontStrikeout::NONE);
    });
  }
  void SetStrikethrough(bool on) override {
    Write("Strikethrough", "CharStrikeout",
          uno::Any(on ? css::awt::FontStrikeout::SINGLE : css::awt::FontStrikeout::NONE));
  }
  Variant Superscript() override {
    return Read("Superscript", "CharEscapement",
                [](const uno::Any& a) { return Variant(As<sal_Int16>(a) > 0); });
  }
  void SetSuperscript(bool on) override { Escapement("Superscript", on ? 33 : 0); }
  Variant Subscript() override {
    return Read("Subscript", "CharEscapement",
                [](const uno::Any& a) { return Variant(As<sal_Int16>(a) < 0); });
  }
  void SetSubscript(bool on) override { Escapement("Subscript", on ? -33 : 0); }
  Variant Underline() override {
    return Read("Underline", "CharUnderline", [](const uno::Any& a) -> Variant {
      switch (As<sal_Int16>(a)) {
        case css::awt::FontUnderline::NONE:
          return xl::xlUnderlineStyleNone;
        case css::awt::FontUnderline::DOUBLE:
        case css::awt::FontUnderline::DOUBLEWAVE:
          return xl::xlUnderlineStyleDouble;
        default:
          return xl::xlUnderlineStyleSingle;
      }
    });
  }
  void SetUnderline(std::int32_t style) override {
    sal_Int16 u = css::awt::FontUnderline::NONE;
    if (style == xl::xlUnderlineStyleSingle || style == 4) u = css::awt::FontUnderline::SINGLE;
    if (style == xl::xlUnderlineStyleDouble || style == 5) u = css::awt::FontUnderline::DOUBLE;
    Write("Underline", "CharUnderline", uno::Any(u));
  }
  Variant ColorIndex() override {
    return Read("ColorIndex", "CharColor", [](const uno::Any& a) -> Variant {
      const auto rgb = As<sal_Int32>(a);
      if (rgb == -1) return xl::xlColorIndexAutomatic;
      return formats::ColorIndexOf(rgb);
    });
  }
  void SetColorIndex(std::int32_t index) override {
    Call("ColorIndex", [&] {
      sal_Int32 rgb = -1;
      if (index != xl::xlColorIndexAutomatic) {
        auto c = formats::RgbOf(index);
        if (!c)
          place_.view().app().Fail(place_.view().app().texts().MethodFailed("ColorIndex", "Font"));
        rgb = *c;
      }
      place_.Write("CharColor", uno::Any(rgb));
    });
  }

 private:
  static bool IsBold(const uno::Any& a) {
    return As<float>(a) > css::awt::FontWeight::SEMIBOLD - 1;
  }
  static bool IsItalic(const uno::Any& a) {
    css::awt::FontSlant s = css::awt::FontSlant_NONE;
    a >>= s;
    return s == css::awt::FontSlant_ITALIC || s == css::awt::FontSlant_OBLIQUE;
  }
  Variant Read(const char* member, const char* property, const FontPlace::Convert& convert) {
    return Call(member, [&]() -> Variant {
      auto value = place_.Read(property, convert);
      return value ? *value : Variant(automation::Null);
    });
  }
  void Write(const char* member, const char* property, const uno::Any& value) {
    Call(member, [&] { place_.Write(property, value); });
  }
  void Escapement(const char* member, sal_Int16 percent) {
    Call(member, [&] {
      place_.Write("CharEscapement", uno::Any(percent));
      place_.Write("CharEscapementHeight", uno::Any(sal_Int8(percent == 0 ? 100 : 58)));
    });
  }

  FontPlace place_;
};

// --- Borders ---------------------------------------------------------------------------

class BorderObject : public spreadsheet::Border {
 public:
  BorderObject(RangeView view, std::int32_t index) : view_(std::move(view)), index_(index) {}

  Variant LineStyle() override {
    return Read("LineStyle", edit::EdgeField::LineStyle,
                [](const formats::Line& l) { return l.line_style; });
  }
  void SetLineStyle(std::int32_t style) override {
    Write("LineStyle", style, std::nullopt, std::nullopt);
  }
  Variant Weight() override {
    return Read("Weight", edit::EdgeField::Weight, [](const formats::Line& l) { return l.weight; });
  }
  void SetWeight(std::int32_t weight) override {
    Write("Weight", std::nullopt, weight, std::nullopt);
  }
  Variant ColorIndex() override {
    return Read("ColorIndex", edit::EdgeField::ColorIndex,
                [](const formats::Line& l) { return l.color_index; });
  }
  void SetColorIndex(std::int32_t index) override {
    Write("ColorIndex", std::nullopt, std::nullopt, index);
  }

 private:
  template <class Get>
  Variant Read(const char* member, edit::EdgeField field, Get&& get) {
    return view_.app().Call(member, "Border", [&]() -> Variant {
      auto line = edit::ReadEdge(view_.Get(), index_, field);
      return line ? Variant(get(*line)) : Variant(automation::Null);
    });
  }
  void Write(const char* member, std::optional<std::int32_t> style,
             std::optional<std::int32_t> weight, std::optional<std::int32_t> color) {
    view_.app().Call(member, "Border", [&] {
      edit::SetBorder(view_.app(), view_.Get(), index_, style, weight, color);
    });
  }

  RangeView view_;
  std::int32_t index_;
};

class BordersObject : public spreadsheet::Borders {
 public:
  explicit BordersObject(RangeView view) : view_(std::move(view)) {}

  Ref<spreadsheet::Border> Item(std::int32_t index) override {
    return view_.app().Call("Item", "Borders", [&] {
      view_.Get();
      if (!edit::IsEdge(index))
        view_.app().Fail(view_.app().texts().MethodFailed("Item", "Borders"));
      return Ref<spreadsheet::Border>(std::make_shared<BorderObject>(view_, index));
    });
  }

 private:
  RangeView view_;
};

// --- Interior --------------------------------------------------------------------------

class InteriorObject : public spreadsheet::Interior {
 public:
  explicit InteriorObject(RangeView view) : view_(std::move(view)) {}

  Variant ColorIndex() override {
    return Fill("ColorIndex", [](std::optional<std::int32_t> rgb) -> Variant {
      if (!rgb) return xl::xlColorIndexNone;
      return formats::ColorIndexOf(*rgb);
    });
  }
  void SetColorIndex(std::int32_t index) override {
    view_.app().Call("ColorIndex", "Interior",
                     [&] { edit::SetFill(view_.app(), view_.Get(), index); });
  }
  // The office fills solidly or not at all.
  Variant Pattern() override {
    return Fill("Pattern", [](std::optional<std::int32_t> rgb) -> Variant {
      return rgb ? xl::xlSolid : xl::xlPatternNone;
    });
  }
  void SetPattern(std::int32_t pattern) override {
    view_.app().Call("Pattern", "Interior", [&] {
      if (pattern == xl::xlPatternNone)
        edit::SetFill(view_.app(), view_.Get(), xl::xlColorIndexNone);
    });
  }
  Variant PatternColorIndex() override {
    return Fill("PatternColorIndex", [](std::optional<std::int32_t> rgb) -> Variant {
      return rgb ? xl::xlColorIndexAutomatic : xl::xlColorIndexNone;
    });
  }
  void SetPatternColorIndex(std::int32_t) override {
    view_.app().Call("PatternColorIndex", "Interior", [&] { view_.Get(); });
  }

 private:
  Variant Fill(const char* member, const std::function<Variant(std::optional<std::int32_t>)>& get) {
    return view_.app().Call(member, "Interior", [&]() -> Variant {
      view_.Get();
      return Or(view_.Uniform({"IsCellBackgroundTransparent", "CellBackColor"},
                              [&](const uno::Reference<XPropertySet>& p) {
                                const auto rgb =
                                    As<sal_Int32>(p->getPropertyValue("CellBackColor"));
                                const bool none =
                                    As<bool>(p->getPropertyValue("IsCellBackgroundTransparent")) ||
                                    rgb == -1;
                                return get(none ? std::nullopt : std::optional(rgb));
                              }));
    });
  }

  RangeView view_;
};

// --- Characters ------------------------------------------------------------------------

class CharactersObject : public spreadsheet::Characters {
 public:
  CharactersObject(RangeView view, std::int32_t start, std::optional<std::int32_t> length)
      : view_(std::move(view)), start_(start), length_(length) {}

  std::string Caption() override {
    return view_.Call("Caption", [&] {
      const std::string whole = Whole();
      return automation::text::Mid(whole, start_, Length(whole));
    });
  }
  void SetCaption(const std::string& text) override {
    view_.Call("Caption", [&] {
      edit::CheckUnlocked(view_.app(), view_.Get());
      const std::string whole = Whole();
      const std::string replaced = automation::text::Left(whole, start_ - 1) + text +
                                   automation::text::Mid(whole, start_ + Length(whole));
      view_.Cell(view_.area().top, view_.area().left)->setFormula(Utf16(replaced));
    });
  }
  std::int32_t Count() override {
    return view_.Call("Count", [&] { return Length(Whole()); });
  }
  Ref<spreadsheet::Font> Font() override {
    return view_.Call("Font", [&] {
      const std::int32_t length = Length(Whole());
      return Ref<spreadsheet::Font>(
          std::make_shared<FontObject>(FontPlace(view_, std::make_pair(start_, length))));
    });
  }

 private:
  std::string Whole() const {
    uno::Reference<css::text::XText> text(view_.Cell(view_.area().top, view_.area().left),
                                          uno::UNO_QUERY_THROW);
    return Utf8(text->getString());
  }
  std::int32_t Length(const std::string& whole) const {
    const std::int32_t rest = std::max(0, automation::text::Len(whole) - start_ + 1);
    return length_ ? std::clamp(*length_, 0, rest) : rest;
  }

  RangeView view_;
  std::int32_t start_;
  std::optional<std::int32_t> length_;
};

// --- Range -----------------------------------------------------------------------------

class RangeObject : public spreadsheet::Range {
 public:
  explicit RangeObject(RangeView view) : view_(std::move(view)) {}

  Variant Value() override {
    return view_.Call("Value", [&] {
      auto& formats = FormatsOf(*view_.Get().document);
      const Area& a = view_.area();
      if (a.Single()) return CellValue(view_.Cell(a.top, a.left), formats);
      return ValueArray(formats);
    });
  }
  void SetValue(const Variant& value) override {
    view_.Call("Value", [&] { edit::SetValue(view_.app(), view_.Get(), value); });
  }
  Variant Text() override {
    return view_.Call("Text", [&]() -> Variant {
      const Area& a = view_.area();
      if (a.Single()) return CellText(view_.Cell(a.top, a.left));
      // Empty cells show nothing; the others show their texts.
      uno::Reference<css::sheet::XCellRangesQuery> query(view_.Range(), uno::UNO_QUERY_THROW);
      namespace cf = css::sheet::CellFlags;
      auto filled = query->queryContentCells(cf::VALUE | cf::DATETIME | cf::STRING | cf::FORMULA);
      std::set<std::string> texts;
      std::int64_t count = 0;
      for (const auto& r : filled->getRangeAddresses()) {
        for (sal_Int32 row = r.StartRow; row <= r.EndRow && texts.size() < 2; ++row) {
          for (sal_Int32 col = r.StartColumn; col <= r.EndColumn && texts.size() < 2; ++col) {
            texts.insert(CellText(view_.Cell(row + 1, col + 1)));
          }
        }
        count += std::int64_t{r.EndRow - r.StartRow + 1} * (r.EndColumn - r.StartColumn + 1);
      }
      if (count < a.CellCount()) texts.insert(std::string());
      if (texts.size() > 1) return automation::Null;
      return *texts.begin();
    });
  }
  Variant Formula() override { return ReadFormula("Formula", FormulaText::Style::A1); }
  void SetFormula(const Variant& formula) override {
    view_.Call("Formula", [&] {
      edit::SetFormula(view_.app(), view_.Get(), formula, FormulaText::Style::A1);
    });
  }
  Variant FormulaR1C1() override { return ReadFormula("FormulaR1C1", FormulaText::Style::R1C1); }
  void SetFormulaR1C1(const Variant& formula) override {
    view_.Call("FormulaR1C1", [&] {
      edit::SetFormula(view_.app(), view_.Get(), formula, FormulaText::Style::R1C1);
    });
  }
  Variant HasFormula() override {
    return view_.Call("HasFormula", [&]() -> Variant {
      const Area& a = view_.area();
      if (a.Single()) {
        return view_.Cell(a.top, a.left)->getType() == css::table::CellContentType_FORMULA;
      }
      uno::Reference<css::sheet::XCellRangesQuery> query(view_.Range(), uno::UNO_QUERY_THROW);
      std::int64_t with = 0;
      for (const auto& r :
           query->queryContentCells(css::sheet::CellFlags::FORMULA)->getRangeAddresses()) {
        with += std::int64_t{r.EndRow - r.StartRow + 1} * (r.EndColumn - r.StartColumn + 1);
      }
      if (with == 0) return false;
      if (with == view_.area().CellCount()) return true;
      return automation::Null;
    });
  }
  Variant NumberFormat() override {
    return view_.Call("NumberFormat", [&]() -> Variant {
      auto& formats = FormatsOf(*view_.Get().document);
      return Or(view_.Uniform({"NumberFormat"}, [&](const uno::Reference<XPropertySet>& p) {
        return Variant(formats.English(As<sal_Int32>(p->getPropertyValue("NumberFormat"))));
      }));
    });
  }
  void SetNumberFormat(const std::string& code) override {
    view_.Call("NumberFormat",
               [&] { edit::SetNumberFormat(view_.app(), view_.Get(), code, false); });
  }
  Variant NumberFormatLocal() override {
    return view_.Call("NumberFormatLocal", [&]() -> Variant {
      auto& formats = FormatsOf(*view_.Get().document);
      return Or(view_.Uniform({"NumberFormat"}, [&](const uno::Reference<XPropertySet>& p) {
        return Variant(formats.Local(As<sal_Int32>(p->getPropertyValue("NumberFormat"))));
      }));
    });
  }
  void SetNumberFormatLocal(const std::string& code) override {
    view_.Call("NumberFormatLocal",
               [&] { edit::SetNumberFormat(view_.app(), view_.Get(), code, true); });
  }
  std::string NoteText() override {
    return view_.Call("NoteText", [&] {
      uno::Reference<css::sheet::XSheetAnnotationAnchor> anchor(
          view_.Cell(view_.area().top, view_.area().left), uno::UNO_QUERY_THROW);
      uno::Reference<css::text::XSimpleText> text(anchor->getAnnotation(), uno::UNO_QUERY_THROW);
      return Utf8(text->getString());
    });
  }
  void SetNoteText(const std::string& text) override {
    view_.Call("NoteText", [&] { edit::SetNote(view_.app(), view_.Get(), text); });
  }
  std::int32_t Row() override {
    return view_.Call("Row", [&] { return view_.area().top; });
  }
  std::int32_t Column() override {
    return view_.Call("Column", [&] { return view_.area().left; });
  }
  std::int32_t Count() override {
    return view_.Call("Count", [&] { return static_cast<std::int32_t>(view_.area().CellCount()); });
  }
  std::string Address() override {
    return view_.Call("Address", [&] { return AddressOf(view_.area()); });
  }
  Variant RowHeight() override {
    return view_.Call("RowHeight", [&]() -> Variant {
      auto height = edit::RowHeight(view_.Get());
      return height ? Variant(*height) : Variant(automation::Null);
    });
  }
  void SetRowHeight(double points) override {
    view_.Call("RowHeight", [&] { edit::SetRowHeight(view_.app(), view_.Get(), points); });
  }
  Variant HorizontalAlignment() override {
    return view_.Call("HorizontalAlignment", [&]() -> Variant {
      return Or(view_.Uniform(
          {"HoriJustify", "HoriJustifyMethod"},
          [](const uno::Reference<XPropertySet>& p) -> Variant {
            css::table::CellHoriJustify h = css::table::CellHoriJustify_STANDARD;
            p->getPropertyValue("HoriJustify") >>= h;
            return formats::HorizontalOf(static_cast<sal_Int32>(h),
                                         As<sal_Int32>(p->getPropertyValue("HoriJustifyMethod")));
          }));
    });
  }
  void SetHorizontalAlignment(std::int32_t alignment) override {
    view_.Call("HorizontalAlignment",
               [&] { edit::SetAlignment(view_.app(), view_.Get(), {.horizontal = alignment}); });
  }
  Variant VerticalAlignment() override {
    return view_.Call("VerticalAlignment", [&]() -> Variant {
      return Or(
          view_.Uniform({"VertJustify"}, [](const uno::Reference<XPropertySet>& p) -> Variant {
            return formats::VerticalOf(As<sal_Int32>(p->getPropertyValue("VertJustify")));
          }));
    });
  }
  void SetVerticalAlignment(std::int32_t alignment) override {
    view_.Call("VerticalAlignment",
               [&] { edit::SetAlignment(view_.app(), view_.Get(), {.vertical = alignment}); });
  }
  Variant WrapText() override {
    return view_.Call("WrapText", [&]() -> Variant {
      return Or(view_.Uniform({"IsTextWrapped"}, [](const uno::Reference<XPropertySet>& p) {
        return Variant(As<bool>(p->getPropertyValue("IsTextWrapped")));
      }));
    });
  }
  void SetWrapText(bool wrap) override {
    view_.Call("WrapText", [&] { edit::SetAlignment(view_.app(), view_.Get(), {.wrap = wrap}); });
  }
  Variant Orientation() override {
    return view_.Call("Orientation", [&]() -> Variant {
      return Or(view_.Uniform(
          {"RotateAngle", "Orientation"}, [](const uno::Reference<XPropertySet>& p) -> Variant {
            css::table::CellOrientation o = css::table::CellOrientation_STANDARD;
            p->getPropertyValue("Orientation") >>= o;
            return formats::OrientationOf(As<sal_Int32>(p->getPropertyValue("RotateAngle")),
                                          o == css::table::CellOrientation_STACKED);
          }));
    });
  }
  void SetOrientation(std::int32_t orientation) override {
    view_.Call("Orientation",
               [&] { edit::SetAlignment(view_.app(), view_.Get(), {.orientation = orientation}); });
  }
  Variant Locked() override {
    return Protection("Locked",
                      [](const css::util::CellProtection& p) { return bool(p.IsLocked); });
  }
  void SetLocked(bool locked) override {
    view_.Call("Locked",
               [&] { edit::SetProtection(view_.app(), view_.Get(), locked, std::nullopt); });
  }
  Variant FormulaHidden() override {
    return Protection("FormulaHidden",
                      [](const css::util::CellProtection& p) { return bool(p.IsFormulaHidden); });
  }
  void SetFormulaHidden(bool hidden) override {
    view_.Call("FormulaHidden",
               [&] { edit::SetProtection(view_.app(), view_.Get(), std::nullopt, hidden); });
  }
  void Select() override {
    view_.Call("Select", [&] {
      Target t = view_.Get();
      if (view_.app().Active() != t.document) {
        view_.app().Fail(view_.app().texts().MethodFailed("Select", "Range"));
      }
      SelectCells(view_.app(), t);
    });
  }
  void Activate() override {
    view_.Call("Activate", [&] {
      Target t = view_.Get();
      if (view_.app().Active() != t.document) {
        view_.app().Fail(view_.app().texts().MethodFailed("Activate", "Range"));
      }
      SelectCells(view_.app(), t);
    });
  }
  void Clear() override { DoClear("Clear", edit::Clearing::All); }
  void ClearContents() override { DoClear("ClearContents", edit::Clearing::Contents); }
  void ClearFormats() override { DoClear("ClearFormats", edit::Clearing::Formats); }
  void ClearNotes() override { DoClear("ClearNotes", edit::Clearing::Notes); }
  Ref<spreadsheet::Characters> Characters(std::optional<std::int32_t> start,
                                          std::optional<std::int32_t> length) override {
    return view_.Call("Characters", [&] {
      Target t = view_.Get();
      t.area = {t.area.top, t.area.left, t.area.top, t.area.left};
      return Ref<spreadsheet::Characters>(std::make_shared<CharactersObject>(
          RangeView(view_.app_ptr(), t), std::max(1, start.value_or(1)), length));
    });
  }
  Ref<spreadsheet::Font> Font() override {
    return view_.Call("Font", [&] {
      return Ref<spreadsheet::Font>(std::make_shared<FontObject>(FontPlace(view_, std::nullopt)));
    });
  }
  Ref<spreadsheet::Borders> Borders() override {
    return view_.Call("Borders", [&] {
      return Ref<spreadsheet::Borders>(std::make_shared<BordersObject>(view_));
    });
  }
  Ref<spreadsheet::Interior> Interior() override {
    return view_.Call("Interior", [&] {
      return Ref<spreadsheet::Interior>(std::make_shared<InteriorObject>(view_));
    });
  }
  Ref<spreadsheet::Range> SubRange(const std::string& address) override {
    return view_.Call("Range", [&] {
      Target t = view_.Get();
      auto parsed = ParseReference(address);
      if (!parsed || !parsed->sheet.empty()) {
        view_.app().Fail(view_.app().texts().MethodFailed("Range", "Range"));
      }
      const Area& a = parsed->area;
      Area r{a.top + t.area.top - 1, a.left + t.area.left - 1, a.bottom + t.area.top - 1,
             a.right + t.area.left - 1};
      if (r.bottom > xl::kRows || r.right > xl::kColumns) {
        view_.app().Fail(view_.app().texts().MethodFailed("Range", "Range"));
      }
      t.area = r;
      return MakeRange(view_.app_ptr(), t);
    });
  }
  Ref<spreadsheet::Worksheet> Worksheet() override {
    return view_.Call("Worksheet", [&] {
      Target t = view_.Get();
      return MakeWorksheet(view_.app_ptr(), t.document, t.sheet);
    });
  }

  // Late-bound reads, as a Selection is read.
  Variant GetProperty(std::string_view name) override {
    const std::string member = automation::text::LCase(name);
    if (member == "value") return Value();
    if (member == "text") return Text();
    if (member == "formula") return Formula();
    if (member == "address") return Address();
    if (member == "row") return Row();
    if (member == "column") return Column();
    if (member == "count") return Count();
    return Object::GetProperty(name);
  }

 private:
  static std::string CellText(const uno::Reference<css::table::XCell>& cell) {
    uno::Reference<css::text::XText> text(cell, uno::UNO_QUERY_THROW);
    return Utf8(text->getString());
  }
  // Arrays are read at once, then the cells the bulk read cannot tell (dates, Booleans,
  // errors, formulas) one by one: a cell at a time would cost a round trip each.
  automation::VariantArray EmptyArray() const {
    const Area& a = view_.area();
    if (a.CellCount() > kMaxArrayCells) {
      view_.app().Fail(view_.app().texts().MethodFailed("Value", "Range"));
    }
    return automation::VariantArray(a.bottom - a.top + 1, a.right - a.left + 1);
  }
  // Each cell of the ranges that `query` finds, by its place in the array.
  template <class Each>
  void ForEachFound(const uno::Reference<css::sheet::XSheetCellRanges>& found, Each&& each) const {
    const Area& a = view_.area();
    for (const auto& r : found->getRangeAddresses()) {
      for (sal_Int32 row = r.StartRow; row <= r.EndRow; ++row) {
        for (sal_Int32 col = r.StartColumn; col <= r.EndColumn; ++col) {
          each(row + 1 - a.top + 1, col + 1 - a.left + 1, row + 1, col + 1);
        }
      }
    }
  }
  Variant ValueArray(NumberFormats& formats) {
    automation::VariantArray array = EmptyArray();
    uno::Reference<css::sheet::XCellRangeData> data(view_.Range(), uno::UNO_QUERY_THROW);
    const auto rows = data->getDataArray();
    for (sal_Int32 r = 0; r < rows.getLength(); ++r) {
      for (sal_Int32 c = 0; c < rows[r].getLength(); ++c) {
        const uno::Any& v = rows[r][c];
        double d = 0;
        rtl::OUString text;
        if (v >>= d) {
          array.At(r + 1, c + 1) = d;
        } else if ((v >>= text) && !text.isEmpty()) {
          array.At(r + 1, c + 1) = Utf8(text);
        }
      }
    }
    uno::Reference<css::sheet::XCellRangesQuery> query(view_.Range(), uno::UNO_QUERY_THROW);
    namespace cf = css::sheet::CellFlags;
    // Numbers under a date or Boolean format are dates and Booleans.
    uno::Reference<css::sheet::XUniqueCellFormatRangesSupplier> groups(view_.Range(),
                                                                       uno::UNO_QUERY_THROW);
    auto all = groups->getUniqueCellFormatRanges();
    for (sal_Int32 g = 0, n = all->getCount(); g < n; ++g) {
      uno::Reference<css::sheet::XSheetCellRanges> group(all->getByIndex(g), uno::UNO_QUERY_THROW);
      uno::Reference<XPropertySet> props(group, uno::UNO_QUERY_THROW);
      const auto kind = formats.KindOf(As<sal_Int32>(props->getPropertyValue("NumberFormat")));
      if (kind == NumberFormats::Kind::Number) continue;
      ForEachFound(group, [&](std::int32_t i, std::int32_t k, std::int32_t, std::int32_t) {
        Variant& cell = array.At(i, k);
        if (!cell.IsNumber()) return;
        const double d = cell.AsDouble();
        cell =
            kind == NumberFormats::Kind::Date ? Variant(automation::DateValue{d}) : Variant(d != 0);
      });
    }
    ForEachFound(query->queryFormulaCells(css::sheet::FormulaResult::ERROR),
                 [&](std::int32_t i, std::int32_t k, std::int32_t row, std::int32_t col) {
                   array.At(i, k) = CellErrorOf(view_.Cell(row, col)->getError());
                 });
    return automation::MakeArray(std::move(array));
  }
  Variant FormulaArray(const FormulaText& text) {
    automation::VariantArray array = EmptyArray();
    uno::Reference<css::sheet::XCellRangeFormula> data(view_.Range(), uno::UNO_QUERY_THROW);
    const auto rows = data->getFormulaArray();
    for (sal_Int32 r = 0; r < rows.getLength(); ++r) {
      for (sal_Int32 c = 0; c < rows[r].getLength(); ++c) {
        array.At(r + 1, c + 1) = Utf8(rows[r][c]);
      }
    }
    uno::Reference<css::sheet::XCellRangesQuery> query(view_.Range(), uno::UNO_QUERY_THROW);
    ForEachFound(query->queryContentCells(css::sheet::CellFlags::FORMULA),
                 [&](std::int32_t i, std::int32_t k, std::int32_t row, std::int32_t col) {
                   array.At(i, k) = text.Read(view_.Cell(row, col));
                 });
    return automation::MakeArray(std::move(array));
  }
  Variant ReadFormula(const char* member, FormulaText::Style style) {
    return view_.Call(member, [&] {
      const FormulaText& text =
          FormulasOf(*view_.Get().document, style == FormulaText::Style::R1C1);
      const Area& a = view_.area();
      if (a.Single()) return Variant(text.Read(view_.Cell(a.top, a.left)));
      return FormulaArray(text);
    });
  }
  template <class Get>
  Variant Protection(const char* member, Get&& get) {
    return view_.Call(member, [&]() -> Variant {
      return Or(view_.Uniform({"CellProtection"}, [&](const uno::Reference<XPropertySet>& p) {
        return Variant(get(As<css::util::CellProtection>(p->getPropertyValue("CellProtection"))));
      }));
    });
  }
  void DoClear(const char* member, edit::Clearing what) {
    view_.Call(member, [&] { edit::Clear(view_.app(), view_.Get(), what); });
  }

  RangeView view_;
};

}  // namespace

Ref<spreadsheet::Range> MakeRange(const AppPtr& app, const Target& target) {
  return Ref<spreadsheet::Range>(std::make_shared<RangeObject>(RangeView(app, target)));
}

}  // namespace calc
