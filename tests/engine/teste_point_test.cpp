#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/error_numbers.h"
#include "questions/factory.h"
#include "questions/question.h"
#include "tests/engine/module_fixture.h"

namespace engine_test {
namespace {

namespace errc = automation::errc;
using automation::VbFalse;
using automation::VbTrue;

using TestePoint = ModuleTest;

TEST_F(TestePoint, AHiddenWindowGivesAM) {
  Step(102);
  Learner().Window(tableur::app::WindowAction::Hide);
  Correct();
  EXPECT_EQ(module_->ErreurGenerale(), VbTrue);
  EXPECT_EQ(module_->CauseErreur(), "AM");
  // The question's test did not run.
  EXPECT_FALSE(module_->Complement());
}

TEST_F(TestePoint, AnApplicationThatRefusesCallsGivesAL) {
  Step(102);
  Learner().OpenDialog("Format de cellule");
  Correct();
  EXPECT_EQ(module_->ErreurGenerale(), VbTrue);
  EXPECT_EQ(module_->CauseErreur(), "%AL");
  EXPECT_FALSE(module_->Complement());
  // The test sends no Escape: the dialog is still there.
  EXPECT_EQ(Learner().OpenDialogCount(), 1);
}

TEST_F(TestePoint, ALearnerTypingInACellGivesALAndIsLeftTyping) {
  Step(104);
  Learner().BeginEdit();
  Correct();
  EXPECT_EQ(module_->ErreurGenerale(), VbTrue);
  EXPECT_EQ(module_->CauseErreur(), "%AL");
  EXPECT_TRUE(Learner().EditMode());
}

TEST_F(TestePoint, AFailingStructureCheckGivesAN) {
  Step(104);
  module_->Fermer();  // no question left for the check to read
  Correct();
  EXPECT_EQ(module_->ErreurGenerale(), VbTrue);
  EXPECT_EQ(module_->CauseErreur(), "AN");
}

TEST_F(TestePoint, TheQuestionsOwnCodeIsNoGeneralError) {
  Step(102);
  Correct();
  EXPECT_EQ(module_->ErreurGenerale(), VbFalse);
  EXPECT_EQ(module_->CauseErreur(), "A");
  EXPECT_EQ(module_->BravoNuance(), VbFalse);
  ASSERT_TRUE(module_->Complement());
  EXPECT_EQ(module_->Complement()->count(), 0);
}

TEST_F(TestePoint, AModuleCodeShowsOnlyWhileTheGeneralErrorLasts) {
  Step(102);
  Learner().Window(tableur::app::WindowAction::Hide);
  Correct();
  EXPECT_EQ(module_->CauseErreur(), "AM");
  Learner().Window(tableur::app::WindowAction::Show);
  Learner().TaskPane(true);
  Correct();
  EXPECT_EQ(module_->ErreurGenerale(), VbFalse);
  EXPECT_EQ(module_->CauseErreur(), "");
}

// A question whose test meets data it cannot handle.
class Confused final : public questions::Question {
 public:
  explicit Confused(platform::System& system) : Question(system, "Question0199") {}

  void Prepare(automation::Ref<spreadsheet::Application>& iApplication,
               const std::string& isPathDossier,
               const std::optional<std::string>& isPathModele) override {
    Conserve(iApplication, isPathDossier, isPathModele);
  }

 private:
  void Controle() override { automation::RaiseRuntime(errc::TypeMismatch); }
};

TEST_F(TestePoint, AAFromTheQuestionIsAGeneralError) {
  auto options = TestOptions();
  options.questions = [](std::int32_t, platform::System& system) {
    return automation::Ref<questions::Question>(std::make_shared<Confused>(system));
  };
  NewModule(options);
  Step(121);
  Correct();
  EXPECT_EQ(module_->ErreurGenerale(), VbTrue);
  EXPECT_EQ(module_->CauseErreur(), "AA");
}

TEST_F(TestePoint, TheOutcomeNeedsAQuestion) {
  for (const auto& read : std::initializer_list<std::function<void()>>{
           [&] { module_->BravoNuance(); }, [&] { module_->CauseErreur(); },
           [&] { module_->Complement(); }}) {
    EXPECT_EQ(Failure(read).Number(), errc::ObjectVariableNotSet);
  }
  EXPECT_EQ(module_->ErreurGenerale(), VbFalse);
}

}  // namespace
}  // namespace engine_test
