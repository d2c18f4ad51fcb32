#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/module.h"
#include "engine/module_options.h"
#include "engine/spreadsheet/spreadsheet.h"
#include "platform/machine/machine.h"
#include "platform/runtime/automation_error.h"
#include "tableur/app/learner.h"

namespace engine_test {

inline const std::string kWork = "C:\\Formation\\Exercices\\";
inline const std::string kModuleFolder = "C:\\Formation\\Module";

// A stand-in machine on a temporary drive C:, the stand-in application installed, the
// auxiliary workbook in the module's folder, and a module on it, as a host sets them up.
class ModuleTest : public ::testing::Test {
 protected:
  ModuleTest();
  ~ModuleTest() override;

  // A module with other options (the first one is dropped).
  void NewModule(engine::ModuleOptions options);
  static engine::ModuleOptions TestOptions();

  // Copies step `step`'s delivered workbook into the working folder, then InitQuestion with
  // the application and window the host keeps.
  void Deliver(std::int32_t step);
  void Step(std::int32_t step);
  void Correct() { module_->TestePoint(); }
  void Quit() { module_->Quitter(application_, handle_); }

  tableur::app::Learner Learner() const { return tableur::app::Learner(application_); }
  // The application as automation sees it.
  automation::Ref<spreadsheet::Application> Excel() const;
  // A second instance, shown, as a learner who starts the application by hand gets it.
  automation::ObjectRef StartApplicationByHand();

  platform::Machine& machine() { return *machine_; }
  platform::WindowManager& windows() { return machine_->Windows(); }
  platform::FileSystem& files() { return machine_->Files(); }
  bool Exists(const std::string& windows_path);
  // Copies a course workbook under another name or folder of the machine.
  void CopyWorkbook(const std::string& course_file, const std::string& windows_path);

  std::filesystem::path drive_;
  std::unique_ptr<platform::Machine> machine_;
  std::shared_ptr<engine::Module> module_;
  automation::ObjectRef application_;
  std::int32_t handle_ = 0;
};

// The failure a call raises; a test failure when it raises none.
automation::AutomationError Failure(const std::function<void()>& call);

// The composed source of a report, for comparisons.
std::string Report(const std::string& classe, const std::string& service, const std::string& objet);

}  // namespace engine_test
