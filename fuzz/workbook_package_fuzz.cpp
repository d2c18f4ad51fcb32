// Workbook files: any bytes, read as the container and then as a workbook.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/course.h"
#include "tableur/file/file_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tableur::file::Package package;
  try {
    package =
        tableur::file::Package::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const tableur::file::FileError&) {
    return 0;
  }
  fuzz::OpenAndReopen(package);
  return 0;
}
