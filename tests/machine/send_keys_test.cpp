#include "platform/machine/send_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/failure.h"

namespace platform::machine {
namespace {

using test_support::ErrorOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(SendKeys, ReadsTheKeystrokeNotation) {
  EXPECT_THAT(ParseKeys("{ESC}"), ElementsAre("{ESC}"));
  EXPECT_THAT(ParseKeys("{escape}"), ElementsAre("{ESC}"));
  EXPECT_THAT(ParseKeys("ab~"), ElementsAre("a", "b", "{ENTER}"));
  EXPECT_THAT(ParseKeys("é"), ElementsAre("é"));
  EXPECT_THAT(ParseKeys("^{F4}"), ElementsAre("^{F4}"));
  EXPECT_THAT(ParseKeys("%^+a"), ElementsAre("+^%a"));  // modifiers in one order
  EXPECT_THAT(ParseKeys("+(ab)c"), ElementsAre("+a", "+b", "c"));
  EXPECT_THAT(ParseKeys("{TAB 3}"), ElementsAre("{TAB}", "{TAB}", "{TAB}"));
  EXPECT_THAT(ParseKeys("{+}{{}{}}{~}"), ElementsAre("{+}", "{{}", "{}}", "{~}"));
  EXPECT_THAT(ParseKeys("{BS}{DEL}"), ElementsAre("{BACKSPACE}", "{DELETE}"));
  EXPECT_THAT(ParseKeys(""), IsEmpty());
}

TEST(SendKeys, RefusesWhatItCannotRead) {
  for (const char* keys : {"{ESC", "{}", "{NOSUCHKEY}", "{F17}", "+", "(a", "a)", "}", "{a x}"}) {
    SCOPED_TRACE(keys);
    EXPECT_EQ(ErrorOf([&] { ParseKeys(keys); }), 5);
  }
}

}  // namespace
}  // namespace platform::machine
