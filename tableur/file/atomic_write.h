#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/machine/host_file.h"

namespace tableur::file {

// Called with the finished temporary file just before it replaces the target; a test can fail
// here to play a save interrupted at the last moment.
using BeforeReplace = std::function<void(const std::filesystem::path& temporary)>;

// Writes `bytes` into the new file, then commits it over its target, so that the target is
// always either the old file or the whole new one. On any failure the new file is removed, the
// target is left as it was, and FileError is thrown.
void WriteReplacing(platform::FileReplacement& file, std::string_view bytes,
                    const BeforeReplace& before_replace = {});

// The same beside a host path, flushed to disk before it replaces the target. A read-only
// target is refused, as the application refuses to save over one.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         const BeforeReplace& before_replace = {});

}  // namespace tableur::file
