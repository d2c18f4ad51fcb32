#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/complement_info.h"
#include "data/fichiers_de_travail.h"
#include "engine/reporting.h"
#include "engine/spreadsheet/spreadsheet.h"
#include "platform/api/learning_client.h"
#include "platform/api/system.h"
#include "platform/runtime/object.h"
#include "platform/runtime/regional_settings.h"
#include "platform/runtime/variant.h"

namespace questions {

// The practice workbook of steps 103 to 120.
inline constexpr std::string_view kExpedition = "Expédition.xls";
// The note that the practice workbook carries in D11 of its first sheet: the learner must
// leave it in place.
inline constexpr std::string_view kRepere =
    "Cette annotation est utilisée comme repère pour vérifier que la structure du tableau n'a "
    "pas été modifiée : MERCI de ne pas la supprimer !";

// One exercise step. The module creates a fresh object for every step and reaches it only
// through the public members below. A question class overrides what its step does differently:
// always its checks (Controle), and where needed its constructor, Prepare or test frame.
class Question : public automation::Object {
 public:
  // Null before the first test.
  automation::Ref<platform::ComplementInterface> ComplementInfo() const;
  // Created empty on first use.
  automation::Ref<data::FichiersDeTravail> FichiersDeTravail();
  std::string PathDossierParDefaut() const { return PathDossierParDefaut_; }
  automation::VbBool BravoNuance() const { return automation::ToVbBool(BravoNuance_); }
  std::string CauseErreur() const { return CodeErreur_; }

  // Standard form: keeps the folders and the application, opens the question's workbook from
  // the working folder and activates it.
  virtual void Prepare(automation::Ref<spreadsheet::Application>& iApplication,
                       const std::string& isPathDossier,
                       const std::optional<std::string>& isPathModele);
  // Standard form: the prologue and the checks under the standard test handler.
  virtual void TestePoint();
  // Drops the references; the code and the nuance stay readable.
  virtual void Fermer();

  // The class name its reports carry ("Question0104").
  const std::string& Classe() const noexcept { return classe_; }

 protected:
  Question(platform::System& system, std::string classe);

  // The step's own checks, run inside the test frame.
  virtual void Controle() = 0;

  // The standard constructor: one working file, delivered in the working folder. Its
  // destination is the workbook that the standard Prepare opens.
  void EnregistreFichier(const std::string& nomSource, const std::string& nomDest);

  // Steps of the standard Prepare that every form shares: the folders, the default folder and
  // the application are kept; nothing is opened.
  void Conserve(const automation::Ref<spreadsheet::Application>& iApplication,
                const std::string& isPathDossier, const std::optional<std::string>& isPathModele);
  // The standard Prepare, reporting with `classe_rapport` (some steps report as "Question").
  void PrepareStandard(const automation::Ref<spreadsheet::Application>& iApplication,
                       const std::string& isPathDossier,
                       const std::optional<std::string>& isPathModele,
                       std::string_view classe_rapport);

  // The test prologue: a new, empty complement list, no code and no nuance.
  void Prologue();
  // The standard test handler: type mismatch, invalid argument and overflow give "AA" and the
  // test returns; any other failure is reported as this class's "TestePoint".
  void GestionnaireStandard(const std::function<void()>& body);
  // The test frame of the steps that never answer "AA": the prologue and the checks, every
  // failure reported as this class's "TestePoint".
  void TesteEnRapportantTout();
  // The reporting handler with this class's name.
  template <class Body>
  decltype(auto) Rapporte(std::string_view service, Body&& body) {
    return engine::WithReport(classe_, service, std::forward<Body>(body));
  }

  void FixePathDossierParDefaut() { PathDossierParDefaut_ = PathDossier_; }

  // Writes the error-cause code. (Assigning a literal to the field directly trips a false
  // -Wrestrict of g++ 12 once inlined.)
  void EcritCode(std::string code) { CodeErreur_ = std::move(code); }

  // A name the application gives new workbooks: "Book..." (English) or "Classeur..." (French),
  // in any letter case.
  static bool NomParDefaut(const std::string& nom);

  // Application.Workbooks(nom).
  automation::Ref<spreadsheet::Workbook> Classeur(const std::string& nom) const;
  // Application.Workbooks("Expédition.xls").Sheets(1): the first sheet in tab order of the
  // practice workbook, whichever workbook or sheet is active.
  automation::Ref<spreadsheet::Worksheet> PremiereFeuille() const;
  // CStr under the user's regional settings.
  std::string Texte(const automation::Variant& v) const;
  // The language's "=" and "<>" under the user's settings, as an "If" reads them: a Null on
  // either side makes both false.
  bool Egal(const automation::Variant& a, const automation::Variant& b) const;
  bool Differe(const automation::Variant& a, const automation::Variant& b) const;
  // A check that reads every property before it decides: true when any of them differs.
  static bool UnEcart(std::initializer_list<bool> ecarts) {
    return std::any_of(ecarts.begin(), ecarts.end(), [](bool e) { return e; });
  }
  const automation::RegionalSettings& Regional() const;
  platform::System& Systeme() const noexcept { return system_; }

  automation::Ref<spreadsheet::Application> Tableur_;
  automation::Ref<data::FichiersDeTravail> FichiersDeTravail_;
  std::string CodeErreur_;
  bool BravoNuance_ = false;
  std::string PathDossier_;
  std::string PathModele_;
  std::string PathDossierParDefaut_;
  automation::Ref<data::ComplementInfo> ComplementCourant_;

 private:
  platform::System& system_;
  std::string classe_;
  std::string classeur_;
};

}  // namespace questions
