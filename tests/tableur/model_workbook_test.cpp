#include <gtest/gtest.h>

#include "tableur/model/workbook.h"

namespace tableur::model {
namespace {

TEST(Workbook, SheetsKeepTheirOrderAndTheActiveOne) {
  Workbook book{automation::RegionalSettings::French()};
  auto paris = book.AddSheet("paris");
  auto marseille = book.AddSheet("marseille");
  auto lyon = book.AddSheet("lyon", 0);
  EXPECT_EQ(book.Sheets().front(), lyon);
  EXPECT_EQ(book.ActiveSheet(), paris);  // inserting before it keeps the same sheet active
  book.MoveSheet(*lyon, 2);
  EXPECT_EQ(book.Sheets().back(), lyon);
  EXPECT_EQ(book.ActiveSheet(), paris);
  EXPECT_EQ(book.FindSheet("MARSEILLE"), marseille);
  EXPECT_NE(paris->id(), marseille->id());
  EXPECT_EQ(book.FindSheet(marseille->id()), marseille);

  book.names.push_back({"ici", "=paris!$A$1", paris.get(), false});
  book.RemoveSheet(*paris);
  EXPECT_EQ(book.SheetCount(), 2);
  EXPECT_TRUE(book.names.empty());  // names local to the sheet go with it
  ASSERT_TRUE(book.ActiveSheet());
}

TEST(Workbook, LocalNamesWinOverWorkbookNames) {
  Workbook book{automation::RegionalSettings::French()};
  auto paris = book.AddSheet("paris");
  auto marseille = book.AddSheet("marseille");
  book.DefineName({"carton", "=paris!$B$5:$B$10", nullptr, false});
  book.DefineName({"Carton", "=marseille!$B$5", marseille.get(), false});
  EXPECT_EQ(book.FindName("CARTON")->refers_to, "=paris!$B$5:$B$10");
  EXPECT_EQ(book.FindName("carton", paris.get())->refers_to, "=paris!$B$5:$B$10");
  EXPECT_EQ(book.FindName("carton", marseille.get())->refers_to, "=marseille!$B$5");
  book.DefineName({"carton", "=paris!$C$5:$C$10", nullptr, false});
  EXPECT_EQ(book.names.size(), 2u);
  EXPECT_TRUE(book.DeleteName("carton"));
  EXPECT_FALSE(book.DeleteName("carton"));
  EXPECT_EQ(book.FindName("carton"), nullptr);
}

TEST(Workbook, LookupsFoldLetterCaseOnceAndFollowRenames) {
  Workbook book{automation::RegionalSettings::French()};
  auto sheet = book.AddSheet("Été");
  EXPECT_EQ(book.FindSheet("ÉTÉ"), sheet);
  sheet->SetName("Hiver");
  EXPECT_EQ(book.FindSheet("été"), nullptr);
  EXPECT_EQ(book.FindSheet("HIVER"), sheet);
  book.DefineName({"Quantité", "=Hiver!$A$1", nullptr, false});
  EXPECT_EQ(book.FindName("QUANTITÉ")->name, "Quantité");
  book.DefineName({"QUANTITÉ", "=Hiver!$B$1", nullptr, false});  // the same name
  ASSERT_EQ(book.names.size(), 1u);
  EXPECT_EQ(book.FindName("quantité")->refers_to, "=Hiver!$B$1");
  EXPECT_TRUE(book.DeleteName("Quantité"));
  EXPECT_TRUE(book.names.empty());
}

TEST(Workbook, SheetLookupsFollowSheetsAddedRemovedRenamedAndCopied) {
  Workbook book{automation::RegionalSettings::French()};
  auto a = book.AddSheet("a");
  auto b = book.AddSheet("b");
  EXPECT_EQ(book.FindSheet(b->id()), b);  // the index is built here
  auto c = book.AddSheet("c", 0);
  EXPECT_EQ(book.FindSheet("C"), c);
  EXPECT_EQ(book.FindSheet(c->id()), c);
  book.RemoveSheet(*a);
  EXPECT_EQ(book.FindSheet("a"), nullptr);
  EXPECT_EQ(book.FindSheet(a->id()), nullptr);
  b->SetName("d");
  EXPECT_EQ(book.FindSheet("b"), nullptr);
  EXPECT_EQ(book.FindSheet("D"), b);
  // Two sheets of one name (only a loader makes them): the first in tab order, as they move.
  auto twin = book.AddSheet("d");
  EXPECT_EQ(book.FindSheet("d"), b);
  book.MoveSheet(*twin, 0);
  EXPECT_EQ(book.FindSheet("d"), twin);
  book.RemoveSheet(*twin);
  EXPECT_EQ(book.FindSheet("d"), b);
  const auto copy = book.Copy();
  ASSERT_NE(copy->FindSheet("d"), nullptr);
  EXPECT_NE(copy->FindSheet("d"), b);
  EXPECT_EQ(copy->FindSheet(b->id()), copy->FindSheet("d"));
}

TEST(Workbook, CurrencyStylesFollowTheRegionalSettings) {
  struct Case {
    automation::RegionalSettings rs;
    const char* currency;
    const char* currency0;
  };
  const Case cases[] = {
      {automation::RegionalSettings::French(),
       "_-* #,##0.00 \"€\"_-;-* #,##0.00 \"€\"_-;_-* \"-\"?? \"€\"_-;_-@_-",
       "_-* #,##0 \"€\"_-;-* #,##0 \"€\"_-;_-* \"-\" \"€\"_-;_-@_-"},
      {automation::RegionalSettings::UnitedStates(),
       "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)",
       "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
  };
  for (const Case& c : cases) {
    Workbook book{c.rs};
    ASSERT_TRUE(book.FindStyle("currency"));
    EXPECT_EQ(book.FindStyle("Currency")->format.number_format, c.currency);
    EXPECT_EQ(book.FindStyle("Currency [0]")->format.number_format, c.currency0);
    EXPECT_TRUE(book.FindStyle("Currency")->include_number);
    EXPECT_FALSE(book.FindStyle("Currency")->include_font);
    EXPECT_TRUE(book.FindStyle("Normal")->include_font);
    EXPECT_EQ(book.FindStyle("Percent")->format.number_format, "0%");
  }
}

TEST(Workbook, TheNormalStyleIsTheDefaultFormatOfItsSheets) {
  Workbook book{automation::RegionalSettings::French()};
  auto sheet = book.AddSheet("s");
  Style* normal = book.FindStyle("Normal");
  normal->format.font.name = "Times New Roman";
  book.StyleChanged(*normal);
  EXPECT_EQ(sheet->EffectiveFormat({1, 1}).font.name, "Times New Roman");
}

TEST(DocumentProperties, NumberedAndNamedAsTheApplicationDoes) {
  EXPECT_EQ(DocumentProperties::NameOf(10), "Last print date");
  EXPECT_EQ(DocumentProperties::IndexOf("last PRINT date"), 10);
  EXPECT_EQ(DocumentProperties::IndexOf("nothing"), 0);
  EXPECT_EQ(DocumentProperties::NameOf(31), "");
  DocumentProperties p;
  EXPECT_FALSE(p.Get(10));
  p.Set(10, automation::Variant(automation::DateValue{38000}));
  EXPECT_EQ(p.Get(10), automation::Variant(automation::DateValue{38000}));
}

}  // namespace
}  // namespace tableur::model
