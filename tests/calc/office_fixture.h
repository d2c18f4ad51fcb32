#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "engine/spreadsheet/learner.h"
#include "engine/spreadsheet/spreadsheet.h"
#include "platform/machine/machine.h"

namespace automation {
// Variants as the tests show them when they differ.
void PrintTo(const Variant& v, std::ostream* out);
}  // namespace automation

namespace calc_test {

enum class Which { LibreOffice, Tableur };

// A machine of its own on a temporary drive C:, one application installed on it and created
// through the registry as the module creates it.
class Installed {
 public:
  Installed(Which which, std::uint32_t language = 1036);
  ~Installed();
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;

  platform::Machine& machine() { return *machine_; }
  const automation::Ref<spreadsheet::Application>& app() const { return app_; }
  spreadsheet::Learner& learner() { return *learner_; }
  const std::filesystem::path& drive() const { return drive_; }

  // Copies a course workbook into "C:\Cours\" and opens it there.
  automation::Ref<spreadsheet::Workbook> OpenCourseFile(const std::string& name);
  // The machine path of a file of "C:\Cours\".
  static std::string CoursePath(const std::string& name) { return "C:\\Cours\\" + name; }
  // Closes every workbook without saving.
  void CloseAll();

 private:
  std::filesystem::path drive_;
  std::unique_ptr<platform::Machine> machine_;
  automation::Ref<spreadsheet::Application> app_;
  std::unique_ptr<spreadsheet::Learner> learner_;
};

// One LibreOffice for every test of a suite: starting soffice costs a second.
class OfficeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { office_ = new Installed(Which::LibreOffice); }
  static void TearDownTestSuite() {
    delete office_;
    office_ = nullptr;
  }
  void TearDown() override { office_->CloseAll(); }

  Installed& office() { return *office_; }
  spreadsheet::Application& app() { return *office_->app(); }
  spreadsheet::Learner& learner() { return office_->learner(); }

  static inline Installed* office_ = nullptr;
};

}  // namespace calc_test
