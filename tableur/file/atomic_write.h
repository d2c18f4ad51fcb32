#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace tableur::file {

// Called with the finished temporary file just before it replaces the target; a test can fail
// here to play a save interrupted at the last moment.
using BeforeReplace = std::function<void(const std::filesystem::path& temporary)>;

// Writes `bytes` to a new file beside `target`, flushes it to disk, then renames it over the
// target, so that the target is always either the old file or the whole new one. On any
// failure the temporary file is removed, the target is left as it was, and FileError is
// thrown. A read-only target is refused, as the application refuses to save over one.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         const BeforeReplace& before_replace = {});

}  // namespace tableur::file
