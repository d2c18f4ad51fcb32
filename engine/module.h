#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/fichier.h"
#include "engine/module_options.h"
#include "engine/spreadsheet/spreadsheet.h"
#include "platform/api/learning_client.h"
#include "platform/api/system.h"
#include "platform/api/windows.h"
#include "platform/runtime/object.h"
#include "questions/question.h"

namespace engine {

// The exercise module the host drives: it sets each step up in the spreadsheet application,
// has the step's question judge the learner's work, and closes the step.
class Module final : public platform::AbstractModule {
 public:
  explicit Module(platform::System& system, ModuleOptions options = {});
  ~Module() override;

  automation::VbBool BravoNuance() override;
  automation::Ref<platform::ComplementInterface> Complement() override;
  std::string CauseErreur() override;
  automation::VbBool ErreurGenerale() override;
  void Fermer() override;
  void InitQuestion(std::int32_t ilQuestion, const std::string& isPathDossier,
                    automation::ObjectRef& ioApplication, std::int32_t& ioHandleLogiciel,
                    const std::optional<std::string>& isPathModele = std::nullopt) override;
  void Quitter(automation::ObjectRef& ioApplication, std::int32_t& ioHandleLogiciel) override;
  void TestePoint() override;

  // The user's currency and number settings, filled each time the module obtains the
  // application; the host may read and overwrite them.
  const std::string& Symbole_Monetaire() const noexcept { return Symbole_Monetaire_; }
  void SetSymbole_Monetaire(std::string s) { Symbole_Monetaire_ = std::move(s); }
  const std::string& Separateur_Decimal_Monetaire() const noexcept {
    return Separateur_Decimal_Monetaire_;
  }
  void SetSeparateur_Decimal_Monetaire(std::string s) {
    Separateur_Decimal_Monetaire_ = std::move(s);
  }
  const std::string& Format_Currency() const noexcept { return Format_Currency_; }
  void SetFormat_Currency(std::string s) { Format_Currency_ = std::move(s); }
  const std::string& Format_Currency_0() const noexcept { return Format_Currency_0_; }
  void SetFormat_Currency_0(std::string s) { Format_Currency_0_ = std::move(s); }
  const std::string& Separateur_milliers() const noexcept { return Separateur_milliers_; }
  void SetSeparateur_milliers(std::string s) { Separateur_milliers_ = std::move(s); }
  const std::string& Separateur_decimal() const noexcept { return Separateur_decimal_; }
  void SetSeparateur_decimal(std::string s) { Separateur_decimal_ = std::move(s); }

 private:
  // Getting hold of the application (module.cpp).
  void ObtientApplication(automation::ObjectRef& ioApplication, std::int32_t& ioHandleLogiciel);
  void Redemarre(automation::ObjectRef& ioApplication, std::int32_t& ioHandleLogiciel);
  void CreeDossierModeles();
  void FinaliseInitQuestion();

  // Application control (application.cpp).
  void GetApplication();
  void InitialiseApplication();
  std::string InfoRegionale(std::uint32_t type, std::int32_t taille);
  bool AfficheApplication();
  bool ApplicationRepond(bool biSansEchap);
  void EnvoieEchap(platform::HWND handle);

  // The user's settings (user_settings.cpp).
  void SaveParamUser();
  void RestaureParamUser();

  // Closing windows and questions (closing.cpp).
  void FermeDialogues(platform::HWND handle);
  void FermeFenetre(platform::HWND handle);
  void FermeFenetre(platform::HWND handle, int& rounds_left);
  void FermeQuestion();

  // Toolbars (command_bars.cpp).
  void InitCommandBar();

  // Working folders and files (working_files.cpp).
  void Nettoyage();
  void Renomme();
  void ChangeDir(const std::string& path);
  std::string GetDir();
  std::string DossierDe(const data::Fichier& fichier) const;
  void OuvreClasseurAuxiliaire();

  // The answer sheet's structure (structure.cpp).
  bool VerifieStructure();

  platform::WindowServices& Windows() const { return system_.Windows(); }
  // The application's main window, as the system finds it now.
  platform::HWND FenetrePrincipale() const;

  platform::System& system_;
  ModuleOptions options_;

  std::string Symbole_Monetaire_;
  std::string Separateur_Decimal_Monetaire_;
  std::string Format_Currency_;
  std::string Format_Currency_0_;
  std::string Separateur_milliers_;
  std::string Separateur_decimal_;

  automation::Ref<spreadsheet::Application> Tableur_;
  automation::Ref<questions::Question> QuestionCourante_;
  std::string CodeModule_;
  bool ErreurGenerale_ = false;
  platform::HWND HandleLogiciel_ = 0;
  std::string PathDossier_;
  std::string PathModele_;
  std::int32_t NumeroQuestion_ = 0;
  bool LanceParModule_ = false;

  std::string DossierUtilisateur_;
  // Index 0 unused: bar i's visibility at index i.
  std::vector<bool> BarresUtilisateur_;
  bool InfoBullesUtilisateur_ = false;
  std::int32_t IndicateurUtilisateur_ = 0;
  bool DemarrageUtilisateur_ = false;
  bool MenusAdaptatifsUtilisateur_ = false;
  bool VoletVisible_ = false;
};

}  // namespace engine
