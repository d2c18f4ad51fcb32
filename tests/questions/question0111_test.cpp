#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/error_numbers.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

namespace errc = automation::errc;

// Number formats in the user's notation, in the order the learner applies them.
using Formats = std::vector<std::pair<std::string, std::string>>;

class Question0111 : public StepTest {
 protected:
  void FormatLocal(const Formats& formats) {
    for (const auto& [reference, code] : formats)
      Learner().FormatNumberLocal(reference, code);
  }
};

TEST_F(Question0111, TheDeliveredColumnsInTheGeneralFormatGiveA) {
  Step(111);
  EXPECT_EQ(Judge(), Code("A"));
}

struct Work {
  const char* what;
  Formats formats;
  const char* cause;
};

TEST_F(Question0111, TheFormatOfBothRangesThenTheirNeighbours) {
  const Work works[] = {
      {"right", {{"C5:C10", "# ##0"}, {"D5:D11", "# ##0"}}, ""},
      {"a currency without decimals", {{"C5:C10", "# ##0 €"}, {"D5:D11", "# ##0 €"}}, ""},
      {"decimals in C", {{"C5:C10", "# ##0,00"}, {"D5:D11", "# ##0"}}, "A"},
      {"decimals in D", {{"C5:C10", "# ##0"}, {"D5:D11", "# ##0,00"}}, "A"},
      {"no separator in C", {{"C5:C10", "0"}, {"D5:D11", "# ##0"}}, "A"},
      {"no separator in D", {{"C5:C10", "# ##0"}, {"D5:D11", "0"}}, "A"},
      {"C left in the general format", {{"D5:D11", "# ##0"}}, "A"},
      {"C mixed", {{"C5:C7", "# ##0"}, {"D5:D11", "# ##0"}}, "A"},
      {"D11 left in the general format", {{"C5:C10", "# ##0"}, {"D5:D10", "# ##0"}}, "A"},
      {"C4 too", {{"C4:C10", "# ##0"}, {"D5:D11", "# ##0"}}, "B"},
      {"E5 too", {{"C5:C10", "# ##0"}, {"D5:E11", "# ##0"}}, "B"},
      {"D12 too", {{"C5:C10", "# ##0"}, {"D5:D12", "# ##0"}}, "B"},
      {"B5 to the general format",
       {{"C5:C10", "# ##0"}, {"D5:D11", "# ##0"}, {"B5", "Standard"}},
       "B"},
      {"B10 to the format of C", {{"C5:C10", "# ##0"}, {"D5:D11", "# ##0"}, {"B10", "# ##0"}}, "B"},
  };
  for (const auto& w : works) {
    SCOPED_TRACE(w.what);
    Step(111);
    FormatLocal(w.formats);
    EXPECT_EQ(Judge(), Code(w.cause));
  }
}

TEST_F(Question0111, TheFormatTypedInEnglishNotationPasses) {
  Step(111);
  Learner().FormatNumber("C5:C10", "#,##0");
  Learner().FormatNumber("D5:D11", "#,##0");
  EXPECT_EQ(Judge(), Code(""));
}

TEST_F(Question0111, TheSeparatorsAreTheUsersOwn) {
  machine().Locale().Mutable() = automation::RegionalSettings::UnitedStates();
  Step(111);
  // In the user's notation the thousands separator is "," and the decimal one ".".
  Learner().FormatNumber("C5:C10", "#,##0");
  Learner().FormatNumber("D5:D11", "#,##0");
  EXPECT_EQ(Judge(), Code(""));
  Step(111);
  Learner().FormatNumber("C5:C10", "#,##0.00");
  Learner().FormatNumber("D5:D11", "#,##0");
  EXPECT_EQ(Judge(), Code("A"));
}

TEST_F(Question0111, ASeparatorLongerThanOneCharacterFailsPrepareAfterTheWorkbookOpened) {
  // The module reads the settings when it starts the application: they change afterwards.
  Step(111);
  for (bool thousands : {true, false}) {
    SCOPED_TRACE(thousands ? "thousands" : "decimal");
    auto& settings = machine().Locale().Mutable();
    settings = automation::RegionalSettings::French();
    (thousands ? settings.thousands : settings.decimal) = "..";
    const auto e = Failure([&] { Step(111); });
    EXPECT_EQ(e.Number(), errc::InvalidProcedureCall);
    EXPECT_EQ(e.Source().rfind(Report("Question0111", "Prepare", ""), 0), 0u) << e.Source();
    EXPECT_EQ(Excel()->ActiveWorkbook()->Name(), "Expédition.xls");
  }
}

}  // namespace
}  // namespace engine_test
