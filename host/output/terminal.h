#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host::output {

// How text may be laid out where it goes.
struct TerminalStyle {
  std::size_t width = 0;    // wrap at this many columns; 0: never
  bool attributes = false;  // bold, italic, underline
  bool colour = false;
};

// The style of a stream: on a terminal, its attributes, colours unless NO_COLOR is set
// (to anything but the empty text), and its width, which COLUMNS overrides (also when the
// stream is no terminal).
TerminalStyle StyleOf(int fd);

// Each line of `text` wrapped at word boundaries to `width` columns (0: left as it is). The
// lines a long line wraps into take its indent, and a "- " item's continuation lines line up
// with its text. A word longer than the width stays whole on its own line.
std::string Wrap(std::string_view text, std::size_t width);

enum class Ink { Strong, Good, Warning, Bad };
// The text in a colour (or bold, for Strong), when the style allows it.
std::string Paint(const std::string& text, Ink ink, const TerminalStyle& style);

}  // namespace host::output
