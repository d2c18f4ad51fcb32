#include <gtest/gtest.h>

#include <string>

#include "engine/spreadsheet/constants.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using spreadsheet::xlColorIndexAutomatic;
using tableur::app::ClearKind;
using tableur::app::FontChange;
using Person = tableur::app::Learner;

// The delivered title, "Expédition de la semaine": 24 characters, spaces at 11 and 14.
constexpr std::int32_t kTitleLength = 24;
constexpr std::int32_t kRed = 3;

class Question0114 : public StepTest {};

TEST_F(Question0114, TheDeliveredPlainTitleGivesA) {
  Step(114);
  EXPECT_EQ(Judge(), Code("A"));
}

void BoldItalicRed(Person l) {
  l.FormatFont("A1", FontChange{.bold = true, .italic = true, .color_index = kRed});
}

void Characters(Person l, std::int32_t start, std::int32_t length, const FontChange& change) {
  l.FormatCharacters("A1", start, length, change);
}

TEST_F(Question0114, TitleThenStyleThenEveryVisibleCharactersColour) {
  const Attempt attempts[] = {
      {"right", BoldItalicRed, ""},
      {"A1 emptied", [](Person l) { l.Clear("A1", ClearKind::Contents); }, "B"},
      {"bold only", [](Person l) { l.FormatFont("A1", {.bold = true, .color_index = kRed}); }, "A"},
      {"italic only", [](Person l) { l.FormatFont("A1", {.italic = true, .color_index = kRed}); },
       "A"},
      {"bold and italic in the automatic colour",
       [](Person l) { l.FormatFont("A1", {.bold = true, .italic = true}); }, "C"},
      {"the last character left automatic",
       [](Person l) {
         BoldItalicRed(l);
         Characters(l, kTitleLength, 1, {.color_index = xlColorIndexAutomatic});
       },
       "C"},
      {"the first character left automatic",
       [](Person l) {
         BoldItalicRed(l);
         Characters(l, 1, 1, {.color_index = xlColorIndexAutomatic});
       },
       "C"},
      {"the spaces left automatic",
       [](Person l) {
         BoldItalicRed(l);
         Characters(l, 11, 1, {.color_index = xlColorIndexAutomatic});
         Characters(l, 14, 1, {.color_index = xlColorIndexAutomatic});
       },
       ""},
      {"only the first word bold",
       [](Person l) {
         l.FormatFont("A1", {.italic = true, .color_index = kRed});
         Characters(l, 1, 10, {.bold = true});
       },
       ""},
      {"only the first word bold and nothing italic",
       [](Person l) {
         l.FormatFont("A1", {.color_index = kRed});
         Characters(l, 1, 10, {.bold = true});
       },
       "A"},
      {"every character in a colour of its own",
       [](Person l) {
         l.FormatFont("A1", {.bold = true, .italic = true});
         for (std::int32_t i = 1; i <= kTitleLength; ++i)
           Characters(l, i, 1, {.color_index = 1 + i});
       },
       ""},
  };
  PlayEach(114, attempts);
}

TEST_F(Question0114, ATitleOfSpacesOnlyPasses) {
  Step(114);
  Learner().Type("A1", "   ");
  Learner().FormatFont("A1", {.bold = true, .italic = true});
  EXPECT_EQ(Judge(), Code(""));
}

}  // namespace
}  // namespace engine_test
