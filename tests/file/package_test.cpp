#include "tableur/file/package.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "tableur/file/file_error.h"

namespace tableur::file {
namespace {

Package TwoParts() {
  Package p;
  p.Put("[Content_Types].xml", "<Types/>");
  p.Put("xl/workbook.xml", "<workbook>é</workbook>");
  return p;
}

TEST(Package, BytesReadBackPartByPartInOrder) {
  const Package back = Package::FromBytes(TwoParts().ToBytes());
  EXPECT_EQ(back.Names(), (std::vector<std::string>{"[Content_Types].xml", "xl/workbook.xml"}));
  ASSERT_NE(back.Find("xl/workbook.xml"), nullptr);
  EXPECT_EQ(*back.Find("xl/workbook.xml"), "<workbook>é</workbook>");
}

TEST(Package, SamePackageGivesSameBytes) {
  EXPECT_EQ(TwoParts().ToBytes(), TwoParts().ToBytes());
}

TEST(Package, PartNamesIgnoreCaseAndLeadingSlash) {
  Package p = TwoParts();
  EXPECT_NE(p.Find("/XL/Workbook.xml"), nullptr);
  p.Put("XL/WORKBOOK.XML", "<new/>");
  EXPECT_EQ(p.Size(), 2u);
  EXPECT_EQ(*p.Find("xl/workbook.xml"), "<new/>");
}

TEST(Package, ForeignBytesAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::string good = TwoParts().ToBytes();
  const Case cases[] = {
      {"empty", ""},
      {"text", "Nom;Prénom\nDupont;Jean\n"},
      {"a BIFF8 compound file",
       std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0')},
      {"a truncated zip", good.substr(0, good.size() / 2)},
      {"a zip without its last byte", good.substr(0, good.size() - 1)},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(Package::FromBytes(c.bytes), FileError) << c.what;
  }
}

TEST(Package, CorruptedDataIsRefused) {
  Package p;
  p.Put("a.xml", std::string(5000, 'a') + "<x/>");
  std::string bytes = p.ToBytes();
  // Flip a byte inside the compressed data of the only entry (after its 30-byte header and
  // name): the checksum or the inflater must catch it.
  bytes[30 + 5 + 3] = static_cast<char>(bytes[30 + 5 + 3] ^ 0x55);
  EXPECT_THROW(Package::FromBytes(bytes), FileError);
}

TEST(Package, LimitsBoundWhatAFileMayUnpack) {
  Package bomb;
  bomb.Put("xl/worksheets/sheet1.xml", std::string(8 << 20, '0'));  // deflates to a few KB
  const std::string bytes = bomb.ToBytes();
  ASSERT_LT(bytes.size(), 64u << 10);

  PackageLimits small_part;
  small_part.max_part_size = 1 << 20;
  EXPECT_THROW(Package::FromBytes(bytes, small_part), FileError);

  PackageLimits small_total;
  small_total.max_total_size = 1 << 20;
  EXPECT_THROW(Package::FromBytes(bytes, small_total), FileError);

  Package many;
  for (int i = 0; i < 20; ++i)
    many.Put("p" + std::to_string(i), "x");
  PackageLimits few;
  few.max_entries = 10;
  EXPECT_THROW(Package::FromBytes(many.ToBytes(), few), FileError);
  EXPECT_EQ(Package::FromBytes(many.ToBytes()).Size(), 20u);
}

TEST(Package, PartsWrittenPieceByPieceReadBackAsWritten) {
  Package p;
  p.Put("[Content_Types].xml", "<Types/>");
  std::string expected;
  auto part = p.WritePart("xl/worksheets/sheet1.xml");
  for (int i = 0; i < 3000; ++i) {
    const std::string piece = "<row r=\"" + std::to_string(i + 1) + "\"/>";
    part.Write(piece);
    expected += piece;
  }
  part.Close();
  ASSERT_NE(p.Find("xl/worksheets/sheet1.xml"), nullptr);
  EXPECT_EQ(*p.Find("xl/worksheets/sheet1.xml"), expected);

  const Package back = Package::FromBytes(p.ToBytes());
  EXPECT_EQ(back.Names(),
            (std::vector<std::string>{"[Content_Types].xml", "xl/worksheets/sheet1.xml"}));
  std::string streamed;
  EXPECT_TRUE(
      back.Stream("XL/worksheets/sheet1.xml", [&](std::string_view piece) { streamed += piece; }));
  EXPECT_EQ(streamed, expected);
  EXPECT_FALSE(back.Stream("xl/absent.xml", [](std::string_view) {}));
}

TEST(Package, DamageInALargePartIsFoundWhenTheFileIsRead) {
  // A part this large is unpacked as it is read, not when the file is opened.
  std::mt19937 random(52807);
  std::string noise(6 << 20, '\0');
  for (auto& c : noise)
    c = static_cast<char>('a' + random() % 26);
  Package p;
  p.Put("xl/worksheets/sheet1.xml", noise);
  std::string bytes = p.ToBytes();
  bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x55);
  EXPECT_THROW(
      {
        const Package back = Package::FromBytes(bytes);
        back.CheckUnread();
      },
      FileError);
  EXPECT_THROW(
      {
        const Package back = Package::FromBytes(bytes);
        back.Stream("xl/worksheets/sheet1.xml", [](std::string_view) {});
      },
      FileError);
}

TEST(Package, TheWriterKeepsToTheLimitsTheReaderApplies) {
  struct Case {
    const char* what;
    PackageLimits limits;
  };
  PackageLimits small_part;
  small_part.max_part_size = 1000;
  PackageLimits small_total;
  small_total.max_total_size = 2000;
  PackageLimits small_whole;
  small_whole.max_whole_part_size = 1000;
  PackageLimits few;
  few.max_entries = 2;
  const Case cases[] = {{"a part too large", small_part},
                        {"a package too large", small_total},
                        {"a part read whole too large", small_whole},
                        {"too many parts", few}};
  Package p;
  p.Put("a.xml", std::string(1500, 'a'));
  p.Put("b.xml", std::string(800, 'b'));
  p.Put("c.xml", "<c/>");
  const auto read_whole = [&](const PackageLimits& limits) {
    const Package back = Package::FromBytes(p.ToBytes(), limits);
    for (const auto& name : back.Names())
      back.Find(name);
  };
  for (const auto& c : cases) {
    EXPECT_THROW(p.ToBytes(c.limits), FileError) << c.what;
    EXPECT_THROW(read_whole(c.limits), FileError) << c.what;
  }
  EXPECT_NO_THROW(read_whole({}));

  PackageLimits limits;
  limits.max_part_size = 1000;
  Package streamed;
  auto part = streamed.WritePart("xl/worksheets/sheet1.xml", limits);
  part.Write(std::string(900, 'x'));
  EXPECT_THROW(part.Write(std::string(200, 'x')), FileError);
}

TEST(Package, MissingFileFails) {
  EXPECT_THROW(Package::Read("/nonexistent/folder/Expédition.xls"), FileError);
}

}  // namespace
}  // namespace tableur::file
