#pragma once

#include <cstdint>

#include "platform/runtime/regional_settings.h"

namespace platform {

inline constexpr std::uint32_t LOCALE_USER_DEFAULT = 0;
inline constexpr std::uint32_t LOCALE_SDECIMAL = 0x0E;
inline constexpr std::uint32_t LOCALE_STHOUSAND = 0x0F;
inline constexpr std::uint32_t LOCALE_SCURRENCY = 0x14;
inline constexpr std::uint32_t LOCALE_SMONDECIMALSEP = 0x16;

class LocaleServices {
 public:
  virtual ~LocaleServices() = default;

  // Writes the value and its terminating NUL (ANSI) into the caller's buffer of `cch_data`
  // characters; returns the count written including the NUL, or 0 when it does not fit or the
  // type is unknown. With `cch_data` 0 it returns the size needed and writes nothing.
  virtual int GetLocaleInfoA(std::uint32_t locale, std::uint32_t lctype, char* buffer,
                             int cch_data) = 0;
  // The same settings, for the language's conversions.
  virtual const automation::RegionalSettings& Settings() const = 0;
};

}  // namespace platform
