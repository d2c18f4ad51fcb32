#include "tableur/app/range_read.h"

#include "engine/spreadsheet/constants.h"
#include "tableur/app/borders.h"

namespace tableur::app::read {

namespace {

// Visits formats until two of them give different values.
template <class Visit>
automation::Variant Collect(Visit&& visit, const Getter& get) {
  std::optional<automation::Variant> first;
  bool mixed = false;
  visit([&](const model::Format& f) {
    automation::Variant v = get(f);
    if (!first) {
      first = std::move(v);
      return true;
    }
    if (!(*first == v)) mixed = true;
    return !mixed;
  });
  if (mixed) return automation::Null;
  return first.value_or(automation::Variant());
}

}  // namespace

automation::Variant Uniform(const model::Sheet& sheet, const model::Rect& rect, bool characters,
                            const Getter& get) {
  return Collect([&](auto&& fn) { sheet.VisitFormats(rect, characters, fn); }, get);
}

automation::Variant UniformCharacters(const model::Sheet& sheet, model::CellRef cell,
                                      std::int32_t start, std::int32_t length, const Getter& get) {
  return Collect([&](auto&& fn) { sheet.VisitCharacterFormats(cell, start, length, fn); }, get);
}

automation::Variant Edge(const model::Sheet& sheet, const model::Rect& rect, std::int32_t index,
                         EdgeValue what, const std::function<void()>& fail) {
  auto where = ReadEdge(rect, index);
  if (!where) fail();
  model::EdgeFormat bare;
  auto value = [what](const model::EdgeFormat& e) -> automation::Variant {
    switch (what) {
      case EdgeValue::LineStyle:
        return e.line_style;
      case EdgeValue::Weight:
        return e.weight;
      case EdgeValue::ColorIndex:
        // A line drawn without a colour of its own shows in the automatic colour.
        if (!e.IsBare() && e.color_index == spreadsheet::xlColorIndexNone) {
          return spreadsheet::xlColorIndexAutomatic;
        }
        return e.color_index;
    }
    return {};
  };
  if (!*where) return value(bare);
  const EdgeCells cells = **where;
  return Uniform(sheet, cells.cells, false,
                 [&](const model::Format& f) { return value(f.edge(cells.edge)); });
}

std::string FontStyleName(const Texts& texts, bool bold, bool italic) {
  if (bold && italic) return std::string(texts.bold_italic);
  if (bold) return std::string(texts.bold);
  if (italic) return std::string(texts.italic);
  return std::string(texts.regular);
}

}  // namespace tableur::app::read
