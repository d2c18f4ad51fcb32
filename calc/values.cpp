#include "calc/values.h"

#include <cmath>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/NumberFormat.hpp>

#include "calc/strings.h"
#include "platform/runtime/convert.h"

namespace calc {

namespace {

namespace uno = css::uno;
using automation::CellError;
using automation::Variant;

using Kind = NumberFormats::Kind;

Kind KindOfFormat(const uno::Reference<css::table::XCell>& cell, NumberFormats& formats) {
  uno::Reference<css::beans::XPropertySet> props(cell, uno::UNO_QUERY_THROW);
  sal_Int32 key = 0;
  props->getPropertyValue("NumberFormat") >>= key;
  return formats.KindOf(key);
}

Variant Number(double value, Kind kind) {
  switch (kind) {
    case Kind::Boolean:
      return value != 0;
    case Kind::Date:
      return automation::DateValue{value};
    case Kind::Number:
      break;
  }
  return value;
}

std::string TextOf(const uno::Reference<css::table::XCell>& cell) {
  uno::Reference<css::text::XText> text(cell, uno::UNO_QUERY_THROW);
  return Utf8(text->getString());
}

}  // namespace

css::util::DateTime ToDateTime(double serial) {
  const auto day = automation::CivilFromSerial(serial);
  const auto time = automation::TimeFromSerial(serial);
  css::util::DateTime d;
  d.Year = static_cast<sal_Int16>(day.year);
  d.Month = static_cast<sal_uInt16>(day.month);
  d.Day = static_cast<sal_uInt16>(day.day);
  d.Hours = static_cast<sal_uInt16>(time.hour);
  d.Minutes = static_cast<sal_uInt16>(time.minute);
  d.Seconds = static_cast<sal_uInt16>(time.second);
  return d;
}

std::optional<double> FromDateTime(const css::util::DateTime& d) {
  if (d.Year == 0) return std::nullopt;
  return automation::DateSerial(d.Year, d.Month, d.Day) +
         automation::TimeSerial(d.Hours, d.Minutes, d.Seconds);
}

CellError CellErrorOf(sal_Int32 office_error) {
  switch (office_error) {
    case 503:
      return CellError::Num;
    case 521:
      return CellError::Null;
    case 524:
      return CellError::Ref;
    case 525:
      return CellError::Name;
    case 532:
      return CellError::Div0;
    case 32767:
      return CellError::NA;
    default:
      // The office's own errors (Err:502, ...) have no counterpart: the closest is #VALUE!.
      return CellError::Value;
  }
}

Variant CellValue(const uno::Reference<css::table::XCell>& cell, NumberFormats& formats) {
  using css::table::CellContentType;
  switch (cell->getType()) {
    case CellContentType::CellContentType_EMPTY:
      return {};
    case CellContentType::CellContentType_VALUE:
      return Number(cell->getValue(), KindOfFormat(cell, formats));
    case CellContentType::CellContentType_TEXT:
      return TextOf(cell);
    case CellContentType::CellContentType_FORMULA:
      break;
    default:
      return {};
  }
  if (const sal_Int32 error = cell->getError(); error != 0) return CellErrorOf(error);
  uno::Reference<css::beans::XPropertySet> props(cell, uno::UNO_QUERY_THROW);
  sal_Int32 result = 0;
  props->getPropertyValue("FormulaResultType2") >>= result;
  if (result == css::sheet::FormulaResult::STRING) return TextOf(cell);
  return Number(cell->getValue(), KindOfFormat(cell, formats));
}

}  // namespace calc
