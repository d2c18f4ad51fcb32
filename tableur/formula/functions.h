#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The worksheet functions the application knows, with their names in its two languages.
namespace tableur::formula {

enum class FunctionId : std::uint16_t {
  Unknown,  // a name followed by "(" that is no function: evaluates to #NAME?
  Sum,
  Product,
  Average,
  Min,
  Max,
  Count,
  CountA,
  If,
  Round,
  RoundUp,
  RoundDown,
  Int,
  Mod,
  Sqrt,
  Abs,
  And,
  Or,
  Not,
  True,
  False,
  Today,
  Now,
  Date,
  Year,
  Month,
  Day,
  Concatenate,
  Len,
  IsBlank,
  IsError,
  NA,
  Pi,
  // Functions of the macro language, valid on a macro sheet only.
  Argument,
  Return,
  Directory,
};

struct FunctionInfo {
  FunctionId id;
  std::string_view english;
  std::string_view french;
  std::uint8_t min_args;
  std::uint8_t max_args;
  bool is_volatile;  // recalculated after every change (TODAY, NOW)
  bool macro_only;
};

// The most arguments a function call takes.
inline constexpr int kMaxArguments = 30;

const FunctionInfo& Info(FunctionId id);
// A function by its name in the language (1033 English, 1036 French), letter case ignored.
std::optional<FunctionId> FindFunction(std::string_view name, std::uint32_t language);
// The name a function shows in the language.
std::string_view FunctionName(FunctionId id, std::uint32_t language);

}  // namespace tableur::formula
