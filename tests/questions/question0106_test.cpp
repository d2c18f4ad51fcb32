#include <gtest/gtest.h>

#include <string>

#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

const std::string kSentence =
    "Toute anomalie devra être signalée au transporteur dans les 10 jours ouvrables suivant "
    "cette réception.";

using Question0106 = StepTest;

TEST_F(Question0106, TheDeliveredCellIsEmpty) {
  Step(106);
  EXPECT_EQ(Judge(), Code("A"));
}

TEST_F(Question0106, TheSentenceInAnyLetterCaseEarnsTheNuance) {
  for (const std::string& typed :
       {kSentence, kSentence + " ",
        std::string("TOUTE ANOMALIE DEVRA ÊTRE SIGNALÉE AU TRANSPORTEUR DANS LES 10 JOURS "
                    "OUVRABLES SUIVANT CETTE RÉCEPTION.")}) {
    SCOPED_TRACE(typed);
    Step(106);
    Learner().Type("A14", typed);
    EXPECT_EQ(Judge(), Bravo("C"));
  }
}

TEST_F(Question0106, AnotherTextIsHandedBackAsTyped) {
  const std::string without_stop = kSentence.substr(0, kSentence.size() - 1);
  const std::string without_accent =
      "Toute anomalie devra etre signalée au transporteur dans les 10 jours ouvrables suivant "
      "cette réception.";
  for (const std::string& typed :
       {kSentence + "  ", " " + kSentence, without_stop, without_accent, std::string("10")}) {
    SCOPED_TRACE(typed);
    Step(106);
    Learner().Type("A14", typed);
    EXPECT_EQ(Judge(), (Outcome{false, "B", false, {typed}}));
  }
}

TEST_F(Question0106, AnErrorValueIsAGeneralError) {
  Step(106);
  Learner().Type("A14", "#DIV/0!");
  EXPECT_EQ(Judge(), (Outcome{true, "AA", false}));
}

}  // namespace
}  // namespace engine_test
