#include "content/workbooks/compose.h"

#include <stdexcept>

#include "engine/spreadsheet/constants.h"
#include "tableur/formula/reference.h"

namespace content {

using tableur::model::Attr;
using tableur::model::EdgeAttr;
using tableur::model::EdgePart;
using tableur::model::Patch;

tableur::model::Rect Area(std::string_view a1) {
  const auto address = tableur::formula::ParseA1(a1);
  if (!address) throw std::invalid_argument("not an address: " + std::string(a1));
  const auto& area = address->area;
  return {area.first.row, area.first.column, area.last.row, area.last.column};
}

tableur::model::CellRef Cell(std::string_view a1) {
  return Area(a1).TopLeft();
}

void Put(tableur::model::Sheet& sheet, std::string_view a1, tableur::model::Value value,
         std::string formula) {
  sheet.SetContent(Cell(a1), std::move(value), std::move(formula));
}

void Format(tableur::model::Sheet& sheet, std::string_view a1, const Patch& patch) {
  sheet.ApplyFormat(Area(a1), patch);
}

Patch EdgeLine(tableur::model::Edge edge, std::int32_t style, std::int32_t weight,
               std::int32_t color) {
  return Patch()
      .Set(EdgeAttr(edge, EdgePart::LineStyle), style)
      .Set(EdgeAttr(edge, EdgePart::Weight), weight)
      .Set(EdgeAttr(edge, EdgePart::Color), color);
}

Patch& Merge(Patch& patch, const Patch& more) {
  for (const auto& [attr, value] : more.Entries())
    patch.Set(attr, value);
  return patch;
}

Patch SolidFill(std::int32_t color, std::int32_t pattern_color) {
  return Patch()
      .Set(Attr::InteriorPattern, spreadsheet::xlSolid)
      .Set(Attr::InteriorColor, color)
      .Set(Attr::InteriorPatternColor, pattern_color);
}

}  // namespace content
