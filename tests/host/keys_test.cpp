#include "host/session/keys.h"

#include <gtest/gtest.h>

namespace {

// Ctrl+arrow along a line of cells: "x" holds a value, "." is empty.
TEST(Keys, CtrlArrowStopsWhereTheApplicationDoes) {
  struct Case {
    const char* line;
    std::int32_t from;
    int step;
    std::int32_t to;
  };
  const Case cases[] = {
      {"xxx..x..", 1, 1, 3},   // to the end of the block it is in
      {"xxx..x..", 3, 1, 6},   // from a block's end, to the next filled cell
      {"xxx..x..", 6, 1, 8},   // nothing further: to the line's end
      {"........", 1, 1, 8},   // an empty line: to its end
      {"x.......", 8, -1, 1},  // backwards, to the next filled cell
      {"..xxx...", 4, -1, 3},  // backwards, to the start of its block
      {"..xxx...", 1, -1, 1},  // at the line's start: stays
      {"........", 8, 1, 8},   // at the line's end: stays
  };
  for (const auto& c : cases) {
    std::vector<bool> filled;
    for (const char* p = c.line; *p; ++p)
      filled.push_back(*p == 'x');
    EXPECT_EQ(host::session::EndOfBlock(filled, c.from, c.step), c.to)
        << c.line << " from " << c.from << " by " << c.step;
  }
}

}  // namespace
