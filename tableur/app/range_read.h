#pragma once

#include <cstdint>
#include <functional>

#include "platform/runtime/variant.h"
#include "tableur/app/texts.h"
#include "tableur/model/sheet.h"

// Reading a format attribute over a range as the application answers: the value its cells
// share, Null when they differ.
namespace tableur::app::read {

using Getter = std::function<automation::Variant(const model::Format&)>;

// With `characters`, the characters of texts with formats of their own count one by one.
automation::Variant Uniform(const model::Sheet& sheet, const model::Rect& rect, bool characters,
                            const Getter& get);
// The same over characters [start, start + length) of one cell.
automation::Variant UniformCharacters(const model::Sheet& sheet, model::CellRef cell,
                                      std::int32_t start, std::int32_t length, const Getter& get);

enum class EdgeValue { LineStyle, Weight, ColorIndex };
// A border of Range.Borders(index); fails with 1004 through `fail` for an index that names no
// border.
automation::Variant Edge(const model::Sheet& sheet, const model::Rect& rect, std::int32_t index,
                         EdgeValue what, const std::function<void()>& fail);

// "Normal", "Gras", "Italique", "Gras Italique" (or the English words).
std::string FontStyleName(const Texts& texts, bool bold, bool italic);

}  // namespace tableur::app::read
