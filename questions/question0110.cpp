#include <algorithm>
#include <array>
#include <cmath>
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
    const float attendu = TotalAttendu(*PremiereFeuille());
    // A value that is no number fails here as the comparison with a number does: "AA".
    if (!EgalAuTotal(automation::ToDouble(total->Value(), Regional()), attendu)) {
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

  // The single-precision total and the sheet's own, in double precision, part by rounding
  // alone: up to a millionth of the total, or a millionth near 0. Whole quantities under a
  // million are judged exactly all the same, as they differ by 1 at least.
  static bool EgalAuTotal(double valeur, float attendu) {
    const double total = attendu;
    return std::abs(valeur - total) <= 1e-6 * std::max(std::abs(total), 1.0);
  }

  // The numeric values of D5:D10 added up in single precision. Unlike the sheet's SUM, an
  // empty cell counts as 0 and a text that reads as a number counts as that number; an error
  // value, another text or a logical value (which the sheet's SUM leaves out as well) is left
  // out.
  float TotalAttendu(spreadsheet::Worksheet& feuille) const {
    float somme = 0;
    for (int r = 5; r <= 10; ++r) {
      const std::string adresse = "D" + std::to_string(r);
      const auto valeur = feuille.Range(adresse)->Value();
      if (!valeur.IsBoolean() && automation::IsNumeric(valeur, Regional())) {
        const double ajout = automation::ToDouble(feuille.Range(adresse)->Value(), Regional());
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
