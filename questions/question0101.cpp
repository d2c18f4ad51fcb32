#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/convert.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

using spreadsheet::xlOff;
using spreadsheet::xlOn;

// Step 101: the check-box answer form. Boxes 1 and 4 are the right answers.
class Question0101 final : public Question {
 public:
  explicit Question0101(platform::System& system) : Question(system, "Question0101") {
    EnregistreFichier("05280701.xls", "Réponses.xls");
  }

  // Every failure of the test is reported: this step never answers "AA".
  void TestePoint() override { TesteEnRapportantTout(); }

 private:
  void Controle() override {
    const auto classeur = Tableur_->ActiveWorkbook();
    const std::string feuille_active = classeur->ActiveSheet()->Name();
    classeur->Sheets()->Item(1)->Select();
    // The form is protected so that the learner can only tick; shapes of a protected sheet
    // cannot be selected. A failure from here on leaves the sheet unprotected.
    classeur->Worksheets()->Item(1)->Unprotect();
    std::array<std::int32_t, 4> cases{};
    for (std::size_t n = 0; n < cases.size(); ++n) {
      const std::string nom = "Case à cocher " + std::to_string(n + 1);
      classeur->Worksheets()->Item(1)->Shapes()->Item(nom)->Select();
      cases[n] = automation::ToLong(Tableur_->Selection()->GetProperty("Value"), Regional());
    }
    classeur->Sheets()->Item(feuille_active)->Select();

    if (cases == std::array{xlOff, xlOff, xlOff, xlOff}) {
      EcritCode("A");
    } else if (cases != std::array{xlOn, xlOff, xlOff, xlOn}) {
      EcritCode("B");
    }
    classeur->Sheets()->Item(1)->Protect();
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0101(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0101>(system));
}

}  // namespace questions
