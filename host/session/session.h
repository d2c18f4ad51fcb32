#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "host/output/lines.h"
#include "host/texts/catalogue.h"
#include "platform/api/learning_client.h"
#include "platform/runtime/object.h"
#include "platform/runtime/regional_settings.h"

namespace platform {
class Machine;
}
namespace spreadsheet {
class Learner;
}

namespace host::session {

// The course's folders on the machine, as the real learning client lays them out.
inline constexpr const char* kWorkFolder = "C:\\Formation\\Exercices\\";
inline constexpr const char* kModuleFolder = "C:\\Formation\\Module";

// The spreadsheet application the machine has: the stand-in, or LibreOffice Calc.
enum class ApplicationKind { Tableur, LibreOffice };

struct SessionOptions {
  ApplicationKind application = ApplicationKind::Tableur;
  // LibreOffice on the display rather than headless.
  bool visible = false;
  automation::RegionalSettings regional = automation::RegionalSettings::French();
  std::uint32_t office_language = 1036;
  std::optional<double> now;  // the machine's clock; none: the real date
  bool printer = true;
  // The host folder behind drive C:; empty: a new temporary folder (in memory where the
  // system offers a folder there), never flushed to disk, removed at the end unless `keep`.
  std::filesystem::path drive;
  bool keep = false;
  // Where the course's delivered workbooks are ("05280701.xls", ..., "X52807.xls").
  std::filesystem::path workbooks;
  // The texts that word the host's own failures in the session's language; none: their keys.
  const texts::Catalogue* texts = nullptr;
};

// A host call that failed: the operation (InitQuestion, TestePoint, CauseErreur, ...) and
// the failure it raised.
class CallFailure : public std::exception {
 public:
  CallFailure(std::string op, automation::AutomationError error)
      : op_(std::move(op)), error_(std::move(error)) {}
  const std::string& Op() const noexcept { return op_; }
  const automation::AutomationError& Error() const noexcept { return error_; }
  const char* what() const noexcept override { return error_.what(); }

 private:
  std::string op_;
  automation::AutomationError error_;
};

// Why the application chosen cannot run here: LibreOffice not installed, or this program
// built without it; with the Debian packages to install. None when it can run.
struct MissingApplication {
  bool built_without = false;
  std::string packages;
};
std::optional<MissingApplication> ApplicationMissing(const SessionOptions& options);

// Whether these sessions can run LibreOffice: this program is linked with its backend.
bool WithLibreOffice();

// The delivered name of a step's practice file ("05280704.xls"), or none for the steps that
// have no file (102, 121, 122).
std::optional<std::string> DeliveredFile(std::int32_t step);

// One run of the course: a fresh machine with the application installed, the module, and
// what the learning client keeps between its calls (the application and its window).
class Session {
 public:
  // Fails with std::runtime_error when the machine's drive cannot be laid out.
  explicit Session(SessionOptions options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The host calls. Each fails with a CallFailure naming the module's operation that
  // failed. Before InitQuestion the step's files are delivered into the working folder; a
  // missing course file fails as the operation "deliver", error 53 from the source "d52807".
  void Step(std::int32_t step);
  // TestePoint, then the four outcome properties.
  output::Outcome Correct();
  void CloseStep();
  void Quit();

  // The last step asked for (0 before the first).
  std::int32_t CurrentStep() const noexcept { return step_; }
  // The application as the host keeps it (null before the first step and after Quitter).
  const automation::ObjectRef& Application() const noexcept { return application_; }
  // The person at the application; fails with error 91 when there is none yet. The reference
  // holds until the next call.
  spreadsheet::Learner& Learner() const;

  platform::Machine& Machine() noexcept { return *machine_; }
  const automation::RegionalSettings& Regional() const;
  // The application's language: 1036 French, 1033 English.
  std::uint32_t OfficeLanguage() const noexcept { return options_.office_language; }
  std::string WorkFolder() const { return kWorkFolder; }
  const std::filesystem::path& DriveFolder() const noexcept { return drive_; }

 private:
  // Puts a course file on the machine, as its installer and the learning client do.
  void CopyFile(const std::filesystem::path& from, const std::string& to,
                const std::string& delivered);
  std::string Said(const texts::Message& message) const;
  void Deliver(std::int32_t step);
  void InstallModuleFolder();
  void InstallApplication();

  SessionOptions options_;
  std::filesystem::path drive_;
  bool remove_drive_ = false;
  std::unique_ptr<platform::Machine> machine_;
  automation::Ref<platform::AbstractModule> module_;
  automation::ObjectRef application_;
  std::int32_t handle_ = 0;
  std::int32_t step_ = 0;
  // The learner of the application last asked for.
  mutable automation::ObjectRef learner_application_;
  mutable std::unique_ptr<spreadsheet::Learner> learner_;
};

}  // namespace host::session
