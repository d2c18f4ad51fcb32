#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tableur/formula/context.h"
#include "tableur/formula/formula.h"

namespace tableur::formula {

// One run of a macro of the macro language: the arguments it was called with, the names
// ARGUMENT gave them, and what RETURN answered. The runner evaluates the macro's cells one
// after the other with the same frame until Returned().
class MacroFrame {
 public:
  explicit MacroFrame(std::vector<Value> arguments = {}) : arguments_(std::move(arguments)) {}

  bool Returned() const { return returned_; }
  const Value& Result() const { return result_; }

  // ARGUMENT("name"): the next argument, which the name then stands for (Empty when the
  // caller gave no more).
  Value TakeArgument(std::string_view name);
  const Value* Local(std::string_view name) const;
  // RETURN(value).
  void Return(Value result);

 private:
  std::vector<Value> arguments_;
  std::size_t next_ = 0;
  std::vector<std::pair<std::string, Value>> locals_;
  bool returned_ = false;
  Value result_;
};

// The formula's value at `site`. A reference as the result gives the value where it meets
// the formula's row or column (implicit intersection). The macro functions give #NAME? here.
Value Evaluate(const Formula& formula, const EvaluationContext& workbook, const Site& site);
// The same for a cell of a running macro: ARGUMENT, RETURN and DIRECTORY work with the frame,
// and DIRECTORY(folder) changes the application's current folder through the context.
Value Evaluate(const Formula& formula, EvaluationContext& workbook, const Site& site,
               MacroFrame* macro);

// The value a cell on a circular reference takes.
inline constexpr CellError kCircularReference = CellError::Ref;

}  // namespace tableur::formula
