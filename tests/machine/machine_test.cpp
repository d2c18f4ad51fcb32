#include "platform/machine/machine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/machine/temporary_drive.h"
#include "platform/runtime/convert.h"
#include "temp_folder.h"
#include "tests/support/failure.h"

namespace platform {
namespace {

using test_support::ErrorOf;

TEST(Machine, TakesItsOptions) {
  auto french = Machine::Create({});
  EXPECT_EQ(french->OfficeLanguage(), 1036u);
  EXPECT_EQ(french->Printers().Default(), "HP LaserJet 4050");
  auto english = Machine::Create({.office_language = 1033, .printer = std::nullopt});
  EXPECT_EQ(english->OfficeLanguage(), 1033u);
  EXPECT_FALSE(english->Printers().Default());
  english->Printers().SetDefault("PDF");
  EXPECT_EQ(english->Printers().Default(), "PDF");
  EXPECT_EQ(ErrorOf([] { Machine::Create({.office_language = 1031}); }), 5);
  EXPECT_EQ(ErrorOf([] { Machine::Create({.drive_c = "/no/such/folder/here"}); }), 76);
}

TEST(Machine, EachMachineHasItsOwnState) {
  auto one = Machine::Create({});
  auto two = Machine::Create({});
  one->Windows().Create({.class_name = "XLMAIN"}, nullptr);
  one->Locale().Mutable().decimal = ".";
  EXPECT_EQ(two->Windows().FindWindowA("XLMAIN", nullptr), 0);
  EXPECT_EQ(two->Locale().Settings().decimal, ",");
}

TEST(Clock, StandsAtTheTimeSet) {
  const double noon = automation::DateSerial(2024, 2, 29) + 0.5;
  auto machine = Machine::Create({.now = noon});
  EXPECT_EQ(machine->Clock().Now(), noon);
  machine->Clock().Set(noon + 1);
  EXPECT_EQ(machine->Clock().Now(), noon + 1);
}

TEST(Clock, FollowsTheRealLocalTimeWhenNotSet) {
  auto machine = Machine::Create({});
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  const double expected = automation::DateSerial(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday) +
                          automation::TimeSerial(t.tm_hour, t.tm_min, t.tm_sec);
  EXPECT_NEAR(machine->Clock().Now(), expected, 5.0 / 86400);
  EXPECT_EQ(machine->Locale().Settings().current_year, t.tm_year + 1900);
}

// An application that cleans up after itself when the last reference goes.
class Application : public automation::Object {
 public:
  Application(Machine& machine, bool& window_there_at_the_end)
      : machine_(machine), window_there_(window_there_at_the_end) {
    window_ = machine.Windows().Create({.class_name = "XLMAIN"}, nullptr);
    machine_.Files().SetInUse("C:\\a.xls", true);
  }
  ~Application() override {
    window_there_ = machine_.Windows().Exists(window_);
    machine_.Windows().Destroy(window_);
    machine_.Files().SetInUse("C:\\a.xls", false);
  }

 private:
  Machine& machine_;
  bool& window_there_;
  HWND window_;
};

TEST(Machine, RunningApplicationsGoFirstWhileTheMachineStillStands) {
  const platform::testing::TempFolder drive;
  auto machine = Machine::Create({.drive_c = drive.path()});
  bool window_there = false;
  machine->Objects().EnterRunning(
      "Excel.application.11",
      automation::ObjectRef(std::make_shared<Application>(*machine, window_there)));
  machine.reset();
  EXPECT_TRUE(window_there);
}

// Where a throwaway drive goes for each runtime folder the environment names.
TEST(TemporaryDrive, LivesInTheRuntimeFolderElseInSharedMemoryElseInTheTemporaryFolder) {
  const platform::testing::TempFolder runtime;
  const char* before = std::getenv("XDG_RUNTIME_DIR");
  const std::optional<std::string> saved =
      before ? std::optional<std::string>(before) : std::nullopt;
  const bool shm = ::access("/dev/shm", W_OK | X_OK) == 0;
  const std::filesystem::path fallback =
      shm ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  const struct {
    const char* what;
    std::optional<std::string> variable;
    std::filesystem::path base;
  } cases[] = {
      {"a runtime folder", runtime.path().string(), runtime.path()},
      {"none", std::nullopt, fallback},
      {"a relative one, which does not count", "relative/run", fallback},
      {"one that cannot be written", "/proc", fallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.variable) {
      ::setenv("XDG_RUNTIME_DIR", c.variable->c_str(), 1);
    } else {
      ::unsetenv("XDG_RUNTIME_DIR");
    }
    const std::filesystem::path folder = NewTemporaryDriveFolder();
    EXPECT_EQ(folder.parent_path(), c.base);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    std::filesystem::remove(folder);
  }
  if (saved) {
    ::setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
  } else {
    ::unsetenv("XDG_RUNTIME_DIR");
  }
}

}  // namespace
}  // namespace platform
