#include <gtest/gtest.h>

#include <string>

#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

class Question0108 : public StepTest {
 protected:
  // Types what the learner writes into D5 and D6 (in the French application); an empty text
  // leaves the cell as delivered.
  void Play(const std::string& d5, const std::string& d6) {
    Step(108);
    if (!d5.empty()) Learner().Type("D5", d5);
    if (!d6.empty()) Learner().Type("D6", d6);
  }
};

TEST_F(Question0108, TheDeliveredCellsAreEmpty) {
  Step(108);
  EXPECT_EQ(Judge(), Code("A"));
}

struct Case {
  const char* d5;
  const char* d6;
  Outcome outcome;
};

TEST_F(Question0108, FormulasAreJudgedByTheirText) {
  const Case cases[] = {
      {"=B5*C5", "=C6*B6", {false, ""}},
      {"= B5 * C5", "=b6*c6", {false, ""}},
      {"=+B5*C5", "=+C6*B6", {false, ""}},
      {"=carton*quantités", "=quantités*B6", {false, ""}},
      {"=CARTON*QUANTITÉS", "=+B6*quantités", {false, ""}},
      {"=C5*carton", "=+C6*carton", {false, ""}},
      {"=quantités*B5", "=carton*C6", {false, ""}},
      {"=PRODUIT(B5;C5)", "=PRODUIT(C6:B6)", {false, "I", true}},
      {"=PRODUIT(C5;B5)", "=produit(b6;c6)", {false, "I", true}},
      {"=PRODUIT(B5:C5)", "=PRODUIT(C6;B6)", {false, "I", true}},
      // Only one cell with PRODUCT: no nuance.
      {"=PRODUIT(B5;C5)", "=B6*C6", {false, ""}},
      {"=B5*C5", "=PRODUIT(B6;C6)", {false, ""}},
      {"=B5*C5*1", "=B6*C6", {false, "C"}},
      {"=SOMME(B5*C5)", "=B6*C6", {false, "C"}},
      {"=$B$5*$C$5", "=B6*C6", {false, "C"}},
      {"=(B5*C5)", "=B6*C6", {false, "C"}},
      {"=B6*C6", "=B6*C6", {false, "C"}},
      // "=+" before a reference and a name is a form of D6 only.
      {"=+C5*carton", "=B6*C6", {false, "C"}},
      {"=+B5*quantités", "=B6*C6", {false, "C"}},
      {"=B5*C5", "", {false, "E"}},
      {"=B5*C5", "=B6*C6*1", {false, "G"}},
      {"=B5*C5", "=PRODUIT(B6;C6;1)", {false, "G"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.d5) + " | " + c.d6);
    Play(c.d5, c.d6);
    EXPECT_EQ(Judge(), c.outcome);
  }
}

TEST_F(Question0108, AConstantIsHandedBackAfterASpace) {
  const Case cases[] = {
      {"150", "", {false, "B", false, {" 150"}}},
      // The value as text under the regional settings.
      {"12,5", "", {false, "B", false, {" 12,5"}}},
      {"'=B5*C5", "", {false, "B", false, {" =B5*C5"}}},
      {"=B5*C5", "288", {false, "F", false, {" 288"}}},
      // An error value cannot be turned into text.
      {"#N/A", "", {true, "AA", false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.d5) + " | " + c.d6);
    Play(c.d5, c.d6);
    EXPECT_EQ(Judge(), c.outcome);
  }
}

TEST_F(Question0108, AFormOfTheListWhoseNameIsGoneGivesTheErrorCode) {
  const Case cases[] = {
      {"=carton*quantités", "=B6*C6", {false, "D"}},
      {"=B5*C5", "=c6*carton", {false, "H"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.d5) + " | " + c.d6);
    Play(c.d5, c.d6);
    Learner().DeleteName("carton");
    EXPECT_EQ(Judge(), c.outcome);
  }
}

}  // namespace
}  // namespace engine_test
