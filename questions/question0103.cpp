#include <memory>
#include <string>

#include "platform/runtime/text.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

namespace text = automation::text;

// Step 103: opening the practice workbook. The learner opens it, starting one folder above
// the working folder.
class Question0103 final : public Question {
 public:
  explicit Question0103(platform::System& system) : Question(system, "Question0103") {
    EnregistreFichier("05280703.xls", std::string(kExpedition));
  }

  // Opens nothing: finding the workbook is the exercise.
  void Prepare(automation::Ref<spreadsheet::Application>& iApplication,
               const std::string& isPathDossier,
               const std::optional<std::string>& isPathModele) override {
    Rapporte("Prepare", [&] {
      Conserve(iApplication, isPathDossier, isPathModele);
      FixePathDossierParent();
    });
  }

 private:
  // The working folder's parent, its separator kept ("C:\a\b\" gives "C:\a\"); "" when the
  // working folder has no earlier separator.
  void FixePathDossierParent() {
    const auto k = text::InStrRev(PathDossier_, "\\", text::Len(PathDossier_) - 1);
    PathDossierParDefaut_ = text::Left(PathDossier_, k);
  }

  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0103(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0103>(system));
}

}  // namespace questions
