#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/runtime/variant.h"

namespace tableur::formula {

using automation::CellError;

// What a cell holds or a formula gives: nothing, a number (dates and times are numbers), a
// text, a Boolean or an error value.
class Value {
 public:
  Value() = default;
  Value(double d) : v_(d) {}
  Value(int i) : v_(static_cast<double>(i)) {}
  Value(bool b) : v_(b) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(CellError e) : v_(e) {}

  bool IsEmpty() const noexcept { return v_.index() == 0; }
  bool IsNumber() const noexcept { return std::holds_alternative<double>(v_); }
  bool IsText() const noexcept { return std::holds_alternative<std::string>(v_); }
  bool IsBoolean() const noexcept { return std::holds_alternative<bool>(v_); }
  bool IsError() const noexcept { return std::holds_alternative<CellError>(v_); }

  // The stored value; asking for another kind is a programming error (std::bad_variant_access).
  double Number() const { return std::get<double>(v_); }
  const std::string& Text() const { return std::get<std::string>(v_); }
  bool Boolean() const { return std::get<bool>(v_); }
  CellError Error() const { return std::get<CellError>(v_); }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, double, std::string, bool, CellError> v_;
};

// The longest text a cell holds, in characters; a formula's longer text is #VALUE!.
inline constexpr std::int32_t kMaxCellText = 32767;
bool FitsInACell(std::string_view text);

// The serials a date format can show, 0 to the last moment of 31 December 9999; others show
// as "########" and read back as numbers, not Dates.
bool IsShowableDate(double serial);

// As Range.Value hands it out: Empty, Double, String, Boolean or an error value. A number
// shown with a date format is a Date (`as_date`) when it is one the format can show.
automation::Variant ToVariant(const Value& v, bool as_date = false);
// As Range.Value takes it: every number type and dates become numbers (#NUM! for an infinity
// or a NaN, which no cell holds); Null and objects are not cell values and fail with error
// 13; an array takes its first element.
Value FromVariant(const automation::Variant& v);

}  // namespace tableur::formula
