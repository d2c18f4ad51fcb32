#pragma once

#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/util/XNumberFormats.hpp>
#include <map>
#include <string>

namespace calc {

// A workbook's number formats in the interface's notations. A key's format never changes, so
// what is read of it once is kept: each read of the office costs a round trip.
class NumberFormats {
 public:
  enum class Kind { Number, Date, Boolean };

  NumberFormats(css::uno::Reference<css::util::XNumberFormats> formats, css::lang::Locale locale);

  const std::string& English(sal_Int32 key);
  const std::string& Local(sal_Int32 key);
  // What a cell's number is under the format: a number, a date or a Boolean.
  Kind KindOf(sal_Int32 key);
  // A code the office cannot read fails with std::invalid_argument.
  sal_Int32 KeyOfEnglish(const std::string& code);
  sal_Int32 KeyOfLocal(const std::string& code);
  // The locale's own format of a kind, for a date or a Boolean put into a cell.
  sal_Int32 Standard(Kind kind);

 private:
  css::uno::Reference<css::util::XNumberFormats> formats_;
  css::lang::Locale locale_;
  std::map<sal_Int32, std::string> english_;
  std::map<sal_Int32, std::string> local_;
  std::map<sal_Int32, Kind> kinds_;
};

}  // namespace calc
