#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::script {

// A reference as scripts write it: "A1", "A1:G1", "A:A", "1:1", "paris!A1",
// "'marseille'!IV65536" or a defined name. Without a sheet it means the active sheet.
struct Reference {
  std::optional<std::string> sheet;
  std::string address;   // the part after "!", as the application reads it
  bool is_name = false;  // a defined name rather than cells

  std::string ToString() const;
  friend bool operator==(const Reference&, const Reference&) = default;
};

// Fails with SyntaxError when the text is no reference.
Reference ParseReference(std::string_view text);
// The same, for a reference that must be one cell ("A1", "paris!B2"; a name is let through
// since only the workbook knows what it covers).
Reference ParseCellReference(std::string_view text);

}  // namespace host::script
