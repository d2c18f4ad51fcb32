#include "tableur/file/package.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <memory>

#include "tableur/file/file_error.h"

namespace tableur::file {
namespace {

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

struct ArchiveCloser {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct SourceFreer {
  void operator()(zip_source_t* s) const { zip_source_free(s); }
};
struct FileCloser {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Source = std::unique_ptr<zip_source_t, SourceFreer>;
using EntryFile = std::unique_ptr<zip_file_t, FileCloser>;

std::string ErrorText(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

std::string ArchiveErrorText(zip_t* archive) {
  return zip_error_strerror(zip_get_error(archive));
}

// 1 January 2004, noon: any fixed instant will do.
constexpr std::time_t kFixedTime = 1'072'958'400;

}  // namespace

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
  return FromBytes(bytes, limits);
}

Package Package::FromBytes(std::string_view bytes, const PackageLimits& limits) {
  // libzip takes no bytes at all for an archive without entries; no workbook is empty.
  if (bytes.empty()) throw FileError("the file is empty");
  zip_error_t error;
  zip_error_init(&error);
  Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error));
  if (!source) throw FileError("the file cannot be read: " + ErrorText(&error));
  Archive archive(zip_open_from_source(source.get(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
  if (!archive) {
    const bool not_zip = zip_error_code_zip(&error) == ZIP_ER_NOZIP;
    const std::string text = ErrorText(&error);
    throw FileError(not_zip ? "the file is not a workbook package"
                            : "the package is damaged: " + text);
  }
  source.release();  // the archive owns it now

  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  if (count < 0) throw FileError("the package is damaged");
  if (static_cast<std::uint64_t>(count) > limits.max_entries) {
    throw FileError("the package holds too many parts");
  }

  Package package;
  std::uint64_t total = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
      throw FileError("the package is damaged: " + ArchiveErrorText(archive.get()));
    }
    std::string name = Normalised(stat.name);
    if (name.empty() || name.back() == '/') continue;  // a folder entry
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limits.max_part_size) {
      throw FileError("the part " + name + " is too large");
    }
    EntryFile entry(zip_fopen_index(archive.get(), i, 0));
    if (!entry) {
      throw FileError("the part " + name + " is damaged: " + ArchiveErrorText(archive.get()));
    }
    // The sizes in the directory may lie: what counts is what actually unpacks.
    std::string content;
    char buffer[64 * 1024];
    for (;;) {
      const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
      if (n < 0) {
        throw FileError("the part " + name + " is damaged: " +
                        std::string(zip_error_strerror(zip_file_get_error(entry.get()))));
      }
      if (n == 0) break;
      const auto got = static_cast<std::uint64_t>(n);
      if (content.size() + got > limits.max_part_size) {
        throw FileError("the part " + name + " is too large");
      }
      total += got;
      if (total > limits.max_total_size) throw FileError("the package unpacks to too much data");
      content.append(buffer, static_cast<std::size_t>(n));
    }
    if (package.Contains(name)) throw FileError("the package holds the part " + name + " twice");
    package.Put(std::move(name), std::move(content));
  }
  return package;
}

void Package::Put(std::string name, std::string content) {
  name = Normalised(name);
  auto key = Lower(name);
  if (auto it = index_.find(key); it != index_.end()) {
    parts_[it->second].content = std::move(content);
    return;
  }
  index_.emplace(std::move(key), parts_.size());
  parts_.push_back({std::move(name), std::move(content)});
}

const std::string* Package::Find(std::string_view name) const {
  auto it = index_.find(Lower(Normalised(name)));
  return it == index_.end() ? nullptr : &parts_[it->second].content;
}

std::vector<std::string> Package::Names() const {
  std::vector<std::string> names;
  names.reserve(parts_.size());
  for (const auto& part : parts_)
    names.push_back(part.name);
  return names;
}

std::string Package::ToBytes() const {
  zip_error_t error;
  zip_error_init(&error);
  Source sink(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!sink) throw FileError("the package cannot be written: " + ErrorText(&error));
  zip_source_keep(sink.get());  // the archive's close must leave us the bytes
  Archive archive(zip_open_from_source(sink.get(), ZIP_TRUNCATE, &error));
  if (!archive) {
    zip_source_free(sink.get());  // drops the archive's reference
    throw FileError("the package cannot be written: " + ErrorText(&error));
  }
  for (const auto& part : parts_) {
    zip_source_t* data =
        zip_source_buffer(archive.get(), part.content.data(), part.content.size(), 0);
    if (!data) throw FileError("the package cannot be written: " + ArchiveErrorText(archive.get()));
    const zip_int64_t index =
        zip_file_add(archive.get(), part.name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
      zip_source_free(data);
      throw FileError("the package cannot be written: " + ArchiveErrorText(archive.get()));
    }
    zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
    zip_file_set_mtime(archive.get(), static_cast<zip_uint64_t>(index), kFixedTime, 0);
  }
  if (zip_close(archive.get()) != 0) {
    throw FileError("the package cannot be written: " + ArchiveErrorText(archive.get()));
  }
  archive.release();  // closed

  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(sink.get(), &stat) != 0 || zip_source_open(sink.get()) != 0) {
    throw FileError("the package cannot be written");
  }
  std::string bytes(static_cast<std::size_t>(stat.size), '\0');
  const zip_int64_t n = zip_source_read(sink.get(), bytes.data(), bytes.size());
  zip_source_close(sink.get());
  if (n < 0 || static_cast<std::uint64_t>(n) != stat.size) {
    throw FileError("the package cannot be written");
  }
  return bytes;
}

}  // namespace tableur::file
