#include <memory>
#include <string>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/failure.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 119: printing a workbook.
class Question0119 final : public Question {
 public:
  explicit Question0119(platform::System& system) : Question(system, "Question0119") {
    EnregistreFichier("05280719.xls", std::string(kExpedition));
  }

  // Only the prologue runs under the standard handler; a failure of the checks means that
  // printing did not happen: "A".
  void TestePoint() override {
    bool prologue_fait = false;
    GestionnaireStandard([&] {
      Prologue();
      prologue_fait = true;
    });
    if (!prologue_fait) return;
    automation::WithHandler([this] { Controle(); },
                            [this](const automation::AutomationError&) { EcritCode("A"); });
  }

 private:
  // Only whether the date can be read counts: a workbook never printed has none.
  void Controle() override {
    Tableur_->ActiveWorkbook()
        ->BuiltinDocumentProperties()
        ->Item(spreadsheet::kPropertyLastPrintDate)
        ->Value();
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0119(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0119>(system));
}

}  // namespace questions
