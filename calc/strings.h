#pragma once

#include <rtl/ustring.hxx>
#include <string>
#include <string_view>

namespace calc {

// The office speaks UTF-16, the interface UTF-8.
inline rtl::OUString Utf16(std::string_view s) {
  return rtl::OStringToOUString(rtl::OString(s.data(), static_cast<sal_Int32>(s.size())),
                                RTL_TEXTENCODING_UTF8);
}

inline std::string Utf8(const rtl::OUString& s) {
  const rtl::OString o = rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8);
  return std::string(o.getStr(), static_cast<std::size_t>(o.getLength()));
}

}  // namespace calc
