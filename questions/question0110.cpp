#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/convert.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

using automation::Variant;
using std::string_view_literals::operator""sv;

// The totals the course teaches; any other text with the right value is answered apart.
constexpr std::array kFormulesReconnues{"=SUM(D5:D10)"sv, "=D5+D6+D7+D8+D9+D10"sv,
                                        "=D10+D9+D8+D7+D6+D5"sv};

// Step 110: the total of the quantities D5:D10 as a formula in D11. A recognised formula
// earns a nuanced congratulation ("F").
class Question0110 final : public Question {
 public:
  explicit Question0110(platform::System& system) : Question(system, "Question0110") {
    EnregistreFichier("05280710.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    const auto total = PremiereFeuille()->Range("D11");
    if (total->Value().IsEmpty()) {
      EcritCode("A");
      return;
    }
    if (Egal(total->HasFormula(), false)) {
      EcritCode("B");
      return;
    }
    if (total->Value().IsError()) {
      EcritCode("C");
      return;
    }
    const float attendu = TotalAttendu();
    if (Differe(total->Value(), static_cast<double>(attendu))) {
      EcritCode("D");
      return;
    }
    const std::string formule = Texte(total->Formula());
    if (std::find(kFormulesReconnues.begin(), kFormulesReconnues.end(), formule) ==
        kFormulesReconnues.end()) {
      EcritCode("E");
      return;
    }
    EcritCode("F");
    BravoNuance_ = true;
  }

  // The numeric values of D5:D10 added up in single precision. Unlike the sheet's SUM, an
  // empty cell counts as 0 and a text that reads as a number counts as that number; an error
  // value or another text is left out.
  float TotalAttendu() const {
    float somme = 0;
    for (int r = 5; r <= 10; ++r) {
      const std::string adresse = "D" + std::to_string(r);
      if (automation::IsNumeric(PremiereFeuille()->Range(adresse)->Value(), Regional())) {
        const double ajout =
            automation::ToDouble(PremiereFeuille()->Range(adresse)->Value(), Regional());
        somme = automation::ToSingle(Variant(static_cast<double>(somme) + ajout), Regional());
      }
    }
    return somme;
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0110(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0110>(system));
}

}  // namespace questions
