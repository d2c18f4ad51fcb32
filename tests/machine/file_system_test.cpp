#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <filesystem>
#include <memory>
#include <string>

#include "files_fixture.h"
#include "platform/machine/dos_attributes.h"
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
using ::testing::IsEmpty;

TEST_F(Files, FindsNamesWithoutRegardToCaseAndKeepsTheCaseAsCreated) {
  const fs::path file = drive_.Touch("Formation/Expédition.xls");
  EXPECT_TRUE(files().FileExists("C:\\FORMATION\\EXPÉDITION.XLS"));
  EXPECT_TRUE(files().FileExists("c:/formation/expédition.xls"));
  EXPECT_THAT(List("C:\\FORMATION\\EXPÉDITION.XLS"), ElementsAre("Expédition.xls"));
  EXPECT_EQ(files().CanonicalPath("c:\\FORMATION\\expédition.XLS"),
            "C:\\Formation\\Expédition.xls");
  EXPECT_EQ(files().HostPath("C:\\FORMATION\\EXPÉDITION.XLS"), file);
  // What does not exist yet keeps the case given, below the folders that exist.
  EXPECT_EQ(files().CanonicalPath("C:\\FORMATION\\Essai\\New.xls"),
            "C:\\Formation\\Essai\\New.xls");
  EXPECT_EQ(files().HostPath("C:\\FORMATION\\Essai\\New.xls"),
            drive_.path() / "Formation" / "Essai" / "New.xls");
}

TEST_F(Files, ResolvesRelativePathsAgainstTheCurrentFolder) {
  drive_.Touch("Formation/Exos/a.xls");
  EXPECT_EQ(files().CurDir(), "C:\\");
  files().ChDir("c:\\formation\\EXOS");
  EXPECT_EQ(files().CurDir(), "C:\\Formation\\Exos");
  EXPECT_TRUE(files().FileExists("a.xls"));
  EXPECT_TRUE(files().FileExists("..\\Exos\\a.xls"));
  EXPECT_TRUE(files().FileExists("\\Formation\\Exos\\a.xls"));  // the root of the current drive
  files().ChDir("..");
  EXPECT_EQ(files().CurDir(), "C:\\Formation");
  EXPECT_EQ(ErrorOf([&] { files().ChDir("C:\\Nowhere"); }), 76);
  EXPECT_EQ(ErrorOf([&] { files().ChDir("Exos\\a.xls"); }), 76);  // a file is no folder
  EXPECT_EQ(files().CurDir(), "C:\\Formation");
}

TEST_F(Files, ChDirOnAnotherDriveChangesThatDrivesFolderOnly) {
  const TempFolder other;
  other.Folder("Data");
  files().MapDrive('d', other.path());
  files().ChDir("D:\\Data");
  EXPECT_EQ(files().CurDir(), "C:\\");
  files().ChDrive("D");
  EXPECT_EQ(files().CurDir(), "D:\\Data");
  EXPECT_EQ(ErrorOf([&] { files().ChDrive("Q:"); }), 76);
  EXPECT_EQ(files().CurDir(), "D:\\Data");
}

TEST_F(Files, AReadOnlyFileCannotBeDeletedUntilItsAttributesAreReset) {
  const fs::path file = drive_.Touch("Formation/Expédition.xls");
  files().SetAttr("C:\\Formation\\Expédition.xls", vbReadOnly);
  EXPECT_EQ(files().GetAttr("C:\\Formation\\Expédition.xls"), vbReadOnly);
  const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
  EXPECT_EQ(fs::status(file).permissions() & write, fs::perms::none);  // reflected in the mode
  // Root could delete it: the machine refuses all the same.
  EXPECT_EQ(ErrorOf([&] { files().Kill("C:\\Formation\\Expédition.xls"); }), 75);
  EXPECT_TRUE(fs::exists(file));
  files().SetAttr("C:\\Formation\\Expédition.xls", vbNormal);
  EXPECT_NE(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);
  files().Kill("C:\\Formation\\Expédition.xls");
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(Files, AFileItsOwnerMayNotWriteIsReadOnly) {
  const fs::path file = drive_.Touch("a.xls");
  EXPECT_EQ(files().GetAttr("C:\\a.xls"), vbArchive);  // a file with nothing stored
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove);
  EXPECT_EQ(files().GetAttr("C:\\a.xls"), vbArchive | vbReadOnly);
  EXPECT_EQ(ErrorOf([&] { files().Kill("C:\\a.xls"); }), 75);
}

TEST_F(Files, KeepsTheAttributesWhereFileServersKeepThem) {
  const fs::path file = drive_.Touch("a.xls");
  files().SetAttr("C:\\a.xls", vbHidden | vbArchive);
  char buffer[64];
  const ssize_t n = ::getxattr(file.c_str(), "user.DOSATTRIB", buffer, sizeof buffer);
  ASSERT_GT(n, 0);
  const auto stored = machine::DecodeDosAttrib(std::string(buffer, static_cast<std::size_t>(n)));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->attributes, static_cast<std::uint32_t>(vbHidden | vbArchive));
  // What a file server wrote is read back: here the older text form, hidden and system.
  const fs::path other = drive_.Touch("b.xls");
  ASSERT_EQ(::setxattr(other.c_str(), "user.DOSATTRIB", "0x6", 3, 0), 0);
  EXPECT_EQ(files().GetAttr("C:\\B.XLS"), vbHidden | vbSystem);
  // A folder is a folder whatever is stored.
  drive_.Folder("Dossier");
  files().SetAttr("C:\\Dossier", vbHidden | vbDirectory);
  EXPECT_EQ(files().GetAttr("C:\\Dossier"), vbHidden | vbDirectory);
  EXPECT_EQ(files().GetAttr("C:\\"), vbDirectory);
}

TEST_F(Files, KeepsTheAttributesInMemoryWhenTheFileSystemTakesNone) {
  Start(false);
  const fs::path file = drive_.Touch("a.xls");
  files().SetAttr("C:\\a.xls", vbHidden);
  EXPECT_EQ(::getxattr(file.c_str(), "user.DOSATTRIB", nullptr, 0), -1);
  EXPECT_EQ(files().GetAttr("C:\\A.XLS"), vbHidden);
  files().Name("C:\\a.xls", "C:\\b.xls");
  EXPECT_EQ(files().GetAttr("C:\\b.xls"), vbHidden);  // the attributes follow the file
  EXPECT_FALSE(files().FileExists("C:\\b.xls"));
}

TEST_F(Files, HiddenAndSystemEntriesAreListedOnlyWhenAskedFor) {
  drive_.Touch("x/normal.xls");
  drive_.Touch("x/hidden.xls");
  drive_.Touch("x/system.xls");
  drive_.Touch("x/readonly.xls");
  drive_.Folder("x/sub");
  files().SetAttr("C:\\x\\hidden.xls", vbHidden);
  files().SetAttr("C:\\x\\system.xls", vbSystem);
  files().SetAttr("C:\\x\\readonly.xls", vbReadOnly);
  EXPECT_THAT(List("C:\\x\\*.*"), ElementsAre("normal.xls", "readonly.xls"));
  EXPECT_THAT(List("C:\\x\\*.*", vbHidden),
              ElementsAre("hidden.xls", "normal.xls", "readonly.xls"));
  EXPECT_THAT(List("C:\\x\\*.*", vbDirectory),
              ElementsAre(".", "..", "normal.xls", "readonly.xls", "sub"));
  EXPECT_THAT(List("C:\\x\\*.*", 55), ElementsAre(".", "..", "hidden.xls", "normal.xls",
                                                  "readonly.xls", "sub", "system.xls"));
  EXPECT_FALSE(files().FileExists("C:\\x\\hidden.xls"));
  EXPECT_TRUE(files().FileExists("C:\\x\\readonly.xls"));
  EXPECT_EQ(files().Dir("C:\\x\\sub"), "");
  EXPECT_EQ(files().Dir("C:\\x\\sub", vbDirectory), "sub");  // the folder itself, by its name
}

TEST_F(Files, ListsInTheOrderOfNamesWithoutRegardToCase) {
  for (const char* name : {"b.xls", "A.xls", "c.txt", "README"})
    drive_.Touch(std::string("x/") + name);
  EXPECT_THAT(List("C:\\x\\*.*"), ElementsAre("A.xls", "b.xls", "c.txt", "README"));
  EXPECT_THAT(List("C:\\x\\"), ElementsAre("A.xls", "b.xls", "c.txt", "README"));
  EXPECT_THAT(List("C:\\x\\*.XLS"), ElementsAre("A.xls", "b.xls"));
  EXPECT_THAT(List("C:\\x\\?.txt"), ElementsAre("c.txt"));
  EXPECT_THAT(List("C:\\x\\*."), ElementsAre("README"));
  EXPECT_THAT(List("C:\\Missing\\*.*"), IsEmpty());  // a missing folder lists nothing
  EXPECT_THAT(List("C:\\x\\zz*"), IsEmpty());
}

TEST_F(Files, TheDotEntriesComeFirstExceptAtTheRoot) {
  drive_.Folder("Formation/Korvel Modèles");
  EXPECT_THAT(List("C:\\*.*", vbDirectory), ElementsAre("Formation"));
  EXPECT_THAT(List("C:\\Formation\\", vbDirectory), ElementsAre(".", "..", "Korvel Modèles"));
  EXPECT_THAT(List("C:\\Formation\\K*", vbDirectory), ElementsAre("Korvel Modèles"));
  EXPECT_EQ(files().Dir("C:\\Formation\\Korvel Modèles\\", vbDirectory), ".");
}

TEST_F(Files, RemovesOnlyEmptyFolders) {
  drive_.Touch("essai/a:b");  // an entry no listing shows (":" in its name) still counts
  EXPECT_THAT(List("C:\\essai\\*.*", 55), ElementsAre(".", ".."));
  EXPECT_EQ(ErrorOf([&] { files().RmDir("C:\\essai"); }), 75);
  EXPECT_TRUE(HostExists("essai"));
  fs::remove(drive_.path() / "essai" / "a:b");
  files().RmDir("C:\\ESSAI");
  EXPECT_FALSE(HostExists("essai"));
  EXPECT_EQ(ErrorOf([&] { files().RmDir("C:\\essai"); }), 76);
  EXPECT_EQ(ErrorOf([&] { files().RmDir("C:\\"); }), 75);
}

TEST_F(Files, TheCurrentFolderCannotBeRemovedUntilTheProcessLeavesIt) {
  drive_.Folder("Exos/essai");
  files().ChDir("C:\\Exos\\essai");
  EXPECT_EQ(ErrorOf([&] { files().RmDir("C:\\Exos\\essai"); }), 75);
  files().ChDir("C:\\Exos");
  files().RmDir("C:\\Exos\\essai");
  EXPECT_FALSE(HostExists("Exos/essai"));
}

TEST_F(Files, AReadOnlyFolderCannotBeRemoved) {
  drive_.Folder("x");
  files().SetAttr("C:\\x", vbReadOnly);
  EXPECT_EQ(ErrorOf([&] { files().RmDir("C:\\x"); }), 75);
  files().SetAttr("C:\\x", vbNormal);
  files().RmDir("C:\\x");
  EXPECT_FALSE(HostExists("x"));
}

TEST_F(Files, FailuresCarryTheLanguagesErrorNumbers) {
  drive_.Touch("x/a.xls");
  drive_.Touch("x/b.xls");
  const TempFolder other;
  files().MapDrive('D', other.path());
  const struct {
    const char* what;
    std::function<void(FileSystem&)> statement;
    std::int32_t error;
  } cases[] = {
      {"Kill a missing file", [](FileSystem& f) { f.Kill("C:\\x\\z.xls"); }, 53},
      {"Kill in a missing folder", [](FileSystem& f) { f.Kill("C:\\y\\a.xls"); }, 76},
      {"Kill a folder", [](FileSystem& f) { f.Kill("C:\\x"); }, 53},
      {"Kill a folder's content by its name", [](FileSystem& f) { f.Kill("C:\\x\\"); }, 53},
      {"Kill the parent folder", [](FileSystem& f) { f.Kill("C:\\x\\sub\\.."); }, 53},
      {"GetAttr of a missing file", [](FileSystem& f) { f.GetAttr("C:\\x\\z.xls"); }, 53},
      {"GetAttr in a missing folder", [](FileSystem& f) { f.GetAttr("C:\\y\\z.xls"); }, 76},
      {"SetAttr of a missing file", [](FileSystem& f) { f.SetAttr("C:\\x\\z.xls", 0); }, 53},
      {"SetAttr with the volume bit", [](FileSystem& f) { f.SetAttr("C:\\x\\a.xls", 8); }, 5},
      {"Name onto an existing file", [](FileSystem& f) { f.Name("C:\\x\\a.xls", "C:\\x\\B.XLS"); },
       58},
      {"Name a missing file", [](FileSystem& f) { f.Name("C:\\x\\z.xls", "C:\\x\\y.xls"); }, 53},
      {"Name into a missing folder", [](FileSystem& f) { f.Name("C:\\x\\a.xls", "C:\\y\\a.xls"); },
       76},
      {"Name onto another drive", [](FileSystem& f) { f.Name("C:\\x\\a.xls", "D:\\a.xls"); }, 74},
      {"Name a folder into itself", [](FileSystem& f) { f.Name("C:\\x", "C:\\x\\y"); }, 75},
      {"MkDir of an existing folder", [](FileSystem& f) { f.MkDir("C:\\X"); }, 75},
      {"MkDir in a missing folder", [](FileSystem& f) { f.MkDir("C:\\y\\z"); }, 76},
      {"RmDir of a file", [](FileSystem& f) { f.RmDir("C:\\x\\a.xls"); }, 76},
      {"a bad name", [](FileSystem& f) { f.Kill("C:\\x\\a|b.xls"); }, 52},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf([&] { c.statement(files()); }), c.error);
  }
  EXPECT_THAT(List("C:\\x\\*.*", vbDirectory), ElementsAre(".", "..", "a.xls", "b.xls"));
}

TEST_F(Files, PathsThatLeaveTheDriveAreRefusedNeverFollowed) {
  const TempFolder outside;
  outside.Touch("secret.xls");
  drive_.Folder("Formation");
  const std::string escape = "C:\\Formation\\..\\..\\" + outside.path().filename().string();
  const struct {
    const char* what;
    std::string path;
  } cases[] = {
      {"above the root", escape},
      {"above the root, relative", "..\\x"},
      {"an unmapped drive", "Z:\\x"},
      {"a host path", outside.path().string()},
      {"a network path", "\\\\server\\share\\x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ErrorOf([&] { files().HostPath(c.path); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().ListEntries(c.path + "\\*.*", vbNormal); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().MkDir(c.path + "\\new"); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().Kill(c.path + "\\secret.xls"); }), 76);
    EXPECT_EQ(ErrorOf([&] { files().ChDir(c.path); }), 76);
    EXPECT_FALSE(files().MakeSureDirectoryPathExists(c.path + "\\new\\"));
  }
  EXPECT_TRUE(fs::exists(outside.path() / "secret.xls"));
  EXPECT_FALSE(fs::exists(outside.path() / "new"));
  EXPECT_EQ(files().CurDir(), "C:\\");
}

TEST_F(Files, NoLinkInsideADriveLeadsOutOfIt) {
  const TempFolder outside;
  outside.Touch("secret.xls");
  fs::create_directory_symlink(outside.path(), drive_.path() / "out");
  drive_.Touch("Formation/a.xls");
  fs::create_directory_symlink(drive_.path() / "Formation", drive_.path() / "inside");
  EXPECT_EQ(ErrorOf([&] { files().HostPath("C:\\out\\secret.xls"); }), 76);
  EXPECT_EQ(ErrorOf([&] { files().Kill("C:\\OUT\\secret.xls"); }), 76);
  EXPECT_EQ(ErrorOf([&] { files().SetAttr("C:\\out", vbHidden); }), 76);
  EXPECT_THAT(List("C:\\*.*", vbDirectory), ElementsAre("Formation", "inside"));
  EXPECT_TRUE(fs::exists(outside.path() / "secret.xls"));
  // A link that stays inside the drive is an ordinary folder.
  EXPECT_TRUE(files().FileExists("C:\\inside\\a.xls"));
}

TEST_F(Files, MakeSureDirectoryPathExistsCreatesEveryFolderUpToTheLastSeparator) {
  EXPECT_TRUE(files().MakeSureDirectoryPathExists("C:\\Program Files\\Korvel Modèles\\"));
  EXPECT_TRUE(HostExists("Program Files/Korvel Modèles"));
  EXPECT_TRUE(files().MakeSureDirectoryPathExists("C:\\a\\b\\fichier.xls"));
  EXPECT_TRUE(HostExists("a/b"));
  EXPECT_FALSE(HostExists("a/b/fichier.xls"));
  // Existing folders are reused whatever their case.
  EXPECT_TRUE(files().MakeSureDirectoryPathExists("C:\\A\\B\\C\\"));
  EXPECT_TRUE(HostExists("a/b/C"));
  EXPECT_FALSE(HostExists("A"));
  // A file where a folder should be.
  drive_.Touch("f");
  EXPECT_FALSE(files().MakeSureDirectoryPathExists("C:\\f\\g\\"));
  EXPECT_TRUE(files().MakeSureDirectoryPathExists("C:\\nothing-to-create"));
}

TEST_F(Files, RenamesInPlaceAndChangesTheCaseOfAName) {
  drive_.Touch("Exos/05280704.xls", "delivered");
  files().Name("C:\\Exos\\05280704.xls", "C:\\Exos\\Expédition.xls");
  EXPECT_THAT(List("C:\\Exos\\*.*"), ElementsAre("Expédition.xls"));
  files().Name("C:\\Exos\\Expédition.xls", "C:\\Exos\\EXPÉDITION.xls");
  EXPECT_THAT(List("C:\\Exos\\*.*"), ElementsAre("EXPÉDITION.xls"));
  // A folder moves with its content.
  files().Name("C:\\Exos", "C:\\Old");
  EXPECT_TRUE(files().FileExists("C:\\Old\\expédition.xls"));
  // A read-only file may be renamed.
  files().SetAttr("C:\\Old\\EXPÉDITION.xls", vbReadOnly);
  files().Name("C:\\Old\\EXPÉDITION.xls", "C:\\Old\\ro.xls");
  EXPECT_EQ(files().GetAttr("C:\\Old\\ro.xls"), vbReadOnly);
}

TEST_F(Files, KillDeletesEveryMatchingFileButNotHiddenOnes) {
  drive_.Touch("x/a.xls");
  drive_.Touch("x/b.xls");
  drive_.Touch("x/h.xls");
  drive_.Touch("x/keep.txt");
  files().SetAttr("C:\\x\\h.xls", vbHidden);
  files().Kill("C:\\x\\*.xls");
  EXPECT_THAT(List("C:\\x\\*.*", vbHidden), ElementsAre("h.xls", "keep.txt"));
  EXPECT_EQ(ErrorOf([&] { files().Kill("C:\\x\\h.xls"); }), 53);  // hidden: not found by Kill
  files().SetAttr("C:\\x\\h.xls", vbNormal);
  files().Kill("C:\\x\\h.xls");
  EXPECT_THAT(List("C:\\x\\*.*", vbHidden), ElementsAre("keep.txt"));
}

TEST_F(Files, AFileInUseCannotBeDeletedNorMoved) {
  drive_.Touch("Exos/Expédition.xls");
  files().SetInUse("C:\\exos\\EXPÉDITION.XLS", true);
  EXPECT_EQ(ErrorOf([&] { files().Kill("C:\\Exos\\Expédition.xls"); }), 70);
  EXPECT_EQ(ErrorOf([&] { files().Name("C:\\Exos\\Expédition.xls", "C:\\Exos\\x.xls"); }), 75);
  EXPECT_EQ(ErrorOf([&] { files().Name("C:\\Exos", "C:\\Old"); }), 75);
  files().SetInUse("C:\\Exos\\Expédition.xls", false);
  files().Kill("C:\\Exos\\Expédition.xls");
  EXPECT_FALSE(HostExists("Exos/Expédition.xls"));
}

TEST_F(Files, NamesTheFilesWouldNotKeepAndDeviceNamesAreRefused) {
  drive_.Touch("a.xls");
  for (const char* name : {"b.xls.", "b.xls ", "New folder. ", "CON.xls", "nul.xls", "COM1.xls",
                           "lpt9", "Aux", "PRN.txt", "con .xls"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string("C:\\") + name;
    EXPECT_EQ(ErrorOf([&] { files().MkDir(path); }), 52);
    EXPECT_EQ(ErrorOf([&] { files().Name("C:\\a.xls", path); }), 52);
    EXPECT_EQ(ErrorOf([&] { files().CopyFile("C:\\a.xls", path); }), 52);
    EXPECT_EQ(ErrorOf([&] { files().CreateReplacing(path); }), 52);
    EXPECT_FALSE(files().MakeSureDirectoryPathExists(path + "\\"));
  }
  // Nothing was made under a shorter name either.
  EXPECT_THAT(List("C:\\*.*", vbDirectory | vbHidden), ElementsAre("a.xls"));
  // Host entries under such names cannot be reached: they are not part of the drive.
  drive_.Touch("nul.txt");
  drive_.Touch("c.xls.");
  EXPECT_THAT(List("C:\\*.*"), ElementsAre("a.xls"));
}

TEST_F(Files, TheModuleFolder) {
  drive_.Folder("Program Files/Korvel/D52807");
  files().SetModuleFolder("c:\\program files\\korvel\\d52807\\");
  EXPECT_EQ(files().ModuleFolder(), "C:\\Program Files\\Korvel\\D52807");
  files().SetModuleFolder("C:\\");
  EXPECT_EQ(files().ModuleFolder() + "\\X52807.xls", "C:\\X52807.xls");
  EXPECT_EQ(ErrorOf([&] { files().SetModuleFolder("Z:\\x"); }), 76);
}

TEST_F(Files, MappingADriveNeedsAHostFolder) {
  EXPECT_EQ(ErrorOf([&] { files().MapDrive('E', drive_.path() / "missing"); }), 76);
  EXPECT_EQ(ErrorOf([&] { files().MapDrive('1', drive_.path()); }), 5);
  EXPECT_EQ(ErrorOf([&] { files().ListEntries("E:\\*.*", vbNormal); }), 76);
}

}  // namespace
}  // namespace platform
