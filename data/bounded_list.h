#pragma once

#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"

namespace data {

// The storage of the two lists: items at indices 1 to count, an empty item at index 0 from
// the first addition on, copies handed out. `max_count` stands for the 32-bit limit of the
// count, so that the overflow can be reached without two billion items.
template <class T>
class BoundedList {
 public:
  explicit BoundedList(std::int32_t max_count = std::numeric_limits<std::int32_t>::max())
      : max_count_(max_count) {}

  void Add(T item) {
    if (count_ >= max_count_) automation::RaiseRuntime(automation::errc::Overflow);
    if (items_.empty()) items_.emplace_back();
    items_.push_back(std::move(item));
    ++count_;
  }

  std::int32_t Count() const noexcept { return count_; }

  // Index 0 holds the empty item once something was added; a list never added to has no
  // index at all.
  T At(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
      automation::RaiseRuntime(automation::errc::SubscriptOutOfRange);
    }
    return items_[static_cast<std::size_t>(index)];
  }

 private:
  std::int32_t max_count_;
  std::int32_t count_ = 0;
  std::vector<T> items_;
};

}  // namespace data
