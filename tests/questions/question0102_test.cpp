#include <gtest/gtest.h>

#include "engine/spreadsheet/constants.h"
#include "tests/engine/module_fixture.h"

namespace engine_test {
namespace {

using automation::VbFalse;
using tableur::app::ToolbarAction;

class Question0102 : public ModuleTest {
 protected:
  // The outcome the host reads: the question's own code, never a general error here.
  std::string Code() {
    Correct();
    EXPECT_EQ(module_->ErreurGenerale(), VbFalse);
    EXPECT_EQ(module_->BravoNuance(), VbFalse);
    EXPECT_EQ(module_->Complement()->count(), 0);
    return module_->CauseErreur();
  }
};

TEST_F(Question0102, PrepareHidesTheTaskPaneAndOpensNothing) {
  Step(104);
  Learner().TaskPane(true);
  module_->Fermer();
  Step(102);
  EXPECT_FALSE(Excel()->CommandBars()->Item("Task Pane")->Visible());
  // Only the blank workbook the module adds when nothing is open.
  ASSERT_EQ(Excel()->Workbooks()->Count(), 1);
  EXPECT_EQ(Excel()->ActiveWorkbook()->Path(), "");
  // The default folder is the working folder.
  EXPECT_EQ(Learner().CurrentFolder(), "C:\\Formation\\Exercices");
}

TEST_F(Question0102, ThePaneShownAgainPassesWhereverItIsDocked) {
  for (ToolbarAction where : {ToolbarAction::Right, ToolbarAction::Left, ToolbarAction::Float}) {
    Step(102);
    Learner().TaskPane(true);
    Learner().Toolbar("Task Pane", where);
    EXPECT_EQ(Code(), "");
  }
}

TEST_F(Question0102, ThePaneLeftHiddenGivesA) {
  Step(102);
  EXPECT_EQ(Code(), "A");
}

}  // namespace
}  // namespace engine_test
