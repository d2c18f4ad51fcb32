#include <initializer_list>
#include <memory>
#include <string>

#include "engine/reporting.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 109: the product formula filled down D7:D10, each row multiplying its own B and C
// cells, in the number format "0", and no further than row 10. The right work earns a nuanced
// congratulation ("B").
class Question0109 final : public Question {
 public:
  explicit Question0109(platform::System& system) : Question(system, "Question0109") {
    EnregistreFichier("05280709.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    const auto feuille = PremiereFeuille();
    // The first wrong row decides; the rows after it are not read.
    for (int r = 7; r <= 10; ++r) {
      const auto cellule = feuille->Range("D" + std::to_string(r));
      const std::string ligne = std::to_string(r);
      const bool constante = Egal(cellule->HasFormula(), false);
      const std::string formule = engine::SupprimeEspaces(Texte(cellule->Formula()));
      if (constante ||
          (formule != "=B" + ligne + "*C" + ligne && formule != "=C" + ligne + "*B" + ligne)) {
        EcritCode("A");
        return;
      }
    }
    // All four formats are read before the decision.
    bool format_autre = false;
    for (const char* adresse : {"D7", "D8", "D9", "D10"}) {
      if (Differe(feuille->Range(adresse)->NumberFormat(), "0")) format_autre = true;
    }
    if (format_autre) {
      EcritCode("C");
      return;
    }
    if (Egal(feuille->Range("D11")->HasFormula(), true)) {
      EcritCode("D");
      return;
    }
    EcritCode("B");
    BravoNuance_ = true;
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0109(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0109>(system));
}

}  // namespace questions
