#include <gtest/gtest.h>

#include <string>

#include "engine/spreadsheet/constants.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using namespace spreadsheet;
using Person = tableur::app::Learner;
using tableur::app::ClearKind;
using tableur::app::kEdgeBottom;
using tableur::app::kEdgeLeft;

class Question0115 : public StepTest {};

// What the learner is asked to do: E3 of the second sheet without any format of its own.
void ClearE3(Person l) {
  l.Clear("marseille!E3", ClearKind::Formats);
}

TEST_F(Question0115, TheDeliveredFormatsOfE3GiveB) {
  Step(115);
  EXPECT_EQ(Judge(), Code("B"));
}

TEST_F(Question0115, E3ThenA3ThenD11StepByStep) {
  const Attempt attempts[] = {
      {"right", ClearE3, ""},
      {"E3 still filled",
       [](Person l) {
         ClearE3(l);
         l.FormatFill("marseille!E3", {.color_index = 6, .pattern = xlSolid});
       },
       "B"},
      {"E3 with a left border",
       [](Person l) {
         ClearE3(l);
         l.FormatBorders("marseille!E3", kEdgeLeft, {.line_style = xlContinuous});
       },
       "B"},
      {"E3 in Arial 12",
       [](Person l) {
         ClearE3(l);
         l.FormatFont("marseille!E3", {.size = 12});
       },
       "B"},
      {"E3 struck through",
       [](Person l) {
         ClearE3(l);
         l.FormatFont("marseille!E3", {.strikethrough = true});
       },
       "B"},
      {"E3 wrapping its text",
       [](Person l) {
         ClearE3(l);
         l.FormatAlignment("marseille!E3", {.wrap = true});
       },
       "B"},
      {"A3 aligned to the bottom",
       [](Person l) {
         ClearE3(l);
         l.FormatAlignment("marseille!A3", {.vertical = xlBottom});
       },
       "A"},
      {"A3 in another font",
       [](Person l) {
         ClearE3(l);
         l.FormatFont("marseille!A3", {.name = "Verdana"});
       },
       "A"},
      {"A3 underlined",
       [](Person l) {
         ClearE3(l);
         l.FormatFont("marseille!A3", {.underline = xlUnderlineStyleSingle});
       },
       "A"},
      {"A3 without its fill",
       [](Person l) {
         ClearE3(l);
         l.FormatFill("marseille!A3", {.color_index = xlColorIndexNone});
       },
       "B"},
      {"A3 with a thin top border",
       [](Person l) {
         ClearE3(l);
         l.FormatBorders("marseille!A3", tableur::app::kEdgeTop,
                         {.line_style = xlContinuous, .weight = xlThin});
       },
       "B"},
      {"D11 in another number format",
       [](Person l) {
         ClearE3(l);
         l.FormatNumber("marseille!D11", "0.00");
       },
       "A"},
      {"row 11 15 points high",
       [](Person l) {
         ClearE3(l);
         l.SetRowHeight("marseille!11:11", 15);
       },
       "A"},
      {"D11 with a thin bottom border",
       [](Person l) {
         ClearE3(l);
         l.FormatBorders("marseille!D11", kEdgeBottom,
                         {.line_style = xlContinuous, .weight = xlThin});
       },
       "A"},
      {"D11 filled",
       [](Person l) {
         ClearE3(l);
         l.FormatFill("marseille!D11", {.color_index = 6, .pattern = xlSolid});
       },
       "A"},
  };
  PlayEach(115, attempts);
}

TEST_F(Question0115, TheSecondSheetIsReadWhicheverSheetIsActive) {
  for (const char* sheet : {"paris", "marseille"}) {
    SCOPED_TRACE(sheet);
    Step(115);
    ClearE3(Learner());
    Learner().ActivateSheet(sheet);
    EXPECT_EQ(Judge(), Code(""));
    EXPECT_EQ(Excel()->ActiveSheet()->Name(), sheet);
  }
}

// A property that the characters of one cell do not share reads Null: no difference.
TEST_F(Question0115, TwoSizesInOneCellAreNoDifference) {
  Step(115);
  ClearE3(Learner());
  Learner().FormatCharacters("marseille!E3", 1, 3, {.size = 14});
  EXPECT_EQ(Judge(), Code(""));
}

// A cell whose characters mix fonts reads no font name: no difference by itself, and its
// font step still judges the other font properties; the steps after it run as for any cell.
TEST_F(Question0115, AMixedFontIsNoDifferenceAndEveryStepStillRuns) {
  const auto two_in_verdana = [](Person l, const char* cell) {
    l.FormatCharacters(cell, 1, 2, {.name = "Verdana"});
  };
  const Attempt attempts[] = {
      {"E3 in two fonts",
       [&](Person l) {
         ClearE3(l);
         two_in_verdana(l, "marseille!E3");
       },
       ""},
      {"E3 in two fonts, struck through",
       [&](Person l) {
         ClearE3(l);
         l.FormatFont("marseille!E3", {.strikethrough = true});
         two_in_verdana(l, "marseille!E3");
       },
       "B"},
      {"E3 in two fonts, filled",
       [&](Person l) {
         ClearE3(l);
         two_in_verdana(l, "marseille!E3");
         l.FormatFill("marseille!E3", {.color_index = 6, .pattern = xlSolid});
       },
       "B"},
      {"A3 in two fonts and two sizes",
       [&](Person l) {
         ClearE3(l);
         l.FormatCharacters("marseille!A3", 1, 2, {.name = "Verdana", .size = 12});
       },
       ""},
      {"A3 in two fonts, its fill removed",
       [&](Person l) {
         ClearE3(l);
         two_in_verdana(l, "marseille!A3");
         l.FormatFill("marseille!A3", {.color_index = xlColorIndexNone});
       },
       "B"},
      {"A3 in two fonts, underlined",
       [&](Person l) {
         ClearE3(l);
         two_in_verdana(l, "marseille!A3");
         l.FormatFont("marseille!A3", {.underline = xlUnderlineStyleSingle});
       },
       "A"},
      {"A3 in two fonts, row 11 15 points high",
       [&](Person l) {
         ClearE3(l);
         two_in_verdana(l, "marseille!A3");
         l.SetRowHeight("marseille!11:11", 15);
       },
       "A"},
  };
  PlayEach(115, attempts);
}

}  // namespace
}  // namespace engine_test
