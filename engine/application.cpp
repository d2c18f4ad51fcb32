#include <string>

#include "engine/as_application.h"
#include "engine/module.h"
#include "engine/names.h"
#include "engine/reporting.h"
#include "platform/api/locale.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"

namespace engine {

namespace text = automation::text;

void Module::GetApplication() {
  auto& objects = system_.Objects();
  const auto cree = [&] {
    Tableur_ = CommeApplication(objects.CreateObject(names::kClasseTableur));
  };

  // Attach to the instance the learner sees; if anything fails while attached, a new instance
  // is started, and a failure on that one reaches the caller unreported.
  const bool fait = automation::WithHandler(
      [&] {
        if (!Windows().IsWindowVisible(FenetrePrincipale())) return false;
        Tableur_ = CommeApplication(objects.GetObject(names::kClasseTableur));
        InitialiseApplication();
        return true;
      },
      [&](const automation::AutomationError&) {
        cree();
        InitialiseApplication();
        return true;
      });
  if (fait) return;

  automation::WithHandler(
      [&] {
        cree();
        InitialiseApplication();
      },
      [&](const automation::AutomationError& e) {
        Tableur_.Reset();
        SignaleErreur(e, names::kModule, "GetApplication", e.Source());
      });
}

void Module::InitialiseApplication() {
  Tableur_->SetVisible(true);
  HandleLogiciel_ = FenetrePrincipale();
  Tableur_->Workbooks()->Add();
  Format_Currency_ = Tableur_->ActiveWorkbook()->Styles()->Item("Currency")->NumberFormat();
  Format_Currency_0_ = Tableur_->ActiveWorkbook()->Styles()->Item("Currency [0]")->NumberFormat();
  Tableur_->Workbooks()->Close();
  Symbole_Monetaire_ = InfoRegionale(platform::LOCALE_SCURRENCY, 6);
  Separateur_Decimal_Monetaire_ = InfoRegionale(platform::LOCALE_SMONDECIMALSEP, 2);
  Separateur_milliers_ = InfoRegionale(platform::LOCALE_STHOUSAND, 2);
  Separateur_decimal_ = InfoRegionale(platform::LOCALE_SDECIMAL, 2);
  // Released only when the module restarts the application.
  automation::ResumeNext([this] { Windows().LockWindowUpdate(HandleLogiciel_); });
}

// A value that does not fit the buffer makes the system answer 0, and cutting at -1
// characters fails with an invalid argument.
std::string Module::InfoRegionale(std::uint32_t type, std::int32_t taille) {
  std::string tampon = text::Space(taille);
  const int n =
      system_.Locale().GetLocaleInfoA(platform::LOCALE_USER_DEFAULT, type, tampon.data(), taille);
  return text::Left(text::FromAnsi(tampon), n - 1);
}

bool Module::AfficheApplication() {
  if (!Windows().IsWindowVisible(HandleLogiciel_)) return false;
  if (FenetrePrincipale() == 0) return false;
  automation::ResumeNext([this] { Tableur_->SetDisplayFullScreen(false); });
  Windows().ShowWindow(HandleLogiciel_, platform::SW_SHOWMAXIMIZED);
  Windows().SetForegroundWindow(HandleLogiciel_);
  return true;
}

bool Module::ApplicationRepond(bool biSansEchap) {
  const auto repond = [this] {
    return automation::Succeeds([this] { Tableur_->Windows()->Count(); });
  };
  if (repond()) return true;
  if (biSansEchap) return false;
  // A learner left typing in a cell holds every call back: Escape ends the entry and drops
  // what was half typed, as it does by hand.
  const platform::HWND fenetre = FenetrePrincipale();
  if (fenetre == 0) return false;
  EnvoieEchap(fenetre);
  return repond();
}

void Module::EnvoieEchap(platform::HWND handle) {
  Windows().SetForegroundWindow(handle);
  Windows().SendKeys("{ESC}", true);
}

}  // namespace engine
