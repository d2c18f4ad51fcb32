#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/object.h"

namespace automation {

// The platform's variant types, numbered as its VarType function numbers them.
enum class VarType : std::uint16_t {
  Empty = 0,
  Null = 1,
  Integer = 2,
  Long = 3,
  Single = 4,
  Double = 5,
  Date = 7,
  String = 8,
  Object = 9,
  Error = 10,
  Boolean = 11,
  Array = 0x200C,  // an array of variants
};

// The spreadsheet's error values, by the codes its CVErr function takes.
enum class CellError : std::int32_t {
  Null = 2000,   // #NULL!
  Div0 = 2007,   // #DIV/0!
  Value = 2015,  // #VALUE!
  Ref = 2023,    // #REF!
  Name = 2029,   // #NAME?
  Num = 2036,    // #NUM!
  NA = 2042,     // #N/A
};

// The text the spreadsheet shows for an error value ("#DIV/0!").
std::string_view CellErrorText(CellError e);

// A date: days since 30 December 1899, the time of day as the fraction.
struct DateValue {
  double serial = 0;
  friend bool operator==(DateValue, DateValue) = default;
};

struct NullValue {
  friend bool operator==(NullValue, NullValue) = default;
};
inline constexpr NullValue Null{};

class VariantArray;

// A value as it crosses an automation interface.
class Variant {
 public:
  Variant() = default;
  Variant(NullValue) : v_(NullValue{}) {}
  Variant(bool b) : v_(b) {}
  Variant(std::int16_t i) : v_(i) {}
  Variant(std::int32_t i) : v_(i) {}
  Variant(float f) : v_(f) {}
  Variant(double d) : v_(d) {}
  Variant(DateValue d) : v_(d) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(std::string_view s) : v_(std::string(s)) {}
  Variant(const char* s) : v_(std::string(s)) {}
  Variant(CellError e) : v_(e) {}
  Variant(ObjectRef o) : v_(std::move(o)) {}
  Variant(std::shared_ptr<const VariantArray> a) : v_(std::move(a)) {}

  VarType Type() const noexcept;
  bool IsEmpty() const noexcept { return v_.index() == 0; }
  bool IsNull() const noexcept { return std::holds_alternative<NullValue>(v_); }
  bool IsError() const noexcept { return std::holds_alternative<CellError>(v_); }
  bool IsObject() const noexcept { return std::holds_alternative<ObjectRef>(v_); }
  bool IsArray() const noexcept {
    return std::holds_alternative<std::shared_ptr<const VariantArray>>(v_);
  }
  bool IsString() const noexcept { return std::holds_alternative<std::string>(v_); }
  bool IsBoolean() const noexcept { return std::holds_alternative<bool>(v_); }
  bool IsDate() const noexcept { return std::holds_alternative<DateValue>(v_); }
  // Integer, Long, Single or Double.
  bool IsNumber() const noexcept;

  // The stored value of one type; a value of another type fails with error 13.
  bool AsBoolean() const;
  std::int16_t AsInteger() const;
  std::int32_t AsLong() const;
  float AsSingle() const;
  double AsDouble() const;
  DateValue AsDate() const;
  const std::string& AsString() const;
  CellError AsError() const;
  const ObjectRef& AsObject() const;
  const VariantArray& AsArray() const;

  // The same type and the same stored value (Null equals Null here): for tests and caches,
  // not the language's comparison (see Compare in convert.h).
  friend bool operator==(const Variant& a, const Variant& b);

 private:
  std::variant<std::monostate, NullValue, bool, std::int16_t, std::int32_t, float, double,
               DateValue, std::string, CellError, ObjectRef, std::shared_ptr<const VariantArray>>
      v_;
};

// A two-dimensional array with 1-based rows and columns, as multi-cell values come.
class VariantArray {
 public:
  VariantArray(std::int32_t rows, std::int32_t columns);

  std::int32_t Rows() const noexcept { return rows_; }
  std::int32_t Columns() const noexcept { return columns_; }
  // 1-based; outside the bounds fails with error 9.
  const Variant& At(std::int32_t row, std::int32_t column) const;
  Variant& At(std::int32_t row, std::int32_t column);

  friend bool operator==(const VariantArray& a, const VariantArray& b) = default;

 private:
  std::size_t Index(std::int32_t row, std::int32_t column) const;

  std::int32_t rows_;
  std::int32_t columns_;
  std::vector<Variant> cells_;
};

// Wraps an array into a variant.
Variant MakeArray(VariantArray a);

// A Boolean as it crosses an interface: True is -1, False is 0.
using VbBool = std::int16_t;
inline constexpr VbBool VbTrue = -1;
inline constexpr VbBool VbFalse = 0;
constexpr VbBool ToVbBool(bool b) noexcept { return b ? VbTrue : VbFalse; }

}  // namespace automation
