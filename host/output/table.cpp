#include "host/output/table.h"

#include <algorithm>

#include "host/output/display_width.h"

namespace host::output {

namespace {

std::string Padded(const std::string& s, std::size_t width) {
  return s + std::string(width > DisplayWidth(s) ? width - DisplayWidth(s) : 0, ' ');
}

}  // namespace

std::string RenderTable(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  std::string out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      out +=
          (c ? "  " : "") + (c + 1 < rows[r].size() ? Padded(rows[r][c], widths[c]) : rows[r][c]);
    }
    out += "\n";
    if (r == 0) {
      for (std::size_t c = 0; c < widths.size(); ++c)
        out += (c ? "  " : "") + std::string(widths[c], '-');
      out += "\n";
    }
  }
  return out;
}

}  // namespace host::output
