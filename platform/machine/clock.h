#pragma once

#include <ctime>
#include <optional>

#include "platform/machine/machine.h"

namespace platform::machine {

class ClockImpl final : public Clock {
 public:
  explicit ClockImpl(std::optional<double> fixed) : fixed_(fixed) {}

  double Now() const override;
  void Set(double serial) override { fixed_ = serial; }
  // The year of Now(), cheaply: the regional settings ask for it at every read.
  int Year() const;

 private:
  std::optional<double> fixed_;
  // The local year last seen, and the moments it starts and ends.
  mutable int year_ = 0;
  mutable std::time_t year_start_ = 0;
  mutable std::time_t year_end_ = 0;
};

}  // namespace platform::machine
