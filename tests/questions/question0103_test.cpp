#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "questions/factory.h"
#include "tableur/app/learner.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

const std::string kOther = "C:\\Formation\\Autre\\";

class Question0103 : public StepTest {
 protected:
  // The names of the open workbooks, in order.
  std::vector<std::string> OpenWorkbooks() {
    std::vector<std::string> names;
    for (std::int32_t i = 1; i <= Excel()->Workbooks()->Count(); ++i) {
      names.push_back(Excel()->Workbooks()->Item(i)->Name());
    }
    return names;
  }
  // The practice workbook under another name or in another folder.
  void Elsewhere(const std::string& path) {
    files().MakeSureDirectoryPathExists(kOther);
    CopyWorkbook("05280703.xls", path);
  }
};

TEST_F(Question0103, PrepareOpensNothingAndStartsOneFolderUp) {
  Step(103);
  EXPECT_TRUE(Exists(kWork + "Expédition.xls"));
  // Only the blank workbook the module adds when nothing is open.
  ASSERT_EQ(OpenWorkbooks().size(), 1u);
  EXPECT_EQ(Excel()->ActiveWorkbook()->Path(), "");
  EXPECT_EQ(Learner().CurrentFolder(), "C:\\Formation");
}

TEST_F(Question0103, TheDefaultFolderIsTheWorkingFoldersParent) {
  struct Case {
    std::string working;
    std::string parent;
  };
  const Case cases[] = {
      {"C:\\Formation\\Exos\\", "C:\\Formation\\"},
      {"C:\\Formation\\Exos", "C:\\Formation\\"},
      {"C:\\", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.working);
    auto question = questions::CreeQuestion(103, machine());
    automation::Ref<spreadsheet::Application> application = Excel();
    question->Prepare(application, c.working, std::nullopt);
    EXPECT_EQ(question->PathDossierParDefaut(), c.parent);
  }
}

TEST_F(Question0103, NothingOpenGivesAAndClosesNothing) {
  Step(103);
  EXPECT_EQ(Judge(), Code("A"));
  EXPECT_EQ(OpenWorkbooks().size(), 1u);
}

TEST_F(Question0103, TheWorkbookOpenedFromTheWorkingFolderPassesAndTheBlankOneCloses) {
  // The folder is compared without regard to letter case.
  for (const std::string& folder : {kWork, std::string("c:\\formation\\EXERCICES\\")}) {
    SCOPED_TRACE(folder);
    Step(103);
    Learner().Open(folder + "Expédition.xls");
    EXPECT_EQ(Judge(), Code(""));
    EXPECT_EQ(OpenWorkbooks(), std::vector<std::string>{"Expédition.xls"});
  }
}

TEST_F(Question0103, TheWorkbookFromAnotherFolderGivesBAndTheBlankOneCloses) {
  Step(103);
  Elsewhere(kOther + "Expédition.xls");
  Learner().NewWorkbook();
  Learner().Open(kOther + "Expédition.xls");
  EXPECT_EQ(Judge(), Code("B"));
  EXPECT_EQ(OpenWorkbooks(), std::vector<std::string>{"Expédition.xls"});
}

TEST_F(Question0103, AWorkbookThatIsNotThePracticeOneGivesA) {
  struct Case {
    const char* what;
    std::function<void(tableur::app::Learner)> act;
  };
  const Case cases[] = {
      {"name in another letter case",
       [&](tableur::app::Learner l) { l.Open(kOther + "EXPÉDITION.xls"); }},
      {"marker deleted",
       [&](tableur::app::Learner l) {
         l.Open(kWork + "Expédition.xls");
         l.DeleteNote("paris!D11");
       }},
      {"marker edited",
       [&](tableur::app::Learner l) {
         l.Open(kWork + "Expédition.xls");
         l.WriteNote("paris!D11", "Repère");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Step(103);
    Elsewhere(kOther + "EXPÉDITION.xls");
    c.act(Learner());
    EXPECT_EQ(Judge(), Code("A"));
    // Nothing is tidied up: the blank workbook stays.
    EXPECT_EQ(OpenWorkbooks().size(), 2u);
  }
}

TEST_F(Question0103, OnlyUntitledUnchangedWorkbooksClose) {
  Step(103);
  const std::string typed = Learner().NewWorkbook();
  Learner().Type("A1", "brouillon");
  Learner().NewWorkbook();
  files().MakeSureDirectoryPathExists(kOther);
  Learner().SaveAs(kOther + "Notes.xls");
  Learner().NewWorkbook();
  Learner().Open(kWork + "Expédition.xls");
  EXPECT_EQ(Judge(), Code(""));
  EXPECT_EQ(OpenWorkbooks(), (std::vector<std::string>{typed, "Notes.xls", "Expédition.xls"}));
}

}  // namespace
}  // namespace engine_test
