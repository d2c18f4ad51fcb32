#pragma once

// The container of a workbook file: a zip of named parts, read and written whole, in memory.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tableur::file {

// Bounds on what reading a package may unpack, so that a hostile file (a zip bomb, millions of
// entries) fails cleanly instead of exhausting memory.
struct PackageLimits {
  std::size_t max_entries = 10'000;
  std::uint64_t max_part_size = 64ull << 20;
  std::uint64_t max_total_size = 256ull << 20;
};

class Package {
 public:
  // Reads every part of the zip file; fails with FileError on a file that is not a zip, a
  // damaged entry, or one beyond the limits. The file is only read.
  static Package Read(const std::filesystem::path& path, const PackageLimits& limits = {});
  static Package FromBytes(std::string_view bytes, const PackageLimits& limits = {});

  // Adds a part or replaces its content; names have no leading "/" ("xl/workbook.xml").
  void Put(std::string name, std::string content);
  // A part by name, or null. Part names are matched without regard to letter case, as the
  // packaging conventions say.
  const std::string* Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Find(name) != nullptr; }
  // The part names in the order they were added or read.
  std::vector<std::string> Names() const;
  std::size_t Size() const { return parts_.size(); }

  // The zip file's bytes, parts in order, deflated, with a fixed time stamp so that the same
  // package always gives the same bytes.
  std::string ToBytes() const;

 private:
  struct Part {
    std::string name;
    std::string content;
  };
  std::vector<Part> parts_;
  std::unordered_map<std::string, std::size_t> index_;  // lower-case name to position
};

}  // namespace tableur::file
