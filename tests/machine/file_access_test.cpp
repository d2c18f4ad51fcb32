// Reading and writing files on a drive: links planted to lead out are never followed, special
// files are never opened, and a file being replaced is the old one until the whole new one
// takes its place.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "files_fixture.h"
#include "platform/machine/machine.h"
#include "temp_folder.h"
#include "tests/support/failure.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using platform::testing::Files;
using platform::testing::TempFolder;
using test_support::ErrorOf;
using ::testing::ElementsAre;

constexpr const char* kWork = "C:\\Formation\\Exercices\\";

std::string Content(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string ReadThrough(FileSystem& files, const std::string& path) {
  return files.OpenForReading(path).ReadAll();
}

void MakeSocket(const fs::path& path) {
  const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.native().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, path.c_str());
  EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(s);
}

class FileAccess : public Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    work_ = drive_.Folder("Formation/Exercices");
    drive_.Touch("Formation/Exercices/05280704.xls", "delivered");
  }
  std::string Work(const std::string& name) const { return kWork + name; }

  fs::path work_;
};

TEST_F(FileAccess, OnlyRegularFilesAreOpenedAndNothingWaitsOnTheOthers) {
  ASSERT_EQ(::mkfifo((work_ / "fifo.xls").c_str(), 0644), 0);
  MakeSocket(work_ / "socket.xls");
  drive_.Folder("Formation/Exercices/folder.xls");
  fs::create_symlink(work_ / "fifo.xls", work_ / "link to fifo.xls");
  for (const char* name : {"fifo.xls", "socket.xls", "folder.xls", "link to fifo.xls"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ErrorOf([&] { files().OpenForReading(Work(name)); }), 75);
    EXPECT_EQ(ErrorOf([&] { files().CopyFile(Work(name), Work("copy.xls")); }), 75);
  }
  EXPECT_EQ(ErrorOf([&] { files().OpenForReading(Work("absent.xls")); }), 53);
  EXPECT_EQ(ErrorOf([&] { files().OpenForReading("C:\\Nowhere\\a.xls"); }), 76);
  EXPECT_FALSE(fs::exists(work_ / "copy.xls"));
  EXPECT_EQ(ReadThrough(files(), Work("05280704.XLS")), "delivered");
}

TEST_F(FileAccess, LinksThatLeadOutAreNeverFollowedWhetherTheirTargetExistsOrNot) {
  const TempFolder outside;
  const fs::path secret = outside.Touch("secret.xls", "secret");
  const std::string away = "../../../" + outside.path().filename().string();
  const struct {
    const char* name;
    fs::path target;
  } links[] = {
      {"present.xls", secret},
      {"absent.xls", outside.path() / "absent.xls"},
      {"relative.xls", away + "/relative.xls"},
      {"relay.xls", outside.path() / "chained.xls"},
      {"chain.xls", "relay.xls"},  // a link inside, to one that leads out
      {"folder", outside.path() / "new folder"},
  };
  for (const auto& link : links)
    fs::create_symlink(link.target, work_ / link.name);
  const std::string source = Work("05280704.xls");
  for (const auto& link : links) {
    SCOPED_TRACE(link.name);
    const std::string path = Work(link.name);
    EXPECT_EQ(ErrorOf([&] { files().OpenForReading(path); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().CreateReplacing(path).Commit(); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().CopyFile(source, path); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().CopyFile(path, Work("copy.xls")); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().CopyFile(source, path + "\\a.xls"); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().Name(source, path); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().Name(path, Work("renamed.xls")); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().MkDir(path + "\\sub"); }), 76);
    EXPECT_FALSE(files().MakeSureDirectoryPathExists(path + "\\sub\\"));
    EXPECT_EQ(ErrorOf([&] { files().SetAttr(path, vbNormal); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().GetAttr(path); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().HostPath(path); }), 76);
    // Not part of the drive, so there is nothing of that name to delete.
    EXPECT_EQ(ErrorOf([&] { files().Kill(path); }), 53);
  }
  EXPECT_THAT(List(Work("*.*"), vbDirectory | vbHidden | vbSystem),
              ElementsAre(".", "..", "05280704.xls"));
  EXPECT_THAT(outside.Entries(), ElementsAre("secret.xls"));
  EXPECT_EQ(Content(secret), "secret");
  for (const auto& link : links)
    EXPECT_TRUE(fs::is_symlink(work_ / link.name)) << link.name;
}

TEST_F(FileAccess, ALinkThatStaysOnTheDriveIsReadThroughAndReplacedNotWrittenThrough) {
  const fs::path kept = drive_.Touch("Formation/kept.xls", "kept");
  fs::create_symlink("../kept.xls", work_ / "alias.xls");
  fs::create_symlink(work_ / "missing.xls", work_ / "ghost.xls");
  EXPECT_EQ(ReadThrough(files(), Work("alias.xls")), "kept");
  EXPECT_EQ(ErrorOf([&] { files().OpenForReading(Work("ghost.xls")); }), 53);

  files().CopyFile(Work("05280704.xls"), Work("alias.xls"));
  files().CopyFile(Work("05280704.xls"), Work("ghost.xls"));
  for (const char* name : {"alias.xls", "ghost.xls"}) {
    EXPECT_FALSE(fs::is_symlink(work_ / name)) << name;
    EXPECT_EQ(Content(work_ / name), "delivered") << name;
  }
  EXPECT_EQ(Content(kept), "kept");
  EXPECT_FALSE(fs::exists(work_ / "missing.xls"));
}

TEST_F(FileAccess, AReplacedFileIsTheOldOneUntilTheWholeNewOneTakesItsPlace) {
  for (const bool temporary : {false, true}) {
    SCOPED_TRACE(temporary ? "on a temporary drive" : "on a lasting drive");
    machine_ = Machine::Create({.drive_c = drive_.path(), .temporary_drive = temporary});
    const std::string path = Work("Expédition.xls");
    files().CopyFile(Work("05280704.xls"), path);
    {
      FileReplacement replacement =
          files().CreateReplacing("c:\\formation\\exercices\\EXPÉDITION.XLS");
      replacement.Write("new workbook");
      EXPECT_EQ(replacement.TemporaryPath().parent_path(), work_);
      EXPECT_EQ(ReadThrough(files(), path), "delivered");
      // Dropped without Commit: a save that did not finish.
    }
    EXPECT_EQ(ReadThrough(files(), path), "delivered");
    EXPECT_THAT(drive_.Entries("Formation/Exercices"),
                ElementsAre("05280704.xls", "Expédition.xls"));
    FileReplacement replacement = files().CreateReplacing(path);
    replacement.Write("new workbook");
    replacement.Commit();
    EXPECT_EQ(ReadThrough(files(), path), "new workbook");
    EXPECT_THAT(drive_.Entries("Formation/Exercices"),
                ElementsAre("05280704.xls", "Expédition.xls"));
    files().Kill(path);
  }
}

TEST_F(FileAccess, WhatCannotBeReplacedIsRefusedAndLeftAsItWas) {
  drive_.Touch("Formation/Exercices/lecture seule.xls", "kept");
  files().SetAttr(Work("lecture seule.xls"), vbReadOnly);
  drive_.Folder("Formation/Exercices/essai");
  const struct {
    const char* what;
    std::string path;
    std::int32_t error;
  } cases[] = {
      {"a read-only file", Work("lecture seule.xls"), 75},
      {"a folder", Work("ESSAI"), 75},
      {"the root", "C:\\", 75},
      {"in a missing folder", Work("absent\\a.xls"), 76},
      {"in a file", Work("05280704.xls\\a.xls"), 76},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf([&] { files().CreateReplacing(c.path); }), c.error);
    EXPECT_EQ(ErrorOf([&] { files().CopyFile(Work("05280704.xls"), c.path); }), c.error);
  }
  EXPECT_EQ(ReadThrough(files(), Work("lecture seule.xls")), "kept");
  EXPECT_THAT(drive_.Entries("Formation/Exercices"),
              ElementsAre("05280704.xls", "essai", "lecture seule.xls"));
}

TEST_F(FileAccess, ACopyKeepsTheFilesPermissions) {
  files().SetAttr(Work("05280704.xls"), vbReadOnly);
  files().CopyFile(Work("05280704.xls"), Work("copie.xls"));
  EXPECT_EQ(files().GetAttr(Work("copie.xls")) & vbReadOnly, vbReadOnly);
  EXPECT_EQ(ReadThrough(files(), Work("copie.xls")), "delivered");
}

}  // namespace
}  // namespace platform
