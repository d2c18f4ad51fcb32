#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"
#include "tests/engine/module_fixture.h"

namespace engine_test {
namespace {

namespace errc = automation::errc;
using automation::VbFalse;

using Closing = ModuleTest;

TEST_F(Closing, ADialogAndTheDialogOverItCloseWhenAStepCloses) {
  Step(104);
  Learner().OpenDialog("Format de cellule");
  Learner().OpenDialog("Couleurs");
  module_->Fermer();
  EXPECT_EQ(Learner().OpenDialogCount(), 0);
  // The application answered again, so the practice workbook was closed and its file deleted.
  EXPECT_EQ(Excel()->Workbooks()->Count(), 0);
  EXPECT_FALSE(Exists(kWork + "Expédition.xls"));
}

// Dialogs that note the order in which the close message reaches them.
class Recorder : public platform::WindowOwner {
 public:
  explicit Recorder(platform::WindowManager& windows) : windows_(windows) {}
  void OnClose(platform::HWND hwnd) override {
    order.push_back(hwnd);
    windows_.Destroy(hwnd);
  }
  std::vector<platform::HWND> order;

 private:
  platform::WindowManager& windows_;
};

TEST_F(Closing, TheDialogOverADialogGetsTheCloseMessageFirst) {
  Step(104);
  Recorder recorder(windows());
  const auto dialog = [&](const std::string& title, platform::HWND owner) {
    platform::WindowSpec desc;
    desc.class_name = "#32770";
    desc.title = title;
    desc.owner = owner;
    desc.ex_style = platform::WS_EX_DLGMODALFRAME;
    return windows().Create(desc, &recorder);
  };
  const auto below = dialog("Format de cellule", handle_);
  const auto above = dialog("Couleurs", below);
  // Neither a window without a title nor one that is not modal is a dialog to close.
  platform::WindowSpec tool;
  tool.class_name = "#32770";
  tool.owner = handle_;
  tool.ex_style = platform::WS_EX_DLGMODALFRAME;
  const auto untitled = windows().Create(tool, &recorder);
  module_->Fermer();
  EXPECT_EQ(recorder.order, (std::vector<platform::HWND>{above, below}));
  EXPECT_TRUE(windows().Exists(untitled));
  windows().Destroy(untitled);
}

TEST_F(Closing, ADialogLeftOpenIsClosedWhenTheNextStepStarts) {
  Step(104);
  Learner().OpenDialog("Format de cellule");
  Learner().OpenDialog("Couleurs");
  Step(105);
  EXPECT_EQ(Learner().OpenDialogCount(), 0);
  EXPECT_EQ(Excel()->ActiveWorkbook()->Name(), "Expédition.xls");
}

TEST_F(Closing, TheAssistantsBalloonIsClosedWithItsChildren) {
  Step(104);
  const auto balloon = Learner().ShowBalloon();
  module_->Fermer();
  EXPECT_FALSE(windows().Exists(balloon));
  EXPECT_EQ(windows().FindWindowA("MSOBALLOON", nullptr), 0);
}

// A window that ignores the close message.
class Stubborn : public platform::WindowOwner {
 public:
  void OnClose(platform::HWND) override { ++closes; }
  int closes = 0;
};

TEST_F(Closing, ABalloonChildThatWillNotCloseDoesNotHoldTheStepForever) {
  Step(104);
  Stubborn stubborn;
  platform::WindowSpec desc;
  desc.class_name = "MSOBALLOON";
  desc.title = "Assistant";
  const auto balloon = windows().Create(desc, &stubborn);
  platform::WindowSpec child;
  child.class_name = "Button";
  child.parent = balloon;
  windows().Create(child, &stubborn);

  module_->Fermer();
  // The child got its bounded share of close messages, then the balloon got one of its own.
  EXPECT_EQ(stubborn.closes, TestOptions().close_window_rounds + 1);
  EXPECT_EQ(Excel()->Workbooks()->Count(), 0);
  windows().Destroy(balloon);
}

TEST_F(Closing, ALearnerLeftTypingInACellIsFreedWhenTheStepCloses) {
  Step(104);
  Learner().BeginEdit();
  module_->Fermer();
  EXPECT_FALSE(Learner().EditMode());
  // The application answered after Escape: the step's workbook is closed and its file gone.
  EXPECT_EQ(Excel()->Workbooks()->Count(), 0);
  EXPECT_FALSE(Exists(kWork + "Expédition.xls"));
}

TEST_F(Closing, TheNextStepSetsUpAfterALearnerLeftTypingInACell) {
  Step(104);
  Learner().BeginEdit();
  Step(105);
  EXPECT_FALSE(Learner().EditMode());
  EXPECT_EQ(Excel()->ActiveWorkbook()->Name(), "Expédition.xls");
  Correct();
  EXPECT_EQ(module_->ErreurGenerale(), VbFalse);
}

TEST_F(Closing, AQuestionClosingWhileTheApplicationDoesNotAnswerIsStillReleased) {
  Step(104);
  // Two dialogs without a title, which the module does not close: one Escape takes only the
  // top one away, and the application still refuses calls.
  Learner().OpenDialog("");
  Learner().OpenDialog("");
  module_->Fermer();
  EXPECT_EQ(Learner().OpenDialogCount(), 1);
  Learner().PressKey("{ESC}");
  // Neither closed nor deleted...
  EXPECT_EQ(Excel()->Workbooks()->Count(), 1);
  EXPECT_TRUE(Exists(kWork + "Expédition.xls"));
  EXPECT_EQ(Excel()->DisplayCommentIndicator(), spreadsheet::xlNoIndicator);
  // ...but the question is gone.
  EXPECT_EQ(Failure([&] { module_->CauseErreur(); }).Number(), errc::ObjectVariableNotSet);
}

TEST_F(Closing, TheCommentIndicatorComesBackAsTheLearnerHadIt) {
  application_ = StartApplicationByHand();
  Excel()->SetDisplayCommentIndicator(spreadsheet::xlCommentAndIndicator);
  application_.Reset();  // the host starts with nothing: the module attaches to it
  Step(104);
  EXPECT_EQ(Excel()->DisplayCommentIndicator(), spreadsheet::xlNoIndicator);
  module_->Fermer();
  EXPECT_EQ(Excel()->DisplayCommentIndicator(), spreadsheet::xlCommentAndIndicator);
}

TEST_F(Closing, QuitterQuitsTheApplicationWhenNoWorkbookIsLeft) {
  Step(104);
  Quit();
  EXPECT_TRUE(application_.IsNothing());
  EXPECT_EQ(handle_, 0);
  EXPECT_EQ(windows().FindWindowA("XLMAIN", nullptr), 0);
  EXPECT_EQ(Failure([&] { machine().Objects().GetObject("Excel.application.11"); }).Number(),
            errc::CannotCreateObject);
}

TEST_F(Closing, QuitterMinimisesTheApplicationWhenAWorkbookIsLeft) {
  Step(104);
  const auto excel = Excel();
  const auto window = handle_;
  Learner().NewWorkbook();
  Quit();
  EXPECT_TRUE(application_.IsNothing());
  EXPECT_EQ(handle_, 0);
  EXPECT_EQ(windows().ShowState(window), platform::SW_SHOWMINIMIZED);
  EXPECT_EQ(excel->Workbooks()->Count(), 1);
  application_ = excel;  // for the fixture to close it
}

TEST_F(Closing, DestroyingTheModuleClosesTheQuestionAndNothingElse) {
  Step(104);
  module_.reset();
  EXPECT_TRUE(windows().IsWindowVisible(handle_));
  EXPECT_EQ(Excel()->Workbooks()->Count(), 1);
}

}  // namespace
}  // namespace engine_test
