#pragma once

// The container of a workbook file: a zip of named parts. Small parts are held unpacked; a
// large one stays packed until it is read, piece by piece, so that a workbook of any size the
// grid allows is read and written without holding its sheets' XML whole.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tableur/file/zip_writer.h"

namespace tableur::file {

// What a full grid of 65 536 rows by 256 columns holds when each cell takes up to 255 bytes of
// XML: the largest sheet the application writes, and no more than a zip entry without the
// zip64 extensions may hold.
inline constexpr std::uint64_t kFullGridPartSize = std::uint64_t{65'536} * 256 * 255;

// Bounds on what a package may hold, so that a hostile file (a zip bomb, millions of entries)
// fails cleanly instead of exhausting memory or time. The writer keeps to the same bounds: a
// workbook beyond them is not saved, so that every file saved opens again.
struct PackageLimits {
  std::size_t max_entries = 10'000;
  // Any part, and all of them together, unpacked.
  std::uint64_t max_part_size = kFullGridPartSize;
  std::uint64_t max_total_size = kFullGridPartSize;
  // A part read whole into memory: all but the sheets and the shared texts, which are read
  // piece by piece.
  std::uint64_t max_whole_part_size = 64ull << 20;
  friend bool operator==(const PackageLimits&, const PackageLimits&) = default;
};

class Package {
 public:
  Package();
  ~Package();
  Package(Package&&) noexcept;
  Package& operator=(Package&&) noexcept;
  // A copy shares the file read, still packed, and holds its parts apart.
  Package(const Package& other);
  Package& operator=(const Package& other);

  // Reads the zip file and unpacks its parts, all but the large ones, which are checked when
  // they are read or by CheckUnread; fails with FileError on a file that is not a zip, a
  // damaged entry, or one beyond the limits. The file is only read.
  static Package Read(const std::filesystem::path& path, const PackageLimits& limits = {});
  static Package FromBytes(std::string bytes, const PackageLimits& limits = {});
  static Package FromBytes(std::string_view bytes, const PackageLimits& limits = {}) {
    return FromBytes(std::string(bytes), limits);
  }

  // Adds a part or replaces its content; names have no leading "/" ("xl/workbook.xml").
  void Put(std::string name, std::string content);

  // A part written piece by piece and deflated as it comes: only its compressed bytes are
  // kept. It takes its place in the package when closed (a part left unclosed is not added).
  // Fails with FileError once the part grows beyond the limits.
  class PartWriter {
   public:
    PartWriter(PartWriter&&) noexcept;
    ~PartWriter();
    void Write(std::string_view piece);
    void Close();

   private:
    friend class Package;
    PartWriter(Package& package, std::string name, const PackageLimits& limits);
    Package* package_;
    std::string name_;
    std::uint64_t max_size_;
    std::unique_ptr<PartDeflater> deflater_;
  };
  PartWriter WritePart(std::string name, const PackageLimits& limits = {});

  // A part by name, or null; a part held packed is unpacked and held from then on. A part
  // beyond max_whole_part_size fails with FileError. Part names are matched without regard to
  // letter case, as the packaging conventions say.
  const std::string* Find(std::string_view name) const;
  bool Contains(std::string_view name) const;
  // Calls `fn` with the part's bytes in order, a piece at a time, without holding the part
  // whole; false when there is no such part. Fails with FileError as Read does.
  bool Stream(std::string_view name, const std::function<void(std::string_view)>& fn) const;
  // Unpacks the large parts that no one read, so that damage anywhere in a file is found.
  void CheckUnread() const;

  // The part names in the order they were added or read.
  std::vector<std::string> Names() const;
  std::size_t Size() const { return parts_.size(); }

  // The zip file's bytes, parts in order, deflated, with a fixed time stamp so that the same
  // package always gives the same bytes. Fails with FileError beyond the limits.
  std::string ToBytes(const PackageLimits& limits = {}) const;

 private:
  struct Part;
  struct Archive;
  Part* FindPart(std::string_view name) const;
  Part& Slot(std::string name);
  void Unpack(const Part& part, const std::function<void(std::string_view)>& fn) const;

  std::vector<std::unique_ptr<Part>> parts_;
  std::unordered_map<std::string, std::size_t> index_;  // lower-case name to position
  std::shared_ptr<Archive> archive_;                    // where the packed parts are read from
  PackageLimits limits_;
};

}  // namespace tableur::file
