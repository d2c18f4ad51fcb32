/*
 * Checks the life of workbooks: how they are named, created from templates, opened, saved,
 * activated and closed. Tests start with no workbook open and create their own, then look at the
 * Workbooks collection, the active workbook or the file reopened from disk. Files live under paths
 * of the test machine, whose folders must exist before SaveAs. The Saved flag links many of the
 * cases, since it decides whether a plain Close goes through.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"

namespace tableur::testing {
namespace {

namespace errc = automation::errc;
using automation::Variant;

class Workbooks : public AppTest {
 protected:
  // A workbook saved under a path of the machine, then closed.
  void SaveFile(const std::string& path) {
    // This uses up a default number: after one call, the next new workbook is Classeur2.
    auto book = NewBook();
    book->SaveAs(path);
    book->Close(false);
  }
  // Lists the open workbooks in collection order, counting from 1, so that one comparison checks
  // both their number and their names.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    auto books = app().Workbooks();
    for (int i = 1; i <= books->Count(); ++i)
      names.push_back(books->Item(Variant(i))->Name());
    return names;
  }
};

TEST_F(Workbooks, NewWorkbooksAreNumberedWithoutReuseInTheApplicationsLanguage) {
  NewBook();
  NewBook();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Classeur1", "Classeur2"}));
  // Both workbooks are unchanged, so both close. The counter keeps running afterwards, which makes
  // the next one Classeur3.
  app().Workbooks()->Close();
  NewBook();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Classeur3"}));
  EXPECT_EQ(app().ActiveSheet()->Name(), "Feuil1");
  EXPECT_EQ(app().Sheets()->Count(), 3);

  // Starting the application again resets the numbering to 1 and leaves no earlier workbook open.
  // The default names follow the language given.
  Start({.language = 1033});
  NewBook();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Book1"}));
  EXPECT_EQ(app().ActiveSheet()->Name(), "Sheet1");
}

TEST_F(Workbooks, AWorkbookFromATemplateBearsTheTemplatesName) {
  const std::string templates = app().TemplatesPath();
  SaveFile(templates + "Facture.xlt");
  // The path is joined without a separator, so TemplatesPath must end with one.
  auto first = app().Workbooks()->Add(templates + "Facture.xlt");
  auto second = app().Workbooks()->Add(templates + "Facture.xlt");
  // The name is the template's without its extension, plus a number counted per template. The new
  // workbook is not tied to the template file, hence the empty Path.
  EXPECT_EQ(first->Name(), "Facture1");
  EXPECT_EQ(second->Name(), "Facture2");
  EXPECT_EQ(first->Path(), "");
  // Classeur1 went to the workbook SaveFile made; the two made from the template took no number
  // from this series.
  EXPECT_EQ(NewBook()->Name(), "Classeur2");
  EXPECT_EQ(ErrorOf([&] { app().Workbooks()->Add(templates + "Absent.xlt"); }),
            errc::ApplicationDefined);
}

TEST_F(Workbooks, ItemsByNameIgnoreCaseAndByIndexFromOne) {
  NewBook();
  EXPECT_EQ(app().Workbooks()->Item(Variant("CLASSEUR1"))->Name(), "Classeur1");
  EXPECT_EQ(app().Workbooks()->Item(Variant(1))->Name(), "Classeur1");
  EXPECT_EQ(ErrorOf([&] { app().Workbooks()->Item(Variant(2)); }), errc::SubscriptOutOfRange);
  EXPECT_EQ(ErrorOf([&] { app().Workbooks()->Item(Variant("Expédition.xls")); }),
            errc::SubscriptOutOfRange);
}

TEST_F(Workbooks, OpeningAMissingFileFailsNamingIt) {
  const std::string path = "C:\\Formation\\Exercices\\Expédition.xls";
  std::int32_t number = 0;
  std::string description;
  // Caught by hand instead of through ErrorOf because the description is needed too. If nothing is
  // thrown, number stays 0 and the check below fails.
  try {
    app().Workbooks()->Open(path);
  } catch (const automation::AutomationError& e) {
    number = e.Number();
    description = e.Description();
  }
  EXPECT_EQ(number, errc::ApplicationDefined);
  EXPECT_NE(description.find(path), std::string::npos) << description;
  EXPECT_EQ(app().Workbooks()->Count(), 0);
}

TEST_F(Workbooks, NamesAndPathsOfSavedAndUnsavedWorkbooks) {
  machine().Files().MakeSureDirectoryPathExists("C:\\Formation\\Exercices\\");
  auto book = NewBook();
  EXPECT_EQ(book->Path(), "");
  // Before the first save, FullName is the bare name with no separator in front. Afterwards it is
  // Path, a backslash and Name, Path itself having no trailing backslash.
  EXPECT_EQ(book->FullName(), "Classeur1");
  book->SaveAs("C:\\Formation\\Exercices\\Expédition.xls");
  EXPECT_EQ(book->Name(), "Expédition.xls");
  EXPECT_EQ(book->Path(), "C:\\Formation\\Exercices");
  EXPECT_EQ(book->FullName(), "C:\\Formation\\Exercices\\Expédition.xls");
  EXPECT_TRUE(std::filesystem::exists(Host("C:\\Formation\\Exercices\\Expédition.xls")));
  book->Close(false);

  auto opened = app().Workbooks()->Open("c:\\formation\\exercices\\expédition.xls");
  EXPECT_EQ(opened->Name(), "Expédition.xls");  // as the file is spelt on the disk
  EXPECT_EQ(opened->Path(), "C:\\Formation\\Exercices");
  EXPECT_TRUE(opened->Saved());
}

TEST_F(Workbooks, TwoWorkbooksOfTheSameNameCannotBeOpen) {
  machine().Files().MakeSureDirectoryPathExists("C:\\a\\");
  machine().Files().MakeSureDirectoryPathExists("C:\\b\\");
  SaveFile("C:\\a\\Expédition.xls");
  SaveFile("C:\\b\\Expédition.xls");
  app().Workbooks()->Open("C:\\a\\Expédition.xls");
  // The folders differ, but only the file name counts when looking for a clash.
  EXPECT_EQ(ErrorOf([&] { app().Workbooks()->Open("C:\\b\\Expédition.xls"); }),
            errc::ApplicationDefined);
  // The same file again only brings it to the front.
  NewBook();
  app().Workbooks()->Open("C:\\a\\Expédition.xls");
  // Two and not three, as reopening adds nothing. The new workbook is item 2, which is why the
  // SaveAs below is tried on that item.
  EXPECT_EQ(app().Workbooks()->Count(), 2);
  EXPECT_EQ(app().ActiveWorkbook()->Name(), "Expédition.xls");
  // Nor can a workbook be saved under the name of another open one.
  EXPECT_EQ(ErrorOf([&] { app().Workbooks()->Item(Variant(2))->SaveAs("C:\\b\\Expédition.xls"); }),
            errc::ApplicationDefined);
}

TEST_F(Workbooks, SavedIsClearedByAnyChangeAndSetBySaving) {
  machine().Files().MakeSureDirectoryPathExists("C:\\Formation\\");
  auto book = NewBook();
  EXPECT_TRUE(book->Saved());
  // A single space is content, not an empty cell: it clears Saved and must come back from the file
  // unchanged.
  Range("A3")->SetFormulaR1C1(Variant(" "));
  EXPECT_FALSE(book->Saved());
  book->SaveAs("C:\\Formation\\Expédition.xls");
  EXPECT_TRUE(book->Saved());
  // A change of format alone counts as a change, even in an empty cell.
  Range("B1")->Font()->SetBold(true);
  EXPECT_FALSE(book->Saved());
  book->Save();
  EXPECT_TRUE(book->Saved());
  book->Close();
  auto again = app().Workbooks()->Open("C:\\Formation\\Expédition.xls");
  EXPECT_EQ(Range("A3")->Value(), Variant(" "));
  EXPECT_EQ(Range("B1")->Font()->Bold(), Variant(true));
}

TEST_F(Workbooks, UnsavedWorkIsNeverClosedSilently) {
  auto kept = NewBook();
  Range("A1")->SetValue(Variant(1.0));
  NewBook();  // unchanged
  // Closes what it can: the unchanged Classeur2 goes, while the changed Classeur1 stays open.
  app().Workbooks()->Close();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Classeur1"}));
  // Without an argument, Close leaves the changed workbook open. Passing false discards the
  // changes and closes it.
  kept->Close();
  EXPECT_EQ(app().Workbooks()->Count(), 1);
  kept->Close(false);
  EXPECT_EQ(app().Workbooks()->Count(), 0);
  // The reference outlives the workbook, but calls through it now fail with ObjectDisconnected.
  EXPECT_EQ(ErrorOf([&] { kept->Name(); }), errc::ObjectDisconnected);
}

TEST_F(Workbooks, ClosingTheActiveWorkbookActivatesThePreviousOne) {
  auto first = NewBook();
  auto second = NewBook();
  auto third = NewBook();
  // The order of use is now second, third, first. Closing the first therefore returns to
  // Classeur3, not to its neighbour Classeur2.
  first->Activate();
  EXPECT_EQ(app().ActiveWorkbook()->Name(), "Classeur1");
  first->Close();
  EXPECT_EQ(app().ActiveWorkbook()->Name(), "Classeur3");
}

TEST_F(Workbooks, CloseWithSaveChangesSavesFirst) {
  machine().Files().MakeSureDirectoryPathExists("C:\\Formation\\");
  auto book = NewBook();
  book->SaveAs("C:\\Formation\\x.xls");
  Range("A1")->SetValue(Variant(5.0));
  // Saves to the path given by the earlier SaveAs, so the 5 written after that save is found in
  // the file.
  book->Close(true);
  app().Workbooks()->Open("C:\\Formation\\x.xls");
  EXPECT_EQ(Range("A1")->Value(), Variant(5.0));
}

TEST_F(Workbooks, SavingAsIntoAMissingFolderFails) {
  auto book = NewBook();
  EXPECT_EQ(ErrorOf([&] { book->SaveAs("C:\\Formation\\essai\\application.xls"); }),
            errc::ApplicationDefined);
  // The failed save leaves the workbook without a path, so it can be saved again once the folders
  // exist.
  EXPECT_EQ(book->Path(), "");
  learner().MakeFolder("C:\\Formation");
  learner().MakeFolder("C:\\Formation\\essai");
  book->SaveAs("C:\\Formation\\essai\\application.xls");
  EXPECT_EQ(book->Path(), "C:\\Formation\\essai");
}

}  // namespace
}  // namespace tableur::testing
