#include <gtest/gtest.h>

#include <string>

#include "engine/spreadsheet/constants.h"
#include "tests/engine/module_fixture.h"

namespace engine_test {
namespace {

using tableur::app::ToolbarAction;

class InitCommandBar : public ModuleTest {
 protected:
  automation::Ref<spreadsheet::CommandBar> Bar(const std::string& name) {
    return Excel()->CommandBars()->Item(name);
  }
};

TEST_F(InitCommandBar, PutsTheStandardAndFormattingBarsBackAtTheTop) {
  Step(104);
  Learner().Toolbar("Formatting", ToolbarAction::Left);
  Learner().Toolbar("Standard", ToolbarAction::Hide);
  Step(105);
  for (const char* name : {"Standard", "Formatting"}) {
    EXPECT_TRUE(Bar(name)->Visible()) << name;
    EXPECT_EQ(Bar(name)->Position(), spreadsheet::msoBarTop) << name;
  }
}

TEST_F(InitCommandBar, DocksAShownDrawingBarAtTheBottomAndLeavesAHiddenOneAlone) {
  Step(104);
  Learner().Toolbar("Drawing", ToolbarAction::Show);
  Learner().Toolbar("Drawing", ToolbarAction::Float);
  Step(105);
  EXPECT_TRUE(Bar("Drawing")->Visible());
  EXPECT_EQ(Bar("Drawing")->Position(), spreadsheet::msoBarBottom);

  Learner().Toolbar("Drawing", ToolbarAction::Float);
  Learner().Toolbar("Drawing", ToolbarAction::Hide);
  Step(106);
  EXPECT_FALSE(Bar("Drawing")->Visible());
  EXPECT_EQ(Bar("Drawing")->Position(), spreadsheet::msoBarFloating);
}

TEST_F(InitCommandBar, TheTaskPaneFollowsTheLearnersChoiceFromOneStepToTheNext) {
  Step(104);
  Learner().TaskPane(true);
  Learner().Toolbar("Task Pane", ToolbarAction::Float);
  Step(105);
  EXPECT_TRUE(Bar("Task Pane")->Visible());
  EXPECT_EQ(Bar("Task Pane")->Position(), spreadsheet::msoBarRight);

  Learner().TaskPane(false);
  Step(106);
  EXPECT_FALSE(Bar("Task Pane")->Visible());
  EXPECT_EQ(Bar("Task Pane")->Position(), spreadsheet::msoBarRight);
}

TEST_F(InitCommandBar, LeavesADisabledTaskPaneAlone) {
  Step(104);
  Learner().TaskPane(true);
  Learner().Toolbar("Task Pane", ToolbarAction::Float);
  Bar("Task Pane")->SetEnabled(false);
  Step(105);
  EXPECT_EQ(Bar("Task Pane")->Position(), spreadsheet::msoBarFloating);
}

TEST_F(InitCommandBar, Step102LeavesTheTaskPaneToTheStep) {
  Step(104);
  Learner().TaskPane(true);
  Learner().Toolbar("Task Pane", ToolbarAction::Float);
  Learner().Toolbar("Standard", ToolbarAction::Hide);
  Learner().NewWorkbook();
  Step(102);
  EXPECT_TRUE(Bar("Standard")->Visible());
  // Hidden by the step's Prepare, and not docked again (a workbook stays open).
  EXPECT_FALSE(Bar("Task Pane")->Visible());
  EXPECT_EQ(Bar("Task Pane")->Position(), spreadsheet::msoBarFloating);
}

}  // namespace
}  // namespace engine_test
