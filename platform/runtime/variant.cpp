#include "platform/runtime/variant.h"

#include <type_traits>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"

namespace automation {

std::string_view CellErrorText(CellError e) {
  switch (e) {
    case CellError::Null: return "#NULL!";
    case CellError::Div0: return "#DIV/0!";
    case CellError::Value: return "#VALUE!";
    case CellError::Ref: return "#REF!";
    case CellError::Name: return "#NAME?";
    case CellError::Num: return "#NUM!";
    case CellError::NA: return "#N/A";
  }
  return "#VALUE!";
}

Variant Object::GetProperty(std::string_view) { RaiseRuntime(errc::ObjectDoesNotSupport); }

VarType Variant::Type() const noexcept {
  switch (v_.index()) {
    case 0: return VarType::Empty;
    case 1: return VarType::Null;
    case 2: return VarType::Boolean;
    case 3: return VarType::Integer;
    case 4: return VarType::Long;
    case 5: return VarType::Single;
    case 6: return VarType::Double;
    case 7: return VarType::Date;
    case 8: return VarType::String;
    case 9: return VarType::Error;
    case 10: return VarType::Object;
    default: return VarType::Array;
  }
}

bool Variant::IsNumber() const noexcept {
  switch (Type()) {
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double: return true;
    default: return false;
  }
}

namespace {
template <class T, class V>
const T& Stored(const V& v) {
  if (const T* p = std::get_if<T>(&v)) return *p;
  RaiseRuntime(errc::TypeMismatch);
}
}  // namespace

bool Variant::AsBoolean() const { return Stored<bool>(v_); }
std::int16_t Variant::AsInteger() const { return Stored<std::int16_t>(v_); }
std::int32_t Variant::AsLong() const { return Stored<std::int32_t>(v_); }
float Variant::AsSingle() const { return Stored<float>(v_); }
double Variant::AsDouble() const { return Stored<double>(v_); }
DateValue Variant::AsDate() const { return Stored<DateValue>(v_); }
const std::string& Variant::AsString() const { return Stored<std::string>(v_); }
CellError Variant::AsError() const { return Stored<CellError>(v_); }
const ObjectRef& Variant::AsObject() const { return Stored<ObjectRef>(v_); }
const VariantArray& Variant::AsArray() const {
  const auto& p = Stored<std::shared_ptr<const VariantArray>>(v_);
  if (!p) RaiseRuntime(errc::TypeMismatch);
  return *p;
}

bool operator==(const Variant& a, const Variant& b) {
  if (a.v_.index() != b.v_.index()) return false;
  return std::visit(
      [&b](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        const T& y = std::get<T>(b.v_);
        if constexpr (std::is_same_v<T, ObjectRef>) {
          return x.Is(y);
        } else if constexpr (std::is_same_v<T, std::shared_ptr<const VariantArray>>) {
          return x == y || (x && y && *x == *y);
        } else if constexpr (std::is_same_v<T, std::monostate>) {
          return true;
        } else {
          return x == y;
        }
      },
      a.v_);
}

VariantArray::VariantArray(std::int32_t rows, std::int32_t columns)
    : rows_(rows < 0 ? 0 : rows),
      columns_(columns < 0 ? 0 : columns),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) {}

std::size_t VariantArray::Index(std::int32_t row, std::int32_t column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) {
    RaiseRuntime(errc::SubscriptOutOfRange);
  }
  return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
         static_cast<std::size_t>(column - 1);
}

const Variant& VariantArray::At(std::int32_t row, std::int32_t column) const {
  return cells_[Index(row, column)];
}

Variant& VariantArray::At(std::int32_t row, std::int32_t column) {
  return cells_[Index(row, column)];
}

Variant MakeArray(VariantArray a) {
  return Variant(std::shared_ptr<const VariantArray>(std::make_shared<VariantArray>(std::move(a))));
}

}  // namespace automation
