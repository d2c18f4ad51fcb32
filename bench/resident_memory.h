#pragma once

// The process's resident memory, as the kernel counts it, so that a job's peak reads the same
// here as in a peer's process: the peak is reset before the job and read after it.

#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <string>

namespace bench {

// "VmRSS" or "VmHWM" of /proc/self/status, in bytes; 0 when it cannot be read.
inline std::size_t StatusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string key;
  std::size_t kilobytes = 0;
  while (status >> key) {
    if (key == field + ":") {
      status >> kilobytes;
      return kilobytes * 1024;
    }
    status.ignore(4096, '\n');
  }
  return 0;
}

// The resident memory now, what the allocator keeps free given back first.
inline std::size_t ResidentBytes() {
  ::malloc_trim(0);
  return StatusBytes("VmRSS");
}

// Starts a new peak at the resident memory of now.
inline void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

inline std::size_t PeakBytes() {
  return StatusBytes("VmHWM");
}

}  // namespace bench
