#include "tableur/formula/value.h"

#include <cmath>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"
#include "tableur/formula/serial_date.h"

namespace tableur::formula {

namespace {

Value Number(double d) {
  if (!std::isfinite(d)) return CellError::Num;
  return d;
}

}  // namespace

bool FitsInACell(std::string_view text) {
  // A character takes at least one byte: most texts need no counting.
  return text.size() <= static_cast<std::size_t>(kMaxCellText) ||
         automation::text::Len(text) <= kMaxCellText;
}

bool IsShowableDate(double serial) {
  return serial >= 0 && serial < kMaxSerial + 1;
}

automation::Variant ToVariant(const Value& v, bool as_date) {
  if (v.IsNumber()) {
    if (as_date && IsShowableDate(v.Number())) return automation::DateValue{v.Number()};
    return v.Number();
  }
  if (v.IsText()) return v.Text();
  if (v.IsBoolean()) return v.Boolean();
  if (v.IsError()) return v.Error();
  return {};
}

Value FromVariant(const automation::Variant& v) {
  using automation::VarType;
  switch (v.Type()) {
    case VarType::Empty:
    case VarType::Null:
      return {};
    case VarType::Integer:
      return static_cast<double>(v.AsInteger());
    case VarType::Long:
      return static_cast<double>(v.AsLong());
    case VarType::Single:
      return Number(static_cast<double>(v.AsSingle()));
    case VarType::Double:
      return Number(v.AsDouble());
    case VarType::Date:
      return Number(v.AsDate().serial);
    case VarType::String:
      return v.AsString();
    case VarType::Boolean:
      return v.AsBoolean();
    case VarType::Error:
      return v.AsError();
    case VarType::Array: {
      const auto& a = v.AsArray();
      if (a.Rows() == 0 || a.Columns() == 0) return {};
      return FromVariant(a.At(1, 1));
    }
    case VarType::Object:
      break;
  }
  automation::RaiseRuntime(automation::errc::TypeMismatch);
}

}  // namespace tableur::formula
