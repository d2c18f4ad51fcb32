#include "calc/number_formats.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/util/NumberFormat.hpp>
#include <com/sun/star/util/XNumberFormatTypes.hpp>

#include "calc/formats.h"

namespace calc {

NumberFormats::NumberFormats(css::uno::Reference<css::util::XNumberFormats> formats,
                             css::lang::Locale locale)
    : formats_(std::move(formats)), locale_(std::move(locale)) {}

const std::string& NumberFormats::English(sal_Int32 key) {
  auto it = english_.find(key);
  if (it == english_.end()) it = english_.emplace(key, formats::EnglishCode(formats_, key)).first;
  return it->second;
}

const std::string& NumberFormats::Local(sal_Int32 key) {
  auto it = local_.find(key);
  if (it == local_.end()) it = local_.emplace(key, formats::LocalCode(formats_, key)).first;
  return it->second;
}

NumberFormats::Kind NumberFormats::KindOf(sal_Int32 key) {
  auto it = kinds_.find(key);
  if (it == kinds_.end()) {
    sal_Int16 type = 0;
    formats_->getByKey(key)->getPropertyValue("Type") >>= type;
    namespace nf = css::util::NumberFormat;
    const Kind kind = (type & nf::LOGICAL)             ? Kind::Boolean
                      : (type & (nf::DATE | nf::TIME)) ? Kind::Date
                                                       : Kind::Number;
    it = kinds_.emplace(key, kind).first;
  }
  return it->second;
}

sal_Int32 NumberFormats::KeyOfEnglish(const std::string& code) {
  return formats::KeyOfEnglish(formats_, code, locale_);
}

sal_Int32 NumberFormats::Standard(Kind kind) {
  css::uno::Reference<css::util::XNumberFormatTypes> types(formats_, css::uno::UNO_QUERY_THROW);
  namespace nf = css::util::NumberFormat;
  return types->getStandardFormat(kind == Kind::Date      ? nf::DATE
                                  : kind == Kind::Boolean ? nf::LOGICAL
                                                          : nf::NUMBER,
                                  locale_);
}

sal_Int32 NumberFormats::KeyOfLocal(const std::string& code) {
  return formats::KeyOfLocal(formats_, code, locale_);
}

}  // namespace calc
