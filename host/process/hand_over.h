#pragma once

#include <filesystem>

namespace host::process {

// Replaces the running program by `program` with the same arguments (argv[0] included, so
// that its messages still name d52807). `content` is the course's content folder that this
// program found: the other one, installed elsewhere, is told it through D52807_DATA_DIR
// unless the user set that variable. Marks the run as handed over (kHandedOverVariable).
// Returns only when the program could not be started, with the error number.
int HandOver(const std::filesystem::path& program, char** argv,
             const std::filesystem::path& content);

// Whether this run was handed over to this program; clears the mark, so that what this
// program starts in turn does not inherit it.
bool TakeHandedOver();

}  // namespace host::process
