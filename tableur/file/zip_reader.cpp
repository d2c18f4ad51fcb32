#include "tableur/file/zip_reader.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

#include "platform/runtime/text.h"
#include "tableur/file/file_error.h"

namespace tableur::file {
namespace {

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr std::uint32_t kZip64End = 0x06064b50;
constexpr std::uint32_t kZip64Locator = 0x07064b50;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::uint16_t kZip64Extra = 0x0001;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kEncrypted = 1 << 0;
constexpr std::uint16_t kDataDescriptor = 1 << 3;
constexpr std::uint16_t kStrongEncryption = 1 << 6;
constexpr std::uint16_t kUtf8Name = 1 << 11;
constexpr std::uint32_t k32 = 0xFFFFFFFF;
constexpr std::uint16_t k16 = 0xFFFF;

// The upper half of the DOS code page 437, which names without the UTF-8 flag are in.
constexpr std::u16string_view kCodePage437 =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫"
    u"╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";
static_assert(kCodePage437.size() == 128);

[[noreturn]] void NotAZip() {
  throw FileError("the file is not a workbook package");
}

[[noreturn]] void Damaged(std::string_view what) {
  throw FileError("the package is damaged: " + std::string(what));
}

// Little-endian fields read from a bounded span; reading past its end is damage.
class Fields {
 public:
  explicit Fields(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t Get(std::size_t width) {
    if (bytes_.size() < width) Damaged("a record is cut short");
    std::uint64_t v = 0;
    for (std::size_t i = width; i-- > 0;)
      v = (v << 8) | static_cast<unsigned char>(bytes_[i]);
    bytes_.remove_prefix(width);
    return v;
  }
  std::uint16_t U16() { return static_cast<std::uint16_t>(Get(2)); }
  std::uint32_t U32() { return static_cast<std::uint32_t>(Get(4)); }
  std::uint64_t U64() { return Get(8); }
  std::string_view Take(std::size_t n) {
    if (bytes_.size() < n) Damaged("a record is cut short");
    const std::string_view v = bytes_.substr(0, n);
    bytes_.remove_prefix(n);
    return v;
  }

 private:
  std::string_view bytes_;
};

// The bytes of `bytes` from `offset` on, or damage when it lies beyond them.
std::string_view From(std::string_view bytes, std::uint64_t offset) {
  if (offset > bytes.size()) Damaged("a record lies beyond the end of the file");
  return bytes.substr(static_cast<std::size_t>(offset));
}

std::uint32_t Signature(std::string_view bytes, std::size_t at) {
  return Fields(bytes.substr(at, 4)).U32();
}

struct Directory {
  std::uint64_t entries = 0;
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
};

// The end record is the last thing in the file, after it only its comment: found from the end,
// the comment's length must account for every byte after it.
Directory FindDirectory(std::string_view bytes) {
  if (bytes.size() < kEndSize) NotAZip();
  const std::size_t lowest =
      bytes.size() - kEndSize - std::min<std::size_t>(bytes.size() - kEndSize, k16);
  for (std::size_t at = bytes.size() - kEndSize + 1; at-- > lowest;) {
    if (Signature(bytes, at) != kEndOfCentralDirectory) continue;
    Fields f(bytes.substr(at + 4));
    const std::uint16_t disk = f.U16();
    const std::uint16_t directory_disk = f.U16();
    const std::uint16_t on_disk = f.U16();
    Directory d;
    d.entries = f.U16();
    d.size = f.U32();
    d.offset = f.U32();
    const std::uint16_t comment = f.U16();
    if (at + kEndSize + comment != bytes.size()) continue;
    if (disk != 0 || directory_disk != 0 || on_disk != d.entries) {
      Damaged("the archive is split over several files");
    }
    const bool zip64 = d.entries == k16 || d.size == k32 || d.offset == k32;
    if (zip64 && at >= kZip64LocatorSize &&
        Signature(bytes, at - kZip64LocatorSize) == kZip64Locator) {
      Fields locator(bytes.substr(at - kZip64LocatorSize + 4, kZip64LocatorSize - 4));
      if (locator.U32() != 0) Damaged("the archive is split over several files");
      Fields end(From(bytes, locator.U64()));
      if (end.U32() != kZip64End) Damaged("the zip64 end record is missing");
      if (end.U64() < kZip64EndSize - 12) Damaged("the zip64 end record is cut short");
      end.U16();  // made by
      end.U16();  // needed
      const std::uint32_t disk64 = end.U32();
      const std::uint32_t directory_disk64 = end.U32();
      const std::uint64_t on_disk64 = end.U64();
      d.entries = end.U64();
      d.size = end.U64();
      d.offset = end.U64();
      if (disk64 != 0 || directory_disk64 != 0 || on_disk64 != d.entries) {
        Damaged("the archive is split over several files");
      }
    }
    if (d.offset > bytes.size() || d.size > bytes.size() - d.offset) {
      Damaged("the central directory lies beyond the end of the file");
    }
    return d;
  }
  NotAZip();
}

// What the zip64 extra field holds in place of the fields at their largest value.
void ReadZip64(std::string_view extra, std::uint64_t& size, std::uint64_t& packed_size,
               std::uint64_t* offset) {
  Fields f(extra);
  for (std::size_t left = extra.size(); left >= 4;) {
    const std::uint16_t id = f.U16();
    const std::uint16_t length = f.U16();
    Fields field(f.Take(length));
    left -= 4u + length;
    if (id != kZip64Extra) continue;
    if (size == k32) size = field.U64();
    if (packed_size == k32) packed_size = field.U64();
    if (offset && *offset == k32) *offset = field.U64();
    return;
  }
}

std::string NameOf(std::string_view raw, std::uint16_t flags) {
  if ((flags & kUtf8Name) || automation::text::FirstInvalidUtf8(raw) == std::string_view::npos) {
    return std::string(raw);
  }
  std::string name;
  for (const char c : raw) {
    const auto b = static_cast<unsigned char>(c);
    automation::text::AppendUtf8(name, b < 0x80 ? char32_t{b} : kCodePage437[b - 0x80]);
  }
  return name;
}

struct CentralEntry {
  ZipDirectoryEntry entry;
  std::uint16_t needed = 0;
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t time = 0;  // the DOS time and date
  std::string_view raw_name;
  std::uint64_t header = 0;  // the local header's offset
};

// The local header must tell what the directory tells, as libraries that read entries from
// the local headers alone would otherwise read another file than we do.
void CheckLocalHeader(std::string_view bytes, CentralEntry& c, std::uint64_t directory) {
  Fields f(From(bytes, c.header));
  if (f.U32() != kLocalHeader) Damaged("an entry's header is missing");
  const std::uint16_t needed = f.U16();
  const std::uint16_t flags = f.U16();
  const std::uint16_t method = f.U16();
  const std::uint32_t time = f.U32();
  const std::uint32_t crc = f.U32();
  std::uint64_t packed_size = f.U32();
  std::uint64_t size = f.U32();
  const std::uint16_t name_length = f.U16();
  const std::uint16_t extra_length = f.U16();
  const std::string_view name = f.Take(name_length);
  ReadZip64(f.Take(extra_length), size, packed_size, nullptr);
  // Writers that follow the entry with a descriptor may leave the header's three fields 0.
  const bool described_after =
      (flags & kDataDescriptor) && crc == 0 && size == 0 && packed_size == 0;
  if (c.needed < needed || method != c.method || time != c.time || name != c.raw_name ||
      (!described_after &&
       (crc != c.entry.crc || size != c.entry.size || packed_size != c.entry.packed_size))) {
    Damaged("the entry " + c.entry.name + " disagrees with the directory");
  }
  c.entry.data = c.header + kLocalHeaderSize + name_length + extra_length;
  if (c.entry.data > directory || c.entry.packed_size > directory - c.entry.data) {
    Damaged("the entry " + c.entry.name + " overlaps the directory");
  }
}

}  // namespace

std::vector<ZipDirectoryEntry> ReadZipDirectory(std::string_view bytes, std::size_t max_entries) {
  const Directory d = FindDirectory(bytes);
  if (d.entries > max_entries) throw FileError("the package holds too many parts");
  std::vector<ZipDirectoryEntry> entries;
  entries.reserve(static_cast<std::size_t>(d.entries));
  Fields f(bytes.substr(static_cast<std::size_t>(d.offset), static_cast<std::size_t>(d.size)));
  for (std::uint64_t i = 0; i < d.entries; ++i) {
    if (f.U32() != kCentralHeader) Damaged("the central directory is damaged");
    CentralEntry c;
    f.U16();  // made by
    c.needed = f.U16();
    c.flags = f.U16();
    c.method = f.U16();
    c.time = f.U32();
    c.entry.crc = f.U32();
    c.entry.packed_size = f.U32();
    c.entry.size = f.U32();
    const std::uint16_t name_length = f.U16();
    const std::uint16_t extra_length = f.U16();
    const std::uint16_t comment_length = f.U16();
    const std::uint16_t disk = f.U16();
    f.U16();  // internal attributes
    f.U32();  // external attributes
    c.header = f.U32();
    c.raw_name = f.Take(name_length);
    ReadZip64(f.Take(extra_length), c.entry.size, c.entry.packed_size, &c.header);
    f.Take(comment_length);
    c.entry.name = NameOf(c.raw_name, c.flags);
    if (disk != 0 && disk != k16) Damaged("the archive is split over several files");
    if (c.flags & (kEncrypted | kStrongEncryption)) {
      throw FileError("the part " + c.entry.name + " is encrypted");
    }
    if (c.method != kStored && c.method != kDeflated) {
      throw FileError("the part " + c.entry.name + " is compressed in a way that cannot be read");
    }
    c.entry.stored = c.method == kStored;
    CheckLocalHeader(bytes, c, d.offset);
    entries.push_back(std::move(c.entry));
  }
  return entries;
}

void UnpackZipEntry(std::string_view bytes, const ZipDirectoryEntry& entry, std::size_t piece,
                    const std::function<void(std::string_view)>& fn) {
  const std::string_view packed = bytes.substr(static_cast<std::size_t>(entry.data),
                                               static_cast<std::size_t>(entry.packed_size));
  const auto damaged = [&](std::string_view what) -> void {
    throw FileError("the part " + entry.name + " is damaged: " + std::string(what));
  };
  std::uint64_t unpacked = 0;
  std::uint32_t crc = 0;
  const auto deliver = [&](std::string_view out) {
    unpacked += out.size();
    if (unpacked > entry.size) damaged("it unpacks to more than it says");
    crc = static_cast<std::uint32_t>(
        crc32_z(crc, reinterpret_cast<const Bytef*>(out.data()), out.size()));
    if (!out.empty()) fn(out);
  };
  if (entry.stored) {
    for (std::string_view rest = packed; !rest.empty();) {
      const std::size_t n = std::min(rest.size(), piece);
      deliver(rest.substr(0, n));
      rest.remove_prefix(n);
    }
  } else {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
    struct End {
      z_stream& z;
      ~End() { inflateEnd(&z); }
    } end{z};
    const std::unique_ptr<char[]> buffer(new char[piece]);
    std::string_view in = packed;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
      // zlib counts in 32 bits: the input is given a slice at a time.
      if (z.avail_in == 0 && !in.empty()) {
        const std::size_t n = std::min<std::size_t>(in.size(), 1u << 30);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        z.avail_in = static_cast<uInt>(n);
        in.remove_prefix(n);
      }
      z.next_out = reinterpret_cast<Bytef*>(buffer.get());
      z.avail_out = static_cast<uInt>(piece);
      status = inflate(&z, Z_NO_FLUSH);
      // No progress with room to write in: the input ran out or is no deflate stream.
      if (status == Z_BUF_ERROR)
        damaged(z.avail_in == 0 ? "it is cut short" : "its data is not valid");
      if (status == Z_MEM_ERROR) throw std::bad_alloc();
      if (status != Z_OK && status != Z_STREAM_END) damaged("its data is not valid");
      deliver(std::string_view(buffer.get(), piece - z.avail_out));
    }
  }
  if (unpacked != entry.size) damaged("it unpacks to less than it says");
  if (crc != entry.crc) damaged("its checksum does not match");
}

}  // namespace tableur::file
