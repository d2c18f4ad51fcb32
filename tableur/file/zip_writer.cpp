#include "tableur/file/zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

#include "tableur/file/file_error.h"

namespace tableur::file {
namespace {

// Workbooks are saved often and read rarely: a fast level, whose files are a little larger.
constexpr int kLevel = 2;
constexpr int kLargestWindowBits = 15;

// A window just large enough for a part of `size` bytes: the same deflate stream as the
// largest window, without setting up and clearing the largest tables for a small part.
int WindowBits(std::uint64_t size) {
  int bits = 9;  // zlib's smallest
  while (bits < kLargestWindowBits && (std::uint64_t{1} << bits) < size)
    ++bits;
  return bits;
}

// 1 January 2004, noon, as the entries' MS-DOS time and date: any fixed instant will do.
constexpr std::uint16_t kDosTime = 12 << 11;
constexpr std::uint16_t kDosDate = ((2004 - 1980) << 9) | (1 << 5) | 1;

constexpr std::uint32_t kLocalHeader = 0x04034b50;
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr std::uint16_t kVersionMadeBy = 20;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint16_t kUtf8Name = 1 << 11;

void Put16(std::string& out, std::uint64_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint64_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, (v >> 16) & 0xFFFF);
}

[[noreturn]] void TooLarge() {
  throw FileError("the workbook is too large for a workbook file");
}

void Check32(std::uint64_t v) {
  if (v >= std::numeric_limits<std::uint32_t>::max()) TooLarge();
}

bool Ascii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What the local and the central headers share, from "version needed" to the name's length.
void CommonFields(std::string& out, const ZipEntry& e) {
  Put16(out, e.part->stored ? 10 : 20);  // the version of zip that reads the entry
  Put16(out, Ascii(e.name) ? 0 : kUtf8Name);
  Put16(out, e.part->stored ? kStored : kDeflated);
  Put16(out, kDosTime);
  Put16(out, kDosDate);
  Put32(out, e.part->crc);
  Put32(out, e.part->data.size());
  Put32(out, e.part->size);
  Put16(out, e.name.size());
}

}  // namespace

struct PartDeflater::Stream {
  z_stream z{};
  ~Stream() { deflateEnd(&z); }
};

PartDeflater::PartDeflater(std::uint64_t size_hint) : size_hint_(size_hint) {}

PartDeflater::~PartDeflater() = default;

void PartDeflater::Start() {
  auto stream = std::make_unique<Stream>();
  const int bits = size_hint_ == 0 ? kLargestWindowBits : WindowBits(size_hint_);
  // Raw deflate (negative bits), as zip entries hold it; hash tables sized to the window.
  if (deflateInit2(&stream->z, kLevel, Z_DEFLATED, -bits, std::max(1, bits - 7),
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  stream_ = std::move(stream);
  Run(held_, false);
  std::string().swap(held_);
}

void PartDeflater::Run(std::string_view piece, bool last) {
  z_stream& z = stream_->z;
  // zlib counts in 32 bits: a larger piece goes in slices.
  constexpr std::size_t kSlice = 1u << 30;
  do {
    const std::size_t n = std::min(piece.size(), kSlice);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
    z.avail_in = static_cast<uInt>(n);
    piece.remove_prefix(n);
    const int flush = last && piece.empty() ? Z_FINISH : Z_NO_FLUSH;
    int status = Z_OK;
    do {
      std::string& out = part_.data;
      const std::size_t room = std::max<std::size_t>(deflateBound(&z, z.avail_in), 4096);
      const std::size_t used = out.size();
      out.resize(used + room);
      z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
      z.avail_out = static_cast<uInt>(room);
      status = deflate(&z, flush);
      out.resize(used + (room - z.avail_out));
      if (status == Z_STREAM_ERROR) throw FileError("the workbook cannot be compressed");
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
  } while (!piece.empty());
}

void PartDeflater::Write(std::string_view piece) {
  if (piece.empty()) return;
  part_.crc = static_cast<std::uint32_t>(
      crc32_z(part_.crc, reinterpret_cast<const Bytef*>(piece.data()), piece.size()));
  part_.size += piece.size();
  if (stream_) {
    Run(piece, false);
    return;
  }
  held_ += piece;
  if (held_.size() >= kStoredBelow) Start();
}

DeflatedPart PartDeflater::Finish() {
  if (stream_) {
    Run({}, true);
    part_.data.shrink_to_fit();
  } else {
    part_.data = std::move(held_);
    part_.stored = true;
  }
  return std::move(part_);
}

DeflatedPart Deflate(std::string_view content) {
  PartDeflater deflater(std::max<std::uint64_t>(content.size(), 1));
  deflater.Write(content);
  return deflater.Finish();
}

std::string ZipArchive(const std::vector<ZipEntry>& entries) {
  if (entries.size() >= std::numeric_limits<std::uint16_t>::max()) TooLarge();
  std::size_t total = 22;
  for (const auto& e : entries)
    total += 30 + 46 + 2 * e.name.size() + e.part->data.size();
  std::string out;
  out.reserve(total);

  std::vector<std::uint64_t> offsets;
  offsets.reserve(entries.size());
  for (const auto& e : entries) {
    Check32(e.part->size);
    Check32(out.size());
    offsets.push_back(out.size());
    Put32(out, kLocalHeader);
    CommonFields(out, e);
    Put16(out, 0);  // no extra field
    out += e.name;
    out += e.part->data;
  }
  const std::uint64_t directory = out.size();
  Check32(directory);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    Put32(out, kCentralHeader);
    Put16(out, kVersionMadeBy);
    CommonFields(out, e);
    Put16(out, 0);  // extra field
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk
    Put16(out, 0);  // internal attributes
    Put32(out, 0);  // external attributes
    Put32(out, offsets[i]);
    out += e.name;
  }
  const std::uint64_t directory_size = out.size() - directory;
  Check32(directory_size);
  Put32(out, kEndOfCentralDirectory);
  Put16(out, 0);  // this disk
  Put16(out, 0);  // the directory's disk
  Put16(out, entries.size());
  Put16(out, entries.size());
  Put32(out, directory_size);
  Put32(out, directory);
  Put16(out, 0);  // comment
  return out;
}

}  // namespace tableur::file
