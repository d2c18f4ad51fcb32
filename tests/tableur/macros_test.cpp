#include <gtest/gtest.h>

#include "app_fixture.h"
#include "platform/runtime/error_numbers.h"
#include "tableur/model/workbook.h"

namespace tableur::testing {
namespace {

namespace errc = automation::errc;
using automation::Variant;

// A workbook whose macro sheet sets and returns the application's current folder with the
// macro language's DIRECTORY, as the course's auxiliary workbook does.
class Macros : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    machine().Files().MakeSureDirectoryPathExists("C:\\Formation\\Module\\");
    machine().Files().MakeSureDirectoryPathExists("C:\\Formation\\Exercices\\");
    model::Workbook book(automation::RegionalSettings::French());
    book.AddSheet("Feuil1");
    auto module = book.AddSheet("module1", std::nullopt, model::Sheet::Kind::MacroSheet);
    auto put = [&](model::CellRef c, std::string formula) {
      module->SetContent(c, {}, std::move(formula));
    };
    module->SetContent({1, 1}, model::Value("ChangeRep"));
    put({2, 1}, "=ARGUMENT(\"rep\",2)");
    put({3, 1}, "=DIRECTORY(rep)");
    put({4, 1}, "=RETURN()");
    module->SetContent({1, 2}, model::Value("GetRep"));
    put({2, 2}, "=RETURN(DIRECTORY())");
    book.DefineName({"ChangeRep", "=module1!$A$1", module.get(), false});
    book.DefineName({"GetRep", "=module1!$B$1", module.get(), false});
    file::OpenXmlStore().Save(book, Host("C:\\Formation\\Module\\X52807.xls"), "X52807.xls");
  }
};

TEST_F(Macros, RunSetsAndReadsTheCurrentFolder) {
  app().Workbooks()->Open("C:\\Formation\\Module\\X52807.xls");
  app().Run("X52807.xls!module1.ChangeRep", {Variant("C:\\Formation\\Exercices\\")});
  EXPECT_EQ(learner().CurrentFolder(), "C:\\Formation\\Exercices");
  EXPECT_EQ(app().Run("X52807.xls!module1.GetRep"), Variant("C:\\Formation\\Exercices"));
  app().Workbooks()->Item(Variant("X52807.xls"))->Close(false);
  // The folder the file dialogs start in.
  machine().Files().MakeSureDirectoryPathExists("C:\\Formation\\Exercices\\sub\\");
  learner().NewWorkbook();
  learner().SaveAs("sub\\a.xls");
  EXPECT_EQ(app().ActiveWorkbook()->Path(), "C:\\Formation\\Exercices\\sub");
}

TEST_F(Macros, AFolderThatDoesNotExistFailsTheMacro) {
  app().Workbooks()->Open("C:\\Formation\\Module\\X52807.xls");
  const std::string before = learner().CurrentFolder();
  EXPECT_EQ(ErrorOf([&] { app().Run("X52807.xls!module1.ChangeRep", {Variant("C:\\Absent\\")}); }),
            errc::ApplicationDefined);
  EXPECT_EQ(learner().CurrentFolder(), before);
}

TEST_F(Macros, AMacroOfNoOpenWorkbookOrUnknownNameIsNotFound) {
  EXPECT_EQ(ErrorOf([&] { app().Run("X52807.xls!module1.GetRep"); }), errc::ApplicationDefined);
  app().Workbooks()->Open("C:\\Formation\\Module\\X52807.xls");
  EXPECT_EQ(ErrorOf([&] { app().Run("X52807.xls!module1.Absent"); }), errc::ApplicationDefined);
}

}  // namespace
}  // namespace tableur::testing
