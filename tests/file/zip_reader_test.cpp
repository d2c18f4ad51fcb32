#include "tableur/file/zip_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tableur/file/file_error.h"
#include "tableur/file/zip_writer.h"

namespace tableur::file {
namespace {

void Put(std::string& out, std::uint64_t v, int width) {
  for (int i = 0; i < width; ++i)
    out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Enough text to be deflated into more than a few bytes.
std::string Numbers() {
  std::string s;
  for (int i = 0; s.size() < 6000; ++i)
    s += std::to_string(i * 7919 % 10007) + " ";
  return s;
}

// One entry of an archive made by hand, with the fields other writers set (or damage).
struct Entry {
  std::string name = "xl/a.xml";
  std::string content = Numbers();
  std::uint16_t flags = 0;
  std::uint16_t method = 8;
  bool zip64 = false;  // sizes and offset in the zip64 extra field
  // What the local header says instead, where it differs from the directory.
  std::function<void(std::string& name, std::uint32_t& crc, std::uint16_t& flags)> local;
};

std::uint32_t Crc(std::string_view s) {
  return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(s.data()), s.size()));
}

struct Archive {
  explicit Archive(std::vector<Entry> e, bool zip64 = false, std::string text = {})
      : entries(std::move(e)), zip64_end(zip64), comment(std::move(text)) {}
  std::vector<Entry> entries;
  bool zip64_end;
  std::string comment;
  std::string trailing;  // bytes after the end record and its comment
  std::string Bytes() const {
    std::string out;
    std::string directory;
    for (const auto& e : entries) {
      const std::string data = e.method == 8 ? Deflate(e.content).data : e.content;
      const std::uint32_t crc = Crc(e.content);
      const std::uint64_t offset = out.size();
      std::string local_name = e.name;
      std::uint32_t local_crc = crc;
      std::uint16_t local_flags = e.flags;
      if (e.local) e.local(local_name, local_crc, local_flags);
      std::string extra;
      if (e.zip64) {
        Put(extra, 1, 2);
        Put(extra, 16, 2);
        Put(extra, e.content.size(), 8);
        Put(extra, data.size(), 8);
      }
      Put(out, 0x04034b50, 4);
      Put(out, 20, 2);
      Put(out, local_flags, 2);
      Put(out, e.method, 2);
      Put(out, 0x30000000, 4);
      Put(out, local_crc, 4);
      Put(out, e.zip64 ? 0xFFFFFFFF : data.size(), 4);
      Put(out, e.zip64 ? 0xFFFFFFFF : e.content.size(), 4);
      Put(out, local_name.size(), 2);
      Put(out, extra.size(), 2);
      out += local_name + extra + data;

      std::string central_extra;
      if (e.zip64) {
        Put(central_extra, 1, 2);
        Put(central_extra, 24, 2);
        Put(central_extra, e.content.size(), 8);
        Put(central_extra, data.size(), 8);
        Put(central_extra, offset, 8);
      }
      Put(directory, 0x02014b50, 4);
      Put(directory, 45, 2);
      Put(directory, 20, 2);
      Put(directory, e.flags, 2);
      Put(directory, e.method, 2);
      Put(directory, 0x30000000, 4);
      Put(directory, crc, 4);
      Put(directory, e.zip64 ? 0xFFFFFFFF : data.size(), 4);
      Put(directory, e.zip64 ? 0xFFFFFFFF : e.content.size(), 4);
      Put(directory, e.name.size(), 2);
      Put(directory, central_extra.size(), 2);
      Put(directory, 0, 2);
      Put(directory, 0, 4);
      Put(directory, 0, 4);
      Put(directory, e.zip64 ? 0xFFFFFFFF : offset, 4);
      directory += e.name + central_extra;
    }
    const std::uint64_t directory_offset = out.size();
    out += directory;
    if (zip64_end) {
      const std::uint64_t end64 = out.size();
      Put(out, 0x06064b50, 4);
      Put(out, 44, 8);
      Put(out, 45, 2);
      Put(out, 45, 2);
      Put(out, 0, 8);
      Put(out, entries.size(), 8);
      Put(out, entries.size(), 8);
      Put(out, directory.size(), 8);
      Put(out, directory_offset, 8);
      Put(out, 0x07064b50, 4);
      Put(out, 0, 4);
      Put(out, end64, 8);
      Put(out, 1, 4);
    }
    Put(out, 0x06054b50, 4);
    Put(out, 0, 4);
    Put(out, zip64_end ? 0xFFFF : entries.size(), 2);
    Put(out, zip64_end ? 0xFFFF : entries.size(), 2);
    Put(out, zip64_end ? 0xFFFFFFFF : directory.size(), 4);
    Put(out, zip64_end ? 0xFFFFFFFF : directory_offset, 4);
    Put(out, comment.size(), 2);
    return out + comment + trailing;
  }
};

std::vector<std::string> ReadAll(const std::string& bytes) {
  std::vector<std::string> contents;
  for (const auto& e : ReadZipDirectory(bytes, 100)) {
    std::string content;
    UnpackZipEntry(bytes, e, 1000, [&](std::string_view piece) { content += piece; });
    contents.push_back(e.name + "=" + content);
  }
  return contents;
}

TEST(ZipReader, ReadsWhatOtherWritersWrite) {
  struct Case {
    const char* what;
    Archive archive;
    std::string name;  // as read
  };
  Entry stored;
  stored.method = 0;
  Entry described;  // sizes and checksum in a descriptor after the data, the header's left 0
  described.flags = 1 << 3;
  described.local = [](std::string&, std::uint32_t& crc, std::uint16_t&) { crc = 0; };
  Entry zip64;
  zip64.zip64 = true;
  Entry dos_name;
  dos_name.name = "xl/caf\x82.xml";
  Entry utf8_name;
  utf8_name.name = "xl/café.xml";
  const Case cases[] = {
      {"deflated", Archive({Entry{}}), "xl/a.xml"},
      {"stored", Archive({stored}), "xl/a.xml"},
      {"with a comment", Archive({Entry{}}, false, "made by hand"), "xl/a.xml"},
      {"zip64", Archive({zip64}, true), "xl/a.xml"},
      {"a name in the DOS code page", Archive({dos_name}), "xl/café.xml"},
      {"a name in UTF-8 without the flag", Archive({utf8_name}), "xl/café.xml"},
  };
  for (const auto& c : cases) {
    const std::string bytes = c.archive.Bytes();
    std::vector<std::string> contents;
    EXPECT_NO_THROW(contents = ReadAll(bytes)) << c.what;
    EXPECT_EQ(contents, std::vector<std::string>{c.name + "=" + c.archive.entries[0].content})
        << c.what;
  }
  // Entries written without a descriptor but with its flag keep their fields checked.
  Entry described_wrongly = described;
  described_wrongly.local = [](std::string&, std::uint32_t& crc, std::uint16_t&) { crc ^= 1; };
  EXPECT_THROW(ReadAll(Archive({described_wrongly}).Bytes()), FileError);
}

TEST(ZipReader, DamageAndWhatWorkbooksNeverHoldAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const auto with = [](const std::function<void(Entry&)>& change) {
    Entry e;
    change(e);
    return Archive({Entry{}, e}).Bytes();
  };
  const std::string good = Archive({Entry{}}).Bytes();
  std::string bad_checksum = good;
  bad_checksum[30 + 8 + 20] ^= 0x01;  // inside the deflated data
  std::string directory_beyond = good;
  directory_beyond[directory_beyond.size() - 3] = '\x7F';  // the directory's offset
  Archive trailing({Entry{}});
  trailing.trailing = "garbage";
  Archive cut_comment({Entry{}}, false, "comment");
  std::string comment_cut = cut_comment.Bytes();
  comment_cut.pop_back();
  const Case cases[] = {
      {"no end record", std::string(100, 'x')},
      {"bytes after the end record", trailing.Bytes()},
      {"a comment cut short", comment_cut},
      {"a directory beyond the file", directory_beyond},
      {"a checksum that does not match", bad_checksum},
      {"a local name other than the directory's", with([](Entry& e) {
         e.local = [](std::string& name, std::uint32_t&, std::uint16_t&) { name = "xl/b.xml"; };
       })},
      {"a local checksum other than the directory's", with([](Entry& e) {
         e.local = [](std::string&, std::uint32_t& crc, std::uint16_t&) { crc ^= 1; };
       })},
      {"encrypted", with([](Entry& e) { e.flags = 1; })},
      {"compressed with bzip2", with([](Entry& e) { e.method = 12; })},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(ReadAll(c.bytes), FileError) << c.what;
  }
  // Stored data read as deflated: the method in both headers says deflate.
  std::string not_deflate = with([](Entry& e) {
    e.method = 0;
    e.content = "\xFF\xFF\xFF\xFF";
  });
  const std::size_t second = not_deflate.find("PK\x03\x04", 4);
  ASSERT_NE(second, std::string::npos);
  not_deflate[second + 8] = 8;
  not_deflate[not_deflate.find("PK\x01\x02", second) + 10] = 8;
  EXPECT_THROW(ReadAll(not_deflate), FileError);

  EXPECT_THROW(ReadZipDirectory(Archive({Entry{}, Entry{}, Entry{}}).Bytes(), 2), FileError);
}

}  // namespace
}  // namespace tableur::file
