#include "tableur/file/open_xml_store.h"

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "tableur/file/file_error.h"
#include "tableur/file/workbook_reader.h"
#include "tableur/file/workbook_writer.h"

namespace tableur::file {
namespace {

[[noreturn]] void Raise(std::string description) {
  throw automation::AutomationError(automation::errc::ApplicationDefined, kApplicationSource,
                                    std::move(description));
}

}  // namespace

std::shared_ptr<model::Workbook> OpenXmlStore::Load(const std::filesystem::path& file,
                                                    std::string_view display_name,
                                                    const automation::RegionalSettings& rs) {
  try {
    return ReadWorkbook(Package::Read(file, options_.limits), rs);
  } catch (const FileError& e) {
    Raise("'" + std::string(display_name) + "' cannot be opened: " + e.what() + ".");
  } catch (const automation::AutomationError& e) {
    // The model refusing what the file holds (a name it cannot take, ...).
    Raise("'" + std::string(display_name) + "' cannot be opened: " + e.Description());
  } catch (const std::bad_alloc&) {
    Raise("'" + std::string(display_name) + "' cannot be opened: not enough memory.");
  }
}

void OpenXmlStore::Save(const model::Workbook& workbook, const std::filesystem::path& file,
                        std::string_view display_name) {
  try {
    WriteFileAtomically(file, WriteWorkbook(workbook).ToBytes(), options_.before_replace);
  } catch (const FileError& e) {
    Raise("'" + std::string(display_name) + "' cannot be saved: " + e.what() +
          ". The file as it was is kept.");
  } catch (const std::bad_alloc&) {
    Raise("'" + std::string(display_name) +
          "' cannot be saved: not enough memory. The file as it was is kept.");
  }
}

}  // namespace tableur::file
