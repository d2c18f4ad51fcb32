#include "host/location/content_location.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/machine/temp_folder.h"

namespace hl = host::location;

namespace {

// An installation: PREFIX/bin/d52807 and, unless left out, the parts of PREFIX/share/d52807.
struct Installation {
  explicit Installation(std::initializer_list<const char*> parts) {
    program = root.Touch("bin/d52807");
    for (const char* part : parts)
      root.Folder(std::string("share/d52807/") + part);
  }
  platform::testing::TempFolder root;
  std::filesystem::path program;
};

const std::filesystem::path kRelative = "../share/d52807";

TEST(FindContent, BesideTheProgramWhenNoVariableIsSet) {
  Installation installed({"texts", "scenarios", "workbooks"});
  for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
    const auto found = hl::FindContent(unset, installed.program, kRelative);
    const auto content = installed.root.path() / "share/d52807";
    EXPECT_EQ(found.texts, content / "texts");
    EXPECT_EQ(found.scenarios, content / "scenarios");
    EXPECT_EQ(found.workbooks, content / "workbooks");
  }
}

TEST(FindContent, TheVariableNamesAnotherFolder) {
  Installation installed({});
  platform::testing::TempFolder other;
  for (const char* part : {"texts", "scenarios", "workbooks"})
    other.Folder(part);
  const auto found = hl::FindContent(other.path().c_str(), installed.program, kRelative);
  EXPECT_EQ(found.workbooks, other.path() / "workbooks");
}

// What is missing, and the words the error must hold, in each language: where it looked and
// how it got there.
struct MissingCase {
  const char* name;
  std::vector<const char*> parts;
  bool through_variable;
  std::vector<std::string> english, french;
};

TEST(FindContent, AMissingFolderIsOneErrorNamingWhereItLooked) {
  const std::vector<MissingCase> cases = {
      {"no content folder",
       {},
       false,
       {"share/d52807 is missing", "beside the program"},
       {"share/d52807 est introuvable", "à côté du programme"}},
      {"no workbooks",
       {"texts", "scenarios"},
       false,
       {"share/d52807 lacks workbooks"},
       {"il manque workbooks au dossier du contenu du cours", "share/d52807 ("}},
      {"two parts missing",
       {"scenarios"},
       false,
       {"lacks texts, workbooks"},
       {"il manque texts, workbooks"}},
      {"variable names nothing",
       {},
       true,
       {"/nowhere is missing", "named by D52807_DATA_DIR"},
       {"/nowhere est introuvable", "désigné par D52807_DATA_DIR"}},
  };
  for (const auto& c : cases) {
    Installation installed({});
    if (!c.parts.empty()) installed.root.Folder("share/d52807");
    for (const char* part : c.parts)
      installed.root.Folder(std::string("share/d52807/") + part);
    const std::string variable = (installed.root.path() / "nowhere").string();
    try {
      hl::FindContent(c.through_variable ? variable.c_str() : nullptr, installed.program,
                      kRelative);
      ADD_FAILURE() << c.name << ": found";
    } catch (const hl::ContentMissing& e) {
      EXPECT_EQ(e.what(), e.Said("en")) << c.name;
      for (const auto& words : c.english)
        EXPECT_NE(e.Said("en").find(words), std::string::npos) << c.name << ": " << e.Said("en");
      for (const auto& words : c.french)
        EXPECT_NE(e.Said("fr").find(words), std::string::npos) << c.name << ": " << e.Said("fr");
    }
  }
}

TEST(ProgramFile, IsTheRunningTest) {
  EXPECT_EQ(hl::ProgramFile().filename(), "install_unit_tests");
}

}  // namespace
