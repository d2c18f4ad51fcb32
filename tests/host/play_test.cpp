#include "host/play/play.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "content/workbooks/delivered.h"
#include "host/script/script.h"
#include "tests/machine/temp_folder.h"

namespace {

// A folder opens as a stream that reads nothing, which once passed for an empty script.
TEST(PlayFiles, AFolderIsAScriptErrorAndNothingIsPlayed) {
  const std::string folder = D52807_SCENARIOS_DIR;
  const std::string script = folder + "/101-1-right.scn";
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const auto texts = host::texts::Catalogue::LoadLanguage(D52807_TEXTS_DIR, "en");
  const int status = host::play::PlayFiles({script, folder}, {}, texts, false, in, out, err);
  EXPECT_EQ(status, host::play::kScriptError);
  EXPECT_NE(err.str().find(folder + ": is a folder, not a script"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
}

// The host's own failures, a course file missing, are worded in the session's language.
TEST(PlayScript, SaysAMissingCourseFileInTheSessionsLanguage) {
  platform::testing::TempFolder workbooks;
  struct Case {
    const char* language;
    std::vector<std::string> copied;
    std::string said;
  };
  const Case cases[] = {
      {"fr", {content::kAuxiliaryWorkbook}, "le fichier du cours 05280704.xls est introuvable"},
      {"en", {content::kAuxiliaryWorkbook}, "the course file 05280704.xls is missing"},
      // Without the module's own workbook, the machine cannot be set up.
      {"fr", {}, "le fichier du cours X52807.xls est introuvable"},
      {"en", {}, "the course file X52807.xls is missing"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.copied.size()));
    std::filesystem::remove_all(workbooks.path());
    std::filesystem::create_directories(workbooks.path());
    for (const auto& file : c.copied) {
      std::filesystem::copy_file(std::filesystem::path(D52807_WORKBOOKS_DIR) / file,
                                 workbooks.path() / file);
    }
    const auto texts = host::texts::Catalogue::LoadLanguage(D52807_TEXTS_DIR, c.language);
    host::session::SessionOptions options;
    options.workbooks = workbooks.path();
    options.texts = &texts;
    std::istringstream script("step 104\n");
    std::ostringstream out;
    std::ostringstream err;
    host::play::PlayScript(host::script::ReadScript(script, "s.scn"), options, texts, false, out,
                           err);
    EXPECT_NE((out.str() + err.str()).find(c.said), std::string::npos) << out.str() << err.str();
  }
}

}  // namespace
