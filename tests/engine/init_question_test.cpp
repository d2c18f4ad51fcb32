#include <gtest/gtest.h>

#include <string>

#include "engine/spreadsheet/constants.h"
#include "platform/api/files.h"
#include "platform/runtime/error_numbers.h"
#include "tests/engine/module_fixture.h"

namespace engine_test {
namespace {

namespace errc = automation::errc;
using spreadsheet::Application;

using InitQuestion = ModuleTest;

TEST_F(InitQuestion, WithoutAnApplicationStartsOneAndHandsItBack) {
  ASSERT_TRUE(application_.IsNothing());
  Step(104);
  ASSERT_TRUE(Excel());
  EXPECT_NE(handle_, 0);
  EXPECT_EQ(handle_, windows().FindWindowA("XLMAIN", nullptr));
  EXPECT_TRUE(windows().IsWindowVisible(handle_));
  EXPECT_TRUE(Excel()->Visible());
  EXPECT_TRUE(application_.Is(machine().Objects().GetObject("Excel.application.11")));
  EXPECT_EQ(Excel()->ActiveWorkbook()->Name(), "Expédition.xls");
}

TEST_F(InitQuestion, WithTheApplicationItReturnedKeepsIt) {
  Step(104);
  const auto first = application_;
  const auto window = handle_;
  Step(105);
  EXPECT_TRUE(application_.Is(first));
  EXPECT_EQ(handle_, window);
  // Still the module's own: the run ends by quitting it.
  Learner().Close(std::nullopt, tableur::app::SaveAnswer::Discard);
  Quit();
  EXPECT_TRUE(application_.IsNothing());
  EXPECT_EQ(windows().FindWindowA("XLMAIN", nullptr), 0);
}

TEST_F(InitQuestion, WithTheHostsOwnApplicationLeavesItToTheHost) {
  application_ = StartApplicationByHand();
  handle_ = windows().FindWindowA("XLMAIN", nullptr);
  const auto hosts = application_;
  Step(104);
  EXPECT_TRUE(application_.Is(hosts));

  Quit();
  // Closed the question, but neither quit nor minimised, and the host keeps its arguments.
  EXPECT_TRUE(application_.Is(hosts));
  EXPECT_NE(handle_, 0);
  EXPECT_TRUE(windows().IsWindowVisible(handle_));
  EXPECT_NE(windows().ShowState(handle_), platform::SW_SHOWMINIMIZED);
  EXPECT_EQ(Excel()->Workbooks()->Count(), 0);
}

TEST_F(InitQuestion, WithAHiddenWindowQuitsTheOldInstanceAndStartsAnother) {
  // A learner left typing in a cell is freed by Escape first, so the old instance answers and
  // quits all the same.
  for (bool typing : {false, true}) {
    SCOPED_TRACE(typing ? "left typing" : "idle");
    Step(104);
    const auto old = application_;
    const auto old_window = handle_;
    if (typing) Learner().BeginEdit();
    Learner().Window(tableur::app::WindowAction::Hide);

    Step(105);
    EXPECT_FALSE(application_.Is(old));
    EXPECT_NE(handle_, old_window);
    EXPECT_TRUE(windows().IsWindowVisible(handle_));
    EXPECT_FALSE(windows().Exists(old_window));
    EXPECT_EQ(Excel()->ActiveWorkbook()->Name(), "Expédition.xls");
  }
}

TEST_F(InitQuestion, AfterTheLearnerQuitTheApplicationStartsANewOne) {
  Step(104);
  const auto old = application_;
  ASSERT_TRUE(Learner().Quit(tableur::app::SaveAnswer::Discard));
  Step(105);
  EXPECT_FALSE(application_.Is(old));
  EXPECT_TRUE(windows().IsWindowVisible(handle_));
  EXPECT_EQ(Excel()->ActiveWorkbook()->Name(), "Expédition.xls");
}

TEST_F(InitQuestion, NumbersOutsideTheCourseFail) {
  for (std::int32_t step : {100, 123}) {
    SCOPED_TRACE(step);
    const auto e = Failure([&] { Step(step); });
    EXPECT_EQ(e.Number(), errc::ObjectVariableNotSet);
    EXPECT_EQ(e.Source().rfind(Report("Module", "Nettoyage", ""), 0), 0u) << e.Source();
    // And no question to read.
    EXPECT_EQ(Failure([&] { module_->BravoNuance(); }).Number(), errc::ObjectVariableNotSet);
  }
}

TEST_F(InitQuestion, MaximisesTheWindowExceptForTheStepsThatKeepItsSize) {
  Step(104);
  for (std::int32_t step = 101; step <= 122; ++step) {
    SCOPED_TRACE(step);
    // The learner works in a workbook of their own, in a restored window.
    Learner().NewWorkbook();
    Excel()->ActiveWindow()->SetWindowState(spreadsheet::xlNormal);
    Step(step);
    const bool keeps = step == 102 || step == 103 || step == 121 || step == 122;
    EXPECT_EQ(Excel()->ActiveWindow()->WindowState(),
              keeps ? spreadsheet::xlNormal : spreadsheet::xlMaximized);
  }
}

TEST_F(InitQuestion, AddsABlankWorkbookAndShowsTheTaskPaneWhenNothingIsOpen) {
  Step(103);  // opens nothing: the learner does
  EXPECT_EQ(Excel()->Workbooks()->Count(), 1);
  EXPECT_EQ(Excel()->ActiveWorkbook()->Path(), "");
  auto pane = Excel()->CommandBars()->Item("Task Pane");
  EXPECT_TRUE(pane->Enabled());
  EXPECT_EQ(pane->Position(), spreadsheet::msoBarRight);
  EXPECT_TRUE(pane->Visible());
}

TEST_F(InitQuestion, Step102DocksTheTaskPaneButLeavesItHidden) {
  Step(102);
  EXPECT_EQ(Excel()->Workbooks()->Count(), 1);
  auto pane = Excel()->CommandBars()->Item("Task Pane");
  EXPECT_EQ(pane->Position(), spreadsheet::msoBarRight);
  EXPECT_FALSE(pane->Visible());
}

TEST_F(InitQuestion, Step121AddsNothing) {
  Step(104);
  Learner().TaskPane(false);
  Step(121);
  EXPECT_EQ(Excel()->Workbooks()->Count(), 0);
  EXPECT_FALSE(Excel()->CommandBars()->Item("Task Pane")->Visible());
}

TEST_F(InitQuestion, Step118LeavesOneSpaceInA3AndSelectsA2) {
  Step(118);
  EXPECT_EQ(Excel()->ActiveSheet()->Range("A3")->Value(), automation::Variant(" "));
  EXPECT_EQ(Excel()->ActiveCell()->Address(), "$A$2");
}

TEST_F(InitQuestion, TheCurrencyStyleCarriesOnlyItsNumberFormatAndTheWorkbookIsSaved) {
  for (std::int32_t step : {104, 120}) {
    SCOPED_TRACE(step);
    Step(step);
    auto workbook = Excel()->ActiveWorkbook();
    EXPECT_EQ(workbook->Name(), "Expédition.xls");
    auto currency = workbook->Styles()->Item("Currency");
    EXPECT_TRUE(currency->IncludeNumber());
    EXPECT_FALSE(currency->IncludeFont());
    EXPECT_FALSE(currency->IncludeAlignment());
    EXPECT_FALSE(currency->IncludeBorder());
    EXPECT_FALSE(currency->IncludePatterns());
    EXPECT_FALSE(currency->IncludeProtection());
    EXPECT_TRUE(workbook->Saved());
  }
}

TEST_F(InitQuestion, SetsToolTipsAndHidesCommentIndicators) {
  Step(104);
  EXPECT_TRUE(Excel()->ShowToolTips());
  EXPECT_EQ(Excel()->DisplayCommentIndicator(), spreadsheet::xlNoIndicator);
}

TEST_F(InitQuestion, CreatesTheTemplatesFolder) {
  Step(104);
  const std::string folder = Excel()->TemplatesPath() + "Korvel Modèles\\";
  EXPECT_NE(files().GetAttr(folder) & platform::vbDirectory, 0);
}

TEST_F(InitQuestion, GivesUpOnATemplatesFolderThatCannotBeCreated) {
  Step(104);
  // A file where the folder should be: it can never be created.
  const std::string folder = Excel()->TemplatesPath() + "Korvel Modèles";
  CopyWorkbook("X52807.xls", Excel()->TemplatesPath() + "Korvel.tmp");
  automation::ResumeNext([&] { files().RmDir(folder); });
  files().Name(Excel()->TemplatesPath() + "Korvel.tmp", folder);

  const auto e = Failure([&] { Step(105); });
  EXPECT_EQ(e.Number(), errc::PathNotFound);
  EXPECT_EQ(e.Source(), Report("Module", "InitQuestion", automation::kRuntimeSource));
}

TEST_F(InitQuestion, AMissingDeliveredFileFailsWithTheReportOfRenomme) {
  const auto e = Failure([&] { module_->InitQuestion(104, kWork, application_, handle_); });
  EXPECT_EQ(e.Number(), errc::FileNotFound);
  EXPECT_EQ(e.Source().rfind(Report("Module", "Renomme", ""), 0), 0u) << e.Source();
  // The application was obtained all the same and handed back.
  EXPECT_TRUE(Excel());
}

}  // namespace
}  // namespace engine_test
