#include <gtest/gtest.h>

#include <string>

#include "engine/spreadsheet/constants.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using namespace spreadsheet;
using Person = tableur::app::Learner;

constexpr std::int32_t kYellow = 6;

class Question0116 : public StepTest {};

void Fill(Person l, const std::string& reference, std::int32_t color = kYellow) {
  l.FormatFill(reference, {.color_index = color, .pattern = xlSolid});
}

void Verdana(Person l) {
  l.FormatFont("A1", {.name = "Verdana"});
}

TEST_F(Question0116, TheDeliveredTitleWithoutFillGivesA) {
  Step(116);
  EXPECT_EQ(Judge(), Code("A"));
}

TEST_F(Question0116, TheBlockThenItsNeighboursThenTheFont) {
  const Attempt attempts[] = {
      {"right",
       [](Person l) {
         Fill(l, "A1:G1");
         Verdana(l);
       },
       ""},
      {"seven colours",
       [](Person l) {
         for (int k = 0; k < 7; ++k)
           Fill(l, std::string(1, static_cast<char>('A' + k)) + "1", 3 + k);
         Verdana(l);
       },
       ""},
      {"B1:G1 in another font",
       [](Person l) {
         Fill(l, "A1:G1");
         l.FormatFont("A1:G1", {.name = "Tahoma"});
         Verdana(l);
       },
       ""},
      {"G1 left without fill",
       [](Person l) {
         Fill(l, "A1:F1");
         Verdana(l);
       },
       "A"},
      {"A1 left without fill",
       [](Person l) {
         Fill(l, "B1:G1");
         Verdana(l);
       },
       "A"},
      {"no fill but the font", Verdana, "A"},
      {"H1 filled too",
       [](Person l) {
         Fill(l, "A1:H1");
         Verdana(l);
       },
       "B"},
      {"row 2 filled too",
       [](Person l) {
         Fill(l, "A1:G2");
         Verdana(l);
       },
       "B"},
      {"A1 left in Arial", [](Person l) { Fill(l, "A1:G1"); }, "B"},
      // The font box applies the installed font, spelled as installed.
      {"A1 in verdana, typed in lower case",
       [](Person l) {
         Fill(l, "A1:G1");
         l.FormatFont("A1", {.name = "verdana"});
       },
       ""},
      {"A1 in a font named like Verdana but not it",
       [](Person l) {
         Fill(l, "A1:G1");
         l.FormatFont("A1", {.name = "Verdana Pro"});
       },
       "B"},
      // A title in two fonts reads no font name.
      {"A1 in Verdana, some characters in another font",
       [](Person l) {
         Fill(l, "A1:G1");
         Verdana(l);
         l.FormatCharacters("A1", 1, 3, {.name = "Tahoma"});
       },
       "B"},
      {"A1 in Arial and Tahoma",
       [](Person l) {
         Fill(l, "A1:G1");
         l.FormatCharacters("A1", 5, 4, {.name = "Tahoma"});
       },
       "B"},
  };
  PlayEach(116, attempts);
}

TEST_F(Question0116, TheFirstSheetIsReadWhicheverSheetIsActive) {
  Step(116);
  Fill(Learner(), "A1:G1");
  Verdana(Learner());
  Learner().ActivateSheet("marseille");
  EXPECT_EQ(Judge(), Code(""));
}

}  // namespace
}  // namespace engine_test
