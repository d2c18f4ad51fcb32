#include "platform/machine/dos_attributes.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <string>

#include "temp_folder.h"

namespace platform::machine {
namespace {

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(static_cast<char>(b));
  return s;
}

TEST(DosAttrib, WritesTheRecordSambaWrites) {
  // Version 5: empty hexadecimal text, version and level 5, valid flags (attributes and
  // creation time), the attributes, the creation time.
  const std::string expected =
      Bytes({0,    0, 5, 0, 5,    0,    0,    0,    0x11, 0,    0,    0,
             0x23, 0, 0, 0, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01});
  EXPECT_EQ(EncodeDosAttrib(0x23, 0x0102030405060708ULL), expected);
  const auto back = DecodeDosAttrib(expected);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->attributes, 0x23u);
  EXPECT_EQ(back->create_time, 0x0102030405060708ULL);
}

TEST(DosAttrib, ReadsTheOlderLayouts) {
  // The hexadecimal text alone, as older servers wrote it, with or without its NUL.
  EXPECT_EQ(DecodeDosAttrib("0x22")->attributes, 0x22u);
  EXPECT_EQ(DecodeDosAttrib(std::string("0x21\0", 5))->attributes, 0x21u);
  // Version 3 after a non-empty text: the record starts at the next multiple of 4.
  std::string v3 = std::string("0x20\0", 5) + Bytes({0, 3, 0, 3, 0, 0, 0});
  v3 += Bytes({1, 0, 0, 0, 0x06, 0, 0, 0});  // valid flags, attributes
  v3 += std::string(28, '\0');
  EXPECT_EQ(DecodeDosAttrib(v3)->attributes, 0x06u);
  // Version 1 has no valid flags: the attributes come first.
  const std::string v1 = Bytes({0, 0, 1, 0, 1, 0, 0, 0, 0x02, 0, 0, 0});
  EXPECT_EQ(DecodeDosAttrib(v1)->attributes, 0x02u);
}

TEST(DosAttrib, ReadsNothingFromWhatItCannotRead) {
  EXPECT_FALSE(DecodeDosAttrib(""));
  EXPECT_FALSE(DecodeDosAttrib("junk"));
  EXPECT_FALSE(DecodeDosAttrib(Bytes({0, 0, 9, 0, 9, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0})));
  // A version 5 record whose attribute field is marked not valid.
  EXPECT_FALSE(DecodeDosAttrib(Bytes({0, 0, 5, 0, 5, 0, 0, 0, 0x10, 0, 0, 0, 2, 0, 0, 0})));
  EXPECT_FALSE(DecodeDosAttrib(Bytes({0, 0, 5, 0, 5, 0, 0, 0, 1, 0})));  // cut short
}

TEST(DosAttributeStore, KeepsAttributesInTheExtendedAttribute) {
  const platform::testing::TempFolder folder;
  const auto file = folder.Touch("a.xls");
  DosAttributeStore store(true);
  EXPECT_FALSE(store.Read(file));
  ASSERT_TRUE(store.Write(file, 0x23));
  EXPECT_EQ(store.Read(file), 0x23u);
  char buffer[64];
  const ssize_t n = ::getxattr(file.c_str(), "user.DOSATTRIB", buffer, sizeof buffer);
  ASSERT_EQ(n, 24);
  EXPECT_EQ(DecodeDosAttrib(std::string(buffer, 24))->attributes, 0x23u);
}

TEST(DosAttributeStore, KeepsTheCreationTimeWhenTheAttributesChange) {
  const platform::testing::TempFolder folder;
  const auto file = folder.Touch("a.xls");
  const std::string blob = EncodeDosAttrib(0x20, 123456789);
  ASSERT_EQ(::setxattr(file.c_str(), "user.DOSATTRIB", blob.data(), blob.size(), 0), 0);
  DosAttributeStore store(true);
  ASSERT_TRUE(store.Write(file, 0x21));
  char buffer[64];
  const ssize_t n = ::getxattr(file.c_str(), "user.DOSATTRIB", buffer, sizeof buffer);
  ASSERT_GT(n, 0);
  const auto info = DecodeDosAttrib(std::string(buffer, static_cast<std::size_t>(n)));
  EXPECT_EQ(info->attributes, 0x21u);
  EXPECT_EQ(info->create_time, 123456789u);
}

TEST(DosAttributeStore, FallsBackToMemoryAndFollowsTheFileThroughARename) {
  const platform::testing::TempFolder folder;
  const auto file = folder.Touch("a.xls");
  DosAttributeStore store(false);
  ASSERT_TRUE(store.Write(file, 0x02));
  EXPECT_EQ(::getxattr(file.c_str(), "user.DOSATTRIB", nullptr, 0), -1);
  const auto renamed = folder.path() / "b.xls";
  std::filesystem::rename(file, renamed);
  EXPECT_EQ(store.Read(renamed), 0x02u);
  store.Forget(renamed);
  EXPECT_FALSE(store.Read(renamed));
  EXPECT_FALSE(store.Write(folder.path() / "missing.xls", 0x02));
}

}  // namespace
}  // namespace platform::machine
