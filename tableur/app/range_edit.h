#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/variant.h"
#include "tableur/app/learner.h"
#include "tableur/app/references.h"
#include "tableur/model/format.h"

// Changes to ranges, shared by the automation objects and the learner. Each refuses what a
// protected sheet forbids (failing with 1004 and changing nothing), then marks the workbook
// as changed.
namespace tableur::app::edit {

// Refuses a change to the contents of locked cells, or to any format, of a protected sheet.
void CheckContents(const App& app, const Target& target);
void CheckFormats(const App& app, const Target& target);

// Range.Value: one value for every cell, or an array cell by cell.
void SetValue(App& app, const Target& target, const automation::Variant& value);
// Range.Formula and FormulaR1C1: a formula for the first cell, moved for each other one.
void SetFormula(App& app, const Target& target, const automation::Variant& formula, bool r1c1);
// A person typing into the first cell.
void Type(App& app, const Target& target, const std::string& text);
void Clear(App& app, const Target& target, ClearKind kind);
void SetNote(App& app, const Target& target, const std::optional<std::string>& text);

void ApplyFormat(App& app, const Target& target, const model::Patch& patch);
// Number formats: the code in English notation, or in the user's.
void SetNumberFormat(App& app, const Target& target, const std::string& code, bool local);
void ApplyCharacterFormat(App& app, const Target& target, std::int32_t start, std::int32_t length,
                          const model::Patch& patch);
void SetRowHeight(App& app, const Target& target, double points);
void ApplyStyle(App& app, const Target& target, const std::string& name);

// One border of Range.Borders(index). A line drawn on a bare edge is continuous; a line style
// of none takes the weight and the colour back to their defaults.
void SetBorder(App& app, const Target& target, std::int32_t index,
               std::optional<std::int32_t> line_style, std::optional<std::int32_t> weight,
               std::optional<std::int32_t> color_index);
// The fill. A colour given to a cell without fill makes a solid fill; no colour (xlNone)
// removes the fill.
void SetInterior(App& app, const Target& target, std::optional<std::int32_t> color_index,
                 std::optional<std::int32_t> pattern,
                 std::optional<std::int32_t> pattern_color_index);

// Patches of single font attributes, checked as the Font object checks them.
model::Patch FontPatch(const App& app, const FontChange& change);

// Fills the range from its first row (down) or first column (right).
void Fill(App& app, const Target& target, bool down);
// Pastes `from` at the top-left cell of `to`: contents, formats and notes.
void Copy(App& app, const Target& from, const Target& to);

// Colour indexes a font, a border or a fill takes.
bool IsColorIndex(std::int32_t index);

}  // namespace tableur::app::edit
