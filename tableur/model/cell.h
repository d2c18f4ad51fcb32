#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tableur/model/format_store.h"
#include "tableur/model/value.h"

namespace tableur::model {

// Consecutive characters of a text that carry font attributes of their own.
struct Run {
  std::int32_t length = 0;  // characters (code points)
  LayerId font = 0;         // font attributes only; 0: none of their own
  friend bool operator==(const Run&, const Run&) = default;
};

struct Cell {
  // The constant, or the last result of the formula.
  Value value;
  // The formula in English notation, A1 style, with its "=" and its spaces as entered;
  // empty for a constant.
  std::string formula;
  LayerId format = 0;
  // Character formats of a text constant: runs covering the whole text, or none.
  std::vector<Run> runs;
  std::optional<std::string> note;

  bool HasFormula() const { return !formula.empty(); }
  // Neither a value nor a formula (it may still carry a format or a note).
  bool IsBlank() const { return value.IsEmpty() && formula.empty(); }
};

}  // namespace tableur::model
