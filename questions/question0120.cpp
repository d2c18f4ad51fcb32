#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 120: closing a workbook.
class Question0120 final : public Question {
 public:
  explicit Question0120(platform::System& system) : Question(system, "Question0120") {
    EnregistreFichier("05280720.xls", std::string(kExpedition));
  }

  // The standard Prepare, but its failures are reported under the class name "Question".
  void Prepare(automation::Ref<spreadsheet::Application>& iApplication,
               const std::string& isPathDossier,
               const std::optional<std::string>& isPathModele) override {
    PrepareStandard(iApplication, isPathDossier, isPathModele, "Question");
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0120(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0120>(system));
}

}  // namespace questions
