#include "questions/question0122.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/component.h"
#include "platform/api/files.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using Person = tableur::app::Learner;
using tableur::app::SaveAnswer;

const std::string kEssai = kWork + "essai";
const std::string kApplication = kEssai + "\\application.xls";

class Question0122 : public StepTest {
 protected:
  void WriteFile(const std::string& windows_path, std::int32_t attributes) {
    std::ofstream(files().HostPath(windows_path)) << "reste d'un essai";
    files().SetAttr(windows_path, attributes);
  }
};

TEST_F(Question0122, PrepareAddsABlankWorkbookWhenNoneIsOpen) {
  Step(122);
  ASSERT_EQ(Excel()->Workbooks()->Count(), 1);
  EXPECT_EQ(Excel()->ActiveWorkbook()->Path(), "");
  EXPECT_EQ(Judge(), Code("D"));
}

TEST_F(Question0122, PrepareActivatesTheFirstWorkbookWithANewWorkbooksName) {
  struct Case {
    const char* what;
    std::function<void(Person)> open;
    const char* activated;
  };
  const Case cases[] = {
      {"an unsaved one before a Book",
       [](Person l) {
         l.NewWorkbook();
         l.SaveAs(kWork + "Book2.xls");
         l.NewWorkbook();
         l.SaveAs(kWork + "Autre.xls");
       },
       "Classeur2"},
      {"a saved one named BOOKS",
       [](Person l) {
         l.SaveAs(kWork + "Autre.xls");
         l.NewWorkbook();
         l.SaveAs(kWork + "BOOKS.xls");
         l.NewWorkbook();
         l.SaveAs(kWork + "Dernier.xls");
       },
       "BOOKS.xls"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Step(122);
    c.open(Person(application_));
    const auto count = Excel()->Workbooks()->Count();
    Step(122);
    EXPECT_EQ(Excel()->Workbooks()->Count(), count);
    EXPECT_EQ(Excel()->ActiveWorkbook()->Name(), c.activated);
    Learner().Quit(SaveAnswer::Discard);
    application_.Reset();
    NewModule(TestOptions());
  }
}

TEST_F(Question0122, TheFolderThenTheFileThenTheOpenWorkbook) {
  const Attempt attempts[] = {
      {"right",
       [](Person l) {
         l.MakeFolder(kEssai);
         l.SaveAs(kApplication);
       },
       ""},
      {"saved in other letters",
       [](Person l) {
         l.MakeFolder(kEssai);
         l.SaveAs(kEssai + "\\Application.XLS");
       },
       ""},
      {"no folder", [](Person l) { l.SaveAs(kWork + "application.xls"); }, "D"},
      {"saved elsewhere and open",
       [](Person l) {
         l.MakeFolder(kEssai);
         l.SaveAs(kWork + "application.xls");
       },
       "C"},
      {"saved, then closed",
       [](Person l) {
         l.MakeFolder(kEssai);
         l.SaveAs(kApplication);
         l.Close();
       },
       "B"},
      {"the folder alone", [](Person l) { l.MakeFolder(kEssai); }, "A"},
      {"saved under another name",
       [](Person l) {
         l.MakeFolder(kEssai);
         l.SaveAs(kEssai + "\\classeur.xls");
       },
       "A"},
  };
  PlayEach(122, attempts);
}

TEST_F(Question0122, AHiddenFileIsNotFound) {
  Step(122);
  Learner().MakeFolder(kEssai);
  Learner().SaveAs(kApplication);
  Learner().Close();
  files().SetAttr(kApplication, platform::vbHidden);
  Learner().Open(kApplication);
  EXPECT_EQ(Judge(), Code("C"));
}

TEST_F(Question0122, PrepareClearsWhatAnEarlierAttemptLeft) {
  Step(122);
  Learner().MakeFolder(kEssai);
  Learner().SaveAs(kEssai + "\\brouillon.xls");
  Learner().Type("A1", "pas enregistré");
  WriteFile(kEssai + "\\cache.txt", platform::vbHidden);
  WriteFile(kEssai + "\\lecture.txt", platform::vbReadOnly);
  Step(122);
  EXPECT_FALSE(Exists(kEssai));
  for (int i = 1; i <= Excel()->Workbooks()->Count(); ++i)
    EXPECT_NE(Excel()->Workbooks()->Item(i)->Name(), "brouillon.xls");
  EXPECT_EQ(Judge(), Code("D"));
}

TEST_F(Question0122, ASubfolderStaysWithItsFolderAndNothingIsReported) {
  Step(122);
  files().MkDir(kEssai);
  files().MkDir(kEssai + "\\sous");
  WriteFile(kEssai + "\\reste.txt", platform::vbNormal);
  Step(122);
  EXPECT_TRUE(Exists(kEssai + "\\sous"));
  EXPECT_FALSE(Exists(kEssai + "\\reste.txt"));
}

TEST_F(Question0122, AfterAPassingTestTheNextStepStillRemovesTheFolder) {
  Step(122);
  Learner().MakeFolder(kEssai);
  Learner().SaveAs(kApplication);
  EXPECT_EQ(Judge(), Code(""));
  // The test left the process in the folder it looked at.
  EXPECT_EQ(files().CurDir(), kEssai);
  Step(122);
  EXPECT_FALSE(Exists(kEssai));
  EXPECT_EQ(Judge(), Code("D"));
}

// The one question class an outside caller may create: by its class name, then driven through
// its members without the module.
TEST_F(Question0122, AnOutsideCallerCreatesItByNameAndDrivesIt) {
  engine::RegisterComponent(machine());
  const auto q = automation::QueryInterface<questions::Question0122>(
      machine().Objects().CreateObject("D52807.Question0122"));
  ASSERT_TRUE(q);
  EXPECT_EQ(q->FichiersDeTravail()->count(), 2);
  EXPECT_EQ(q->FichiersDeTravail()->Item(2).NomDest, "essai\\application.xls");
  EXPECT_FALSE(q->ComplementInfo());

  application_ = StartApplicationByHand();
  auto excel = Excel();
  q->Prepare(excel, kWork, std::nullopt);
  EXPECT_EQ(q->PathDossierParDefaut(), kWork);
  ASSERT_EQ(Excel()->Workbooks()->Count(), 1);
  EXPECT_EQ(Excel()->ActiveWorkbook()->Path(), "");

  q->TestePoint();
  EXPECT_EQ(q->CauseErreur(), "D");
  EXPECT_EQ(q->BravoNuance(), automation::VbFalse);
  EXPECT_EQ(q->ComplementInfo()->count(), 0);

  Learner().MakeFolder(kEssai);
  Learner().SaveAs(kApplication);
  q->TestePoint();
  EXPECT_EQ(q->CauseErreur(), "");

  q->Fermer();
  EXPECT_FALSE(q->ComplementInfo());
}

}  // namespace
}  // namespace engine_test
