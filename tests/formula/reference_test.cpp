#include "tableur/formula/reference.h"

#include <gtest/gtest.h>

using tableur::formula::Address;
using tableur::formula::AddressStyle;
using tableur::formula::Area;
using tableur::formula::CellPosition;
using tableur::formula::CellRef;
using tableur::formula::ColumnLetters;
using tableur::formula::ColumnNumber;
using tableur::formula::FormatA1;
using tableur::formula::FormatAddress;
using tableur::formula::FormatR1C1;
using tableur::formula::ParseA1;
using tableur::formula::ParseR1C1;
using tableur::formula::QuoteSheetName;

namespace {

TEST(Columns, LettersAndNumbersBothWays) {
  const std::pair<const char*, int> cases[] = {{"A", 1},   {"Z", 26},   {"AA", 27}, {"AZ", 52},
                                               {"BA", 53}, {"IU", 255}, {"IV", 256}};
  for (const auto& [letters, number] : cases) {
    EXPECT_EQ(ColumnNumber(letters), number) << letters;
    EXPECT_EQ(ColumnLetters(number), letters) << number;
  }
  EXPECT_EQ(ColumnNumber("iv"), 256);
  EXPECT_EQ(ColumnNumber("b"), 2);
}

TEST(Columns, OffTheGridIsNothing) {
  for (const char* bad : {"", "IW", "ZZ", "AAA", "A1", "$A", "é"}) {
    EXPECT_FALSE(ColumnNumber(bad).has_value()) << bad;
  }
  EXPECT_EQ(ColumnLetters(0), "");
  EXPECT_EQ(ColumnLetters(257), "");
}

// Each case: text, the sheet read, the corners, the kind, and Range.Address of the result.
TEST(ParseA1, ReadsEveryFormAndPrintsAsRangeAddress) {
  struct Case {
    const char* text;
    const char* sheet;
    int r1, c1, r2, c2;
    Area::Kind kind;
    const char* address;
  };
  const Case cases[] = {
      {"A1", "", 1, 1, 1, 1, Area::Kind::Cells, "$A$1"},
      {"a1", "", 1, 1, 1, 1, Area::Kind::Cells, "$A$1"},
      {"$A$1", "", 1, 1, 1, 1, Area::Kind::Cells, "$A$1"},
      {"A1:G1", "", 1, 1, 1, 7, Area::Kind::Cells, "$A$1:$G$1"},
      {"g1:a1", "", 1, 1, 1, 7, Area::Kind::Cells, "$A$1:$G$1"},
      {"C10:B5", "", 5, 2, 10, 3, Area::Kind::Cells, "$B$5:$C$10"},
      {"A1:A1", "", 1, 1, 1, 1, Area::Kind::Cells, "$A$1"},
      {"IV65536", "", 65536, 256, 65536, 256, Area::Kind::Cells, "$IV$65536"},
      {"A:A", "", 1, 1, 65536, 1, Area::Kind::Columns, "$A:$A"},
      {"b:$D", "", 1, 2, 65536, 4, Area::Kind::Columns, "$B:$D"},
      {"1:1", "", 1, 1, 1, 256, Area::Kind::Rows, "$1:$1"},
      {"$3:2", "", 2, 1, 3, 256, Area::Kind::Rows, "$2:$3"},
      {"A1:A65536", "", 1, 1, 65536, 1, Area::Kind::Cells, "$A:$A"},
      {"A2:IV3", "", 2, 1, 3, 256, Area::Kind::Cells, "$2:$3"},
      {"A1:IV65536", "", 1, 1, 65536, 256, Area::Kind::Cells, "$1:$65536"},
      {"paris!A1", "paris", 1, 1, 1, 1, Area::Kind::Cells, "$A$1"},
      {"'marseille'!IV65536", "marseille", 65536, 256, 65536, 256, Area::Kind::Cells, "$IV$65536"},
      {"'my sheet'!B2:C3", "my sheet", 2, 2, 3, 3, Area::Kind::Cells, "$B$2:$C$3"},
      {"'l''été'!A1", "l'été", 1, 1, 1, 1, Area::Kind::Cells, "$A$1"},
      {"Expédition!D11", "Expédition", 11, 4, 11, 4, Area::Kind::Cells, "$D$11"},
  };
  for (const auto& c : cases) {
    auto a = ParseA1(c.text);
    ASSERT_TRUE(a.has_value()) << c.text;
    EXPECT_EQ(a->sheet, c.sheet) << c.text;
    EXPECT_EQ(a->area.first.row, c.r1) << c.text;
    EXPECT_EQ(a->area.first.column, c.c1) << c.text;
    EXPECT_EQ(a->area.last.row, c.r2) << c.text;
    EXPECT_EQ(a->area.last.column, c.c2) << c.text;
    EXPECT_EQ(a->area.kind, c.kind) << c.text;
    EXPECT_EQ(FormatAddress(a->area), c.address) << c.text;
  }
}

TEST(ParseA1, RejectsWhatIsNoAddress) {
  for (const char* bad :
       {"",          "A",   "1",     "A0",    "IW1",    "A65537",   "A1:",          ":A1",
        "A1:B",      "A:1", "A1B2",  "$$A1",  "A$$1",   "A1 ",      " A1",          "carton",
        "quantités", "!A1", "'x!A1", "''!A1", "a b!A1", "A1:B2:C3", "A99999999999", "R1C1"}) {
    EXPECT_FALSE(ParseA1(bad).has_value()) << bad;
  }
}

TEST(FormatA1, KeepsEachCoordinatesDollar) {
  const std::pair<const char*, const char*> cases[] = {
      {"$b5:c$6", "$B5:C$6"}, {"c$6:$B5", "$B5:C$6"}, {"a1", "A1"},
      {"$A:b", "$A:B"},       {"5:$7", "5:$7"},       {"A1:A1", "A1"},
  };
  for (const auto& [text, shown] : cases) {
    auto a = ParseA1(text);
    ASSERT_TRUE(a.has_value()) << text;
    EXPECT_EQ(FormatA1(a->area), shown) << text;
  }
}

AddressStyle Style(bool row_absolute, bool column_absolute, bool r1c1 = false,
                   CellPosition base = {}) {
  AddressStyle s;
  s.row_absolute = row_absolute;
  s.column_absolute = column_absolute;
  s.r1c1 = r1c1;
  s.relative_to = base;
  return s;
}

TEST(FormatAddress, FollowsTheStyle) {
  const Area area = ParseA1("B5:C10")->area;
  EXPECT_EQ(FormatAddress(area, Style(false, false)), "B5:C10");
  EXPECT_EQ(FormatAddress(area, Style(true, false)), "B$5:C$10");
  EXPECT_EQ(FormatAddress(area, Style(false, true)), "$B5:$C10");
  EXPECT_EQ(FormatAddress(area, Style(true, true, true)), "R5C2:R10C3");
  EXPECT_EQ(FormatAddress(area, Style(false, false, true, CellPosition{5, 4})), "RC[-2]:R[5]C[-1]");
  EXPECT_EQ(FormatAddress(ParseA1("A:A")->area, Style(true, true, true)), "C1");
  EXPECT_EQ(FormatAddress(ParseA1("2:3")->area, Style(true, true, true)), "R2:R3");
}

TEST(ParseR1C1, AbsoluteAndRelativeForms) {
  const CellPosition base{5, 4};  // D5
  struct Case {
    const char* text;
    const char* a1;
  };
  const Case cases[] = {
      {"R1C1", "$A$1"},
      {"r1c1", "$A$1"},
      {"RC", "D5"},
      {"RC[-2]", "B5"},
      {"R[1]C", "D6"},
      {"R[-4]C[-3]", "A1"},
      {"R5C[1]", "E$5"},
      {"R1C1:R1C7", "$A$1:$G$1"},
      {"C2", "$B:$B"},
      {"C[-1]:C", "C:D"},
      {"R2:R3", "$2:$3"},
      {"R", "5:5"},
      {"RC[-2]:RC[-1]", "B5:C5"},
  };
  for (const auto& c : cases) {
    auto a = ParseR1C1(c.text, base);
    ASSERT_TRUE(a.has_value()) << c.text;
    EXPECT_EQ(FormatA1(a->area), c.a1) << c.text;
  }
}

TEST(ParseR1C1, RejectsMalformedAndOffGrid) {
  const CellPosition base{1, 1};
  for (const char* bad : {"", "R0C1", "R1C257", "R65537C1", "R[-1]C", "RC[-1]", "R[1",
                          "R1C1:", "A1", "R1C1R", "C1:R1"}) {
    EXPECT_FALSE(ParseR1C1(bad, base).has_value()) << bad;
  }
}

TEST(FormatR1C1, RoundTripsThroughTheParser) {
  const CellPosition base{10, 3};
  for (const char* text : {"RC", "R[-9]C[-2]", "R1C1", "R[2]C3", "R1C1:R2C2", "C[-2]", "R3",
                           "R[-1]:R[1]", "C1:C[1]"}) {
    auto a = ParseR1C1(text, base);
    ASSERT_TRUE(a.has_value()) << text;
    EXPECT_EQ(FormatR1C1(a->area, base), text);
  }
}

TEST(QuoteSheetName, QuotesOnlyWhenNeeded) {
  const std::pair<const char*, const char*> cases[] = {
      {"paris", "paris"},    {"Expédition", "Expédition"},
      {"Feuil1", "Feuil1"},  {"my sheet", "'my sheet'"},
      {"l'été", "'l''été'"}, {"2004", "'2004'"},
      {"A1", "'A1'"},        {"R1C1", "'R1C1'"},
      {"R", "'R'"},          {"a-b", "'a-b'"},
  };
  for (const auto& [name, quoted] : cases)
    EXPECT_EQ(QuoteSheetName(name), quoted) << name;
}

TEST(Area, CornersComeOrderedWithTheirOwnDollar) {
  const Area a = Area::Cells(CellRef{10, 3, true, false}, CellRef{5, 2, false, true});
  EXPECT_EQ(a.first, (CellRef{5, 2, false, true}));
  EXPECT_EQ(a.last, (CellRef{10, 3, true, false}));
  EXPECT_TRUE(a.Contains(7, 2));
  EXPECT_FALSE(a.Contains(11, 2));
  EXPECT_EQ(a.RowCount(), 6);
  EXPECT_EQ(a.ColumnCount(), 2);
}

}  // namespace
