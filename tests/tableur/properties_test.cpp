#include <gtest/gtest.h>

#include "app_fixture.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"

namespace tableur::testing {
namespace {

namespace xl = spreadsheet;
namespace errc = automation::errc;
using automation::Variant;

using DocumentProperties = AppTest;

TEST_F(DocumentProperties, TheLastPrintDateCannotBeReadBeforeTheFirstPrint) {
  auto book = NewBook();
  auto last_print = book->BuiltinDocumentProperties()->Item(Variant(xl::kPropertyLastPrintDate));
  EXPECT_EQ(last_print->Name(), "Last print date");
  EXPECT_EQ(ErrorOf([&] { last_print->Value(); }), errc::AutomationFailed);
  book->SetSaved(true);
  learner().Print();
  EXPECT_EQ(last_print->Value(), Variant(automation::DateValue{machine().Clock().Now()}));
  EXPECT_FALSE(book->Saved());  // the date is kept in the file
}

TEST_F(DocumentProperties, ThePrintDateStaysWithTheFile) {
  machine().Files().MakeSureDirectoryPathExists("C:\\Formation\\");
  auto book = NewBook();
  book->PrintOut();
  book->SaveAs("C:\\Formation\\Expédition.xls");
  book->Close();
  auto again = app().Workbooks()->Open("C:\\Formation\\Expédition.xls");
  EXPECT_TRUE(again->BuiltinDocumentProperties()->Item(Variant(10))->Value().IsDate());
  // Another workbook was never printed.
  NewBook();
  EXPECT_EQ(ErrorOf([&] {
              app().ActiveWorkbook()->BuiltinDocumentProperties()->Item(Variant(10))->Value();
            }),
            errc::AutomationFailed);
}

TEST_F(DocumentProperties, PrintingNeedsAPrinter) {
  Start({.printer = false});
  auto book = NewBook();
  EXPECT_EQ(ErrorOf([&] { learner().Print(); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { book->BuiltinDocumentProperties()->Item(Variant(10))->Value(); }),
            errc::AutomationFailed);
}

TEST_F(DocumentProperties, ByNameAndByIndex) {
  auto props = NewBook()->BuiltinDocumentProperties();
  EXPECT_EQ(props->Count(), 30);
  EXPECT_EQ(props->Item(Variant("Application name"))->Value(), Variant("Microsoft Excel"));
  EXPECT_EQ(ErrorOf([&] { props->Item(Variant(31)); }), errc::InvalidProcedureCall);
}

TEST_F(DocumentProperties, TheCurrencyStylesFollowTheRegionalSettings) {
  auto styles = NewBook()->Styles();
  auto currency = styles->Item(Variant("Currency"));
  EXPECT_EQ(currency->NumberFormat(),
            "_-* #,##0.00 \"€\"_-;-* #,##0.00 \"€\"_-;_-* \"-\"?? \"€\"_-;_-@_-");
  currency->SetIncludeFont(false);
  currency->SetIncludeNumber(true);
  EXPECT_TRUE(currency->IncludeNumber());
  EXPECT_FALSE(currency->IncludeFont());
  EXPECT_FALSE(app().ActiveWorkbook()->Saved());
  EXPECT_EQ(ErrorOf([&] { styles->Item(Variant("Monétaire")); }), errc::SubscriptOutOfRange);

  Range("A1")->SetValue(Variant(5.0));
  learner().ApplyStyle("A1", "Currency");
  EXPECT_EQ(Range("A1")->NumberFormat(), Variant(currency->NumberFormat()));
  EXPECT_EQ(Range("A1")->Font()->Name(), Variant("Arial"));
}

}  // namespace
}  // namespace tableur::testing
