/*
 * Checks worksheets, the shapes drawn on them and sheet protection by driving the application from
 * two sides. One side is the automation objects, such as book_->Sheets() or app().Selection(); the
 * other is learner(), which acts as a person at the screen would. A change made on one side is
 * usually read back through the other. The fixture opens a new workbook before each test, so a
 * test starts with three sheets named Feuil1 to Feuil3. Refusals are checked by error number
 * through ErrorOf.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"

namespace tableur::testing {
namespace {

namespace xl = spreadsheet;
namespace errc = automation::errc;
using automation::Variant;

class Sheets : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    book_ = NewBook();
  }
  // Refers to the workbook opened in SetUp. Tests that close it go on with the object Open
  // returns, not with this one.
  automation::Ref<spreadsheet::Workbook> book_;
};

TEST_F(Sheets, ByPositionAndByNameWhateverTheCase) {
  auto sheets = book_->Sheets();
  EXPECT_EQ(sheets->Count(), 3);
  EXPECT_EQ(sheets->Item(Variant(2))->Name(), "Feuil2");
  EXPECT_EQ(sheets->Item(Variant("FEUIL3"))->Index(), 3);
  // Positions run from 1 to Count, so 4 is just past the end of three sheets. An unknown name
  // gives the same error number.
  EXPECT_EQ(ErrorOf([&] { sheets->Item(Variant(4)); }), errc::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { sheets->Item(Variant("paris")); }), errc::SubscriptOutOfRange);
  EXPECT_EQ(book_->Worksheets()->Count(), 3);
}

TEST_F(Sheets, RenamingChecksTheNameAndFormulasFollow) {
  auto first = book_->Sheets()->Item(Variant(1));
  // The formula is written before B2 has a value and before the rename, so the test covers both
  // recalculation and the rewriting of the reference: 4 * 2 gives 8, and Feuil1!B2 becomes
  // paris!B2.
  book_->Sheets()->Item(Variant(2))->Range("A1")->SetFormula(Variant("=Feuil1!B2*2"));
  first->Range("B2")->SetValue(Variant(4.0));
  first->SetName("paris");
  EXPECT_EQ(book_->Sheets()->Item(Variant("paris"))->Index(), 1);
  EXPECT_EQ(book_->Sheets()->Item(Variant(2))->Range("A1")->Formula(), Variant("=paris!B2*2"));
  EXPECT_EQ(book_->Sheets()->Item(Variant(2))->Range("A1")->Value(), Variant(8.0));
  // Refused names: empty, holding a colon, slash, question mark or brackets, wrapped in
  // apostrophes, or too long (the last has 32 characters).
  for (const char* bad :
       {"", "a:b", "a/b", "a?b", "[x]", "'quoted'", "un nom de feuille bien trop long"}) {
    EXPECT_EQ(ErrorOf([&] { first->SetName(bad); }), errc::ApplicationDefined) << bad;
  }
  // Uniqueness ignores case, so this collides with Feuil2. The name set earlier must still stand
  // after all these refusals.
  EXPECT_EQ(ErrorOf([&] { first->SetName("FEUIL2"); }), errc::ApplicationDefined);
  EXPECT_EQ(first->Name(), "paris");
}

TEST_F(Sheets, TheLearnerAddsMovesAndDeletesSheets) {
  EXPECT_EQ(learner().AddSheet(), "Feuil4");
  EXPECT_EQ(app().ActiveSheet()->Name(), "Feuil4");
  EXPECT_EQ(app().ActiveSheet()->Index(), 1);  // inserted before the active sheet
  // The position is the one the sheet ends up at: from 1 to 4, with the other three each moving up
  // one place.
  learner().MoveSheet("Feuil4", 4);
  EXPECT_EQ(book_->Sheets()->Item(Variant(4))->Name(), "Feuil4");
  learner().RenameSheet("feuil4", "marseille");
  learner().DeleteSheet("Feuil1");
  learner().DeleteSheet("Feuil2");
  learner().DeleteSheet("Feuil3");
  EXPECT_EQ(book_->Sheets()->Count(), 1);
  // A workbook must keep at least one sheet, so deleting the last one is refused and it stays
  // active.
  EXPECT_EQ(ErrorOf([&] { learner().DeleteSheet("marseille"); }), errc::ApplicationDefined);
  EXPECT_EQ(app().ActiveSheet()->Name(), "marseille");
}

TEST_F(Sheets, ACheckBoxValueReadsThroughTheSelection) {
  learner().AddShape(app::ShapeKind::CheckBox, std::string("Case à cocher 1"));
  learner().AddShape(app::ShapeKind::Rectangle);
  auto shapes = app().ActiveSheet()->Shapes();
  EXPECT_EQ(shapes->Count(), 2);
  // The default number counts shapes of any kind on the sheet: this is the first rectangle but the
  // second shape.
  EXPECT_EQ(shapes->Item(Variant(2))->Name(), "Rectangle 2");
  EXPECT_EQ(shapes->Item(Variant(1))->Type(), xl::msoFormControl);
  EXPECT_EQ(shapes->Item(Variant(2))->Type(), xl::msoAutoShape);

  auto box = shapes->Item(Variant("case à cocher 1"));
  box->Select();
  EXPECT_EQ(app().Selection().Get().GetProperty("Value"), Variant(xl::xlOff));
  // The box stays selected while it is clicked, so each new state is read through the same
  // selection. Ending on xlOff shows that a box can also be cleared again.
  for (std::int32_t state : {xl::xlOn, xl::xlMixed, xl::xlOff}) {
    learner().ClickCheckBox("Case à cocher 1", state);
    EXPECT_EQ(app().Selection().Get().GetProperty("Value"), Variant(state));
  }
  EXPECT_EQ(app().Selection().Get().GetProperty("Name"), Variant("Case à cocher 1"));

  shapes->Item(Variant("Rectangle 2"))->Select();
  // A selected rectangle has no Value property, so the late-bound read fails with a different
  // number from that of a missing shape.
  EXPECT_EQ(ErrorOf([&] { app().Selection().Get().GetProperty("Value"); }),
            errc::ObjectDoesNotSupport);
  EXPECT_EQ(ErrorOf([&] { shapes->Item(Variant("Case à cocher 9")); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { learner().ClickCheckBox("Rectangle 2", xl::xlOn); }),
            errc::ApplicationDefined);
  // Selecting a range again ends the shape's selection.
  Range("A1")->Select();
  EXPECT_TRUE(automation::QueryInterface<spreadsheet::Range>(app().Selection()));
}

TEST_F(Sheets, AProtectedSheetRefusesDrawingButKeepsItsCheckBoxesClickable) {
  learner().AddShape(app::ShapeKind::CheckBox);
  const std::string name = app().ActiveSheet()->Shapes()->Item(Variant(1))->Name();
  EXPECT_EQ(name, "Case à cocher 1");
  app().ActiveSheet()->Protect();
  EXPECT_EQ(ErrorOf([&] { learner().AddShape(app::ShapeKind::Oval); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { learner().DeleteShape(name); }), errc::ApplicationDefined);
  // Protection blocks adding, deleting and selecting shapes but not clicking a check box. The new
  // state can only be read after Unprotect, because reading it needs a selection.
  learner().ClickCheckBox(name, xl::xlOn);
  EXPECT_EQ(app().ActiveSheet()->Shapes()->Count(), 1);
  EXPECT_EQ(ErrorOf([&] { app().ActiveSheet()->Shapes()->Item(Variant(1))->Select(); }),
            errc::ApplicationDefined);
  app().ActiveSheet()->Unprotect();
  app().ActiveSheet()->Shapes()->Item(Variant(1))->Select();
  EXPECT_EQ(app().Selection().Get().GetProperty("Value"), Variant(xl::xlOn));
}

TEST_F(Sheets, APasswordSurvivesAFileAndIsStillAskedFor) {
  machine().Files().MakeSureDirectoryPathExists("C:\\Formation\\");
  app().ActiveSheet()->Protect(std::string("Korvel"));
  // SaveAs comes before Close because Close without an argument leaves a workbook with unsaved
  // changes open.
  book_->SaveAs("C:\\Formation\\Secret.xls");
  book_->Close();
  auto sheet = app().Workbooks()->Open("C:\\Formation\\Secret.xls")->Sheets()->Item(Variant(1));
  EXPECT_EQ(ErrorOf([&] { sheet->Unprotect(); }), errc::ApplicationDefined);
  // The password is compared with regard to case, unlike sheet and shape names. A failed attempt
  // leaves the protection in place.
  EXPECT_EQ(ErrorOf([&] { sheet->Unprotect(std::string("korvel")); }), errc::ApplicationDefined);
  EXPECT_TRUE(sheet->ProtectContents());
  sheet->Unprotect(std::string("Korvel"));
  EXPECT_FALSE(sheet->ProtectContents());
}

TEST_F(Sheets, ShapesSelectOnlyOnTheSheetOnTheScreen) {
  learner().AddShape(app::ShapeKind::CheckBox);
  // Showing the second sheet takes the first off the screen, so its shape can no longer be
  // selected, although it can still be reached through Shapes().
  book_->Sheets()->Item(Variant(2))->Select();
  EXPECT_EQ(
      ErrorOf([&] { book_->Sheets()->Item(Variant(1))->Shapes()->Item(Variant(1))->Select(); }),
      errc::ApplicationDefined);
}

TEST_F(Sheets, CheckBoxesAndProtectionSurviveAFile) {
  machine().Files().MakeSureDirectoryPathExists("C:\\Formation\\");
  learner().AddShape(app::ShapeKind::CheckBox);
  learner().ClickCheckBox("Case à cocher 1", xl::xlOn);
  app().ActiveSheet()->Protect();
  book_->SaveAs("C:\\Formation\\Réponses.xls");
  book_->Close();
  auto again = app().Workbooks()->Open("C:\\Formation\\Réponses.xls");
  auto sheet = again->Sheets()->Item(Variant(1));
  EXPECT_TRUE(sheet->ProtectContents());
  // No password was given to Protect, so none is needed here. Unprotecting has to come before
  // Select, which a protected sheet refuses.
  sheet->Unprotect();
  sheet->Shapes()->Item(Variant("Case à cocher 1"))->Select();
  EXPECT_EQ(app().Selection().Get().GetProperty("Value"), Variant(xl::xlOn));
}

}  // namespace
}  // namespace tableur::testing
