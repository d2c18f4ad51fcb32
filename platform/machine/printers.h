#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/machine/machine.h"

namespace platform::machine {

class PrintersImpl final : public Printers {
 public:
  explicit PrintersImpl(std::optional<std::string> default_printer)
      : default_(std::move(default_printer)) {}

  std::optional<std::string> Default() const override { return default_; }
  void SetDefault(std::optional<std::string> name) override { default_ = std::move(name); }

 private:
  std::optional<std::string> default_;
};

}  // namespace platform::machine
