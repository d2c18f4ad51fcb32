#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/text.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

namespace text = automation::text;

// The sentence to type, in lower case: the test ignores letter case.
constexpr std::string_view kPhrase =
    "toute anomalie devra être signalée au transporteur dans les 10 jours ouvrables suivant "
    "cette réception.";

// Step 106: a sentence typed into A14. The right sentence is answered with a nuanced
// congratulation ("C"), not with silence.
class Question0106 final : public Question {
 public:
  explicit Question0106(platform::System& system) : Question(system, "Question0106") {
    EnregistreFichier("05280706.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    const auto cellule = PremiereFeuille()->Range("A14");
    if (Texte(cellule->Value()).empty()) {
      EcritCode("A");
      return;
    }
    // One space typed after the full stop is forgiven.
    const std::string saisie = text::LCase(Texte(cellule->Value()));
    if (saisie != kPhrase && saisie != std::string(kPhrase) + " ") {
      EcritCode("B");
      // What the learner typed, as typed, for the host to show.
      ComplementCourant_->add(Texte(cellule->Value()));
      return;
    }
    EcritCode("C");
    BravoNuance_ = true;
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0106(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0106>(system));
}

}  // namespace questions
