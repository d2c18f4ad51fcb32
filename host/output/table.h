#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host::output {

// Rows as columns padded to their widest cell, two spaces apart, a rule of "-" under the
// first row (the headings). The last column is not padded. Within `max_width` columns (0: no
// limit), the last column's texts wrap at word boundaries and stay in their column, and its
// rule is no wider than the room left for it.
std::string RenderTable(const std::vector<std::vector<std::string>>& rows,
                        std::size_t max_width = 0);

}  // namespace host::output
