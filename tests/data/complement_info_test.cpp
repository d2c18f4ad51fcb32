#include "data/complement_info.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "tests/support/failure.h"

namespace {

using data::ComplementInfo;
namespace errc = automation::errc;

std::int32_t ErrorOf(ComplementInfo& list, std::int32_t index) {
  return test_support::ErrorOf([&] { list.item(index); });
}

TEST(ComplementInfo, NewListIsEmptyAndHasNoIndexAtAll) {
  ComplementInfo list;
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(ErrorOf(list, 0), errc::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf(list, 1), errc::SubscriptOutOfRange);
}

TEST(ComplementInfo, TextsKeepTheirOrderThroughTheHostInterface) {
  auto list = std::make_shared<ComplementInfo>();
  platform::ComplementInterface& host = *list;
  host.add("x", 7);  // the slot's second argument is not used
  host.add("y");
  host.add("");
  EXPECT_EQ(host.count(), 3);
  EXPECT_EQ(host.item(0), "");
  EXPECT_EQ(host.item(1), "x");
  EXPECT_EQ(host.item(2), "y");
  EXPECT_EQ(host.item(3), "");
  EXPECT_EQ(ErrorOf(*list, 4), errc::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf(*list, -1), errc::SubscriptOutOfRange);
}

TEST(ComplementInfo, AddingPastTheLimitOverflowsAndKeepsTheList) {
  ComplementInfo list(1);
  list.add("x");
  try {
    list.add("y");
    FAIL() << "the second text went in";
  } catch (const automation::AutomationError& e) {
    EXPECT_EQ(e.Number(), errc::Overflow);
  }
  EXPECT_EQ(list.count(), 1);
  EXPECT_EQ(list.item(1), "x");
}

}  // namespace
