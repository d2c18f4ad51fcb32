#include "tableur/app/range_edit.h"

#include <algorithm>

#include "engine/spreadsheet/constants.h"
#include "tableur/app/borders.h"
#include "tableur/app/calculation.h"
#include "tableur/app/range_read.h"
#include "tableur/model/palette.h"

namespace tableur::app::edit {

namespace {

using model::Attr;
using model::CellRef;
using model::Patch;
using model::Rect;
namespace xl = spreadsheet;

bool AnyLocked(const model::Sheet& sheet, const Rect& rect) {
  bool locked = false;
  sheet.VisitFormats(rect, false, [&](const model::Format& f) {
    locked = f.locked;
    return !locked;
  });
  return locked;
}

template <class Fn>
void ForEachCell(const Rect& rect, Fn&& fn) {
  for (std::int32_t r = rect.top; r <= rect.bottom; ++r) {
    for (std::int32_t c = rect.left; c <= rect.right; ++c)
      fn(CellRef{r, c});
  }
}

// A copied cell: what a paste writes.
struct Clip {
  model::Format format;
  std::vector<model::Sheet::CharacterRun> runs;
  std::optional<std::string> note;
  bool has_runs = false;
};

}  // namespace

bool IsColorIndex(std::int32_t index) {
  return model::IsPaletteIndex(index) || index == xl::xlColorIndexAutomatic;
}

void CheckContents(const App& app, const Target& target) {
  if (target.sheet->protection.contents && AnyLocked(*target.sheet, target.rect)) {
    app.Fail(std::string(app.texts().protected_cell));
  }
}

void CheckFormats(const App& app, const Target& target) {
  if (target.sheet->protection.contents) app.Fail(std::string(app.texts().protected_cell));
}

void SetValue(App& app, const Target& target, const automation::Variant& value) {
  CheckContents(app, target);
  auto& calc = app.calculation();
  model::Workbook& book = *target.book->model;
  if (value.IsArray()) {
    const auto& array = value.AsArray();
    ForEachCell(target.rect, [&](CellRef c) {
      const std::int32_t r = c.row - target.rect.top + 1;
      const std::int32_t k = c.column - target.rect.left + 1;
      calc.SetValue(book, *target.sheet, c,
                    r <= array.Rows() && k <= array.Columns()
                        ? array.At(r, k)
                        : automation::Variant(automation::CellError::NA));
    });
  } else {
    ForEachCell(target.rect, [&](CellRef c) { calc.SetValue(book, *target.sheet, c, value); });
  }
  app.Changed(*target.book);
}

void SetFormula(App& app, const Target& target, const automation::Variant& formula, bool r1c1) {
  if (!formula.IsString()) {
    SetValue(app, target, formula);
    return;
  }
  CheckContents(app, target);
  auto& calc = app.calculation();
  model::Workbook& book = *target.book->model;
  const CellRef first = target.rect.TopLeft();
  if (r1c1) {
    // R1C1 notation means the same relative formula in every cell.
    ForEachCell(target.rect, [&](CellRef c) {
      calc.SetFormulaR1C1(book, *target.sheet, c, formula.AsString());
    });
  } else {
    calc.SetFormula(book, *target.sheet, first, formula.AsString());
    const model::Cell* set = target.sheet->Find(first);
    const std::string text = set ? set->formula : std::string();
    ForEachCell(target.rect, [&](CellRef c) {
      if (c == first) return;
      if (text.empty()) {
        calc.SetFormula(book, *target.sheet, c, formula.AsString());
      } else {
        calc.PasteFormula(book, *target.sheet, c, text, c.row - first.row, c.column - first.column);
      }
    });
  }
  app.Changed(*target.book);
}

void Type(App& app, const Target& target, const std::string& text) {
  Target cell = target;
  cell.rect = Rect::Cell(target.rect.TopLeft());
  CheckContents(app, cell);
  app.calculation().Type(*target.book->model, *target.sheet, cell.rect.TopLeft(), text);
  app.Changed(*target.book);
}

void Clear(App& app, const Target& target, ClearKind kind) {
  model::Sheet& sheet = *target.sheet;
  if (kind == ClearKind::Formats || kind == ClearKind::All) {
    CheckFormats(app, target);
  } else {
    CheckContents(app, target);
  }
  switch (kind) {
    case ClearKind::All:
      sheet.ClearAll(target.rect);
      app.calculation().Cleared(*target.book->model, sheet, target.rect);
      break;
    case ClearKind::Contents:
      sheet.ClearContents(target.rect);
      app.calculation().Cleared(*target.book->model, sheet, target.rect);
      break;
    case ClearKind::Formats:
      sheet.ClearFormats(target.rect);
      break;
    case ClearKind::Notes:
      sheet.ClearNotes(target.rect);
      break;
  }
  app.Changed(*target.book);
}

void SetNote(App& app, const Target& target, const std::optional<std::string>& text) {
  const CellRef cell = target.rect.TopLeft();
  if (target.sheet->protection.contents) app.Fail(std::string(app.texts().protected_cell));
  if (text) {
    target.sheet->Ensure(cell).note = *text;
  } else {
    target.sheet->ClearNotes(Rect::Cell(cell));
  }
  app.Changed(*target.book);
}

void ApplyFormat(App& app, const Target& target, const Patch& patch) {
  CheckFormats(app, target);
  target.sheet->ApplyFormat(target.rect, patch);
  app.Changed(*target.book);
}

void SetNumberFormat(App& app, const Target& target, const std::string& code, bool local) {
  auto& calc = app.calculation();
  const std::string english = local ? calc.EnglishFormat(code) : code;
  calc.CheckFormat(english);
  ApplyFormat(app, target, Patch().Set(Attr::NumberFormat, english));
}

void ApplyCharacterFormat(App& app, const Target& target, std::int32_t start, std::int32_t length,
                          const Patch& patch) {
  CheckFormats(app, target);
  target.sheet->ApplyCharacterFormat(target.rect.TopLeft(), start, length, patch);
  app.Changed(*target.book);
}

void SetRowHeight(App& app, const Target& target, double points) {
  if (points < 0 || points > 409) {
    app.Fail(app.texts().MethodFailed("RowHeight", "Range"));
  }
  CheckFormats(app, target);
  target.sheet->SetRowHeight(target.rect.top, target.rect.bottom, points);
  app.Changed(*target.book);
}

void ApplyStyle(App& app, const Target& target, const std::string& name) {
  const model::Style* style = target.book->model->FindStyle(name);
  if (!style) app.Fail(app.texts().MethodFailed("Style", "Range"));
  ApplyFormat(app, target,
              Patch::Groups(style->format, style->include_number, style->include_font,
                            style->include_alignment, style->include_border,
                            style->include_patterns, style->include_protection));
}

void SetBorder(App& app, const Target& target, std::int32_t index,
               std::optional<std::int32_t> line_style, std::optional<std::int32_t> weight,
               std::optional<std::int32_t> color_index) {
  const auto edges = WriteEdges(target.rect, index);
  auto fail = [&] { app.Fail(app.texts().MethodFailed("Borders", "Range")); };
  if (edges.empty()) {
    // An inside border of a range one cell wide or high draws nothing.
    if (!ReadEdge(target.rect, index)) fail();
    return;
  }
  // Continuous, dashed, dotted, double, none, dash-dot, dash-dot-dot, slanted dash-dot.
  static constexpr std::int32_t kStyles[] = {
      xl::xlContinuous, xl::xlDash, xl::xlDot, xl::xlDouble, xl::xlLineStyleNone, 4, 5, 13};
  if (line_style &&
      std::find(std::begin(kStyles), std::end(kStyles), *line_style) == std::end(kStyles)) {
    fail();
  }
  if (weight && *weight != xl::xlHairline && *weight != xl::xlThin && *weight != xl::xlMedium &&
      *weight != xl::xlThick) {
    fail();
  }
  if (color_index && !IsColorIndex(*color_index) && *color_index != xl::xlColorIndexNone) fail();
  CheckFormats(app, target);

  const bool bare = line_style == xl::xlLineStyleNone;
  bool was_bare = false;
  if (!bare && !line_style) {
    // A weight or a colour given to edges without a line draws a continuous one.
    auto current = read::Edge(*target.sheet, target.rect, index, read::EdgeValue::LineStyle, fail);
    was_bare = current == automation::Variant(xl::xlLineStyleNone);
  }
  for (const EdgeCells& e : edges) {
    Patch p;
    if (bare) {
      p.Set(model::EdgeAttr(e.edge, model::EdgePart::LineStyle), xl::xlLineStyleNone)
          .Set(model::EdgeAttr(e.edge, model::EdgePart::Weight), xl::xlThin)
          .Set(model::EdgeAttr(e.edge, model::EdgePart::Color), xl::xlColorIndexNone);
    } else {
      if (line_style || was_bare) {
        p.Set(model::EdgeAttr(e.edge, model::EdgePart::LineStyle),
              line_style.value_or(xl::xlContinuous));
      }
      if (weight) p.Set(model::EdgeAttr(e.edge, model::EdgePart::Weight), *weight);
      if (color_index) p.Set(model::EdgeAttr(e.edge, model::EdgePart::Color), *color_index);
    }
    target.sheet->ApplyFormat(e.cells, p);
  }
  app.Changed(*target.book);
}

void SetInterior(App& app, const Target& target, std::optional<std::int32_t> color_index,
                 std::optional<std::int32_t> pattern,
                 std::optional<std::int32_t> pattern_color_index) {
  auto fail = [&] { app.Fail(app.texts().MethodFailed("Interior", "Range")); };
  auto valid_color = [](std::int32_t c) { return IsColorIndex(c) || c == xl::xlColorIndexNone; };
  if (color_index && !valid_color(*color_index)) fail();
  if (pattern_color_index && !valid_color(*pattern_color_index)) fail();
  static constexpr std::int32_t kPatterns[] = {xl::xlSolid,
                                               xl::xlPatternNone,
                                               xl::xlGray75,
                                               xl::xlGray50,
                                               xl::xlGray25,
                                               17,
                                               18,
                                               -4128,
                                               -4166,
                                               -4121,
                                               -4162,
                                               9,
                                               10,
                                               11,
                                               12,
                                               13,
                                               14,
                                               15,
                                               16};
  if (pattern &&
      std::find(std::begin(kPatterns), std::end(kPatterns), *pattern) == std::end(kPatterns)) {
    fail();
  }
  CheckFormats(app, target);

  Patch p;
  const bool remove =
      (color_index == xl::xlColorIndexNone && !pattern) || pattern == xl::xlPatternNone;
  if (remove) {
    p.Set(Attr::InteriorColor, xl::xlColorIndexNone)
        .Set(Attr::InteriorPattern, xl::xlPatternNone)
        .Set(Attr::InteriorPatternColor, xl::xlColorIndexNone);
  } else {
    if (color_index) p.Set(Attr::InteriorColor, *color_index);
    if (pattern) p.Set(Attr::InteriorPattern, *pattern);
    if (pattern_color_index) p.Set(Attr::InteriorPatternColor, *pattern_color_index);
    // Cells without a fill get a solid one in the automatic pattern colour.
    auto current = read::Uniform(*target.sheet, target.rect, false, [](const model::Format& f) {
      return automation::Variant(f.interior.pattern);
    });
    if (!(current == automation::Variant(xl::xlSolid)) && !pattern &&
        (current.IsNull() || current == automation::Variant(xl::xlPatternNone))) {
      p.Set(Attr::InteriorPattern, xl::xlSolid);
      if (!pattern_color_index) p.Set(Attr::InteriorPatternColor, xl::xlColorIndexAutomatic);
    }
    if (pattern && !color_index) {
      auto color = read::Uniform(*target.sheet, target.rect, false, [](const model::Format& f) {
        return automation::Variant(f.interior.color_index);
      });
      if (color == automation::Variant(xl::xlColorIndexNone)) {
        p.Set(Attr::InteriorColor, xl::xlColorIndexAutomatic);
      }
      if (!pattern_color_index) p.Set(Attr::InteriorPatternColor, xl::xlColorIndexAutomatic);
    }
  }
  target.sheet->ApplyFormat(target.rect, p);
  app.Changed(*target.book);
}

Patch FontPatch(const App& app, const FontChange& change) {
  auto fail = [&](const char* property) { app.Fail(app.texts().MethodFailed(property, "Font")); };
  Patch p;
  if (change.name) {
    if (change.name->empty()) fail("Name");
    p.Set(Attr::FontName, *change.name);
  }
  if (change.size) {
    if (*change.size < 1 || *change.size > 409) fail("Size");
    p.Set(Attr::FontSize, *change.size);
  }
  if (change.bold) p.Set(Attr::Bold, *change.bold);
  if (change.italic) p.Set(Attr::Italic, *change.italic);
  if (change.underline) {
    static constexpr std::int32_t kUnderlines[] = {
        xl::xlUnderlineStyleNone, xl::xlUnderlineStyleSingle, xl::xlUnderlineStyleDouble, 4, 5};
    if (std::find(std::begin(kUnderlines), std::end(kUnderlines), *change.underline) ==
        std::end(kUnderlines)) {
      fail("Underline");
    }
    p.Set(Attr::Underline, *change.underline);
  }
  if (change.strikethrough) p.Set(Attr::Strikethrough, *change.strikethrough);
  // A text is either raised or lowered.
  if (change.superscript) {
    p.Set(Attr::Superscript, *change.superscript);
    if (*change.superscript) p.Set(Attr::Subscript, false);
  }
  if (change.subscript) {
    p.Set(Attr::Subscript, *change.subscript);
    if (*change.subscript) p.Set(Attr::Superscript, false);
  }
  if (change.color_index) {
    std::int32_t c = *change.color_index;
    if (c == xl::xlColorIndexNone) c = xl::xlColorIndexAutomatic;
    if (!IsColorIndex(c)) fail("ColorIndex");
    p.Set(Attr::FontColor, c);
  }
  return p;
}

void Fill(App& app, const Target& target, bool down) {
  CheckContents(app, target);
  CheckFormats(app, target);
  const Rect& r = target.rect;
  // Each column (down) or row (right) is a copy of its first cell.
  if (down) {
    for (std::int32_t c = r.left; c <= r.right; ++c) {
      if (r.bottom > r.top) {
        Copy(app, {target.book, target.sheet, Rect::Cell({r.top, c})},
             {target.book, target.sheet, {r.top + 1, c, r.bottom, c}});
      }
    }
  } else {
    for (std::int32_t row = r.top; row <= r.bottom; ++row) {
      if (r.right > r.left) {
        Copy(app, {target.book, target.sheet, Rect::Cell({row, r.left})},
             {target.book, target.sheet, {row, r.left + 1, row, r.right}});
      }
    }
  }
  app.Changed(*target.book);
}

void Copy(App& app, const Target& from, const Target& to) {
  // A single cell copied onto a range fills it; a range pastes at the target's first cell.
  Rect dest = to.rect;
  if (from.rect.CellCount() != 1) {
    dest = {to.rect.top, to.rect.left, to.rect.top + from.rect.RowCount() - 1,
            to.rect.left + from.rect.ColumnCount() - 1};
    if (!dest.Valid()) app.Fail(std::string(app.texts().bad_reference));
  }
  Target target{to.book, to.sheet, dest};
  CheckContents(app, target);
  CheckFormats(app, target);

  // Everything is read before anything is written: the ranges may overlap.
  std::vector<Clip> clips;
  std::vector<std::optional<model::Cell>> contents;
  ForEachCell(from.rect, [&](CellRef c) {
    Clip clip;
    clip.format = from.sheet->EffectiveFormat(c);
    const model::Cell* cell = from.sheet->Find(c);
    if (cell) {
      clip.note = cell->note;
      if (!cell->runs.empty()) {
        clip.runs = from.sheet->CharacterFormats(c);
        clip.has_runs = true;
      }
      contents.emplace_back(*cell);
    } else {
      contents.emplace_back();
    }
    clips.push_back(std::move(clip));
  });
  model::Workbook& book = *to.book->model;
  auto& calc = app.calculation();
  const bool single = from.rect.CellCount() == 1;
  std::vector<std::pair<model::Format, std::vector<CellRef>>> by_format;
  std::size_t i = 0;
  ForEachCell(dest, [&](CellRef c) {
    const std::size_t k = single ? 0 : i++;
    const CellRef source = single ? from.rect.TopLeft()
                                  : CellRef{from.rect.top + (c.row - dest.top),
                                            from.rect.left + (c.column - dest.left)};
    const std::optional<model::Cell>& content = contents[k];
    if (content && content->HasFormula()) {
      calc.PasteFormula(book, *to.sheet, c, content->formula, c.row - source.row,
                        c.column - source.column);
    } else {
      calc.SetConstant(book, *to.sheet, c, content ? content->value : model::Value());
    }
    auto it = std::find_if(by_format.begin(), by_format.end(),
                           [&](const auto& e) { return e.first == clips[k].format; });
    if (it == by_format.end()) {
      by_format.push_back({clips[k].format, {c}});
    } else {
      it->second.push_back(c);
    }
    if (clips[k].note) to.sheet->Ensure(c).note = clips[k].note;
  });
  for (const auto& [format, cells] : by_format) {
    to.sheet->ApplyFormatAt(cells, Patch::All(format));
  }
  i = 0;
  ForEachCell(dest, [&](CellRef c) {
    const std::size_t k = single ? 0 : i++;
    if (clips[k].has_runs) to.sheet->SetCharacterFormats(c, clips[k].runs);
  });
  app.Changed(*to.book);
}

}  // namespace tableur::app::edit
