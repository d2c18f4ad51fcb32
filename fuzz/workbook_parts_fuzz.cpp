// The parts of workbook files: the first byte picks a part of one of the course's workbooks,
// the rest replaces its content. The container is sound, so every input reaches the parts'
// readers.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/course.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto* packages = new std::vector<tableur::file::Package>(fuzz::CoursePackages());
  static const auto* slots = new std::vector<fuzz::PartSlot>(fuzz::PartSlots(*packages));
  if (size == 0) return 0;
  const fuzz::PartSlot& slot = (*slots)[data[0] % slots->size()];
  tableur::file::Package package = (*packages)[slot.package];
  package.Put(slot.name, std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  fuzz::OpenAndReopen(package);
  return 0;
}
