#include <memory>
#include <string>

#include "platform/runtime/text.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

namespace text = automation::text;

// Step 118: the workbook saved in place, with the change the module made (a space in A3).
class Question0118 final : public Question {
 public:
  explicit Question0118(platform::System& system) : Question(system, "Question0118") {
    EnregistreFichier("05280718.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    const std::string nom(kExpedition);
    if (!Classeur(nom)->Saved()) {
      EcritCode("A");
      return;
    }
    // Letter case aside, the folders must be written alike.
    if (text::LCase(Classeur(nom)->Path() + "\\") != text::LCase(PathDossier_)) {
      EcritCode("A");
      return;
    }
    // Discarding the change and saving also leaves the workbook saved in place.
    if (Texte(Classeur(nom)->Sheets()->Item(1)->Range("A3")->Value()) != " ") EcritCode("A");
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0118(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0118>(system));
}

}  // namespace questions
