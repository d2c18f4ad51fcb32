#pragma once

#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/uno/Any.hxx>
#include <com/sun/star/util/DateTime.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <optional>

#include "calc/number_formats.h"
#include "platform/runtime/variant.h"

namespace calc {

// Dates cross as serials (days since 30 December 1899) in the interface, as DateTimes in the
// office.
css::util::DateTime ToDateTime(double serial);
// None for the office's "no date" (year 0).
std::optional<double> FromDateTime(const css::util::DateTime& d);

// The office's error codes of formula results, as the interface's error values.
automation::CellError CellErrorOf(sal_Int32 office_error);

// A cell's value as the interface gives it: Empty, a number, a text, a Boolean or a date (a
// number whose format is one), or an error value.
automation::Variant CellValue(const css::uno::Reference<css::table::XCell>& cell,
                              NumberFormats& formats);

}  // namespace calc
