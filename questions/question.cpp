#include "questions/question.h"

#include <memory>
#include <utility>

#include "platform/runtime/convert.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"

namespace questions {

namespace errc = automation::errc;

Question::Question(platform::System& system, std::string classe)
    : system_(system), classe_(std::move(classe)) {}

automation::Ref<platform::ComplementInterface> Question::ComplementInfo() const {
  return ComplementCourant_;
}

automation::Ref<data::FichiersDeTravail> Question::FichiersDeTravail() {
  if (FichiersDeTravail_.IsNothing()) {
    FichiersDeTravail_ = std::make_shared<data::FichiersDeTravail>();
  }
  return FichiersDeTravail_;
}

void Question::Prepare(automation::Ref<spreadsheet::Application>& iApplication,
                       const std::string& isPathDossier,
                       const std::optional<std::string>& isPathModele) {
  PrepareStandard(iApplication, isPathDossier, isPathModele, classe_);
}

void Question::TestePoint() {
  GestionnaireStandard([this] {
    Prologue();
    Controle();
  });
}

void Question::Fermer() {
  Tableur_.Reset();
  FichiersDeTravail_.Reset();
  ComplementCourant_.Reset();
}

void Question::EnregistreFichier(const std::string& nomSource, const std::string& nomDest) {
  FichiersDeTravail()->add(nomSource, nomDest, automation::VbFalse);
  classeur_ = nomDest;
}

void Question::Conserve(const automation::Ref<spreadsheet::Application>& iApplication,
                        const std::string& isPathDossier,
                        const std::optional<std::string>& isPathModele) {
  PathDossier_ = isPathDossier;
  PathModele_ = isPathModele.value_or(std::string());
  FixePathDossierParDefaut();
  Tableur_ = iApplication;
}

void Question::PrepareStandard(const automation::Ref<spreadsheet::Application>& iApplication,
                               const std::string& isPathDossier,
                               const std::optional<std::string>& isPathModele,
                               std::string_view classe_rapport) {
  engine::WithReport(classe_rapport, "Prepare", [&] {
    Conserve(iApplication, isPathDossier, isPathModele);
    // The working folder arrives with its trailing "\": nothing goes between.
    Tableur_->Workbooks()->Open(PathDossier_ + classeur_);
    Classeur(classeur_)->Activate();
  });
}

void Question::Prologue() {
  ComplementCourant_ = std::make_shared<data::ComplementInfo>();
  // A retest judges the work as it stands: nothing of an earlier verdict carries over.
  CodeErreur_.clear();
  BravoNuance_ = false;
}

void Question::TesteEnRapportantTout() {
  Rapporte("TestePoint", [this] {
    Prologue();
    Controle();
  });
}

void Question::GestionnaireStandard(const std::function<void()>& body) {
  automation::WithHandler(body, [this](const automation::AutomationError& e) {
    const auto n = e.Number();
    if (n == errc::TypeMismatch || n == errc::InvalidProcedureCall || n == errc::Overflow) {
      EcritCode("AA");
      return;
    }
    engine::SignaleErreur(e, classe_, "TestePoint", e.Source());
  });
}

bool Question::NomParDefaut(const std::string& nom) {
  namespace text = automation::text;
  return text::LCase(text::Left(nom, 8)) == "classeur" || text::LCase(text::Left(nom, 4)) == "book";
}

automation::Ref<spreadsheet::Workbook> Question::Classeur(const std::string& nom) const {
  return Tableur_->Workbooks()->Item(nom);
}

automation::Ref<spreadsheet::Worksheet> Question::PremiereFeuille() const {
  return Classeur(std::string(kExpedition))->Sheets()->Item(1);
}

std::string Question::Texte(const automation::Variant& v) const {
  return automation::ToText(v, Regional());
}

bool Question::Egal(const automation::Variant& a, const automation::Variant& b) const {
  return automation::IsTrue(automation::Equal(a, b, Regional()));
}

bool Question::Differe(const automation::Variant& a, const automation::Variant& b) const {
  return automation::IsTrue(automation::NotEqual(a, b, Regional()));
}

const automation::RegionalSettings& Question::Regional() const {
  return system_.Locale().Settings();
}

}  // namespace questions
