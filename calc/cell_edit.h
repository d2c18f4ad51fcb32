#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/formats.h"
#include "calc/formula_text.h"
#include "calc/objects.h"
#include "platform/runtime/variant.h"

// Changes to cells, shared by the automation objects and the learner. Each refuses a locked
// cell of a protected sheet as the course's application does, with its 1004.
namespace calc::edit {

void CheckUnlocked(Instance& app, const Target& target);

void SetValue(Instance& app, const Target& target, const automation::Variant& value);
// A formula in the first cell, the others following it relatively, as a fill would.
void SetFormula(Instance& app, const Target& target, const automation::Variant& formula,
                FormulaText::Style style);
// English or the user's notation; a code the office cannot read fails with 1004.
void SetNumberFormat(Instance& app, const Target& target, const std::string& code, bool local);
// The note of the first cell; none deletes it.
void SetNote(Instance& app, const Target& target, const std::optional<std::string>& text);
void SetRowHeight(Instance& app, const Target& target, double points);
// The height of the rows in points; none when they differ.
std::optional<double> RowHeight(const Target& target);

struct Alignment {
  std::optional<std::int32_t> horizontal{};
  std::optional<std::int32_t> vertical{};
  std::optional<bool> wrap{};
  std::optional<std::int32_t> orientation{};
};
void SetAlignment(Instance& app, const Target& target, const Alignment& change);
void SetProtection(Instance& app, const Target& target, std::optional<bool> locked,
                   std::optional<bool> hidden);

// xlColorIndexNone takes the fill away.
void SetFill(Instance& app, const Target& target, std::int32_t color_index);

// Border indices: the edges, the inner lines, the diagonals, and the legacy xlLeft... names.
bool IsEdge(std::int32_t index);
// The line of a border where the cells agree on `field` (on all of it when left out); none
// when they differ there.
enum class EdgeField { LineStyle, Weight, ColorIndex, All };
std::optional<formats::Line> ReadEdge(const Target& target, std::int32_t index,
                                      std::optional<EdgeField> field = std::nullopt);
void SetBorder(Instance& app, const Target& target, std::int32_t index,
               std::optional<std::int32_t> line_style, std::optional<std::int32_t> weight,
               std::optional<std::int32_t> color_index);

// Fills the range from its first row (down) or its first column (right).
void FillDown(Instance& app, const Target& target, bool down);

enum class Clearing { All, Formats, Contents, Notes };
void Clear(Instance& app, const Target& target, Clearing what);

}  // namespace calc::edit
