#include <algorithm>
#include <set>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"
#include "tableur/app/borders.h"
#include "tableur/app/calculation.h"
#include "tableur/app/objects.h"
#include "tableur/app/range_edit.h"
#include "tableur/app/range_read.h"
#include "tableur/formula/reference.h"

namespace tableur::app {

namespace {

using automation::Ref;
using automation::Variant;
using model::Attr;
using model::CellRef;
using model::Rect;
namespace xl = spreadsheet;

// Reading every cell of a range into an array has a limit: a whole sheet would not fit.
constexpr std::int64_t kMaxArrayCells = std::int64_t{1} << 20;

// What a range object shows: its workbook, its sheet and its cells.
class RangeView {
 public:
  RangeView(Handle h, const Target& t)
      : h_(std::move(h)), book_(t.book), sheet_(t.sheet), rect_(t.rect) {}

  Target Get() const {
    App& app = h_.Check();
    auto book = Alive(app, book_);
    return {book, Alive(app, book_, sheet_), rect_};
  }
  App& app() const { return *h_.app; }
  const Handle& handle() const { return h_; }
  const Rect& rect() const { return rect_; }

 private:
  Handle h_;
  std::weak_ptr<Book> book_;
  std::weak_ptr<model::Sheet> sheet_;
  Rect rect_;
};

Variant Uniform(const Target& t, bool characters, const read::Getter& get) {
  return read::Uniform(*t.sheet, t.rect, characters, get);
}

Variant AsInt(std::int32_t v) {
  return Variant(v);
}

// --- Font ------------------------------------------------------------------------------

class FontObject : public spreadsheet::Font {
 public:
  FontObject(RangeView view, std::optional<std::pair<std::int32_t, std::int32_t>> characters)
      : view_(std::move(view)), characters_(characters) {}

  Variant Name() override {
    return Read([](const model::FontFormat& f) { return Variant(f.name); });
  }
  void SetName(const std::string& name) override {
    Change([&](FontChange& c) { c.name = name; });
  }
  Variant FontStyle() override {
    const Texts& texts = view_.app().texts();
    return Read([&](const model::FontFormat& f) {
      return Variant(read::FontStyleName(texts, f.bold, f.italic));
    });
  }
  void SetFontStyle(const std::string& style) override {
    const std::string s = automation::text::LCase(style);
    const bool bold = s.find("gras") != std::string::npos || s.find("bold") != std::string::npos;
    const bool italic =
        s.find("italique") != std::string::npos || s.find("italic") != std::string::npos;
    if (!bold && !italic && s != "normal" && s != "regular") {
      view_.app().Fail(view_.app().texts().MethodFailed("FontStyle", "Font"));
    }
    Change([&](FontChange& c) {
      c.bold = bold;
      c.italic = italic;
    });
  }
  Variant Bold() override {
    return Read([](const model::FontFormat& f) { return Variant(f.bold); });
  }
  void SetBold(bool on) override {
    Change([&](FontChange& c) { c.bold = on; });
  }
  Variant Italic() override {
    return Read([](const model::FontFormat& f) { return Variant(f.italic); });
  }
  void SetItalic(bool on) override {
    Change([&](FontChange& c) { c.italic = on; });
  }
  Variant Size() override {
    return Read([](const model::FontFormat& f) { return Variant(f.size); });
  }
  void SetSize(double points) override {
    Change([&](FontChange& c) { c.size = points; });
  }
  Variant Strikethrough() override {
    return Read([](const model::FontFormat& f) { return Variant(f.strikethrough); });
  }
  void SetStrikethrough(bool on) override {
    Change([&](FontChange& c) { c.strikethrough = on; });
  }
  Variant Superscript() override {
    return Read([](const model::FontFormat& f) { return Variant(f.superscript); });
  }
  void SetSuperscript(bool on) override {
    Change([&](FontChange& c) { c.superscript = on; });
  }
  Variant Subscript() override {
    return Read([](const model::FontFormat& f) { return Variant(f.subscript); });
  }
  void SetSubscript(bool on) override {
    Change([&](FontChange& c) { c.subscript = on; });
  }
  Variant Underline() override {
    return Read([](const model::FontFormat& f) { return AsInt(f.underline); });
  }
  void SetUnderline(std::int32_t style) override {
    Change([&](FontChange& c) { c.underline = style; });
  }
  Variant ColorIndex() override {
    return Read([](const model::FontFormat& f) { return AsInt(f.color_index); });
  }
  void SetColorIndex(std::int32_t index) override {
    Change([&](FontChange& c) { c.color_index = index; });
  }

 private:
  template <class Get>
  Variant Read(Get&& get) {
    Target t = view_.Get();
    auto getter = [&](const model::Format& f) { return get(f.font); };
    if (characters_) {
      return read::UniformCharacters(*t.sheet, t.rect.TopLeft(), characters_->first,
                                     characters_->second, getter);
    }
    return Uniform(t, true, getter);
  }
  template <class Set>
  void Change(Set&& set) {
    FontChange change;
    set(change);
    Target t = view_.Get();
    App& app = view_.app();
    model::Patch patch = edit::FontPatch(app, change);
    if (characters_) {
      edit::ApplyCharacterFormat(app, t, characters_->first, characters_->second, patch);
    } else {
      edit::ApplyFormat(app, t, patch);
    }
  }

  RangeView view_;
  std::optional<std::pair<std::int32_t, std::int32_t>> characters_;
};

// --- Borders and interior --------------------------------------------------------------

class BorderObject : public spreadsheet::Border {
 public:
  BorderObject(RangeView view, std::int32_t index) : view_(std::move(view)), index_(index) {}

  Variant LineStyle() override { return Read(read::EdgeValue::LineStyle); }
  void SetLineStyle(std::int32_t style) override { Write(style, std::nullopt, std::nullopt); }
  Variant Weight() override { return Read(read::EdgeValue::Weight); }
  void SetWeight(std::int32_t weight) override { Write(std::nullopt, weight, std::nullopt); }
  Variant ColorIndex() override { return Read(read::EdgeValue::ColorIndex); }
  void SetColorIndex(std::int32_t index) override { Write(std::nullopt, std::nullopt, index); }

 private:
  Variant Read(read::EdgeValue what) {
    Target t = view_.Get();
    return read::Edge(*t.sheet, t.rect, index_, what, [&] {
      view_.app().Fail(view_.app().texts().MethodFailed("Borders", "Range"));
    });
  }
  void Write(std::optional<std::int32_t> style, std::optional<std::int32_t> weight,
             std::optional<std::int32_t> color) {
    edit::SetBorder(view_.app(), view_.Get(), index_, style, weight, color);
  }

  RangeView view_;
  std::int32_t index_;
};

class BordersObject : public spreadsheet::Borders {
 public:
  explicit BordersObject(RangeView view) : view_(std::move(view)) {}

  Ref<spreadsheet::Border> Item(std::int32_t index) override {
    Target t = view_.Get();
    if (!ReadEdge(t.rect, index)) {
      view_.app().Fail(view_.app().texts().MethodFailed("Item", "Borders"));
    }
    return Ref<spreadsheet::Border>(std::make_shared<BorderObject>(view_, index));
  }

 private:
  RangeView view_;
};

class InteriorObject : public spreadsheet::Interior {
 public:
  explicit InteriorObject(RangeView view) : view_(std::move(view)) {}

  Variant ColorIndex() override {
    return Uniform(view_.Get(), false,
                   [](const model::Format& f) { return AsInt(f.interior.color_index); });
  }
  void SetColorIndex(std::int32_t index) override {
    edit::SetInterior(view_.app(), view_.Get(), index, std::nullopt, std::nullopt);
  }
  Variant Pattern() override {
    return Uniform(view_.Get(), false,
                   [](const model::Format& f) { return AsInt(f.interior.pattern); });
  }
  void SetPattern(std::int32_t pattern) override {
    edit::SetInterior(view_.app(), view_.Get(), std::nullopt, pattern, std::nullopt);
  }
  Variant PatternColorIndex() override {
    return Uniform(view_.Get(), false,
                   [](const model::Format& f) { return AsInt(f.interior.pattern_color_index); });
  }
  void SetPatternColorIndex(std::int32_t index) override {
    edit::SetInterior(view_.app(), view_.Get(), std::nullopt, std::nullopt, index);
  }

 private:
  RangeView view_;
};

// --- Characters ------------------------------------------------------------------------

class CharactersObject : public spreadsheet::Characters {
 public:
  CharactersObject(RangeView view, std::int32_t start, std::optional<std::int32_t> length)
      : view_(std::move(view)), start_(start), length_(length) {}

  std::string Caption() override {
    Target t = view_.Get();
    return automation::text::Mid(Whole(t), start_, Length(t));
  }
  void SetCaption(const std::string& text) override {
    Target t = view_.Get();
    edit::CheckContents(view_.app(), t);
    const std::string whole = Whole(t);
    std::string replaced = automation::text::Left(whole, start_ - 1) + text +
                           automation::text::Mid(whole, start_ + Length(t));
    view_.app().calculation().SetConstant(*t.book->model, *t.sheet, t.rect.TopLeft(),
                                          model::Value(std::move(replaced)));
    view_.app().Changed(*t.book);
  }
  std::int32_t Count() override {
    Target t = view_.Get();
    return Length(t);
  }
  Ref<spreadsheet::Font> Font() override {
    Target t = view_.Get();
    return Ref<spreadsheet::Font>(
        std::make_shared<FontObject>(view_, std::make_pair(start_, Length(t))));
  }

 private:
  std::string Whole(const Target& t) const {
    const model::Cell* cell = t.sheet->Find(t.rect.TopLeft());
    if (cell && cell->value.IsText() && !cell->HasFormula()) return cell->value.Text();
    return view_.app().calculation().Text(*t.sheet, t.rect.TopLeft());
  }
  std::int32_t Length(const Target& t) const {
    const std::int32_t rest = std::max(0, automation::text::Len(Whole(t)) - start_ + 1);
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
    Target t = view_.Get();
    auto& calc = view_.app().calculation();
    return EachCell(t, [&](CellRef c) { return calc.Value(*t.sheet, c); });
  }
  void SetValue(const Variant& value) override { edit::SetValue(view_.app(), view_.Get(), value); }
  Variant Text() override {
    Target t = view_.Get();
    auto& calc = view_.app().calculation();
    if (t.rect.CellCount() == 1) return calc.Text(*t.sheet, t.rect.TopLeft());
    // Empty cells show nothing; the stored ones show their texts.
    std::set<std::string> texts;
    std::int64_t stored = 0;
    t.sheet->ForEachCell(t.rect, [&](CellRef c, const model::Cell&) {
      ++stored;
      if (texts.size() < 2) texts.insert(calc.Text(*t.sheet, c));
    });
    if (stored < t.rect.CellCount()) texts.insert(std::string());
    if (texts.size() > 1) return automation::Null;
    return *texts.begin();
  }
  Variant Formula() override {
    Target t = view_.Get();
    auto& calc = view_.app().calculation();
    return EachCell(t,
                    [&](CellRef c) { return Variant(calc.Formula(*t.book->model, *t.sheet, c)); });
  }
  void SetFormula(const Variant& formula) override {
    edit::SetFormula(view_.app(), view_.Get(), formula, false);
  }
  Variant FormulaR1C1() override {
    Target t = view_.Get();
    auto& calc = view_.app().calculation();
    return EachCell(
        t, [&](CellRef c) { return Variant(calc.FormulaR1C1(*t.book->model, *t.sheet, c)); });
  }
  void SetFormulaR1C1(const Variant& formula) override {
    edit::SetFormula(view_.app(), view_.Get(), formula, true);
  }
  Variant HasFormula() override {
    Target t = view_.Get();
    std::int64_t with = 0;
    t.sheet->ForEachCell(t.rect, [&](CellRef, const model::Cell& c) { with += c.HasFormula(); });
    if (with == 0) return false;
    if (with == t.rect.CellCount()) return true;
    return automation::Null;
  }
  Variant NumberFormat() override {
    return Uniform(view_.Get(), false,
                   [](const model::Format& f) { return Variant(f.number_format); });
  }
  void SetNumberFormat(const std::string& code) override {
    edit::SetNumberFormat(view_.app(), view_.Get(), code, false);
  }
  Variant NumberFormatLocal() override {
    Variant code = NumberFormat();
    if (!code.IsString()) return code;
    return view_.app().calculation().LocalFormat(code.AsString());
  }
  void SetNumberFormatLocal(const std::string& code) override {
    edit::SetNumberFormat(view_.app(), view_.Get(), code, true);
  }
  std::string NoteText() override {
    Target t = view_.Get();
    const model::Cell* c = t.sheet->Find(t.rect.TopLeft());
    return c && c->note ? *c->note : std::string();
  }
  void SetNoteText(const std::string& text) override {
    edit::SetNote(view_.app(), view_.Get(), text);
  }
  std::int32_t Row() override { return view_.Get().rect.top; }
  std::int32_t Column() override { return view_.Get().rect.left; }
  std::int32_t Count() override { return static_cast<std::int32_t>(view_.Get().rect.CellCount()); }
  std::string Address() override { return AddressOf(view_.Get().rect); }
  Variant RowHeight() override {
    Target t = view_.Get();
    auto h = t.sheet->UniformRowHeight(t.rect.top, t.rect.bottom);
    return h ? Variant(*h) : Variant(automation::Null);
  }
  void SetRowHeight(double points) override {
    edit::SetRowHeight(view_.app(), view_.Get(), points);
  }
  Variant HorizontalAlignment() override {
    return Uniform(view_.Get(), false,
                   [](const model::Format& f) { return AsInt(f.horizontal_alignment); });
  }
  void SetHorizontalAlignment(std::int32_t alignment) override {
    static constexpr std::int32_t kValid[] = {xl::xlGeneral,
                                              xl::xlLeft,
                                              xl::xlCenter,
                                              xl::xlRight,
                                              xl::xlFill,
                                              xl::xlJustify,
                                              xl::xlCenterAcrossSelection,
                                              xl::xlDistributed};
    SetChecked(Attr::HorizontalAlignment, alignment, std::begin(kValid), std::end(kValid),
               "HorizontalAlignment");
  }
  Variant VerticalAlignment() override {
    return Uniform(view_.Get(), false,
                   [](const model::Format& f) { return AsInt(f.vertical_alignment); });
  }
  void SetVerticalAlignment(std::int32_t alignment) override {
    static constexpr std::int32_t kValid[] = {xl::xlTop, xl::xlCenter, xl::xlBottom, xl::xlJustify,
                                              xl::xlDistributed};
    SetChecked(Attr::VerticalAlignment, alignment, std::begin(kValid), std::end(kValid),
               "VerticalAlignment");
  }
  Variant WrapText() override {
    return Uniform(view_.Get(), false, [](const model::Format& f) { return Variant(f.wrap_text); });
  }
  void SetWrapText(bool wrap) override {
    edit::ApplyFormat(view_.app(), view_.Get(), model::Patch().Set(Attr::WrapText, wrap));
  }
  Variant Orientation() override {
    return Uniform(view_.Get(), false, [](const model::Format& f) { return AsInt(f.orientation); });
  }
  void SetOrientation(std::int32_t orientation) override {
    const bool valid = (orientation >= -90 && orientation <= 90) ||
                       orientation == xl::xlHorizontal || orientation == xl::xlVertical ||
                       orientation == xl::xlUpward || orientation == xl::xlDownward;
    if (!valid) view_.app().Fail(view_.app().texts().MethodFailed("Orientation", "Range"));
    // Degrees of 0 are the horizontal orientation.
    edit::ApplyFormat(
        view_.app(), view_.Get(),
        model::Patch().Set(Attr::Orientation, orientation == 0 ? xl::xlHorizontal : orientation));
  }
  Variant Locked() override {
    return Uniform(view_.Get(), false, [](const model::Format& f) { return Variant(f.locked); });
  }
  void SetLocked(bool locked) override {
    edit::ApplyFormat(view_.app(), view_.Get(), model::Patch().Set(Attr::Locked, locked));
  }
  Variant FormulaHidden() override {
    return Uniform(view_.Get(), false,
                   [](const model::Format& f) { return Variant(f.formula_hidden); });
  }
  void SetFormulaHidden(bool hidden) override {
    edit::ApplyFormat(view_.app(), view_.Get(), model::Patch().Set(Attr::FormulaHidden, hidden));
  }
  void Select() override {
    Target t = view_.Get();
    App& app = view_.app();
    if (app.active_book() != t.book || t.book->model->ActiveSheet() != t.sheet) {
      app.Fail(app.texts().MethodFailed("Select", "Range"));
    }
    t.sheet->selection = {t.rect};
    t.sheet->active_cell = t.rect.TopLeft();
    t.sheet->selected_shape.reset();
  }
  void Activate() override {
    Target t = view_.Get();
    const auto& selection = t.sheet->selection;
    const bool inside = t.rect.CellCount() == 1 && !selection.empty() &&
                        selection.front().Contains(t.rect.TopLeft());
    if (!inside) {
      Select();
      return;
    }
    App& app = view_.app();
    if (app.active_book() != t.book || t.book->model->ActiveSheet() != t.sheet) {
      app.Fail(app.texts().MethodFailed("Activate", "Range"));
    }
    t.sheet->active_cell = t.rect.TopLeft();
  }
  void Clear() override { edit::Clear(view_.app(), view_.Get(), ClearKind::All); }
  void ClearContents() override { edit::Clear(view_.app(), view_.Get(), ClearKind::Contents); }
  void ClearFormats() override { edit::Clear(view_.app(), view_.Get(), ClearKind::Formats); }
  void ClearNotes() override { edit::Clear(view_.app(), view_.Get(), ClearKind::Notes); }
  Ref<spreadsheet::Characters> Characters(std::optional<std::int32_t> start,
                                          std::optional<std::int32_t> length) override {
    Target t = view_.Get();
    RangeView first(view_.handle(), {t.book, t.sheet, Rect::Cell(t.rect.TopLeft())});
    return Ref<spreadsheet::Characters>(
        std::make_shared<CharactersObject>(first, std::max(1, start.value_or(1)), length));
  }
  Ref<spreadsheet::Font> Font() override {
    view_.Get();
    return Ref<spreadsheet::Font>(std::make_shared<FontObject>(view_, std::nullopt));
  }
  Ref<spreadsheet::Borders> Borders() override {
    view_.Get();
    return Ref<spreadsheet::Borders>(std::make_shared<BordersObject>(view_));
  }
  Ref<spreadsheet::Interior> Interior() override {
    view_.Get();
    return Ref<spreadsheet::Interior>(std::make_shared<InteriorObject>(view_));
  }
  Ref<spreadsheet::Range> SubRange(const std::string& address) override {
    Target t = view_.Get();
    auto parsed = formula::ParseA1(address);
    App& app = view_.app();
    if (!parsed || !parsed->sheet.empty()) app.Fail(app.texts().MethodFailed("Range", "Range"));
    const auto& a = parsed->area;
    Rect r{a.first.row + t.rect.top - 1, a.first.column + t.rect.left - 1,
           a.last.row + t.rect.top - 1, a.last.column + t.rect.left - 1};
    if (!r.Valid()) app.Fail(app.texts().MethodFailed("Range", "Range"));
    return MakeRange(view_.handle(), {t.book, t.sheet, r});
  }
  Ref<spreadsheet::Worksheet> Worksheet() override {
    Target t = view_.Get();
    return MakeWorksheet(view_.handle(), t.book, t.sheet);
  }

  // Late-bound reads, as a Selection is read.
  Variant GetProperty(std::string_view name) override {
    const std::string member = automation::text::LCase(name);
    if (member == "value") return Value();
    if (member == "text") return Text();
    if (member == "formula") return Formula();
    if (member == "formulalocal") {
      Target t = view_.Get();
      auto& calc = view_.app().calculation();
      return EachCell(
          t, [&](CellRef c) { return Variant(calc.FormulaLocal(*t.book->model, *t.sheet, c)); });
    }
    if (member == "address") return Address();
    if (member == "row") return Row();
    if (member == "column") return Column();
    if (member == "count") return Count();
    return Object::GetProperty(name);
  }

 private:
  template <class Fn>
  Variant EachCell(const Target& t, Fn&& fn) {
    if (t.rect.CellCount() == 1) return fn(t.rect.TopLeft());
    if (t.rect.CellCount() > kMaxArrayCells) {
      view_.app().Fail(view_.app().texts().MethodFailed("Value", "Range"));
    }
    automation::VariantArray array(t.rect.RowCount(), t.rect.ColumnCount());
    for (std::int32_t r = t.rect.top; r <= t.rect.bottom; ++r) {
      for (std::int32_t c = t.rect.left; c <= t.rect.right; ++c) {
        array.At(r - t.rect.top + 1, c - t.rect.left + 1) = fn(CellRef{r, c});
      }
    }
    return automation::MakeArray(std::move(array));
  }
  template <class It>
  void SetChecked(Attr attr, std::int32_t value, It first, It last, const char* property) {
    if (std::find(first, last, value) == last) {
      view_.app().Fail(view_.app().texts().MethodFailed(property, "Range"));
    }
    edit::ApplyFormat(view_.app(), view_.Get(), model::Patch().Set(attr, value));
  }

  RangeView view_;
};

}  // namespace

Ref<spreadsheet::Range> MakeRange(const Handle& h, const Target& target) {
  if (!target.rect.Valid()) h.app->Fail(std::string(h.app->texts().bad_reference));
  return Ref<spreadsheet::Range>(std::make_shared<RangeObject>(RangeView(h, target)));
}

}  // namespace tableur::app
