#include "tableur/file/open_xml_store.h"

#include <optional>
#include <system_error>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "tableur/file/file_error.h"
#include "tableur/file/workbook_cache.h"
#include "tableur/file/workbook_reader.h"
#include "tableur/file/workbook_writer.h"

namespace tableur::file {
namespace {

[[noreturn]] void Raise(std::string description) {
  throw automation::AutomationError(automation::errc::ApplicationDefined, kApplicationSource,
                                    std::move(description));
}

[[noreturn]] void CannotOpen(std::string_view display_name, std::string_view why) {
  Raise("'" + std::string(display_name) + "' cannot be opened: " + std::string(why) + ".");
}

[[noreturn]] void CannotSave(std::string_view display_name, std::string_view why) {
  Raise("'" + std::string(display_name) + "' cannot be saved: " + std::string(why) +
        ". The file as it was is kept.");
}

}  // namespace

std::shared_ptr<model::Workbook> OpenXmlStore::Load(const platform::HostFile& file,
                                                    std::string_view display_name,
                                                    const automation::RegionalSettings& rs) {
  try {
    // A zip never holds less than its central directory: a file larger than everything it may
    // unpack is refused before it is read.
    if (file.Size() > options_.limits.max_total_size) throw FileError("the file is too large");
    // The same bytes read under the same settings give the same workbook again.
    const std::string bytes = file.ReadAll();
    const WorkbookCache::Reading reading{bytes, rs, options_.limits};
    auto& cache = WorkbookCache::Shared();
    if (auto workbook = cache.Find(reading)) return workbook;
    auto workbook = ReadWorkbook(Package::FromBytes(bytes, options_.limits), rs);
    cache.Keep(reading, *workbook);
    return workbook;
  } catch (const std::system_error& e) {
    CannotOpen(display_name, e.what());
  } catch (const FileError& e) {
    CannotOpen(display_name, e.what());
  } catch (const automation::AutomationError& e) {
    // The model refusing what the file holds (a name it cannot take, ...).
    Raise("'" + std::string(display_name) + "' cannot be opened: " + e.Description());
  } catch (const std::bad_alloc&) {
    CannotOpen(display_name, "not enough memory");
  }
}

void OpenXmlStore::Save(const model::Workbook& workbook, platform::FileReplacement& file,
                        std::string_view display_name) {
  try {
    WriteReplacing(file, WriteWorkbook(workbook, options_.limits).ToBytes(options_.limits),
                   options_.before_replace);
  } catch (const FileError& e) {
    CannotSave(display_name, e.what());
  } catch (const std::bad_alloc&) {
    CannotSave(display_name, "not enough memory");
  }
}

std::shared_ptr<model::Workbook> OpenXmlStore::Load(const std::filesystem::path& file,
                                                    std::string_view display_name,
                                                    const automation::RegionalSettings& rs) {
  platform::HostFile opened;
  try {
    opened = platform::OpenRegularFile(file);
  } catch (const std::system_error& e) {
    CannotOpen(display_name, e.what());
  }
  return Load(opened, display_name, rs);
}

void OpenXmlStore::Save(const model::Workbook& workbook, const std::filesystem::path& file,
                        std::string_view display_name) {
  std::optional<platform::FileReplacement> replacement;
  try {
    replacement.emplace(platform::FileReplacement::Beside(file, true));
  } catch (const std::system_error& e) {
    CannotSave(display_name, e.what());
  }
  Save(workbook, *replacement, display_name);
}

}  // namespace tableur::file
