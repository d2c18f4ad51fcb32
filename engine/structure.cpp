#include <string>
#include <utility>

#include "engine/module.h"
#include "platform/runtime/text.h"

namespace engine {

namespace {

namespace text = automation::text;

constexpr std::string_view kFeuilleReponses = "réponses";
constexpr std::string_view kPremiereVille = "paris";
constexpr std::string_view kSecondeVille = "marseille";
constexpr std::int32_t kFormesReponses = 5;
constexpr std::string_view kSansImprimante =
    "Imprimante non définie. Vérifiez le panneau de configuration.";

bool Parmi(std::int32_t q, std::int32_t premiere, std::int32_t derniere) {
  return q >= premiere && q <= derniere;
}

}  // namespace

// The practice workbook must still be open, active and shaped as the question's checks
// expect. False after writing the module-level code; a failure is left to TestePoint.
bool Module::VerifieStructure() {
  const std::int32_t q = NumeroQuestion_;
  if (q == 102 || q == 121 || q == 122) return true;

  const std::string dest = QuestionCourante_->FichiersDeTravail()->Item(1).NomDest;
  const std::string nom = text::LCase(dest);
  auto& application = *Tableur_;
  const std::int32_t n = application.Workbooks()->Count();

  const auto echec = [this](std::string code) {
    CodeModule_ = std::move(code);
    return false;
  };
  const auto ouvert = [&] {
    for (std::int32_t i = 1; i <= n; ++i) {
      if (text::LCase(application.Workbooks()->Item(i)->Name()) == nom) return true;
    }
    return false;
  };
  const auto actif = [&] { return text::LCase(application.ActiveWorkbook()->Name()) == nom; };
  const auto nom_feuille = [](spreadsheet::Workbook& classeur, std::int32_t i) {
    return text::LCase(classeur.Sheets()->Item(i)->Name());
  };

  if (q == 101) {
    if (!ouvert()) return echec("C");
    if (!actif()) return echec("A");
    auto classeur = application.Workbooks()->Item(dest);
    bool trouvee = false;
    for (std::int32_t i = 1, c = classeur->Sheets()->Count(); i <= c && !trouvee; ++i) {
      trouvee = nom_feuille(*classeur, i) == kFeuilleReponses;
    }
    if (!trouvee || nom_feuille(*classeur, 1) != kFeuilleReponses) return echec("B");
    if (classeur->Sheets()->Item(1)->Shapes()->Count() != kFormesReponses) return echec("D");
    return true;
  }
  if (q == 119) {
    if (application.ActivePrinter() == kSansImprimante) return echec("#BA");
    return true;
  }
  if (q == 103 || q == 120) return true;
  if (Parmi(q, 104, 118)) {
    if (!ouvert()) return echec("C");
    if (!actif()) return echec("A");
    auto classeur = application.Workbooks()->Item(dest);
    if (classeur->Sheets()->Count() != 2) return echec("G");
    const bool premiere = nom_feuille(*classeur, 1) == kPremiereVille;
    const bool seconde = nom_feuille(*classeur, 2) == kSecondeVille;
    if (!premiere || !seconde) return echec("O");
    if (classeur->Sheets()->Item(1)->Range("D11")->NoteText() != questions::kRepere) {
      return echec("D");
    }
    return true;
  }
  return true;
}

}  // namespace engine
