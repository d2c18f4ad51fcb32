#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/convert.h"
#include "platform/runtime/text.h"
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
  // By name alone, letter case aside: a copy opened from anywhere is still the workbook.
  void Controle() override {
    namespace text = automation::text;
    const std::string cherche = text::LCase(kExpedition);
    const std::int16_t n = automation::ToInteger(Tableur_->Workbooks()->Count(), Regional());
    for (std::int16_t i = 1; i <= n; ++i) {
      if (text::LCase(Tableur_->Workbooks()->Item(i)->Name()) == cherche) {
        EcritCode("A");
        return;
      }
    }
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0120(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0120>(system));
}

}  // namespace questions
