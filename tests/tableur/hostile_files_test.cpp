// Entries planted in the drive folder, and names Windows refuses: the application answers with
// its own failure at once, writes nothing outside the drive and saves under no other name.

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/machine/temp_folder.h"
#include "tests/tableur/app_fixture.h"

namespace tableur::testing {
namespace {

namespace fs = std::filesystem;
namespace errc = automation::errc;
using platform::testing::TempFolder;

class HostileFiles : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    machine().Files().MakeSureDirectoryPathExists("C:\\Formation\\");
    folder_ = Host("C:\\Formation");
  }
  fs::path folder_;
};

TEST_F(HostileFiles, OnlyRegularFilesOpenAndNothingWaitsOnTheOthers) {
  ASSERT_EQ(::mkfifo((folder_ / "tube.xls").c_str(), 0644), 0);
  fs::create_symlink(folder_ / "tube.xls", folder_ / "lien.xls");
  for (const char* name : {"tube.xls", "lien.xls"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string("C:\\Formation\\") + name;
    EXPECT_EQ(DescriptionOf([&] { app().Workbooks()->Open(path); }),
              "'" + path + "' n'est pas accessible.");
  }
  EXPECT_EQ(app().Workbooks()->Count(), 0);
}

TEST_F(HostileFiles, NothingIsSavedThroughALinkThatLeadsOut) {
  const TempFolder outside;
  outside.Touch("secret.xls", "secret");
  fs::create_symlink(outside.path() / "absent.xls", folder_ / "absent.xls");
  fs::create_symlink(outside.path() / "secret.xls", folder_ / "secret.xls");
  auto book = NewBook();
  for (const char* name : {"absent.xls", "secret.xls"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string("C:\\Formation\\") + name;
    EXPECT_EQ(ErrorOf([&] { book->SaveAs(path); }), errc::ApplicationDefined);
    EXPECT_EQ(ErrorOf([&] { app().Workbooks()->Open(path); }), errc::ApplicationDefined);
  }
  EXPECT_EQ(outside.Entries(), std::vector<std::string>{"secret.xls"});
  EXPECT_EQ(app().Workbooks()->Count(), 1);
}

TEST_F(HostileFiles, NamesWindowsRefusesAreNotSavedUnderAnyName) {
  auto book = NewBook();
  Range("A1")->SetFormulaR1C1(automation::Variant("Expédition"));
  for (const char* name : {"CON.xls", "NUL.xls", "com1.xls", "LPT1.xls", "aux", "prn.txt",
                           "Expédition.xls.", "Expédition.xls ", "Expédition. "}) {
    SCOPED_TRACE(name);
    const std::string path = std::string("C:\\Formation\\") + name;
    EXPECT_EQ(ErrorOf([&] { book->SaveAs(path); }), errc::ApplicationDefined);
  }
  EXPECT_TRUE(fs::is_empty(folder_));
  EXPECT_FALSE(book->Saved());
}

}  // namespace
}  // namespace tableur::testing
