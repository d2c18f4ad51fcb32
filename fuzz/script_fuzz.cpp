// Scenario scripts: any bytes read as a script file, every line as a command.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "host/script/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  (void)host::script::ReadScript(in, "fuzz.scn");
  return 0;
}
