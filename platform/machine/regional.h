#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/machine/clock.h"
#include "platform/machine/machine.h"

namespace platform::machine {

// The user's regional settings and the locale service that reads them. The year a typed
// date falls in follows the machine's clock.
class RegionalImpl final : public Regional {
 public:
  RegionalImpl(automation::RegionalSettings settings, const ClockImpl& clock)
      : settings_(std::move(settings)), clock_(clock) {}

  int GetLocaleInfoA(std::uint32_t locale, std::uint32_t lctype, char* buffer,
                     int cch_data) override;
  const automation::RegionalSettings& Settings() const override;
  automation::RegionalSettings& Mutable() override;

 private:
  mutable automation::RegionalSettings settings_;
  const ClockImpl& clock_;
};

// The text of one locale information type under these settings (UTF-8); none for a type this
// machine does not know.
std::optional<std::string> LocaleInfo(const automation::RegionalSettings& settings,
                                      std::uint32_t lctype);

}  // namespace platform::machine
