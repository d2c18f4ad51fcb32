#include <cstdint>
#include <memory>
#include <string>

#include "engine/spreadsheet/constants.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 104: sheet and cell navigation.
class Question0104 final : public Question {
 public:
  explicit Question0104(platform::System& system) : Question(system, "Question0104") {
    EnregistreFichier("05280704.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The second sheet by position, under whatever name the learner gave it.
    const std::string active = Tableur_->ActiveSheet()->Name();
    const std::string deuxieme = Tableur_->Sheets()->Item(2)->Name();
    if (active != deuxieme) {
      EcritCode("A");
      return;
    }
    // Only the active cell counts, whatever range is selected around it.
    const auto cellule = Tableur_->ActiveCell();
    const std::int32_t ligne = cellule->Row();
    const std::int32_t colonne = cellule->Column();
    if (ligne != spreadsheet::kRows || colonne != spreadsheet::kColumns) EcritCode("B");
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0104(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0104>(system));
}

}  // namespace questions
