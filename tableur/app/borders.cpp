#include "tableur/app/borders.h"

#include "engine/spreadsheet/constants.h"

namespace tableur::app {

namespace {

using model::Edge;
using model::Rect;

enum class Index { Left, Top, Bottom, Right, DiagonalDown, DiagonalUp, InsideV, InsideH, None };

Index Classify(std::int32_t index) {
  switch (index) {
    case spreadsheet::xlEdgeLeft:
    case spreadsheet::xlLeft:
      return Index::Left;
    case spreadsheet::xlEdgeTop:
    case spreadsheet::xlTop:
      return Index::Top;
    case spreadsheet::xlEdgeBottom:
    case spreadsheet::xlBottom:
      return Index::Bottom;
    case spreadsheet::xlEdgeRight:
    case spreadsheet::xlRight:
      return Index::Right;
    case spreadsheet::xlDiagonalDown:
      return Index::DiagonalDown;
    case spreadsheet::xlDiagonalUp:
      return Index::DiagonalUp;
    case spreadsheet::xlInsideVertical:
      return Index::InsideV;
    case spreadsheet::xlInsideHorizontal:
      return Index::InsideH;
    default:
      return Index::None;
  }
}

Rect Column(const Rect& r, std::int32_t c) {
  return {r.top, c, r.bottom, c};
}
Rect Row(const Rect& r, std::int32_t row) {
  return {row, r.left, row, r.right};
}

}  // namespace

std::optional<std::optional<EdgeCells>> ReadEdge(const Rect& r, std::int32_t index) {
  switch (Classify(index)) {
    case Index::Left:
      return EdgeCells{Column(r, r.left), Edge::Left};
    case Index::Right:
      return EdgeCells{Column(r, r.right), Edge::Right};
    case Index::Top:
      return EdgeCells{Row(r, r.top), Edge::Top};
    case Index::Bottom:
      return EdgeCells{Row(r, r.bottom), Edge::Bottom};
    case Index::DiagonalDown:
      return EdgeCells{r, Edge::DiagonalDown};
    case Index::DiagonalUp:
      return EdgeCells{r, Edge::DiagonalUp};
    case Index::InsideV:
      if (r.left == r.right) return std::optional<EdgeCells>();
      return EdgeCells{{r.top, r.left, r.bottom, r.right - 1}, Edge::Right};
    case Index::InsideH:
      if (r.top == r.bottom) return std::optional<EdgeCells>();
      return EdgeCells{{r.top, r.left, r.bottom - 1, r.right}, Edge::Bottom};
    case Index::None:
      break;
  }
  return std::nullopt;
}

std::vector<EdgeCells> WriteEdges(const Rect& r, std::int32_t index) {
  std::vector<EdgeCells> out;
  switch (Classify(index)) {
    case Index::Left:
      out.push_back({Column(r, r.left), Edge::Left});
      if (r.left > 1) out.push_back({Column(r, r.left - 1), Edge::Right});
      break;
    case Index::Right:
      out.push_back({Column(r, r.right), Edge::Right});
      if (r.right < model::kColumnCount) out.push_back({Column(r, r.right + 1), Edge::Left});
      break;
    case Index::Top:
      out.push_back({Row(r, r.top), Edge::Top});
      if (r.top > 1) out.push_back({Row(r, r.top - 1), Edge::Bottom});
      break;
    case Index::Bottom:
      out.push_back({Row(r, r.bottom), Edge::Bottom});
      if (r.bottom < model::kRowCount) out.push_back({Row(r, r.bottom + 1), Edge::Top});
      break;
    case Index::DiagonalDown:
      out.push_back({r, Edge::DiagonalDown});
      break;
    case Index::DiagonalUp:
      out.push_back({r, Edge::DiagonalUp});
      break;
    case Index::InsideV:
      if (r.left < r.right) {
        out.push_back({{r.top, r.left, r.bottom, r.right - 1}, Edge::Right});
        out.push_back({{r.top, r.left + 1, r.bottom, r.right}, Edge::Left});
      }
      break;
    case Index::InsideH:
      if (r.top < r.bottom) {
        out.push_back({{r.top, r.left, r.bottom - 1, r.right}, Edge::Bottom});
        out.push_back({{r.top + 1, r.left, r.bottom, r.right}, Edge::Top});
      }
      break;
    case Index::None:
      break;
  }
  return out;
}

}  // namespace tableur::app
