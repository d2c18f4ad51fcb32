#include "tableur/file/atomic_write.h"

#include <system_error>

#include "tableur/file/file_error.h"

namespace tableur::file {

void WriteReplacing(platform::FileReplacement& file, std::string_view bytes,
                    const BeforeReplace& before_replace) {
  try {
    file.Write(bytes);
    if (before_replace) before_replace(file.TemporaryPath());
    file.Commit();
  } catch (const std::system_error& e) {
    throw FileError(e.what());
  }
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         const BeforeReplace& before_replace) {
  try {
    auto file = platform::FileReplacement::Beside(target, true);
    WriteReplacing(file, bytes, before_replace);
  } catch (const std::system_error& e) {
    throw FileError(e.what());
  }
}

}  // namespace tableur::file
