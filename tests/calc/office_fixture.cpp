#include "tests/calc/office_fixture.h"

#include <unistd.h>

#include <atomic>

#include "calc/install.h"
#include "calc/learner.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/failure.h"
#include "tableur/app/install.h"
#include "tableur/app/learner.h"
#include "tableur/file/open_xml_store.h"

namespace automation {

void PrintTo(const Variant& v, std::ostream* out) {
  if (v.IsEmpty()) {
    *out << "Empty";
  } else if (v.IsNull()) {
    *out << "Null";
  } else if (v.IsArray()) {
    *out << "(array)";
  } else if (v.IsError()) {
    *out << CellErrorText(v.AsError());
  } else {
    *out << "type " << static_cast<int>(v.Type()) << " "
         << ToText(v, RegionalSettings::UnitedStates());
  }
}

}  // namespace automation

namespace calc_test {

namespace fs = std::filesystem;

Installed::Installed(Which which, std::uint32_t language) {
  static std::atomic<int> counter{0};
  drive_ = fs::temp_directory_path() /
           ("calc-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::create_directories(drive_);
  platform::MachineOptions options;
  options.drive_c = drive_;
  options.office_language = language;
  options.regional = language == 1033 ? automation::RegionalSettings::UnitedStates()
                                      : automation::RegionalSettings::French();
  machine_ = platform::Machine::Create(std::move(options));
  if (which == Which::LibreOffice) {
    calc::InstallOptions o;
    o.drive_c = drive_;
    calc::Install(*machine_, o);
  } else {
    tableur::InstallOptions o;
    o.store = std::make_shared<tableur::file::OpenXmlStore>();
    tableur::Install(*machine_, o);
  }
  auto object = machine_->Objects().CreateObject(calc::kProgId);
  app_ = automation::QueryInterface<spreadsheet::Application>(object);
  if (which == Which::LibreOffice) {
    learner_ = std::make_unique<calc::Learner>(object);
  } else {
    learner_ = std::make_unique<tableur::app::Learner>(object);
  }
  machine_->Files().MakeSureDirectoryPathExists("C:\\Cours\\");
}

Installed::~Installed() {
  if (app_) {
    CloseAll();
    automation::ResumeNext([&] { app_->Quit(); });
  }
  learner_.reset();
  app_.Reset();
  machine_.reset();
  std::error_code ec;
  fs::remove_all(drive_, ec);
}

automation::Ref<spreadsheet::Workbook> Installed::OpenCourseFile(const std::string& name) {
  const fs::path to = machine_->Files().HostPath(CoursePath(name));
  fs::copy_file(fs::path(D52807_WORKBOOKS_DIR) / name, to, fs::copy_options::overwrite_existing);
  return app_->Workbooks()->Open(CoursePath(name));
}

void Installed::CloseAll() {
  automation::ResumeNext([&] {
    auto books = app_->Workbooks();
    for (std::int32_t i = books->Count(); i >= 1; --i)
      books->Item(i)->Close(false);
  });
}

}  // namespace calc_test
