#pragma once

// Reading zip archives held in memory: the central directory, each entry checked against its
// local header, and entries stored or deflated unpacked piece by piece with their checksum
// checked. Nothing else of the format is needed for workbook files: no encryption, no other
// compression, no archive split over several files.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tableur::file {

struct ZipDirectoryEntry {
  std::string name;               // UTF-8 (names in the old DOS code page are converted)
  std::uint64_t size = 0;         // unpacked, as the directory says
  std::uint64_t packed_size = 0;  // as held in the archive
  std::uint64_t data = 0;         // where the packed bytes start
  std::uint32_t crc = 0;
  bool stored = false;  // not deflated
};

// The entries of the zip archive `bytes` in the directory's order. Fails with FileError on bytes
// that are no zip archive, on a directory or a local header that is damaged or disagrees with
// the other, on more than `max_entries` entries, and on entries encrypted or compressed in a
// way other than deflate.
std::vector<ZipDirectoryEntry> ReadZipDirectory(std::string_view bytes, std::size_t max_entries);

// Calls `fn` with the unpacked bytes of `entry` of the archive `bytes` in order, a piece of at
// most `piece` bytes at a time, and checks that they are as many as the entry says and match
// its checksum. `fn` may throw to stop early. Fails with FileError naming what is wrong.
void UnpackZipEntry(std::string_view bytes, const ZipDirectoryEntry& entry, std::size_t piece,
                    const std::function<void(std::string_view)>& fn);

}  // namespace tableur::file
