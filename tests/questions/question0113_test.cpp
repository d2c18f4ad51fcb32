#include <gtest/gtest.h>

#include <string>

#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using tableur::app::ClearKind;
using tableur::app::FontChange;
using Person = tableur::app::Learner;

class Question0113 : public StepTest {};

TEST_F(Question0113, TheDeliveredTitleInArialGivesA) {
  Step(113);
  EXPECT_EQ(Judge(), Code("A"));
}

void Font(Person l, const std::string& reference, const std::string& name,
          std::optional<double> size = std::nullopt) {
  l.FormatFont(reference, FontChange{.name = name, .size = size});
}

TEST_F(Question0113, TheTitleThenTheRangesAroundItThenTheSize) {
  const Attempt attempts[] = {
      {"right", [](Person l) { Font(l, "A1", "Verdana", 16); }, ""},
      {"A1 emptied", [](Person l) { l.Clear("A1", ClearKind::Contents); }, "B"},
      {"still Arial at another size", [](Person l) { Font(l, "A1", "Arial", 16); }, "A"},
      {"the whole sheet", [](Person l) { Font(l, "A1:IV65536", "Verdana", 16); }, "C"},
      {"A1:Z100", [](Person l) { Font(l, "A1:Z100", "Verdana", 16); }, "C"},
      {"column A",
       [](Person l) {
         Font(l, "A1", "Verdana", 16);
         Font(l, "A2:A100", "Tahoma");
       },
       "E"},
      {"column A left partly in Arial",
       [](Person l) {
         Font(l, "A1", "Verdana", 16);
         Font(l, "A2:A99", "Tahoma");
       },
       ""},
      {"row 1", [](Person l) { Font(l, "A1:Z1", "Verdana", 16); }, "D"},
      {"A1 and B1", [](Person l) { Font(l, "A1:B1", "Verdana", 16); }, "F"},
      {"A1 and A2", [](Person l) { Font(l, "A1:A2", "Verdana", 16); }, "F"},
      {"B1 in a third font",
       [](Person l) {
         Font(l, "A1", "Verdana", 16);
         Font(l, "B1", "Tahoma");
       },
       ""},
      {"a new font still at 14", [](Person l) { Font(l, "A1", "Verdana"); }, "G"},
      {"two sizes in the title",
       [](Person l) {
         Font(l, "A1", "Verdana", 16);
         l.FormatCharacters("A1", 1, 3, FontChange{.size = 18});
       },
       "G"},
      {"two fonts in the title, one of them Arial",
       [](Person l) {
         Font(l, "A1", "Verdana", 16);
         l.FormatCharacters("A1", 1, 3, FontChange{.name = "Arial"});
       },
       ""},
  };
  PlayEach(113, attempts);
}

}  // namespace
}  // namespace engine_test
