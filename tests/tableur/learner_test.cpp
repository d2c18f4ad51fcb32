#include <gtest/gtest.h>

#include "app_fixture.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"

namespace tableur::testing {
namespace {

namespace xl = spreadsheet;
namespace errc = automation::errc;
using automation::Variant;

class LearnerTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    NewBook();
  }
  Variant Formula(const std::string& a) { return Range(a)->Formula(); }
  Variant Value(const std::string& a) { return Range(a)->Value(); }
};

TEST_F(LearnerTest, TypingInFrenchReadsBackInEnglishAndMovesDown) {
  learner().Type("B5", "10");
  learner().Type("C5", "12,5");
  learner().Type("D5", "=PRODUIT(B5;C5)");
  EXPECT_EQ(Formula("D5"), Variant("=PRODUCT(B5,C5)"));
  EXPECT_EQ(Value("D5"), Variant(125.0));
  EXPECT_EQ(app().ActiveCell()->Address(), "$D$6");
  learner().Type("A14", "Toute anomalie");
  EXPECT_EQ(Value("A14"), Variant("Toute anomalie"));
  learner().Type("A3", " ");
  EXPECT_EQ(Value("A3"), Variant(" "));
}

TEST_F(LearnerTest, FillDownMovesRelativeReferencesAndCopiesFormats) {
  learner().Type("D5", "=B5*C5");
  learner().FormatNumber("D5", "0");
  learner().FormatFont("D5", {.bold = true});
  learner().FillDown("D5:D10");
  EXPECT_EQ(Formula("D10"), Variant("=B10*C10"));
  EXPECT_EQ(Range("D7:D10")->NumberFormat(), Variant("0"));
  EXPECT_EQ(Range("D6:D10")->Font()->Bold(), Variant(true));
  EXPECT_EQ(Range("D11")->HasFormula(), Variant(false));
  learner().Type("A1", "x");
  learner().FillRight("A1:C1");
  EXPECT_EQ(Value("C1"), Variant("x"));
}

TEST_F(LearnerTest, CopyPastesContentsFormatsAndNotesWithFormulasMoved) {
  learner().Type("B5", "2");
  learner().Type("D5", "=$B$5*B5");
  learner().WriteNote("D5", "note");
  learner().FormatFill("D5", {.color_index = 6});
  learner().Copy("D5", "E7");
  EXPECT_EQ(Formula("E7"), Variant("=$B$5*C7"));
  EXPECT_EQ(Range("E7")->NoteText(), "note");
  EXPECT_EQ(Range("E7")->Interior()->ColorIndex(), Variant(6));
  // Overlapping ranges copy what was there before the paste.
  learner().Type("A1", "1");
  learner().Type("A2", "2");
  learner().Copy("A1:A2", "A2");
  EXPECT_EQ(Value("A2"), Variant(1.0));
  EXPECT_EQ(Value("A3"), Variant(2.0));
}

TEST_F(LearnerTest, BordersFromThePaletteAndNone) {
  learner().FormatBorders("A1:G1", app::kOutline, {});
  EXPECT_EQ(Range("A1")->Borders()->Item(xl::xlLeft)->LineStyle(), Variant(xl::xlContinuous));
  EXPECT_EQ(Range("C1")->Borders()->Item(xl::xlLeft)->LineStyle(), Variant(xl::xlLineStyleNone));
  learner().FormatBorders("A1:G1", app::kAllBorders, {.weight = xl::xlThick});
  EXPECT_EQ(Range("C1")->Borders()->Item(xl::xlLeft)->Weight(), Variant(xl::xlThick));
  learner().FormatBorders("A1:G1", 0, {.line_style = xl::xlLineStyleNone});
  EXPECT_EQ(Range("A1:G1")->Borders()->Item(xl::xlEdgeTop)->LineStyle(),
            Variant(xl::xlLineStyleNone));
  EXPECT_EQ(Range("A1:G1")->Borders()->Item(xl::xlInsideVertical)->LineStyle(),
            Variant(xl::xlLineStyleNone));
}

TEST_F(LearnerTest, TheFontBoxAppliesAnInstalledFontAsSpelledAndAnUnknownOneAsTyped) {
  learner().Type("A1", "titre");
  const struct {
    const char* typed;
    const char* applied;
  } cases[] = {
      {"verdana", "Verdana"},
      {"TIMES NEW ROMAN", "Times New Roman"},
      {"Comic Sans MS", "Comic Sans MS"},
      {"verdanas", "verdanas"},
      {"Ma police", "Ma police"},
  };
  for (const auto& c : cases) {
    learner().FormatFont("A1", {.name = std::string(c.typed)});
    EXPECT_EQ(Range("A1")->Font()->Name(), Variant(c.applied)) << c.typed;
  }
  learner().FormatCharacters("A1", 1, 2, {.name = std::string("tahoma")});
  EXPECT_EQ(Range("A1")->Characters(1, 2)->Font()->Name(), Variant("Tahoma"));
}

TEST_F(LearnerTest, ClearingEachPart) {
  learner().Type("A2", "texte");
  learner().FormatFont("A2", {.bold = true});
  learner().WriteNote("A2", "n");
  learner().Clear("A2", app::ClearKind::Contents);
  EXPECT_EQ(Value("A2"), Variant());
  EXPECT_EQ(Range("A2")->Font()->Bold(), Variant(true));
  learner().Clear("A2", app::ClearKind::Formats);
  EXPECT_EQ(Range("A2")->Font()->Bold(), Variant(false));
  EXPECT_EQ(Range("A2")->NoteText(), "n");
  learner().Clear("A2", app::ClearKind::Notes);
  EXPECT_EQ(Range("A2")->NoteText(), "");
}

TEST_F(LearnerTest, NamesDefinedInFrenchWorkInFormulasUntilDeleted) {
  learner().RenameSheet("Feuil1", "paris");
  learner().Type("B5", "3");
  learner().Type("C5", "4");
  learner().DefineName("carton", "=paris!$B$5:$B$10");
  learner().DefineName("quantités", "=paris!$C$5:$C$10");
  learner().Type("D5", "=carton*quantités");
  EXPECT_EQ(Value("D5"), Variant(12.0));
  EXPECT_EQ(Formula("D5"), Variant("=carton*quantités"));
  learner().DeleteName("carton");
  EXPECT_EQ(Value("D5"), Variant(automation::CellError::Name));
  EXPECT_EQ(ErrorOf([&] { learner().DefineName("A1", "=paris!$A$1"); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { learner().DefineName("deux mots", "=paris!$A$1"); }),
            errc::ApplicationDefined);
}

TEST_F(LearnerTest, FileDialogsStartInTheCurrentFolderAndMoveIt) {
  learner().MakeFolder("C:\\Formation");
  learner().MakeFolder("C:\\Formation\\Exercices");
  app().ActiveWorkbook()->SaveAs("C:\\Formation\\Exercices\\Expédition.xls");
  app().ActiveWorkbook()->Close();
  const std::string first = learner().CurrentFolder();
  EXPECT_NE(first, "C:\\Formation\\Exercices");  // saving through automation moves nothing
  learner().Open("C:\\Formation\\Exercices\\Expédition.xls");
  EXPECT_EQ(learner().CurrentFolder(), "C:\\Formation\\Exercices");
  learner().MakeFolder("essai");
  learner().SaveAs("essai\\application.xls");
  EXPECT_EQ(app().ActiveWorkbook()->FullName(), "C:\\Formation\\Exercices\\essai\\application.xls");
  EXPECT_EQ(learner().CurrentFolder(), "C:\\Formation\\Exercices\\essai");
  EXPECT_EQ(learner().ResolvePath("x.xls"), "C:\\Formation\\Exercices\\essai\\x.xls");
}

TEST_F(LearnerTest, ClosingAsksAboutUnsavedChanges) {
  learner().Type("A1", "1");
  EXPECT_FALSE(learner().Close());
  EXPECT_EQ(app().Workbooks()->Count(), 1);
  EXPECT_TRUE(learner().Close(std::nullopt, app::SaveAnswer::Discard));
  EXPECT_EQ(app().Workbooks()->Count(), 0);
  EXPECT_EQ(ErrorOf([&] { learner().Close(); }), errc::ApplicationDefined);
}

TEST_F(LearnerTest, NothingReachesTheWorkbookThroughAnOpenDialog) {
  learner().OpenDialog("Format de cellule");
  EXPECT_EQ(ErrorOf([&] { learner().Type("A1", "x"); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { learner().FormatFont("A1", {.bold = true}); }), errc::ApplicationDefined);
  EXPECT_EQ(learner().Range("A1")->Value(), Variant());
  learner().PressKey("{ESC}");
  learner().Type("A1", "x");
  EXPECT_EQ(Value("A1"), Variant("x"));
}

TEST_F(LearnerTest, TypingEndsEditMode) {
  learner().BeginEdit();
  learner().Type("A1", "x");
  EXPECT_FALSE(learner().EditMode());
  EXPECT_EQ(Value("A1"), Variant("x"));
}

TEST_F(LearnerTest, TheMainWindowHidesShowsAndMinimises) {
  auto& windows = machine().Windows();
  const platform::HWND main = windows.FindWindowA("XLMAIN", nullptr);
  learner().Window(app::WindowAction::Show);
  EXPECT_TRUE(app().Visible());
  learner().Window(app::WindowAction::Minimize);
  EXPECT_EQ(windows.ShowState(main), platform::SW_SHOWMINIMIZED);
  learner().Window(app::WindowAction::Hide);
  EXPECT_FALSE(windows.IsWindowVisible(main));
}

TEST_F(LearnerTest, QuittingKeepsUnsavedWorkUnlessAnswered) {
  learner().Type("A1", "1");
  EXPECT_FALSE(learner().Quit());
  EXPECT_EQ(app().Workbooks()->Count(), 1);
  EXPECT_TRUE(learner().Quit(app::SaveAnswer::Discard));
  EXPECT_EQ(ErrorOf([&] { app().Workbooks(); }), errc::ServerUnavailable);
}

TEST_F(LearnerTest, SelectingSetsTheActiveCellInsideTheRange) {
  learner().ActivateSheet(2);
  learner().Select("IV65536");
  EXPECT_EQ(app().ActiveSheet()->Name(), "Feuil2");
  EXPECT_EQ(app().ActiveCell()->Row(), 65536);
  EXPECT_EQ(app().ActiveCell()->Column(), 256);
  learner().Select("Feuil1!A1:C3", "B2");
  EXPECT_EQ(app().ActiveSheet()->Name(), "Feuil1");
  EXPECT_EQ(app().ActiveCell()->Address(), "$B$2");
  EXPECT_EQ(ErrorOf([&] { learner().Select("A1:C3", "D4"); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { learner().ActivateSheet("lyon"); }), errc::ApplicationDefined);
}

TEST_F(LearnerTest, RowHeightsOfTheActiveSheet) {
  learner().SetRowHeight("11", 13.5);
  EXPECT_EQ(Range("D11")->RowHeight(), Variant(13.5));
  learner().SetRowHeight("3:4", 20);
  EXPECT_EQ(Range("A3:A4")->RowHeight(), Variant(20.0));
}

}  // namespace
}  // namespace tableur::testing
