// The parts of workbook files: the first byte picks a part of one of the course's workbooks,
// the rest replaces its content. The container is sound, so every input reaches the parts'
// readers.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/course.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto* parts = new std::vector<fuzz::CoursePart>(fuzz::CourseParts());
  if (size == 0) return 0;
  const std::size_t replaced = data[0] % parts->size();
  fuzz::OpenAndReopen(
      fuzz::Assemble(*parts, (*parts)[replaced].package, replaced,
                     std::string(reinterpret_cast<const char*>(data) + 1, size - 1)));
  return 0;
}
