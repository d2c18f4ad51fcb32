#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "tableur/model/format.h"
#include "tableur/model/types.h"

namespace tableur::app {

// The cells and the edge a border index of a range reads: the left edge of its first column
// for xlEdgeLeft, the right edges of all but its last column for xlInsideVertical, ...
struct EdgeCells {
  model::Rect cells;
  model::Edge edge;
};

// Where an index of Range.Borders reads; none for an index that names no border. An inside
// border of a range one cell wide reads nothing (nullopt inside the optional).
std::optional<std::optional<EdgeCells>> ReadEdge(const model::Rect& range, std::int32_t index);

// Where setting that border writes: the edge itself and the same line seen from the
// neighbouring cells (a cell's right edge is its right neighbour's left edge). Empty for an
// index that names no border.
std::vector<EdgeCells> WriteEdges(const model::Rect& range, std::int32_t index);

}  // namespace tableur::app
