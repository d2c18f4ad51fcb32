// A step tested again on the same question object, as the host does after the learner
// corrected the work: the second verdict is that of the work as it stands then.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/spreadsheet/constants.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using namespace spreadsheet;
using Person = tableur::app::Learner;
using tableur::app::ClearKind;

struct Retest {
  const char* what;
  std::int32_t step;
  std::function<void(Person)> work;
  Outcome first;
  std::function<void(Person)> change;
  Outcome second;
};

void Nothing(Person) {}

void ClearE3(Person l) {
  l.Clear("marseille!E3", ClearKind::Formats);
}

void Tick(Person l, std::int32_t b1, std::int32_t b2, std::int32_t b3, std::int32_t b4) {
  const std::int32_t states[] = {b1, b2, b3, b4};
  for (int n = 1; n <= 4; ++n)
    l.ClickCheckBox("Case à cocher " + std::to_string(n), states[n - 1]);
}

const std::string kSentence =
    "Toute anomalie devra être signalée au transporteur dans les 10 jours ouvrables suivant "
    "cette réception.";

class RetestTest : public StepTest {
 protected:
  void Play(const Retest& r) {
    SCOPED_TRACE(std::to_string(r.step) + ": " + r.what);
    Step(r.step);
    r.work(Learner());
    EXPECT_EQ(Judge(), r.first);
    r.change(Learner());
    EXPECT_EQ(Judge(), r.second);
  }
};

const Outcome kGeneralAA{true, "AA", false};

TEST_F(RetestTest, ACorrectedStepIsJudgedAsItStandsNow) {
  const Retest cases[] = {
      {"a third box ticked, then unticked", 101, [](Person l) { Tick(l, xlOn, xlOn, xlOff, xlOn); },
       Code("B"), [](Person l) { l.ClickCheckBox("Case à cocher 2", xlOff); }, Code("")},
      {"the pane left hidden, then shown", 102, Nothing, Code("A"),
       [](Person l) { l.TaskPane(true); }, Code("")},
      {"left on the first sheet, then the last cell of the second", 104, Nothing, Code("A"),
       [](Person l) {
         l.ActivateSheet(2);
         l.Select("IV65536");
       },
       Code("")},
      {"the wrong cell of the second sheet, then the right one", 104,
       [](Person l) {
         l.ActivateSheet("marseille");
         l.Select("IV1");
       },
       Code("B"), [](Person l) { l.Select("IV65536"); }, Code("")},
      {"nothing filled, then filled down", 109, Nothing, Code("A"),
       [](Person l) { l.FillDown("D6:D10"); }, Bravo("B")},
      {"a row left out, then the whole column", 110,
       [](Person l) { l.Type("D11", "=SOMME(D5:D9)"); }, Code("D"),
       [](Person l) { l.Type("D11", "=SOMME(D5:D10)"); }, Bravo("F")},
      {"a typed total, then a formula", 110, [](Person l) { l.Type("D11", "2670"); }, Code("B"),
       [](Person l) { l.Type("D11", "=D5+D6+D7+D8+D9+D10"); }, Bravo("F")},
      {"the general format, then thousands separators", 111, Nothing, Code("A"),
       [](Person l) {
         l.FormatNumberLocal("C5:C10", "# ##0");
         l.FormatNumberLocal("D5:D11", "# ##0");
       },
       Code("")},
      {"left-aligned, then right-aligned", 112, Nothing, Code("A"),
       [](Person l) { l.FormatAlignment("A5:A10", {.horizontal = xlRight}); }, Code("")},
      {"the title in Arial, then in Verdana 16", 113, Nothing, Code("A"),
       [](Person l) { l.FormatFont("A1", {.name = "Verdana", .size = 16}); }, Code("")},
      {"the plain title, then bold, italic and red", 114, Nothing, Code("A"),
       [](Person l) { l.FormatFont("A1", {.bold = true, .italic = true, .color_index = 3}); },
       Code("")},
      {"E3 as delivered, then cleared", 115, Nothing, Code("B"), ClearE3, Code("")},
      {"A3 without its fill, then filled again", 115,
       [](Person l) {
         ClearE3(l);
         l.FormatFill("marseille!A3", {.color_index = xlColorIndexNone});
       },
       Code("B"),
       [](Person l) {
         l.FormatFill("marseille!A3",
                      {.color_index = 13, .pattern = xlSolid, .pattern_color_index = 17});
       },
       Code("")},
      {"no fill, then the block filled and the title in Verdana", 116, Nothing, Code("A"),
       [](Person l) {
         l.FormatFill("A1:G1", {.color_index = 6, .pattern = xlSolid});
         l.FormatFont("A1", {.name = "Verdana"});
       },
       Code("")},
      {"no frame, then an outline", 117, Nothing, Code("A"),
       [](Person l) {
         l.FormatBorders("A1:G1", tableur::app::kOutline, {.line_style = xlContinuous});
       },
       Code("")},
      {"not saved, then saved", 118, Nothing, Code("A"), [](Person l) { l.Save(); }, Code("")},
      {"not printed, then printed", 119, Nothing, Code("A"), [](Person l) { l.Print(); }, Code("")},
      {"no folder, then the workbook saved into it", 122, Nothing, Code("D"),
       [](Person l) {
         l.MakeFolder(kWork + "essai");
         l.SaveAs(kWork + "essai\\application.xls");
       },
       Code("")},
      {"the folder made, then the workbook saved into it", 122,
       [](Person l) { l.MakeFolder(kWork + "essai"); }, Code("A"),
       [](Person l) { l.SaveAs(kWork + "essai\\application.xls"); }, Code("")},
  };
  for (const auto& c : cases)
    Play(c);
}

// The module's general error for data the step cannot handle does not outlast that data.
TEST_F(RetestTest, AGeneralErrorOfTheStepEndsWithTheWorkThatCausedIt) {
  const Retest cases[] = {
      {"a text total, then the sum", 110, [](Person l) { l.Type("D11", "=\"total\""); }, kGeneralAA,
       [](Person l) { l.Type("D11", "=SOMME(D5:D10)"); }, Bravo("F")},
      {"an error value, then the sentence", 106, [](Person l) { l.Type("A14", "#DIV/0!"); },
       kGeneralAA, [](Person l) { l.Type("A14", kSentence); }, Bravo("C")},
      {"an error value, then the products", 108, [](Person l) { l.Type("D5", "#N/A"); }, kGeneralAA,
       [](Person l) {
         l.Type("D5", "=B5*C5");
         l.Type("D6", "=B6*C6");
       },
       Code("")},
  };
  for (const auto& c : cases)
    Play(c);
}

// A nuanced congratulation belongs to the test that earned it.
TEST_F(RetestTest, ANuanceGoesWithALaterFailure) {
  const Retest cases[] = {
      {"the sentence, then another text", 106, [](Person l) { l.Type("A14", kSentence); },
       Bravo("C"), [](Person l) { l.Type("A14", "Toute anomalie"); },
       Outcome{false, "B", false, {"Toute anomalie"}}},
      {"PRODUCT twice, then D6 emptied", 108,
       [](Person l) {
         l.Type("D5", "=PRODUIT(B5;C5)");
         l.Type("D6", "=PRODUIT(B6;C6)");
       },
       Bravo("I"), [](Person l) { l.Type("D6", ""); }, Code("E")},
      // Right, but no longer worth the nuance: no code and no nuance.
      {"PRODUCT twice, then D6 without PRODUCT", 108,
       [](Person l) {
         l.Type("D5", "=PRODUIT(B5;C5)");
         l.Type("D6", "=PRODUIT(B6;C6)");
       },
       Bravo("I"), [](Person l) { l.Type("D6", "=B6*C6"); }, Code("")},
      {"filled down, then one row too far", 109, [](Person l) { l.FillDown("D6:D10"); }, Bravo("B"),
       [](Person l) { l.FillDown("D10:D11"); }, Code("D")},
      {"the sum, then a row left out", 110, [](Person l) { l.Type("D11", "=SOMME(D5:D10)"); },
       Bravo("F"), [](Person l) { l.Type("D11", "=SOMME(D5:D9)"); }, Code("D")},
  };
  for (const auto& c : cases)
    Play(c);
}

// A new step starts afresh as well: a fresh question object, whatever the last one said.
TEST_F(RetestTest, TheNextStepStartsWithoutTheLastVerdict) {
  Step(110);
  Learner().Type("D11", "=SOMME(D5:D10)");
  EXPECT_EQ(Judge(), Bravo("F"));
  Step(110);
  EXPECT_EQ(Read(), Code(""));
  EXPECT_EQ(Judge(), Code("A"));
}

}  // namespace
}  // namespace engine_test
