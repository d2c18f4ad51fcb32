#include "platform/machine/wildcard.h"

#include <gtest/gtest.h>

namespace platform::machine {
namespace {

TEST(Wildcard, MatchesNamesAsTheListingDoes) {
  const struct {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"Expédition.xls", "*.*", true},
      {"README", "*.*", true},  // "*.*" is every name, dot or not
      {"README", "*", true},
      {"Expédition.xls", "EXPÉDITION.XLS", true},  // letter case does not count
      {"Expédition.xls", "*.xls", true},
      {"Expédition.xlsx", "*.xls", false},
      {"a.xls", "?.xls", true},
      {"ab.xls", "?.xls", false},
      {"05280704.xls", "052807??.xls", true},
      {"README", "*.", true},  // a final dot: names without an extension
      {"a.xls", "*.", false},
      {"abcabd", "*abd", true},
      {"abcab", "*abd", false},
      {"", "*", true},
      {"a", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches);
  }
}

}  // namespace
}  // namespace platform::machine
