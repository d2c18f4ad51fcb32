#include "platform/machine/dos_attributes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <array>
#include <cerrno>

namespace platform::machine {

namespace {

constexpr const char* kAttributeName = "user.DOSATTRIB";
constexpr std::uint32_t kValidAttrib = 0x01;      // XATTR_DOSINFO_ATTRIB
constexpr std::uint32_t kValidCreateTime = 0x10;  // XATTR_DOSINFO_CREATE_TIME
// Seconds from 1601-01-01 to 1970-01-01, in NTTIME units.
constexpr std::uint64_t kUnixEpochAsNtTime = 116444736000000000ULL;

std::uint32_t Read32(std::string_view b, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i)
    v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}

std::uint16_t Read16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::uint64_t Read64(std::string_view b, std::size_t at) {
  return static_cast<std::uint64_t>(Read32(b, at)) |
         (static_cast<std::uint64_t>(Read32(b, at + 4)) << 32);
}

void Put(std::string& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::optional<std::uint32_t> ParseHex(std::string_view text) {
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return {};
  std::uint32_t v = 0;
  for (std::size_t i = 2; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return {};
    }
    if (v > 0x0FFFFFFF) return {};
    v = (v << 4) | static_cast<std::uint32_t>(digit);
  }
  return v;
}

std::size_t AlignUp(std::size_t n, std::size_t to) {
  return (n + to - 1) / to * to;
}

// The NDR record after the hexadecimal text: version, union level, then the version's fields.
std::optional<DosInfo> DecodeRecord(std::string_view blob, std::size_t text_end) {
  const std::size_t version_at = AlignUp(text_end + 1, 2);
  if (blob.size() < version_at + 4) return {};
  const std::uint16_t version = Read16(blob, version_at);
  if (Read16(blob, version_at + 2) != version) return {};
  const std::size_t info = AlignUp(version_at + 4, 4);
  DosInfo out;
  switch (version) {
    case 1:  // attrib, ea_size, size, alloc_size, create_time, change_time
      if (blob.size() < info + 4) return {};
      out.attributes = Read32(blob, info);
      return out;
    case 2:  // flags, attrib, ...
    case 3:  // valid_flags, attrib, ea_size, size, alloc_size, create_time
    case 4:  // valid_flags, attrib, itime, create_time
    case 5:  // valid_flags, attrib, create_time
    {
      if (blob.size() < info + 8) return {};
      const std::uint32_t flags = Read32(blob, info);
      if (version >= 3 && !(flags & kValidAttrib)) return {};
      out.attributes = Read32(blob, info + 4);
      if (version == 5 && (flags & kValidCreateTime) && blob.size() >= info + 16) {
        out.create_time = Read64(blob, info + 8);
      }
      return out;
    }
    default:
      return {};
  }
}

std::uint64_t CreateTimeOf(const std::string& host) {
  struct statx sx {};
  if (::statx(AT_FDCWD, host.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) != 0) {
    return kUnixEpochAsNtTime;
  }
  const auto& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
  return kUnixEpochAsNtTime + static_cast<std::uint64_t>(t.tv_sec) * 10000000ULL + t.tv_nsec / 100;
}

// The file system takes no extended attribute of this kind here.
bool Unsupported(int error) {
  return error == ENOTSUP || error == EPERM;
}

std::optional<std::string> GetBlob(const std::string& host, int& error) {
  std::array<char, 256> buffer{};
  const ssize_t n = ::getxattr(host.c_str(), kAttributeName, buffer.data(), buffer.size());
  if (n < 0) {
    error = errno;
    return {};
  }
  error = 0;
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

}  // namespace

std::string EncodeDosAttrib(std::uint32_t attributes, std::uint64_t create_time) {
  std::string out;
  Put(out, 0, 2);  // empty hexadecimal text and its padding
  Put(out, 5, 2);  // version
  Put(out, 5, 2);  // union level
  Put(out, 0, 2);  // padding
  Put(out, kValidAttrib | kValidCreateTime, 4);
  Put(out, attributes, 4);
  Put(out, create_time, 8);
  return out;
}

std::optional<DosInfo> DecodeDosAttrib(std::string_view blob) {
  const std::size_t text_end = blob.find('\0');
  const std::string_view text = blob.substr(0, text_end);
  if (text_end != std::string_view::npos) {
    if (auto record = DecodeRecord(blob, text_end)) return record;
  }
  // The older layout: the hexadecimal text alone.
  if (auto v = ParseHex(text)) return DosInfo{*v, {}};
  return {};
}

std::optional<DosAttributeStore::Key> DosAttributeStore::KeyOf(const std::string& host) {
  struct stat st {};
  if (::stat(host.c_str(), &st) != 0) return {};
  return Key{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

std::optional<std::uint32_t> DosAttributeStore::Read(const std::string& host) const {
  if (use_extended_attributes_) {
    int error = 0;
    if (auto blob = GetBlob(host, error)) {
      if (auto info = DecodeDosAttrib(*blob)) return info->attributes;
    }
  }
  // Entries whose file system refused the extended attribute are in the table.
  if (table_.empty()) return {};
  const auto key = KeyOf(host);
  if (!key) return {};
  const auto it = table_.find(*key);
  if (it == table_.end()) return {};
  return it->second;
}

bool DosAttributeStore::Write(const std::string& host, std::uint32_t attributes) {
  if (use_extended_attributes_) {
    int error = 0;
    std::optional<std::uint64_t> create_time;
    if (auto blob = GetBlob(host, error)) {
      if (auto info = DecodeDosAttrib(*blob)) create_time = info->create_time;
    }
    if (!Unsupported(error)) {
      const std::string blob =
          EncodeDosAttrib(attributes, create_time.value_or(CreateTimeOf(host)));
      if (::setxattr(host.c_str(), kAttributeName, blob.data(), blob.size(), 0) == 0) return true;
      if (!Unsupported(errno)) return false;
    }
  }
  const auto key = KeyOf(host);
  if (!key) return false;
  table_[*key] = attributes;
  return true;
}

void DosAttributeStore::Forget(const std::string& host) {
  if (const auto key = KeyOf(host)) table_.erase(*key);
}

}  // namespace platform::machine
