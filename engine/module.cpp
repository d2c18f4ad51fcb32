#include "engine/module.h"

#include <utility>

#include "engine/as_application.h"
#include "engine/names.h"
#include "engine/reporting.h"
#include "platform/api/files.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/failure.h"
#include "questions/factory.h"

namespace engine {

namespace {

namespace errc = automation::errc;

// The steps whose window keeps the size the learner gave it.
bool GardeTailleFenetre(std::int32_t q) {
  return q == 102 || q == 103 || q == 121 || q == 122;
}

}  // namespace

Module::Module(platform::System& system, ModuleOptions options)
    : system_(system), options_(options) {}

Module::~Module() {
  if (QuestionCourante_) {
    automation::ResumeNext([this] { QuestionCourante_->Fermer(); });
    QuestionCourante_.Reset();
  }
}

automation::VbBool Module::BravoNuance() {
  return automation::ToVbBool(QuestionCourante_->BravoNuance() != automation::VbFalse);
}

automation::Ref<platform::ComplementInterface> Module::Complement() {
  return QuestionCourante_->ComplementInfo();
}

std::string Module::CauseErreur() {
  return ErreurGenerale_ ? CodeModule_ : QuestionCourante_->CauseErreur();
}

automation::VbBool Module::ErreurGenerale() {
  return automation::ToVbBool(ErreurGenerale_);
}

void Module::Fermer() {
  FermeQuestion();
}

void Module::InitQuestion(std::int32_t ilQuestion, const std::string& isPathDossier,
                          automation::ObjectRef& ioApplication, std::int32_t& ioHandleLogiciel,
                          const std::optional<std::string>& /*isPathModele*/) {
  ObtientApplication(ioApplication, ioHandleLogiciel);
  FermeDialogues(HandleLogiciel_);
  if (QuestionCourante_) FermeQuestion();

  WithReport(names::kModule, "InitQuestion", [&] {
    NumeroQuestion_ = ilQuestion;
    // Another number leaves no question: the steps below fail where they first need one.
    auto question = options_.questions ? options_.questions(ilQuestion, system_)
                                       : questions::CreeQuestion(ilQuestion, system_);
    if (question) {
      QuestionCourante_ = std::move(question);
    }
    PathDossier_ = isPathDossier;
    CreeDossierModeles();
  });

  // Each of these reports under its own name: their failures reach the host as raised.
  Nettoyage();
  Renomme();
  if (NumeroQuestion_ == 122) ChangeDir(isPathDossier);
  QuestionCourante_->Prepare(Tableur_, isPathDossier, PathModele_);
  ChangeDir(QuestionCourante_->PathDossierParDefaut());
  InitCommandBar();
  Tableur_->SetShowToolTips(true);
  Tableur_->SetDisplayCommentIndicator(spreadsheet::xlNoIndicator);
  if (!GardeTailleFenetre(NumeroQuestion_)) {
    Tableur_->ActiveWindow()->SetWindowState(spreadsheet::xlMaximized);
  }

  WithReport(names::kModule, "InitQuestion", [this] { FinaliseInitQuestion(); });
}

void Module::ObtientApplication(automation::ObjectRef& ioApplication,
                                std::int32_t& ioHandleLogiciel) {
  if (ioApplication.IsNothing()) {
    GetApplication();
    LanceParModule_ = true;
    SaveParamUser();
    ioApplication = Tableur_;
    ioHandleLogiciel = HandleLogiciel_;
    return;
  }
  if (!Tableur_.Is(ioApplication)) {
    LanceParModule_ = false;
    Tableur_.Reset();
  }
  Tableur_ = CommeApplication(ioApplication);
  HandleLogiciel_ = ioHandleLogiciel;
  if (!Windows().IsWindowVisible(HandleLogiciel_)) Redemarre(ioApplication, ioHandleLogiciel);
}

// The learner hid or lost the window: the old instance goes (when it still answers) and the
// module starts afresh.
void Module::Redemarre(automation::ObjectRef& ioApplication, std::int32_t& ioHandleLogiciel) {
  const auto relance = [&] {
    ioApplication.Reset();
    Tableur_.Reset();
    GetApplication();
    LanceParModule_ = true;
    SaveParamUser();
    ioApplication = Tableur_;
    ioHandleLogiciel = HandleLogiciel_;
  };
  automation::WithHandler(
      [&] {
        const platform::HWND fenetre = FenetrePrincipale();
        const bool repond = ApplicationRepond(false);
        if (fenetre != 0 && repond) {
          Windows().LockWindowUpdate(0);
          Tableur_->Quit();
        }
        relance();
      },
      [&](const automation::AutomationError&) {
        // One more attempt after a failure; what fails now reaches the host. An application
        // already dropped (its start failed) is not quit again: the attempt runs, and its
        // report reaches the host rather than a null-reference failure.
        Windows().LockWindowUpdate(0);
        if (Tableur_) Tableur_->Quit();
        relance();
      });
}

void Module::CreeDossierModeles() {
  PathModele_ = Tableur_->TemplatesPath() + std::string(names::kDossierModeles);
  auto& files = system_.Files();
  for (int attempt = 0; attempt < options_.template_folder_attempts; ++attempt) {
    files.MakeSureDirectoryPathExists(PathModele_);
    Windows().DoEvents();
    if (!files.Dir(PathModele_, platform::vbDirectory).empty()) return;
  }
  automation::RaiseRuntime(errc::PathNotFound);
}

void Module::FinaliseInitQuestion() {
  auto& application = *Tableur_;
  if (application.Workbooks()->Count() == 0 && NumeroQuestion_ != 121) {
    application.Workbooks()->Add();
    application.CommandBars()->Item(names::kVoletOffice)->SetEnabled(true);
    if (application.CommandBars()->Item(names::kVoletOffice)->Enabled()) {
      application.CommandBars()->Item(names::kVoletOffice)->SetPosition(spreadsheet::msoBarRight);
      if (NumeroQuestion_ != 102) application.CommandBars()->Item("Task pane")->SetVisible(true);
    }
  }

  AfficheApplication();

  if (NumeroQuestion_ >= 104 && NumeroQuestion_ <= 120) {
    application.Workbooks()
        ->Item(QuestionCourante_->FichiersDeTravail()->Item(1).NomDest)
        ->Activate();
    auto currency = application.ActiveWorkbook()->Styles()->Item("Currency");
    currency->SetIncludeNumber(true);
    currency->SetIncludeFont(false);
    currency->SetIncludeAlignment(false);
    currency->SetIncludeBorder(false);
    currency->SetIncludePatterns(false);
    currency->SetIncludeProtection(false);
    application.ActiveWorkbook()->Save();
    if (NumeroQuestion_ == 118) {
      application.Range("A3")->Select();
      application.ActiveCell()->SetFormulaR1C1(" ");
      application.Range("A2")->Select();
    }
  }
}

void Module::TestePoint() {
  if (!AfficheApplication()) {
    ErreurGenerale_ = true;
    CodeModule_ = "AM";
    return;
  }
  if (!ApplicationRepond(true)) {
    ErreurGenerale_ = true;
    CodeModule_ = "%AL";
    return;
  }
  const bool structure_intacte = automation::WithHandler(
      [this] {
        ErreurGenerale_ = false;
        if (VerifieStructure()) return true;
        ErreurGenerale_ = true;
        return false;
      },
      [this](const automation::AutomationError&) {
        ErreurGenerale_ = true;
        CodeModule_ = "AN";
        return false;
      });
  if (!structure_intacte) return;

  QuestionCourante_->TestePoint();
  if (QuestionCourante_->CauseErreur() == "AA") {
    ErreurGenerale_ = true;
    CodeModule_ = "AA";
  } else {
    ErreurGenerale_ = false;
  }
}

void Module::Quitter(automation::ObjectRef& ioApplication, std::int32_t& ioHandleLogiciel) {
  WithReport(names::kModule, "Quitter", [&] {
    if (QuestionCourante_) FermeQuestion();
    if (ioApplication.Is(Tableur_) && LanceParModule_) {
      RestaureParamUser();
      if (Tableur_->Workbooks()->Count() == 0) {
        Tableur_->Quit();
      } else {
        Windows().ShowWindow(HandleLogiciel_, platform::SW_SHOWMINIMIZED);
      }
      ioHandleLogiciel = 0;
      ioApplication.Reset();
    }
    Tableur_.Reset();
  });
}

platform::HWND Module::FenetrePrincipale() const {
  return Windows().FindWindowA(names::kFenetreTableur, nullptr);
}

}  // namespace engine
