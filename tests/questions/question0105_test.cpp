#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

class Question0105 : public StepTest {
 protected:
  // The step with every cell right but the ones a case changes.
  void Play(const std::string& c3, const std::optional<std::string>& c3_format,
            const std::string& d4, const std::string& b10) {
    Step(105);
    if (!c3.empty()) Learner().Type("C3", c3);
    if (c3_format) Learner().FormatNumber("C3", *c3_format);
    if (!d4.empty()) Learner().Type("D4", d4);
    if (!b10.empty()) Learner().Type("B10", b10);
  }
};

TEST_F(Question0105, TheDeliveredTableHasNoDate) {
  Step(105);
  EXPECT_EQ(Judge(), Code("D"));
}

TEST_F(Question0105, TheDateMustBeTheThirdOfMarchShownAsDayAndMonth) {
  struct Case {
    const char* typed;
    std::optional<std::string> format;
    const char* cause;
  };
  const Case cases[] = {
      // The French application shows a typed day and month as d-mmm.
      {"3/3", std::nullopt, ""},
      {"3/3", "dd/mm", ""},
      {"3/3", "mm/dd", ""},
      {"3/3", "d/m", ""},
      {"3/3", "dddd/mmmm", ""},
      {"3/3", "mmm-d", ""},
      {"3/3/2004", std::nullopt, "A"},
      {"3/3/2004", "dd/mm/yyyy", "A"},
      {"3/3", "d mmm", "A"},
      {"3/3", "dd//mm", "A"},
      {"3/3", "d-m-", "A"},
      {"3/3", "dm/", "A"},
      {"3/3", "[$-40C]d-mmm", "A"},
      // Without a date format the cell's value is a plain number.
      {"3/3", "General", "D"},
      {"4/3", "dd/mm", "A"},
      {"3/4", "dd/mm", "A"},
      // A text that reads as a date is a date, but has no date format.
      {"'3/3", std::nullopt, "A"},
      {"5", std::nullopt, "D"},
      {"douze", std::nullopt, "D"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " " + c.format.value_or("-"));
    Play(c.typed, c.format, "total", "12");
    EXPECT_EQ(Judge(), Code(c.cause));
  }
}

TEST_F(Question0105, TheLabelIsTotalInAnyLetterCase) {
  struct Case {
    const char* typed;
    const char* cause;
  };
  const Case cases[] = {
      {"total", ""},   {"Total", ""},   {"TOTAL", ""}, {"Total ", "B"},
      {" total", "B"}, {"totaux", "B"}, {"", "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("[") + c.typed + "]");
    Play("3/3", std::nullopt, c.typed, "12");
    EXPECT_EQ(Judge(), Code(c.cause));
  }
}

TEST_F(Question0105, TheNumberIsTwelveAsATextOrANumber) {
  struct Case {
    const char* typed;
    const char* cause;
  };
  const Case cases[] = {
      {"12", ""},  {"'12", ""},    {"12,0", ""},  {"12,5", "C"},
      {"13", "C"}, {"douze", "C"}, {"'12 ", "C"}, {"", "C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("[") + c.typed + "]");
    Play("3/3", std::nullopt, "total", c.typed);
    EXPECT_EQ(Judge(), Code(c.cause));
  }
}

TEST_F(Question0105, TheFirstWrongCellDecides) {
  Play("4/3", "dd/mm", "totaux", "13");
  EXPECT_EQ(Judge(), Code("A"));
  Play("3/3", std::nullopt, "totaux", "13");
  EXPECT_EQ(Judge(), Code("B"));
}

TEST_F(Question0105, AnErrorValueThatCannotBeReadAsTextIsAGeneralError) {
  Play("3/3", std::nullopt, "#N/A", "12");
  EXPECT_EQ(Judge(), (Outcome{true, "AA", false}));
}

}  // namespace
}  // namespace engine_test
