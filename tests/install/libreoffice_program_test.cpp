#include "host/location/libreoffice_program.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/location/content_location.h"
#include "host/process/hand_over.h"
#include "tests/machine/temp_folder.h"

namespace hl = host::location;
namespace fs = std::filesystem;

namespace {

const fs::path kRelative = "../lib/d52807";

// A layout of files below a folder: what is there, and which of them the program must run.
struct PlaceCase {
  const char* name;
  const char* program;
  std::vector<const char*> executables;
  std::vector<const char*> plain_files;  // not executable
  std::vector<const char*> folders;
  std::optional<const char*> found;
};

TEST(FindLibreOfficeProgram, BesideTheProgramThenInItsInstalledFolder) {
  const std::vector<PlaceCase> cases = {
      {"build tree", "host/d52807", {"host/d52807-libreoffice"}, {}, {}, "host/d52807-libreoffice"},
      {"installed",
       "bin/d52807",
       {"lib/d52807/d52807-libreoffice"},
       {},
       {},
       "lib/d52807/d52807-libreoffice"},
      {"both: the one beside first",
       "bin/d52807",
       {"bin/d52807-libreoffice", "lib/d52807/d52807-libreoffice"},
       {},
       {},
       "bin/d52807-libreoffice"},
      {"missing", "bin/d52807", {}, {}, {"lib/d52807"}, std::nullopt},
      {"another program's folder",
       "bin/d52807",
       {"lib/other/d52807-libreoffice"},
       {},
       {},
       std::nullopt},
      {"not executable", "bin/d52807", {}, {"lib/d52807/d52807-libreoffice"}, {}, std::nullopt},
      {"a folder by its name beside",
       "bin/d52807",
       {"lib/d52807/d52807-libreoffice"},
       {},
       {"bin/d52807-libreoffice"},
       "lib/d52807/d52807-libreoffice"},
  };
  for (const auto& c : cases) {
    platform::testing::TempFolder root;
    const fs::path program = root.Touch(c.program);
    for (const char* file : c.executables) {
      fs::permissions(root.Touch(file), fs::perms::owner_all, fs::perm_options::replace);
    }
    for (const char* file : c.plain_files) {
      fs::permissions(root.Touch(file), fs::perms::owner_read | fs::perms::owner_write,
                      fs::perm_options::replace);
    }
    for (const char* folder : c.folders)
      root.Folder(folder);
    const auto found = hl::FindLibreOfficeProgram(program, kRelative);
    if (c.found) {
      EXPECT_EQ(found, root.path() / *c.found) << c.name;
    } else {
      EXPECT_EQ(found, std::nullopt) << c.name << ": " << found.value_or("").string();
    }
  }
}

TEST(LibreOfficeProgramPlaces, TheInstalledOneLastAndNoneWithoutTheProgram) {
  const auto places = hl::LibreOfficeProgramPlaces("/opt/d/bin/d52807", kRelative);
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places.front(), "/opt/d/bin/d52807-libreoffice");
  EXPECT_EQ(places.back(), "/opt/d/lib/d52807/d52807-libreoffice");
  EXPECT_TRUE(hl::LibreOfficeProgramPlaces("", kRelative).empty());
  EXPECT_EQ(hl::FindLibreOfficeProgram("", kRelative), std::nullopt);
}

// The variables the hand-over sets, as they were before each test.
class HandOver : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {hl::kDataDirVariable, hl::kHandedOverVariable}) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    const char* names[] = {hl::kDataDirVariable, hl::kHandedOverVariable};
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) {
        ::setenv(names[i], saved_[i]->c_str(), 1);
      } else {
        ::unsetenv(names[i]);
      }
    }
  }
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(HandOver, TheMarkIsTakenOnce) {
  ::setenv(hl::kHandedOverVariable, "1", 1);
  EXPECT_TRUE(host::process::TakeHandedOver());
  EXPECT_EQ(std::getenv(hl::kHandedOverVariable), nullptr);
  EXPECT_FALSE(host::process::TakeHandedOver());
}

TEST_F(HandOver, AProgramThatCannotStartIsAnErrorAndLeavesNoMark) {
  platform::testing::TempFolder root;
  char name[] = "d52807";
  char* argv[] = {name, nullptr};
  ::unsetenv(hl::kDataDirVariable);
  EXPECT_EQ(host::process::HandOver(root.path() / "nowhere", argv, "/content"), ENOENT);
  EXPECT_EQ(std::getenv(hl::kHandedOverVariable), nullptr);
  // The content folder found is handed on where the user named none...
  ASSERT_NE(std::getenv(hl::kDataDirVariable), nullptr);
  EXPECT_STREQ(std::getenv(hl::kDataDirVariable), "/content");
  // ... and the user's own is kept.
  ::setenv(hl::kDataDirVariable, "/mine", 1);
  EXPECT_EQ(host::process::HandOver(root.path() / "nowhere", argv, "/content"), ENOENT);
  EXPECT_STREQ(std::getenv(hl::kDataDirVariable), "/mine");
  // An empty one names none.
  ::setenv(hl::kDataDirVariable, "", 1);
  EXPECT_EQ(host::process::HandOver(root.path() / "nowhere", argv, "/content"), ENOENT);
  EXPECT_STREQ(std::getenv(hl::kDataDirVariable), "/content");
}

}  // namespace
