#pragma once

// Writing zip archives: parts deflated with zlib, alone or piece by piece as they are made,
// and the container around them.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tableur::file {

// A part as a zip entry holds it: the raw deflate stream (or the bytes themselves, for a part
// too small to gain from deflating) and what the entry records of it.
struct DeflatedPart {
  std::string data;
  std::uint32_t crc = 0;
  std::uint64_t size = 0;  // unpacked
  bool stored = false;     // `data` is the part itself
};

// Deflates a part from pieces, keeping only its compressed bytes.
class PartDeflater {
 public:
  // `size_hint`: the part's size when known beforehand, which lets a small part be deflated
  // with a small window (the same bytes as the largest window would give); 0: unknown.
  explicit PartDeflater(std::uint64_t size_hint = 0);
  ~PartDeflater();
  PartDeflater(const PartDeflater&) = delete;
  PartDeflater& operator=(const PartDeflater&) = delete;

  void Write(std::string_view piece);
  std::uint64_t Size() const { return part_.size; }
  DeflatedPart Finish();

  // Parts smaller than this are stored: deflating them would cost more time than it saves.
  static constexpr std::size_t kStoredBelow = 4096;

 private:
  void Start();
  void Run(std::string_view piece, bool last);

  std::uint64_t size_hint_;
  std::string held_;  // the first bytes, until the part proves large enough to deflate
  struct Stream;
  std::unique_ptr<Stream> stream_;  // none until then
  DeflatedPart part_;
};

DeflatedPart Deflate(std::string_view content);

struct ZipEntry {
  std::string_view name;  // UTF-8
  const DeflatedPart* part;
};

// The archive of the entries in their order, every one stamped with the same fixed time so
// that the same entries always give the same bytes. Fails with FileError when the archive
// would need the zip64 extensions (entries or offsets beyond 4 GiB, more than 65 535 entries).
std::string ZipArchive(const std::vector<ZipEntry>& entries);

}  // namespace tableur::file
