#include "host/output/table.h"

#include <algorithm>

#include "host/output/display_width.h"
#include "host/output/terminal.h"

namespace host::output {

namespace {

// The narrowest last column worth wrapping into; narrower, its texts run on as they are.
constexpr std::size_t kNarrowestLastColumn = 12;

std::string Padded(const std::string& s, std::size_t width) {
  return s + std::string(width > DisplayWidth(s) ? width - DisplayWidth(s) : 0, ' ');
}

// `text` wrapped to `width`, its continuation lines starting at column `start`.
std::string InColumn(const std::string& text, std::size_t start, std::size_t width) {
  std::string wrapped = Wrap(text, width);
  const std::string indent = "\n" + std::string(start, ' ');
  for (std::size_t at = wrapped.find('\n'); at != std::string::npos;
       at = wrapped.find('\n', at + indent.size())) {
    wrapped.replace(at, 1, indent);
  }
  return wrapped;
}

}  // namespace

std::string RenderTable(const std::vector<std::vector<std::string>>& rows, std::size_t max_width) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    widths.resize(std::max(widths.size(), row.size()), 0);
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], DisplayWidth(row[c]));
  }
  if (widths.empty()) return {};
  // Where the last column starts, and how wide it may be.
  std::size_t last_start = 0;
  for (std::size_t c = 0; c + 1 < widths.size(); ++c)
    last_start += widths[c] + 2;
  std::size_t& last_width = widths.back();
  const bool too_wide = max_width && last_start + last_width > max_width;
  const bool wrap_last = too_wide && max_width >= last_start + kNarrowestLastColumn;
  if (too_wide) {
    // The rule under the last column fits what is left of the line, or its heading.
    const std::size_t heading =
        rows.front().size() == widths.size() ? DisplayWidth(rows.front().back()) : 0;
    last_width = std::max(heading, max_width > last_start ? max_width - last_start : 0);
  }
  std::string out;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const bool last = c + 1 == rows[r].size();
      out += c ? "  " : "";
      if (!last) {
        out += Padded(rows[r][c], widths[c]);
      } else if (wrap_last && c + 1 == widths.size()) {
        out += InColumn(rows[r][c], last_start, last_width);
      } else {
        out += rows[r][c];
      }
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
