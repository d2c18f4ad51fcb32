#include <memory>
#include <string>

#include "platform/runtime/failure.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 102: the task pane. Prepare hides it; the learner must show it again.
class Question0102 final : public Question {
 public:
  // No practice workbook.
  explicit Question0102(platform::System& system) : Question(system, "Question0102") {}

  void Prepare(automation::Ref<spreadsheet::Application>& iApplication,
               const std::string& isPathDossier,
               const std::optional<std::string>& isPathModele) override {
    Rapporte("Prepare", [&] { Conserve(iApplication, isPathDossier, isPathModele); });
    // An application without a task pane has nothing to hide.
    automation::ResumeNext(
        [this] { Tableur_->CommandBars()->Item("Task Pane")->SetVisible(false); });
  }

  // Every failure of the test is reported: this step never answers "AA".
  void TestePoint() override { TesteEnRapportantTout(); }

 private:
  void Controle() override {
    if (!Tableur_->CommandBars()->Item("Task Pane")->Visible()) EcritCode("A");
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0102(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0102>(system));
}

}  // namespace questions
