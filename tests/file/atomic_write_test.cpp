#include "tableur/file/atomic_write.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tableur/file/file_error.h"

namespace tableur::file {
namespace {

namespace fs = std::filesystem;

class AtomicWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("d52807-atomic-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(folder_ / "Expédition.xls", fs::perms::owner_all, ec);
    fs::remove_all(folder_);
  }

  static std::string Contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_))
      names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

TEST_F(AtomicWrite, CreatesThenReplacesTheTarget) {
  const auto target = folder_ / "Expédition.xls";
  WriteFileAtomically(target, "first");
  EXPECT_EQ(Contents(target), "first");
  WriteFileAtomically(target, "second, longer");
  EXPECT_EQ(Contents(target), "second, longer");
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
                                     EXPECT_EQ(temporary.parent_path(), folder_);
                                     EXPECT_EQ(Contents(temporary), "new workbook");
                                     throw FileError("power cut");
                                   }),
               FileError);
  EXPECT_EQ(Contents(target), "old workbook");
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
  EXPECT_EQ(Contents(target), "kept");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"Expédition.xls", "essai"}));
}

}  // namespace
}  // namespace tableur::file
