#pragma once

#include <string>
#include <vector>

namespace host::output {

// Rows as columns padded to their widest cell, two spaces apart, a rule of "-" under the
// first row (the headings). The last column is not padded.
std::string RenderTable(const std::vector<std::vector<std::string>>& rows);

}  // namespace host::output
