#include "platform/machine/windows_path.h"

#include <gtest/gtest.h>

#include "tests/support/failure.h"

namespace platform::machine {
namespace {

using test_support::ErrorOf;

const WindowsPath kBase{'C', {"Formation", "Exos"}};

std::string Absolute(const std::string& text, bool pattern = false) {
  return Resolve(SplitPath(text), kBase, pattern).ToString();
}

TEST(WindowsPath, ResolvesAgainstTheCurrentFolder) {
  const struct {
    const char* typed;
    const char* absolute;
  } cases[] = {
      {"C:\\a\\b.xls", "C:\\a\\b.xls"},
      {"c:/a/b.xls", "C:\\a\\b.xls"},  // "/" separates too; the drive letter is upper case
      {"C:\\a\\\\b", "C:\\a\\b"},      // repeated separators count once
      {"b.xls", "C:\\Formation\\Exos\\b.xls"},
      {"..\\b.xls", "C:\\Formation\\b.xls"},
      {".\\x\\..\\b.xls", "C:\\Formation\\Exos\\b.xls"},
      {"\\b.xls", "C:\\b.xls"},  // rooted on the current drive
      {"C:\\", "C:\\"},
      {"", "C:\\Formation\\Exos"},
      {"C:\\a.b\\c d.xls", "C:\\a.b\\c d.xls"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Absolute(c.typed), c.absolute);
  }
}

TEST(WindowsPath, RefusesPathsThatLeaveTheDriveOrAreNotWindowsPaths) {
  const struct {
    const char* typed;
    std::int32_t error;
  } cases[] = {
      {"C:\\..\\x", 76},
      {"C:\\a\\..\\..\\x", 76},
      {"..\\..\\..\\x", 76},
      {"/tmp/x", 76},                // a host path
      {"\\\\server\\share\\x", 76},  // a network path
      {"C:\\a<b", 52},
      {"C:\\a\\b:c", 52},
      {"C:\\a\\b|c", 52},
      {"C:\\a*\\b", 52},  // wildcards are for the last name of a listing only
      {"1:\\x", 52},
      // The platform would drop the trailing dots and spaces and use another name.
      {"C:\\a\\b.xls.", 52},
      {"C:\\a\\b.xls ", 52},
      {"C:\\a\\b.xls. ", 52},
      {"C:\\a. \\b.xls", 52},
      {"C:\\a\\...\\b", 52},
      // Devices, whatever their extension and in any folder.
      {"C:\\CON.xls", 52},
      {"C:\\a\\nul.xls", 52},
      {"COM1.xls", 52},
      {"C:\\Lpt9\\b.xls", 52},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(ErrorOf([&] { Absolute(c.typed, true); }), c.error);
  }
}

TEST(WindowsPath, AcceptsWildcardsInTheLastNameOfAPatternOnly) {
  EXPECT_EQ(Absolute("C:\\x\\*.*", true), "C:\\x\\*.*");
  EXPECT_EQ(Absolute("C:\\x\\*.", true), "C:\\x\\*.");  // a pattern keeps its dot
  EXPECT_EQ(ErrorOf([] { Absolute("C:\\x\\*.*", false); }), 52);
  EXPECT_EQ(ErrorOf([] { Absolute("C:\\x\\*\\", true); }), 52);
}

TEST(WindowsPath, TellsATrailingSeparator) {
  EXPECT_TRUE(SplitPath("C:\\x\\").trailing_separator);
  EXPECT_TRUE(SplitPath("C:\\x/").trailing_separator);
  EXPECT_FALSE(SplitPath("C:\\x").trailing_separator);
  EXPECT_FALSE(SplitPath("C:").trailing_separator);
}

TEST(WindowsPath, ValidHostNames) {
  EXPECT_TRUE(IsValidName("Expédition.xls"));
  EXPECT_FALSE(IsValidName("a\\b"));
  EXPECT_FALSE(IsValidName("a:b"));
  EXPECT_FALSE(IsValidName(""));
  EXPECT_FALSE(IsValidName("a.xls."));
  EXPECT_FALSE(IsValidName("a.xls "));
  EXPECT_FALSE(IsValidName("prn.txt"));
}

TEST(WindowsPath, DeviceNames) {
  for (const char* name : {"CON", "con", "PRN.xls", "AUX.tar.gz", "NUL", "nul .xls", "COM1",
                           "com9.xls", "LPT1", "lpt5.txt"}) {
    EXPECT_TRUE(IsDeviceName(name)) << name;
  }
  for (const char* name :
       {"CONSOLE.xls", "NULL", "COM0", "COM10.xls", "LPT", "xcon.xls", "a.con"}) {
    EXPECT_FALSE(IsDeviceName(name)) << name;
  }
}

}  // namespace
}  // namespace platform::machine
