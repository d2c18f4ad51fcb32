#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "data/bounded_list.h"
#include "platform/api/learning_client.h"

namespace data {

// The complementary texts a question's test hands to the host with its outcome.
class ComplementInfo : public platform::ComplementInterface {
 public:
  explicit ComplementInfo(std::int32_t max_count = std::numeric_limits<std::int32_t>::max())
      : items_(max_count) {}

  void add(const std::string& soChaine, std::int32_t unused = 0) override;
  std::int32_t count() override { return items_.Count(); }
  std::string item(std::int32_t noItem) override { return items_.At(noItem); }

 private:
  BoundedList<std::string> items_;
};

}  // namespace data
