#pragma once

// The files' DOS attributes where Linux file servers keep them: the `user.DOSATTRIB` extended
// attribute, in the layout Samba reads and writes.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform::machine {

// FILE_ATTRIBUTE_* bits, the same as the language's vb* constants.
inline constexpr std::uint32_t kReadOnly = 0x01;
inline constexpr std::uint32_t kHidden = 0x02;
inline constexpr std::uint32_t kSystem = 0x04;
inline constexpr std::uint32_t kDirectory = 0x10;
inline constexpr std::uint32_t kArchive = 0x20;

struct DosInfo {
  std::uint32_t attributes = 0;
  // Creation time in 100-nanosecond units since 1601 (NTTIME), when the blob holds one.
  std::optional<std::uint64_t> create_time;
};

// The value as Samba 4 writes it: an empty hexadecimal text, then the version 5 record with
// the attributes and the creation time (24 bytes, little-endian).
std::string EncodeDosAttrib(std::uint32_t attributes, std::uint64_t create_time);
// Reads the versions 1 to 5 of the record and the older hexadecimal text ("0x21"); none for a
// value it cannot read or whose attribute field is marked not valid.
std::optional<DosInfo> DecodeDosAttrib(std::string_view blob);

// The stored attributes of host files, in the extended attribute where the file system takes
// one and in a table of this process otherwise (keyed by device and inode, so that a rename
// keeps them).
class DosAttributeStore {
 public:
  explicit DosAttributeStore(bool use_extended_attributes)
      : use_extended_attributes_(use_extended_attributes) {}

  // The attributes stored for a file or folder; none when nothing was stored.
  std::optional<std::uint32_t> Read(const std::string& host) const;
  // Stores the attributes; false when the entry cannot take them (it vanished).
  bool Write(const std::string& host, std::uint32_t attributes);
  // Drops what the table holds for an entry about to be removed.
  void Forget(const std::string& host);

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  static std::optional<Key> KeyOf(const std::string& host);

  bool use_extended_attributes_;
  std::map<Key, std::uint32_t> table_;
};

}  // namespace platform::machine
