#include "tableur/file/atomic_write.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tableur/file/file_error.h"
#include "tests/file/temporary_folder.h"

namespace tableur::file {
namespace {

namespace fs = std::filesystem;

using testing::ReadBytes;

class AtomicWrite : public ::testing::Test {
 protected:
  std::vector<std::string> Entries() const { return folder_.Entries(); }
  testing::TemporaryFolder folder_{"atomic"};
};

TEST_F(AtomicWrite, CreatesThenReplacesTheTarget) {
  const auto target = folder_ / "Expédition.xls";
  WriteFileAtomically(target, "first");
  EXPECT_EQ(ReadBytes(target), "first");
  WriteFileAtomically(target, "second, longer");
  EXPECT_EQ(ReadBytes(target), "second, longer");
  EXPECT_EQ(Entries(), std::vector<std::string>{"Expédition.xls"});
}

TEST_F(AtomicWrite, InterruptedBeforeTheRenameKeepsTheOldFileAndLeavesNothing) {
  const auto target = folder_ / "Expédition.xls";
  WriteFileAtomically(target, "old workbook");
  fs::path seen;
  EXPECT_THROW(WriteFileAtomically(target, "new workbook",
                                   [&](const fs::path& temporary) {
                                     seen = temporary;
                                     // The whole new file is there, beside the target.
                                     EXPECT_EQ(temporary.parent_path(), folder_.path());
                                     EXPECT_EQ(ReadBytes(temporary), "new workbook");
                                     throw FileError("power cut");
                                   }),
               FileError);
  EXPECT_EQ(ReadBytes(target), "old workbook");
  EXPECT_FALSE(fs::exists(seen));
  EXPECT_EQ(Entries(), std::vector<std::string>{"Expédition.xls"});
}

TEST_F(AtomicWrite, RefusesWhatItCannotReplace) {
  EXPECT_THROW(WriteFileAtomically(folder_ / "missing" / "a.xls", "x"), FileError);

  fs::create_directory(folder_ / "essai");
  EXPECT_THROW(WriteFileAtomically(folder_ / "essai", "x"), FileError);
  EXPECT_TRUE(fs::is_directory(folder_ / "essai"));

  const auto target = folder_ / "Expédition.xls";
  WriteFileAtomically(target, "kept");
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_THROW(WriteFileAtomically(target, "lost"), FileError);
  EXPECT_EQ(ReadBytes(target), "kept");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Expédition.xls", "essai"}));
}

}  // namespace
}  // namespace tableur::file
