#pragma once

#include <string>
#include <variant>

#include "platform/runtime/variant.h"

namespace tableur::model {

using automation::CellError;

// What a cell holds, or what a formula gives: nothing, a number, a text, a Boolean or an error
// value. Dates are numbers (serial days); a date format makes them read as dates.
class Value {
 public:
  Value() = default;
  Value(double d) : v_(d) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(bool b) : v_(b) {}
  Value(CellError e) : v_(e) {}

  bool IsEmpty() const { return v_.index() == 0; }
  bool IsNumber() const { return std::holds_alternative<double>(v_); }
  bool IsText() const { return std::holds_alternative<std::string>(v_); }
  bool IsBoolean() const { return std::holds_alternative<bool>(v_); }
  bool IsError() const { return std::holds_alternative<CellError>(v_); }

  // Each of these is only valid for a value of its kind.
  double Number() const { return std::get<double>(v_); }
  const std::string& Text() const { return std::get<std::string>(v_); }
  bool Boolean() const { return std::get<bool>(v_); }
  CellError Error() const { return std::get<CellError>(v_); }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, double, std::string, bool, CellError> v_;
};

}  // namespace tableur::model
