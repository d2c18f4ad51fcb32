#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 121: a new blank workbook.
class Question0121 final : public Question {
 public:
  // No practice workbook.
  explicit Question0121(platform::System& system) : Question(system, "Question0121") {}

  // Opens nothing; notes the newest workbook that already bears a default name, so that the
  // test can tell a workbook created by the learner from it. Reported as "Question".
  void Prepare(automation::Ref<spreadsheet::Application>& iApplication,
               const std::string& isPathDossier,
               const std::optional<std::string>& isPathModele) override {
    engine::WithReport("Question", "Prepare", [&] {
      Conserve(iApplication, isPathDossier, isPathModele);
      auto workbooks = Tableur_->Workbooks();
      std::int32_t i = workbooks->Count();
      while (i >= 1 && !NomParDefaut(workbooks->Item(i)->Name()))
        --i;
      NomDernierClasseur_ = i >= 1 ? workbooks->Item(i)->Name() : std::string();
    });
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }

  std::string NomDernierClasseur_;
};

}  // namespace

automation::Ref<Question> CreeQuestion0121(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0121>(system));
}

}  // namespace questions
