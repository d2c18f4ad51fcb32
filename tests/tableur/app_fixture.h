#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/spreadsheet/spreadsheet.h"
#include "platform/machine/machine.h"
#include "platform/machine/temporary_drive.h"
#include "platform/runtime/automation_error.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/failure.h"
#include "tableur/app/install.h"
#include "tableur/app/learner.h"
#include "tableur/file/open_xml_store.h"
#include "tests/support/failure.h"

namespace tableur::testing {

// A machine of its own on a temporary drive C:, with the application installed, and one
// instance of the application created through the registry as the module creates it.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }
  // Objects a test keeps in members must go before the machine: TearDown quits first.
  void TearDown() override {
    if (app_) automation::ResumeNext([&] { app_->Quit(); });
    app_.Reset();
    learner_.reset();
    machine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(drive_, ec);
  }

  struct Options {
    std::uint32_t language = 1036;
    bool printer = true;
  };
  // (Re)starts the machine and the application.
  void Start(Options o) {
    TearDown();
    // In memory where the system has room there, and never flushed: no test here needs files
    // to outlive a crash.
    drive_ = platform::NewTemporaryDriveFolder();
    platform::MachineOptions options;
    options.drive_c = drive_;
    options.temporary_drive = true;
    options.office_language = o.language;
    options.regional = o.language == 1033 ? automation::RegionalSettings::UnitedStates()
                                          : automation::RegionalSettings::French();
    if (!o.printer) options.printer.reset();
    options.now = automation::DateSerial(2004, 3, 15) + 0.5;
    machine_ = platform::Machine::Create(std::move(options));
    Install(*machine_, {std::make_shared<file::OpenXmlStore>()});
    auto object = machine_->Objects().CreateObject(kProgId);
    app_ = automation::QueryInterface<spreadsheet::Application>(object);
    learner_ = std::make_unique<app::Learner>(object);
  }

  spreadsheet::Application& app() { return *app_; }
  app::Learner& learner() { return *learner_; }
  platform::Machine& machine() { return *machine_; }
  const automation::Ref<spreadsheet::Application>& app_ref() { return app_; }

  // A blank workbook, active.
  automation::Ref<spreadsheet::Workbook> NewBook() { return app_->Workbooks()->Add(); }
  automation::Ref<spreadsheet::Range> Range(const std::string& address) {
    return app_->Range(address);
  }
  // A file of the machine's drive C:.
  std::filesystem::path Host(const std::string& windows_path) {
    return machine_->Files().HostPath(windows_path);
  }

 private:
  std::filesystem::path drive_;
  std::unique_ptr<platform::Machine> machine_;
  automation::Ref<spreadsheet::Application> app_;
  std::unique_ptr<app::Learner> learner_;
};

using test_support::ErrorOf;

// The description of the failure a statement raises.
template <class Statement>
std::string DescriptionOf(Statement&& statement) {
  try {
    statement();
  } catch (const automation::AutomationError& e) {
    return e.Description();
  }
  return {};
}

}  // namespace tableur::testing
