#include <gtest/gtest.h>

#include "engine/spreadsheet/constants.h"
#include "tableur/model/workbook.h"

namespace tableur::model {
namespace {

namespace xl = spreadsheet;

class SheetFormats : public ::testing::Test {
 protected:
  Workbook book{automation::RegionalSettings::French()};
  std::shared_ptr<Sheet> sheet = book.AddSheet("paris");

  std::string FontName(CellRef c) { return sheet->EffectiveFormat(c).font.name; }
  // The distinct font names inside a range, as a reader of the range sees them.
  std::vector<std::string> Names(const Rect& r, bool characters = false) {
    std::vector<std::string> names;
    sheet->VisitFormats(r, characters, [&](const Format& f) {
      if (std::find(names.begin(), names.end(), f.font.name) == names.end()) {
        names.push_back(f.font.name);
      }
      return true;
    });
    return names;
  }
};

TEST_F(SheetFormats, TheNewestOperationWinsWhateverLevelItReached) {
  struct Step {
    Rect rect;
    const char* font;
  };
  // Cell, then its column, then the sheet, then a row, then the cell again.
  const Step steps[] = {{Rect::Cell({5, 1}), "Verdana"},
                        {Rect::Columns(1, 1), "Courier"},
                        {Rect::Sheet(), "Tahoma"},
                        {Rect::Rows(5, 5), "Georgia"},
                        {Rect::Cell({5, 2}), "Impact"}};
  for (const Step& s : steps)
    sheet->ApplyFormat(s.rect, Patch().Set(Attr::FontName, s.font));
  EXPECT_EQ(FontName({5, 1}), "Georgia");  // the row came after the sheet
  EXPECT_EQ(FontName({5, 2}), "Impact");
  EXPECT_EQ(FontName({6, 1}), "Tahoma");
  EXPECT_EQ(FontName({1, 200}), "Tahoma");
}

TEST_F(SheetFormats, AttributesOfOlderOperationsStayWhenNewerOnesSetOthers) {
  sheet->ApplyFormat(Rect::Columns(1, 1), Patch().Set(Attr::Bold, true));
  sheet->ApplyFormat(Rect::Cell({3, 1}), Patch().Set(Attr::Italic, true));
  Format f = sheet->EffectiveFormat({3, 1});
  EXPECT_TRUE(f.font.bold);
  EXPECT_TRUE(f.font.italic);
  EXPECT_EQ(f.font.name, "Arial");
  EXPECT_FALSE(sheet->EffectiveFormat({3, 2}).font.bold);
}

TEST_F(SheetFormats, WholeColumnsAndSheetStoreNoCells) {
  sheet->ApplyFormat(Rect::Sheet(), Patch().Set(Attr::FontName, "Verdana"));
  sheet->ApplyFormat(Rect::Columns(1, 3), Patch().Set(Attr::Bold, true));
  EXPECT_EQ(sheet->StoredCellCount(), 0u);
  EXPECT_EQ(Names({2, 1, 100, 1}), std::vector<std::string>{"Verdana"});
}

TEST_F(SheetFormats, ReadingALargeRangeVisitsEachDistinctFormatOnce) {
  sheet->ApplyFormat(Rect::Sheet(), Patch().Set(Attr::FontName, "Verdana"));
  for (int r = 1; r <= 100; ++r)
    sheet->Ensure({r, 1}).value = Value(double(r));
  int visits = 0;
  sheet->VisitFormats(Rect::Sheet(), false, [&](const Format&) {
    ++visits;
    return true;
  });
  EXPECT_EQ(visits, 1);
  sheet->ApplyFormat(Rect::Cell({50, 1}), Patch().Set(Attr::FontName, "Arial"));
  EXPECT_EQ(Names(Rect::Sheet()).size(), 2u);
}

TEST_F(SheetFormats, RowsColumnsAndCellsMixInsideARange) {
  struct Case {
    const char* what;
    Rect formatted;
    Rect read;
    std::size_t distinct;
  };
  const Case cases[] = {
      {"column inside", Rect::Columns(2, 2), {1, 1, 10, 3}, 2},
      {"column outside", Rect::Columns(5, 5), {1, 1, 10, 3}, 1},
      {"row inside", Rect::Rows(4, 4), {1, 1, 10, 3}, 2},
      {"row covering all", Rect::Rows(1, 10), {1, 1, 10, 3}, 1},
      {"cells covering all", {1, 1, 10, 3}, {1, 1, 10, 3}, 1},
      {"one cell", Rect::Cell({10, 3}), {1, 1, 10, 3}, 2},
  };
  for (const Case& c : cases) {
    Workbook b{automation::RegionalSettings::French()};
    auto s = b.AddSheet("s");
    s->ApplyFormat(c.formatted, Patch().Set(Attr::FontName, "Verdana"));
    std::vector<std::string> names;
    s->VisitFormats(c.read, false, [&](const Format& f) {
      if (std::find(names.begin(), names.end(), f.font.name) == names.end()) {
        names.push_back(f.font.name);
      }
      return true;
    });
    EXPECT_EQ(names.size(), c.distinct) << c.what;
  }
}

TEST_F(SheetFormats, ClearingFormatsBringsTheNormalStyleBackOverColumnFormats) {
  sheet->ApplyFormat(Rect::Columns(1, 1),
                     Patch().Set(Attr::Bold, true).Set(Attr::InteriorColor, 6));
  sheet->Ensure({2, 1}).value = Value("texte");
  sheet->ClearFormats(Rect::Cell({2, 1}));
  EXPECT_EQ(sheet->EffectiveFormat({2, 1}), Format{});
  EXPECT_TRUE(sheet->EffectiveFormat({3, 1}).font.bold);
  EXPECT_EQ(sheet->Find({2, 1})->value, Value("texte"));
}

TEST_F(SheetFormats, DefaultsAreTheNormalStyle) {
  const Format f = sheet->EffectiveFormat({65536, 256});
  EXPECT_EQ(f.number_format, "General");
  EXPECT_EQ(f.font.name, "Arial");
  EXPECT_EQ(f.font.size, 10);
  EXPECT_EQ(f.horizontal_alignment, xl::xlGeneral);
  EXPECT_EQ(f.vertical_alignment, xl::xlBottom);
  EXPECT_EQ(f.orientation, xl::xlHorizontal);
  EXPECT_EQ(f.edge(Edge::Left).line_style, xl::xlLineStyleNone);
  EXPECT_EQ(f.edge(Edge::Left).weight, xl::xlThin);
  EXPECT_EQ(f.edge(Edge::Left).color_index, xl::xlColorIndexNone);
  EXPECT_EQ(f.interior.color_index, xl::xlColorIndexNone);
  EXPECT_EQ(f.interior.pattern, xl::xlPatternNone);
  EXPECT_EQ(f.interior.pattern_color_index, xl::xlColorIndexNone);
  EXPECT_TRUE(f.locked);
  EXPECT_FALSE(f.formula_hidden);
}

TEST_F(SheetFormats, CharacterRunsSplitMergeAndGiveWayToNewerCellFormats) {
  sheet->SetContent({1, 1}, Value("Expédition"));
  sheet->ApplyCharacterFormat({1, 1}, 1, 3, Patch().Set(Attr::Bold, true));
  sheet->ApplyCharacterFormat({1, 1}, 3, 2, Patch().Set(Attr::FontColor, 3));
  auto runs = sheet->CharacterFormats({1, 1});
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ((std::vector<int>{runs[0].length, runs[1].length, runs[2].length, runs[3].length}),
            (std::vector<int>{2, 1, 1, 6}));
  EXPECT_TRUE(runs[1].format.font.bold);
  EXPECT_EQ(runs[1].format.font.color_index, 3);
  EXPECT_FALSE(runs[3].format.font.bold);
  // Accented characters count as one: "é" is the fourth character.
  EXPECT_EQ(runs[2].start, 4);

  int bold_values = 0;
  sheet->VisitCharacterFormats({1, 1}, 1, 2, [&](const Format& f) {
    bold_values += f.font.bold;
    return true;
  });
  EXPECT_EQ(bold_values, 1);

  sheet->ApplyFormat(Rect::Cell({1, 1}), Patch().Set(Attr::Bold, false).Set(Attr::FontColor, 5));
  runs = sheet->CharacterFormats({1, 1});
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].length, 10);
  EXPECT_FALSE(runs[0].format.font.bold);
}

TEST_F(SheetFormats, NewContentDropsCharacterFormats) {
  sheet->SetContent({1, 1}, Value("abc"));
  sheet->ApplyCharacterFormat({1, 1}, 2, 1, Patch().Set(Attr::Italic, true));
  EXPECT_EQ(Names(Rect::Cell({1, 1}), true).size(), 1u);
  EXPECT_EQ(sheet->CharacterFormats({1, 1}).size(), 3u);
  sheet->SetContent({1, 1}, Value("abcdef"));
  EXPECT_EQ(sheet->CharacterFormats({1, 1}).size(), 1u);
}

TEST_F(SheetFormats, CharactersOfACellWithoutTextFormatTheWholeCell) {
  sheet->SetContent({1, 1}, Value(12.0));
  sheet->ApplyCharacterFormat({1, 1}, 1, 1, Patch().Set(Attr::Bold, true));
  EXPECT_TRUE(sheet->EffectiveFormat({1, 1}).font.bold);
}

TEST_F(SheetFormats, LoadedLevelsKeepTheirPrecedenceAndCrossingsAreReported) {
  Format column;
  column.font.name = "Courier";
  Format row;
  row.font.bold = true;
  Format cell;
  cell.font.name = "Verdana";
  sheet->LoadColumnFormat(2, column);
  sheet->LoadRowFormat(3, row);
  sheet->LoadCellFormat({3, 3}, cell);
  EXPECT_EQ(sheet->EffectiveFormat({3, 2}).font.name, "Arial");  // the row wins on load
  EXPECT_EQ(sheet->EffectiveFormat({4, 2}).font.name, "Courier");
  EXPECT_EQ(sheet->EffectiveFormat({3, 3}).font.name, "Verdana");
  EXPECT_TRUE(sheet->CrossingsNeedingRecords().empty());

  // A column formatted after the row shows at their crossing: a file needs a cell there.
  sheet->ApplyFormat(Rect::Columns(2, 2), Patch().Set(Attr::Italic, true));
  EXPECT_EQ(sheet->CrossingsNeedingRecords(), (std::vector<CellRef>{CellRef{3, 2}}));
  ASSERT_TRUE(sheet->RowFormat(3));
  EXPECT_TRUE(sheet->RowFormat(3)->font.bold);
  EXPECT_FALSE(sheet->RowFormat(4));
  EXPECT_TRUE(sheet->ColumnFormat(2)->font.italic);
}

TEST_F(SheetFormats, RowHeightsAreSharedOrMixed) {
  EXPECT_EQ(sheet->UniformRowHeight(1, 65536), kDefaultRowHeight);
  sheet->SetRowHeight(11, 11, 13.5);
  EXPECT_EQ(sheet->RowHeight(11), 13.5);
  EXPECT_EQ(sheet->UniformRowHeight(11, 11), 13.5);
  EXPECT_FALSE(sheet->UniformRowHeight(10, 11));
  sheet->SetRowHeight(10, 10, 13.5);
  EXPECT_EQ(sheet->UniformRowHeight(10, 11), 13.5);
  sheet->SetRowHeight(1, 65536, 15);
  EXPECT_EQ(sheet->RowHeight(11), 15);
  EXPECT_EQ(sheet->UniformRowHeight(1, 65536), 15);
}

TEST_F(SheetFormats, ClearingContentsKeepsFormatsAndNotesAndDropsEmptyRecords) {
  sheet->SetContent({1, 1}, Value("a"));
  sheet->SetContent({1, 2}, Value("b"));
  sheet->Ensure({1, 2}).note = "note";
  sheet->ApplyFormat(Rect::Cell({1, 1}), Patch().Set(Attr::Bold, true));
  sheet->SetContent({2, 2}, Value(1.0));
  sheet->ClearContents({1, 1, 2, 2});
  EXPECT_EQ(sheet->StoredCellCount(), 2u);
  EXPECT_TRUE(sheet->EffectiveFormat({1, 1}).font.bold);
  EXPECT_EQ(sheet->Find({1, 2})->note, "note");
  EXPECT_EQ(sheet->UsedRect(), (Rect{1, 2, 1, 2}));
  sheet->ClearAll(Rect::Sheet());
  EXPECT_EQ(sheet->StoredCellCount(), 1u);  // A1 keeps the record of its cleared format
  EXPECT_FALSE(sheet->UsedRect());
  EXPECT_FALSE(sheet->EffectiveFormat({1, 1}).font.bold);
}

}  // namespace
}  // namespace tableur::model
