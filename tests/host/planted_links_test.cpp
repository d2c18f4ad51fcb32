// Links planted in the drive folder before a run: neither the host's deliveries nor the
// learner's copies write through one that leads out of the drive, whether its target exists or
// not.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "host/script/script.h"
#include "host/session/learner_actions.h"
#include "host/session/session.h"
#include "tests/machine/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::testing::TempFolder;

TEST(PlantedLinks, NothingIsWrittenThroughALinkThatLeadsOut) {
  const struct {
    const char* what;
    const char* link;  // below the drive folder
    std::function<void(host::session::Session&)> action;
  } cases[] = {
      {"the module's auxiliary workbook", "Formation/Module/X52807.xls", {}},
      {"a step's practice file", "Formation/Exercices/05280703.xls",
       [](host::session::Session& s) { s.Step(103); }},
      {"the learner's copy", "Formation/Exercices/copie.xls",
       [](host::session::Session& s) {
         host::session::Perform(s,
                                host::script::ReadCommandLine(
                                    "file copy C:\\Formation\\Module\\X52807.xls %WORK%copie.xls"));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TempFolder drive;
    const TempFolder outside;
    const fs::path link = drive.path() / c.link;
    fs::create_directories(link.parent_path());
    fs::create_symlink(outside.path() / "planted.xls", link);
    host::session::SessionOptions options;
    options.drive = drive.path();
    options.workbooks = D52807_WORKBOOKS_DIR;
    if (!c.action) {
      EXPECT_THROW(host::session::Session{options}, automation::AutomationError);
    } else {
      host::session::Session session(options);
      EXPECT_ANY_THROW(c.action(session));
    }
    EXPECT_TRUE(outside.Entries().empty());
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

}  // namespace
