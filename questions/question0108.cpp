#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/reporting.h"
#include "platform/runtime/text.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

namespace text = automation::text;
using std::string_view_literals::operator""sv;

// What one cell accepts, and the codes of its four failures.
struct Regles {
  const char* adresse;
  // Empty, a constant, a formula of no accepted form, an error value.
  std::array<const char*, 4> codes;
  // Compared with the formula without its spaces, case-sensitive.
  std::span<const std::string_view> exactes;
  // Compared with the same text in lower case: the forms with the workbook's two names.
  std::span<const std::string_view> noms;
  // The same, with the PRODUCT function; both cells using one earns the nuance.
  std::span<const std::string_view> produits;
};

// "carton" names the cartons of column B, "quantités" the quantities of column C.
constexpr std::array kExactesD5{"=+C5*B5"sv, "=C5*B5"sv, "=+B5*C5"sv, "=B5*C5"sv};
constexpr std::array kNomsD5{"=carton*quantités"sv, "=quantités*carton"sv, "=b5*quantités"sv,
                             "=quantités*b5"sv,     "=carton*c5"sv,        "=c5*carton"sv};
constexpr std::array kProduitsD5{"=product(c5;b5)"sv, "=product(b5;c5)"sv, "=product(c5,b5)"sv,
                                 "=product(b5,c5)"sv, "=product(c5:b5)"sv, "=product(b5:c5)"sv};
// D6 also takes "=+" before a reference and a name.
constexpr std::array kExactesD6{"=+C6*B6"sv, "=C6*B6"sv, "=+B6*C6"sv, "=B6*C6"sv};
constexpr std::array kNomsD6{"=carton*quantités"sv, "=quantités*carton"sv, "=carton*c6"sv,
                             "=+c6*carton"sv,       "=c6*carton"sv,        "=b6*quantités"sv,
                             "=quantités*b6"sv,     "=+b6*quantités"sv};
constexpr std::array kProduitsD6{"=product(c6;b6)"sv, "=product(b6;c6)"sv, "=product(c6,b6)"sv,
                                 "=product(b6,c6)"sv, "=product(c6:b6)"sv, "=product(b6:c6)"sv};

const Regles kD5{"D5", {"A", "B", "C", "D"}, kExactesD5, kNomsD5, kProduitsD5};
const Regles kD6{"D6", {"E", "F", "G", "H"}, kExactesD6, kNomsD6, kProduitsD6};

bool Parmi(std::span<const std::string_view> formes, const std::string& formule) {
  return std::find(formes.begin(), formes.end(), formule) != formes.end();
}

// Step 108: the products of B5 by C5 in D5 and of B6 by C6 in D6, as formulas. Both written
// with PRODUCT earn a nuanced congratulation ("I").
class Question0108 final : public Question {
 public:
  explicit Question0108(platform::System& system) : Question(system, "Question0108") {
    EnregistreFichier("05280708.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    const auto d5 = Verifie(kD5);
    if (!d5) return;
    const auto d6 = Verifie(kD6);
    if (!d6) return;
    if (Parmi(kD5.produits, *d5) && Parmi(kD6.produits, *d6)) {
      EcritCode("I");
      BravoNuance_ = true;
    }
  }

  // The lower-case formula of an accepted cell; none after writing the cell's failure.
  std::optional<std::string> Verifie(const Regles& regles) {
    const auto cellule = PremiereFeuille()->Range(regles.adresse);
    if (!cellule->Value().IsError() && Texte(cellule->Value()).empty()) {
      EcritCode(regles.codes[0]);
      return std::nullopt;
    }
    if (Egal(cellule->HasFormula(), false)) {
      EcritCode(regles.codes[1]);
      // The typed value, for the host to show. An error value cannot be shown: "AA".
      ComplementCourant_->add(" " + Texte(cellule->Value()));
      return std::nullopt;
    }
    const std::string formule = engine::SupprimeEspaces(Texte(cellule->Formula()));
    const std::string minuscule = text::LCase(formule);
    if (!Parmi(regles.exactes, formule) && !Parmi(regles.noms, minuscule) &&
        !Parmi(regles.produits, minuscule)) {
      EcritCode(regles.codes[2]);
      return std::nullopt;
    }
    // A name the workbook no longer defines gives #NAME?.
    if (cellule->Value().IsError()) {
      EcritCode(regles.codes[3]);
      return std::nullopt;
    }
    return minuscule;
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0108(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0108>(system));
}

}  // namespace questions
