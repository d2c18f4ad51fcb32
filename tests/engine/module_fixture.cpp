#include "tests/engine/module_fixture.h"

#include <stdexcept>
#include <system_error>

#include "engine/reporting.h"
#include "platform/machine/temporary_drive.h"
#include "platform/runtime/object.h"
#include "tableur/app/install.h"
#include "tableur/file/open_xml_store.h"
#include "tests/support/failure.h"

namespace engine_test {

namespace {

namespace fs = std::filesystem;

const fs::path kWorkbooks = D52807_WORKBOOKS_DIR;

}  // namespace

// The drive is in memory where the system has room there, and never flushed: no test here
// needs files to outlive a crash.
ModuleTest::ModuleTest() : drive_(platform::NewTemporaryDriveFolder()) {
  platform::MachineOptions options;
  options.drive_c = drive_;
  options.temporary_drive = true;
  machine_ = platform::Machine::Create(std::move(options));
  files().MakeSureDirectoryPathExists(kModuleFolder + "\\");
  files().SetModuleFolder(kModuleFolder);
  CopyWorkbook("X52807.xls", kModuleFolder + "\\X52807.xls");
  files().MakeSureDirectoryPathExists(kWork);
  tableur::InstallOptions install;
  install.store = std::make_shared<tableur::file::OpenXmlStore>();
  tableur::Install(*machine_, install);
  NewModule(TestOptions());
}

ModuleTest::~ModuleTest() {
  module_.reset();
  // An application still running would outlive the machine in its running-object table.
  if (auto excel = automation::QueryInterface<spreadsheet::Application>(application_)) {
    automation::ResumeNext([&] { Learner().Quit(tableur::app::SaveAnswer::Discard); });
  }
  application_.Reset();
  machine_.reset();
  std::error_code ec;
  fs::remove_all(drive_, ec);
}

void ModuleTest::NewModule(engine::ModuleOptions options) {
  module_.reset();
  module_ = std::make_shared<engine::Module>(*machine_, std::move(options));
}

engine::ModuleOptions ModuleTest::TestOptions() {
  engine::ModuleOptions options;
  options.balloon_delay = std::chrono::milliseconds(0);
  options.template_folder_attempts = 3;
  options.close_window_rounds = 16;
  return options;
}

void ModuleTest::CopyWorkbook(const std::string& course_file, const std::string& windows_path) {
  const fs::path from = kWorkbooks / course_file;
  if (!fs::is_regular_file(from)) throw std::runtime_error("missing " + from.string());
  fs::copy_file(from, files().HostPath(windows_path), fs::copy_options::overwrite_existing);
}

void ModuleTest::Deliver(std::int32_t step) {
  if (step == 101 || (step >= 103 && step <= 120)) {
    const std::string name = "052807" + std::to_string(step).substr(1) + ".xls";
    CopyWorkbook(name, kWork + name);
  }
}

void ModuleTest::Step(std::int32_t step) {
  Deliver(step);
  module_->InitQuestion(step, kWork, application_, handle_);
}

automation::Ref<spreadsheet::Application> ModuleTest::Excel() const {
  return automation::QueryInterface<spreadsheet::Application>(application_);
}

automation::ObjectRef ModuleTest::StartApplicationByHand() {
  auto o = machine_->Objects().CreateObject("Excel.application.11");
  automation::QueryInterface<spreadsheet::Application>(o)->SetVisible(true);
  return o;
}

bool ModuleTest::Exists(const std::string& windows_path) {
  return automation::Succeeds([&] { files().GetAttr(windows_path); });
}

automation::AutomationError Failure(const std::function<void()>& call) {
  return test_support::Caught(call);
}

std::string Report(const std::string& classe, const std::string& service,
                   const std::string& objet) {
  return engine::ComposeSource(classe, service, objet);
}

}  // namespace engine_test
