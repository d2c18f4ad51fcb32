#include "tableur/file/package.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "tableur/file/file_error.h"
#include "tableur/file/zip_reader.h"

namespace tableur::file {
namespace {

// Parts up to this size are unpacked when the file is read; larger ones when they are read.
constexpr std::uint64_t kUnpackedOnReading = 4ull << 20;
constexpr std::size_t kPiece = 64 * 1024;

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string Normalised(std::string_view name) {
  while (!name.empty() && name.front() == '/')
    name.remove_prefix(1);
  return std::string(name);
}

[[noreturn]] void TooLarge(const std::string& name) {
  throw FileError("the part " + name + " is too large");
}

// Pieces of at most this size, and no larger than the part needs.
std::size_t PieceFor(std::uint64_t size) {
  return static_cast<std::size_t>(
      std::min<std::uint64_t>(kPiece, std::max<std::uint64_t>(size, 1)));
}

}  // namespace

struct Package::Part {
  std::string name;
  mutable std::optional<std::string> content;  // unpacked
  std::optional<DeflatedPart> deflated;        // written piece by piece
  std::optional<std::size_t> entry;            // still packed in the archive read
  std::uint64_t size = 0;                      // what the archive says it unpacks to
  mutable bool checked = false;                // unpacked whole once
};

struct Package::Archive {
  std::string bytes;
  std::vector<ZipDirectoryEntry> entries;
};

Package::Package() = default;
Package::~Package() = default;
Package::Package(Package&&) noexcept = default;
Package& Package::operator=(Package&&) noexcept = default;

Package::Package(const Package& other)
    : index_(other.index_), archive_(other.archive_), limits_(other.limits_) {
  parts_.reserve(other.parts_.size());
  for (const auto& part : other.parts_)
    parts_.push_back(std::make_unique<Part>(*part));
}

Package& Package::operator=(const Package& other) {
  if (this != &other) *this = Package(other);
  return *this;
}

Package Package::Read(const std::filesystem::path& path, const PackageLimits& limits) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("the file cannot be read");
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) throw FileError("the file cannot be read");
  // A zip never holds less than its central directory: a file larger than everything it may
  // unpack is refused before it is read.
  if (size > limits.max_total_size) throw FileError("the file is too large");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    throw FileError("the file cannot be read");
  }
  return FromBytes(std::move(bytes), limits);
}

Package Package::FromBytes(std::string bytes, const PackageLimits& limits) {
  // No workbook is empty.
  if (bytes.empty()) throw FileError("the file is empty");
  Package package;
  package.limits_ = limits;
  package.archive_ = std::make_shared<Archive>();
  Archive& archive = *package.archive_;
  archive.bytes = std::move(bytes);

  archive.entries = ReadZipDirectory(archive.bytes, limits.max_entries);

  std::uint64_t total = 0;
  for (std::size_t i = 0; i < archive.entries.size(); ++i) {
    const ZipDirectoryEntry& entry = archive.entries[i];
    std::string name = Normalised(entry.name);
    if (name.empty() || name.back() == '/') continue;  // a folder entry
    if (entry.size > limits.max_part_size) TooLarge(name);
    total += entry.size;
    if (total > limits.max_total_size) throw FileError("the package unpacks to too much data");
    if (package.Contains(name)) throw FileError("the package holds the part " + name + " twice");

    Part& part = package.Slot(name);
    part.entry = i;
    part.size = entry.size;
    if (part.size <= kUnpackedOnReading) {
      std::string content;
      content.reserve(static_cast<std::size_t>(part.size));
      package.Unpack(part, [&](std::string_view piece) { content += piece; });
      part.content = std::move(content);
    }
  }
  return package;
}

// The directory's sizes may lie: what counts is what actually unpacks, which may not differ
// from what the directory said (so that what the limits let in is what is unpacked).
void Package::Unpack(const Part& part, const std::function<void(std::string_view)>& fn) const {
  UnpackZipEntry(archive_->bytes, archive_->entries[*part.entry], PieceFor(part.size + 1), fn);
  part.checked = true;
}

Package::Part& Package::Slot(std::string name) {
  auto key = Lower(name);
  if (auto it = index_.find(key); it != index_.end()) {
    Part& part = *parts_[it->second];
    part = Part();
    part.name = std::move(name);
    return part;
  }
  index_.emplace(std::move(key), parts_.size());
  parts_.push_back(std::make_unique<Part>());
  parts_.back()->name = std::move(name);
  return *parts_.back();
}

void Package::Put(std::string name, std::string content) {
  name = Normalised(name);
  // A part replaced keeps its place and the name it was given first.
  if (Part* existing = FindPart(name)) name = existing->name;
  Slot(std::move(name)).content = std::move(content);
}

Package::Part* Package::FindPart(std::string_view name) const {
  auto it = index_.find(Lower(Normalised(name)));
  return it == index_.end() ? nullptr : parts_[it->second].get();
}

bool Package::Contains(std::string_view name) const {
  return FindPart(name) != nullptr;
}

const std::string* Package::Find(std::string_view name) const {
  const Part* part = FindPart(name);
  if (!part) return nullptr;
  const std::uint64_t size = part->content    ? part->content->size()
                             : part->deflated ? part->deflated->size
                                              : part->size;
  if (size > limits_.max_whole_part_size) TooLarge(part->name);
  if (!part->content) {
    std::string content;
    content.reserve(static_cast<std::size_t>(size));
    Stream(part->name, [&](std::string_view piece) { content += piece; });
    part->content = std::move(content);
  }
  return &*part->content;
}

bool Package::Stream(std::string_view name, const std::function<void(std::string_view)>& fn) const {
  const Part* part = FindPart(name);
  if (!part) return false;
  if (part->content) {
    fn(*part->content);
  } else if (part->deflated) {
    const DeflatedPart& d = *part->deflated;
    UnpackZipEntry(d.data, {part->name, d.size, d.data.size(), 0, d.crc, d.stored},
                   PieceFor(d.size), fn);
  } else {
    Unpack(*part, fn);
  }
  return true;
}

void Package::CheckUnread() const {
  for (const auto& part : parts_) {
    if (part->entry && !part->checked) Unpack(*part, [](std::string_view) {});
  }
}

std::vector<std::string> Package::Names() const {
  std::vector<std::string> names;
  names.reserve(parts_.size());
  for (const auto& part : parts_)
    names.push_back(part->name);
  return names;
}

Package::PartWriter::PartWriter(Package& package, std::string name, const PackageLimits& limits)
    : package_(&package),
      name_(std::move(name)),
      max_size_(limits.max_part_size),
      deflater_(std::make_unique<PartDeflater>()) {}

Package::PartWriter::PartWriter(PartWriter&&) noexcept = default;
Package::PartWriter::~PartWriter() = default;

void Package::PartWriter::Write(std::string_view piece) {
  if (deflater_->Size() + piece.size() > max_size_) {
    throw FileError("the part " + name_ + " would be too large for a workbook file");
  }
  deflater_->Write(piece);
}

void Package::PartWriter::Close() {
  auto part = deflater_->Finish();
  std::string name = Normalised(name_);
  if (Part* existing = package_->FindPart(name)) name = existing->name;
  package_->Slot(std::move(name)).deflated = std::move(part);
}

Package::PartWriter Package::WritePart(std::string name, const PackageLimits& limits) {
  return PartWriter(*this, std::move(name), limits);
}

std::string Package::ToBytes(const PackageLimits& limits) const {
  if (parts_.size() > limits.max_entries) {
    throw FileError("the workbook has too many parts for a workbook file");
  }
  std::vector<DeflatedPart> deflated(parts_.size());
  std::vector<ZipEntry> entries;
  entries.reserve(parts_.size());
  std::uint64_t total = 0;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const Part& part = *parts_[i];
    const DeflatedPart* data = part.deflated ? &*part.deflated : nullptr;
    if (!data) {
      const std::uint64_t size = part.content ? part.content->size() : part.size;
      if (size > limits.max_whole_part_size) {
        throw FileError("the part " + part.name + " would be too large for a workbook file");
      }
      const std::string& content = *Find(part.name);
      deflated[i] = Deflate(content);
      data = &deflated[i];
    }
    if (data->size > limits.max_part_size) {
      throw FileError("the part " + part.name + " would be too large for a workbook file");
    }
    total += data->size;
    if (total > limits.max_total_size) {
      throw FileError("the workbook would be too large for a workbook file");
    }
    entries.push_back({part.name, data});
  }
  return ZipArchive(entries);
}

}  // namespace tableur::file
