#pragma once

#include <filesystem>

namespace platform {

// A new, empty host folder for a throwaway run's drive (map it with `temporary_drive`): in
// memory where the system offers a folder there, the user's runtime folder ($XDG_RUNTIME_DIR)
// or else /dev/shm, and in the temporary folder otherwise. Named "d52807-XXXXXX"; the caller
// removes it. Fails with std::runtime_error when no folder can be made.
std::filesystem::path NewTemporaryDriveFolder();

}  // namespace platform
