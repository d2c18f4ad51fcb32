#include "host/session/session.h"

#include <stdexcept>
#include <system_error>

#include "content/workbooks/delivered.h"
#include "engine/component.h"
#include "platform/machine/machine.h"
#include "platform/machine/temporary_drive.h"
#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "tableur/app/install.h"
#include "tableur/app/learner.h"
#include "tableur/file/open_xml_store.h"
#ifdef D52807_WITH_CALC
#include "calc/install.h"
#include "calc/learner.h"
#endif

namespace host::session {

namespace {

namespace fs = std::filesystem;

// The source of the host's own failures.
constexpr const char* kHostSource = "d52807";

// The application reads and writes its workbooks as Office Open XML packages.
tableur::InstallOptions InstallApplicationOptions() {
  tableur::InstallOptions o;
  o.store = std::make_shared<tableur::file::OpenXmlStore>();
  return o;
}

}  // namespace

std::optional<MissingApplication> ApplicationMissing(const SessionOptions& options) {
  if (options.application != ApplicationKind::LibreOffice) return std::nullopt;
#ifdef D52807_WITH_CALC
  if (calc::OfficeInstalled({})) return std::nullopt;
  return MissingApplication{false, calc::kOfficePackages};
#else
  return MissingApplication{true, "libreoffice-calc libreoffice-l10n-fr libreoffice-dev"};
#endif
}

bool WithLibreOffice() {
#ifdef D52807_WITH_CALC
  return true;
#else
  return false;
#endif
}

void Session::CopyFile(const fs::path& from, const std::string& to, const std::string& delivered) {
  auto& files = machine_->Files();
  platform::HostFile source;
  try {
    source = platform::OpenRegularFile(from);
  } catch (const std::system_error&) {
    throw automation::AutomationError(automation::errc::FileNotFound, kHostSource,
                                      Said(texts::Message("course_file_missing")
                                               .With("file", delivered)
                                               .With("path", from.string())));
  }
  try {
    try {
      files.CopyFile(source, to);
    } catch (const automation::AutomationError& e) {
      // The folder is there but for the first copy: it is made when the copy finds it missing.
      if (e.Number() != automation::errc::PathNotFound) throw;
      files.MakeSureDirectoryPathExists(to);
      files.CopyFile(source, to);
    }
  } catch (const automation::AutomationError& e) {
    throw automation::AutomationError(automation::errc::PathFileAccess, kHostSource,
                                      Said(texts::Message("cannot_deliver")
                                               .With("file", delivered)
                                               .With("description", e.Description())));
  }
}

std::string Session::Said(const texts::Message& message) const {
  return options_.texts ? options_.texts->Say(message) : message.Raw();
}

std::optional<std::string> DeliveredFile(std::int32_t step) {
  if (step == 101) return content::kAnswerForm;
  if (step >= content::kFirstPracticeStep && step <= content::kLastPracticeStep) {
    return content::PracticeFile(step);
  }
  return std::nullopt;
}

Session::Session(SessionOptions options) : options_(std::move(options)) {
  if (options_.drive.empty()) {
    drive_ = platform::NewTemporaryDriveFolder();
    remove_drive_ = !options_.keep;
  } else {
    drive_ = fs::absolute(options_.drive);
    std::error_code ec;
    fs::create_directories(drive_, ec);
    if (!fs::is_directory(drive_, ec)) {
      throw std::runtime_error(
          Said(texts::Message("drive_not_made").With("folder", drive_.string())));
    }
  }
  platform::MachineOptions m;
  m.regional = options_.regional;
  m.office_language = options_.office_language;
  m.drive_c = drive_;
  m.temporary_drive = options_.drive.empty();
  if (!options_.printer) m.printer.reset();
  m.now = options_.now;
  machine_ = platform::Machine::Create(std::move(m));
  InstallModuleFolder();
  machine_->Files().MakeSureDirectoryPathExists(kWorkFolder);
  InstallApplication();
  // The module is installed on the machine and created by its class name, as a learning
  // client creates it.
  engine::RegisterComponent(*machine_);
  module_ = automation::QueryInterface<platform::AbstractModule>(
      machine_->Objects().CreateObject(engine::kClasseModule));
  if (!module_) {
    throw std::runtime_error("the class " + std::string(engine::kClasseModule) +
                             " does not make a module");
  }
}

Session::~Session() {
  // The module and the application go before the folder they live in.
  module_.Reset();
  learner_.reset();
  learner_application_.Reset();
  application_.Reset();
  machine_.reset();
  if (remove_drive_) {
    std::error_code ec;
    fs::remove_all(drive_, ec);
  }
}

void Session::InstallApplication() {
  if (const auto missing = ApplicationMissing(options_)) {
    throw std::runtime_error("LibreOffice cannot run here; install the Debian packages " +
                             missing->packages);
  }
#ifdef D52807_WITH_CALC
  if (options_.application == ApplicationKind::LibreOffice) {
    calc::InstallOptions o;
    o.drive_c = drive_;
    o.visible = options_.visible;
    calc::Install(*machine_, o);
    return;
  }
#endif
  tableur::Install(*machine_, InstallApplicationOptions());
}

void Session::InstallModuleFolder() {
  auto& files = machine_->Files();
  const std::string folder = std::string(kModuleFolder) + "\\";
  files.MakeSureDirectoryPathExists(folder);
  files.SetModuleFolder(kModuleFolder);
  CopyFile(options_.workbooks / content::kAuxiliaryWorkbook, folder + content::kAuxiliaryWorkbook,
           content::kAuxiliaryWorkbook);
}

void Session::Deliver(std::int32_t step) {
  const auto file = DeliveredFile(step);
  if (!file) return;
  CopyFile(options_.workbooks / *file, kWorkFolder + *file, *file);
}

namespace {

// Runs one call of the module; its failure is reported under the operation's name.
template <class Call>
decltype(auto) Calling(const char* op, Call&& call) {
  try {
    return call();
  } catch (const automation::AutomationError& e) {
    throw CallFailure(op, e);
  }
}

}  // namespace

void Session::Step(std::int32_t step) {
  step_ = step;
  Calling("deliver", [&] { Deliver(step); });
  Calling("InitQuestion", [&] { module_->InitQuestion(step, kWorkFolder, application_, handle_); });
}

output::Outcome Session::Correct() {
  Calling("TestePoint", [&] { module_->TestePoint(); });
  output::Outcome o;
  o.general =
      Calling("ErreurGenerale", [&] { return module_->ErreurGenerale(); }) != automation::VbFalse;
  o.cause = Calling("CauseErreur", [&] { return module_->CauseErreur(); });
  o.bravo = Calling("BravoNuance", [&] { return module_->BravoNuance(); }) != automation::VbFalse;
  Calling("Complement", [&] {
    // Null until the step's question has run a test (a module-level code stops before it).
    const auto complement = module_->Complement();
    if (!complement) return;
    for (std::int32_t i = 1, n = complement->count(); i <= n; ++i) {
      o.complements.push_back(complement->item(i));
    }
  });
  return o;
}

void Session::CloseStep() {
  Calling("Fermer", [&] { module_->Fermer(); });
}

void Session::Quit() {
  Calling("Quitter", [&] { module_->Quitter(application_, handle_); });
}

spreadsheet::Learner& Session::Learner() const {
  if (!application_) {
    throw automation::AutomationError(automation::errc::ObjectVariableNotSet, kHostSource,
                                      Said(texts::Message("application_not_started")));
  }
  if (!learner_ || !learner_application_.Is(application_)) {
#ifdef D52807_WITH_CALC
    if (options_.application == ApplicationKind::LibreOffice) {
      learner_ = std::make_unique<calc::Learner>(application_);
    } else {
      learner_ = std::make_unique<tableur::app::Learner>(application_);
    }
#else
    learner_ = std::make_unique<tableur::app::Learner>(application_);
#endif
    learner_application_ = application_;
  }
  return *learner_;
}

const automation::RegionalSettings& Session::Regional() const {
  return machine_->Locale().Settings();
}

}  // namespace host::session
