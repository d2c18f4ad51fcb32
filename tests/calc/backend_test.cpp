// The backend's objects against a real soffice, object by object.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"
#include "tests/calc/office_fixture.h"
#include "tests/support/failure.h"

namespace calc_test {
namespace {

namespace fs = std::filesystem;
namespace xl = spreadsheet;
using automation::Variant;
using test_support::ErrorOf;

class Backend : public OfficeTest {
 protected:
  // A new blank workbook, the active one.
  automation::Ref<spreadsheet::Workbook> Blank() { return app().Workbooks()->Add(); }
  automation::Ref<spreadsheet::Range> At(const std::string& reference) {
    return app().ActiveSheet()->Range(reference);
  }
};

// --- Workbooks -----------------------------------------------------------------------------

TEST_F(Backend, NewWorkbooksAreNamedAndLaidOutAsTheCourseApplicationDoesIt) {
  auto first = Blank();
  auto second = Blank();
  EXPECT_EQ(second->Name(), "Classeur" + std::to_string(std::stoi(first->Name().substr(8)) + 1));
  EXPECT_TRUE(first->Name().starts_with("Classeur"));
  ASSERT_EQ(first->Sheets()->Count(), 3);
  EXPECT_EQ(first->Sheets()->Item(3)->Name(), "Feuil3");
  EXPECT_TRUE(first->Saved());
  EXPECT_EQ(first->Path(), "");
  EXPECT_EQ(app().ActiveWorkbook()->Name(), second->Name());
  EXPECT_EQ(app().Workbooks()->Item(first->Name())->Name(), first->Name());
}

TEST_F(Backend, WorkbooksThatAreNotThereFailAsTheInterfaceSays) {
  EXPECT_EQ(ErrorOf([&] { app().Workbooks()->Open("C:\\Cours\\absent.xls"); }),
            automation::errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { app().Workbooks()->Item("absent.xls"); }),
            automation::errc::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { app().Workbooks()->Item(1); }), automation::errc::SubscriptOutOfRange);
}

TEST_F(Backend, AWorkbookSavedAndOpenedAgainKeepsWhatWasDone) {
  auto book = Blank();
  At("A1")->SetValue(12.5);
  At("A2")->SetFormula("=A1*2");
  At("A1")->Font()->SetBold(true);
  At("A1:B2")->Interior()->SetColorIndex(6);
  At("A1")->SetNumberFormat("#,##0.00");
  At("B1")->SetNoteText("une note");
  EXPECT_FALSE(book->Saved());
  office().machine().Files().MkDir("C:\\Cours\\essai");
  book->SaveAs("C:\\Cours\\essai\\application.xls");
  EXPECT_TRUE(book->Saved());
  EXPECT_EQ(book->Name(), "application.xls");
  EXPECT_EQ(book->Path(), "C:\\Cours\\essai");
  EXPECT_EQ(book->FullName(), "C:\\Cours\\essai\\application.xls");
  EXPECT_TRUE(fs::is_regular_file(office().drive() / "Cours" / "essai" / "application.xls"));
  book->Close(false);

  auto again = app().Workbooks()->Open("C:\\Cours\\essai\\application.xls");
  EXPECT_EQ(again->Name(), "application.xls");
  auto sheet = again->Sheets()->Item(1);
  EXPECT_EQ(sheet->Range("A1")->Value(), Variant(12.5));
  EXPECT_EQ(sheet->Range("A2")->Formula(), Variant("=A1*2"));
  EXPECT_EQ(sheet->Range("A2")->Value(), Variant(25.0));
  EXPECT_EQ(sheet->Range("A1")->Font()->Bold(), Variant(true));
  EXPECT_EQ(sheet->Range("B2")->Interior()->ColorIndex(), Variant(6));
  EXPECT_EQ(sheet->Range("A1")->NumberFormat(), Variant("#,##0.00"));
  EXPECT_EQ(sheet->Range("B1")->NoteText(), "une note");
  EXPECT_TRUE(again->Saved());
}

TEST_F(Backend, AWorkbookWithChangesStaysOpenUnlessTheAnswerIsGiven) {
  auto book = Blank();
  At("A1")->SetValue(1.0);
  const std::int32_t before = app().Workbooks()->Count();
  book->Close();
  EXPECT_EQ(app().Workbooks()->Count(), before);
  book->Close(false);
  EXPECT_EQ(app().Workbooks()->Count(), before - 1);
  EXPECT_EQ(ErrorOf([&] { book->Name(); }), automation::errc::ObjectDisconnected);
}

// --- Ranges: values, formulas, formats -----------------------------------------------------

TEST_F(Backend, ValuesComeBackWithTheirTypes) {
  Blank();
  At("A1")->SetValue(12.5);
  At("A2")->SetValue("texte");
  At("A3")->SetValue(true);
  At("A4")->SetValue(automation::DateValue{38050});
  At("A5")->SetFormula("=1/0");
  EXPECT_EQ(At("A1")->Value(), Variant(12.5));
  EXPECT_EQ(At("A2")->Value(), Variant("texte"));
  EXPECT_EQ(At("A3")->Value(), Variant(true));
  EXPECT_TRUE(At("A4")->Value().IsDate());
  EXPECT_EQ(At("A5")->Value(), Variant(automation::CellError::Div0));
  EXPECT_TRUE(At("A6")->Value().IsEmpty());
  const Variant all = At("A1:A6")->Value();
  ASSERT_TRUE(all.IsArray());
  EXPECT_EQ(all.AsArray().At(2, 1), Variant("texte"));
  EXPECT_EQ(all.AsArray().At(3, 1), Variant(true));
  EXPECT_TRUE(all.AsArray().At(4, 1).IsDate());
  EXPECT_EQ(all.AsArray().At(5, 1), Variant(automation::CellError::Div0));
}

TEST_F(Backend, FormulasReadInEnglishAndTypedInTheApplicationsLanguage) {
  Blank();
  At("A1")->SetValue(2.0);
  At("A2")->SetValue(3.0);
  learner().Type("A3", "=SOMME(A1;A2)");
  EXPECT_EQ(At("A3")->Formula(), Variant("=SUM(A1,A2)"));
  EXPECT_EQ(At("A3")->FormulaR1C1(), Variant("=SUM(R[-2]C,R[-1]C)"));
  EXPECT_EQ(At("A3")->Value(), Variant(5.0));
  // Enter moves down.
  EXPECT_EQ(app().ActiveCell()->Address(), "$A$4");
  // A formula given for several cells follows in each as a fill would.
  At("B1:B2")->SetFormula("=A1*10");
  EXPECT_EQ(At("B2")->Formula(), Variant("=A2*10"));
  At("C1")->SetFormulaR1C1("=RC[-2]+1");
  EXPECT_EQ(At("C1")->Formula(), Variant("=A1+1"));
  learner().Type("D1", "12,5");
  EXPECT_EQ(At("D1")->Value(), Variant(12.5));
}

TEST_F(Backend, NumberFormatsInEnglishAndInTheUsersNotation) {
  Blank();
  At("A1")->SetValue(1234.5);
  At("A1")->SetNumberFormat("#,##0");
  EXPECT_EQ(At("A1")->NumberFormat(), Variant("#,##0"));
  EXPECT_EQ(At("A1")->NumberFormatLocal(), Variant("# ##0"));
  At("A2")->SetNumberFormatLocal("jj/mm/aaaa");
  EXPECT_EQ(At("A2")->NumberFormat(), Variant("dd/mm/yyyy"));
  EXPECT_EQ(At("A3")->NumberFormat(), Variant("General"));
  EXPECT_EQ(At("A3")->NumberFormatLocal(), Variant("Standard"));
  EXPECT_EQ(ErrorOf([&] { At("A4")->SetNumberFormat("[ZZZ]0"); }),
            automation::errc::ApplicationDefined);
}

// Cells that differ answer Null; cells that agree answer their common value, even where the
// office keeps them apart.
TEST_F(Backend, CellsThatDifferAnswerNull) {
  Blank();
  At("A1")->SetValue(1.0);
  At("A2")->SetFormula("=A1");
  At("A1")->Font()->SetBold(true);
  At("A1")->SetHorizontalAlignment(xl::xlRight);
  At("A1")->Interior()->SetColorIndex(3);
  At("A1")->SetNumberFormat("0.00");
  At("A1")->SetRowHeight(30);
  const auto both = At("A1:A2");
  EXPECT_TRUE(both->Font()->Bold().IsNull());
  EXPECT_TRUE(both->Font()->FontStyle().IsNull());
  EXPECT_TRUE(both->HasFormula().IsNull());
  EXPECT_TRUE(both->HorizontalAlignment().IsNull());
  EXPECT_TRUE(both->Interior()->ColorIndex().IsNull());
  EXPECT_TRUE(both->NumberFormat().IsNull());
  EXPECT_TRUE(both->Text().IsNull());
  EXPECT_TRUE(both->RowHeight().IsNull());
  // The same once mapped: "standard" and "bottom" are both xlBottom.
  At("B1")->SetVerticalAlignment(xl::xlBottom);
  EXPECT_EQ(At("B1:B2")->VerticalAlignment(), Variant(xl::xlBottom));
  EXPECT_EQ(At("B1:B2")->Font()->Bold(), Variant(false));
  EXPECT_EQ(At("B1:C9")->HasFormula(), Variant(false));
  // Characters of one cell.
  At("C1")->SetValue("Gras et pas gras");
  At("C1")->Characters(1, 4)->Font()->SetBold(true);
  EXPECT_TRUE(At("C1")->Font()->Bold().IsNull());
  EXPECT_EQ(At("C1")->Characters(1, 4)->Font()->Bold(), Variant(true));
  EXPECT_EQ(At("C1")->Characters(6, 2)->Caption(), "et");
}

TEST_F(Backend, BordersByEdgeWithTheirStyleWeightAndColour) {
  Blank();
  learner().FormatBorders("A1:C3", spreadsheet::kOutline, {.weight = xl::xlMedium});
  EXPECT_EQ(At("A1:C3")->Borders()->Item(xl::xlEdgeTop)->LineStyle(), Variant(xl::xlContinuous));
  EXPECT_EQ(At("A1:C3")->Borders()->Item(xl::xlEdgeLeft)->Weight(), Variant(xl::xlMedium));
  EXPECT_EQ(At("A1:C3")->Borders()->Item(xl::xlInsideHorizontal)->LineStyle(),
            Variant(xl::xlLineStyleNone));
  EXPECT_EQ(At("B2")->Borders()->Item(xl::xlEdgeTop)->LineStyle(), Variant(xl::xlLineStyleNone));
  EXPECT_EQ(At("A1")->Borders()->Item(xl::xlLeft)->ColorIndex(),
            Variant(xl::xlColorIndexAutomatic));
  At("B2")->Borders()->Item(xl::xlEdgeBottom)->SetColorIndex(3);
  EXPECT_EQ(At("B2")->Borders()->Item(xl::xlEdgeBottom)->ColorIndex(), Variant(3));
  EXPECT_EQ(At("B2")->Borders()->Item(xl::xlEdgeBottom)->Weight(), Variant(xl::xlThin));
  // The top edge of A1:C3 shows lines of one weight but of two colours.
  At("B1")->Borders()->Item(xl::xlEdgeTop)->SetColorIndex(5);
  EXPECT_TRUE(At("A1:C3")->Borders()->Item(xl::xlEdgeTop)->ColorIndex().IsNull());
  EXPECT_EQ(At("A1:C3")->Borders()->Item(xl::xlEdgeTop)->Weight(), Variant(xl::xlMedium));
  EXPECT_EQ(ErrorOf([&] { At("A1")->Borders()->Item(99); }), automation::errc::ApplicationDefined);
}

TEST_F(Backend, FontsAndColoursByThePalette) {
  Blank();
  At("A1")->SetValue("titre");
  learner().FormatFont("A1", {.name = "Arial", .size = 14, .italic = true, .color_index = 3});
  auto font = At("A1")->Font();
  EXPECT_EQ(font->Name(), Variant("Arial"));
  EXPECT_EQ(font->Size(), Variant(14.0));
  EXPECT_EQ(font->ColorIndex(), Variant(3));
  EXPECT_EQ(font->FontStyle(), Variant("Italique"));
  EXPECT_EQ(At("A2")->Font()->ColorIndex(), Variant(xl::xlColorIndexAutomatic));
  font->SetUnderline(xl::xlUnderlineStyleDouble);
  EXPECT_EQ(font->Underline(), Variant(xl::xlUnderlineStyleDouble));
  At("A1")->Characters(1, 2)->Font()->SetSuperscript(true);
  EXPECT_EQ(At("A1")->Characters(1, 2)->Font()->Superscript(), Variant(true));
  EXPECT_TRUE(font->Superscript().IsNull());
}

// --- Sheets and shapes ---------------------------------------------------------------------

TEST_F(Backend, SheetsByNameOrPositionAndTheirProtection) {
  auto book = office().OpenCourseFile("05280710.xls");
  EXPECT_EQ(book->Sheets()->Item("MARSEILLE")->Name(), "marseille");
  EXPECT_EQ(book->Sheets()->Item(2)->Index(), 2);
  EXPECT_EQ(ErrorOf([&] { book->Sheets()->Item("lyon"); }), automation::errc::SubscriptOutOfRange);
  auto paris = book->Sheets()->Item(1);
  paris->Protect();
  EXPECT_TRUE(paris->ProtectContents());
  // A locked cell of a protected sheet refuses the person and the interface alike.
  EXPECT_EQ(ErrorOf([&] { learner().Type("A1", "x"); }), automation::errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { paris->Range("A1")->SetValue(1.0); }),
            automation::errc::ApplicationDefined);
  paris->Unprotect();
  learner().Type("A1", "x");
  EXPECT_EQ(paris->Range("A1")->Value(), Variant("x"));
  learner().RenameSheet("marseille", "lyon");
  EXPECT_EQ(book->Sheets()->Item(2)->Name(), "lyon");
  EXPECT_EQ(ErrorOf([&] { learner().RenameSheet("lyon", "paris"); }),
            automation::errc::ApplicationDefined);
}

TEST_F(Backend, CheckBoxesTickedAndReadThroughTheSelection) {
  auto book = office().OpenCourseFile("05280701.xls");
  auto form = book->Worksheets()->Item(1);
  form->Unprotect();
  learner().ClickCheckBox("Case à cocher 4", xl::xlOn);
  auto shapes = form->Shapes();
  EXPECT_EQ(shapes->Count(), 5);
  EXPECT_EQ(shapes->Item("case à cocher 4")->Type(), xl::msoFormControl);
  shapes->Item("Case à cocher 4")->Select();
  EXPECT_EQ(app().Selection()->GetProperty("Value"), Variant(xl::xlOn));
  shapes->Item("Case à cocher 2")->Select();
  EXPECT_EQ(app().Selection()->GetProperty("Value"), Variant(xl::xlOff));
  // Cells selected again: the selection is a range.
  form->Range("B3")->Select();
  EXPECT_EQ(app().Selection()->GetProperty("Address"), Variant("$B$3"));
  EXPECT_EQ(ErrorOf([&] { shapes->Item("Case à cocher 9"); }),
            automation::errc::ApplicationDefined);
}

// --- The application -----------------------------------------------------------------------

TEST_F(Backend, TheAuxiliaryMacrosSetAndReadTheCurrentFolder) {
  office().OpenCourseFile("X52807.xls");
  app().Run("X52807.xls!module1.ChangeRep", {Variant("C:\\Cours\\")});
  EXPECT_EQ(app().Run("X52807.xls!module1.GetRep"), Variant("C:\\Cours"));
  EXPECT_EQ(learner().CurrentFolder(), "C:\\Cours");
  // A relative file name is taken from there.
  EXPECT_EQ(learner().ResolvePath("essai.xls"), "C:\\Cours\\essai.xls");
  EXPECT_EQ(ErrorOf([&] { app().Run("X52807.xls!module1.Autre"); }),
            automation::errc::ApplicationDefined);
  app().Workbooks()->Item("X52807.xls")->Close(false);
  EXPECT_EQ(ErrorOf([&] { app().Run("X52807.xls!module1.GetRep"); }),
            automation::errc::ApplicationDefined);
}

TEST_F(Backend, CommandBarsByNameWithTheirPlaceAndVisibility) {
  auto bars = app().CommandBars();
  auto standard = bars->Item("standard");
  EXPECT_EQ(standard->Name(), "Standard");
  EXPECT_TRUE(standard->Visible());
  EXPECT_EQ(bars->Item("Mise en forme")->Name(), "Formatting");
  learner().Toolbar("Standard", spreadsheet::ToolbarAction::Hide);
  learner().Toolbar("Formatting", spreadsheet::ToolbarAction::Left);
  EXPECT_FALSE(standard->Visible());
  EXPECT_EQ(bars->Item("Formatting")->Position(), xl::msoBarLeft);
  // What the module does at each step puts them back.
  for (const char* name : {"standard", "formatting"}) {
    auto bar = bars->Item(name);
    bar->SetEnabled(true);
    bar->SetVisible(false);
    bar->SetPosition(xl::msoBarTop);
    bar->SetVisible(true);
  }
  EXPECT_TRUE(standard->Visible());
  EXPECT_EQ(bars->Item("Formatting")->Position(), xl::msoBarTop);
  bars->Item("Task Pane")->SetEnabled(false);
  EXPECT_EQ(ErrorOf([&] { bars->Item("Task Pane")->SetVisible(true); }),
            automation::errc::AutomationFailed);
  bars->Item("Task Pane")->SetEnabled(true);
  EXPECT_EQ(ErrorOf([&] { bars->Item("Barre inconnue"); }), automation::errc::InvalidProcedureCall);
}

TEST_F(Backend, TheMainWindowIsAWindowOfTheMachine) {
  auto& windows = office().machine().Windows();
  const auto main_window = windows.FindWindowA("XLMAIN", nullptr);
  ASSERT_NE(main_window, 0);
  app().SetVisible(true);
  EXPECT_TRUE(windows.IsWindowVisible(main_window));
  EXPECT_TRUE(app().Visible());
  learner().Window(spreadsheet::WindowAction::Hide);
  EXPECT_FALSE(app().Visible());
}

TEST_F(Backend, ThePrinterIsTheSystemsOwn) {
  // The machines that run the tests have no printer in CUPS: the office says so as the
  // course's application does without a printer.
  auto book = Blank();
  if (app().ActivePrinter().find("Ne00:") != std::string::npos) {
    GTEST_SKIP() << "this machine has a printer: " << app().ActivePrinter();
  }
  EXPECT_EQ(app().ActivePrinter(), "Imprimante non définie. Vérifiez le panneau de configuration.");
  EXPECT_EQ(ErrorOf([&] { book->PrintOut(); }), automation::errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] {
              book->BuiltinDocumentProperties()->Item(xl::kPropertyLastPrintDate)->Value();
            }),
            automation::errc::AutomationFailed);
}

}  // namespace
}  // namespace calc_test
