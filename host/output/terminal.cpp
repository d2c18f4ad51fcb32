#include "host/output/terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <vector>

#include "host/output/display_width.h"

namespace host::output {

namespace {

std::size_t ColumnsFromEnvironment() {
  const char* columns = std::getenv("COLUMNS");
  if (!columns || !*columns) return 0;
  std::size_t n = 0;
  const char* end = columns + std::char_traits<char>::length(columns);
  const auto [p, ec] = std::from_chars(columns, end, n);
  return ec == std::errc() && p == end && n >= 20 && n <= 1000 ? n : 0;
}

void WrapLine(std::string_view line, std::size_t width, std::string& out) {
  const std::size_t indent = line.find_first_not_of(' ');
  if (indent == std::string_view::npos) {
    out += line;
    return;
  }
  // An item's continuation lines line up with its text: after "- ", or after the gap of two
  // spaces or more that ends a term ("  --step N   the step to start with"). The lead before
  // the text is kept as written.
  std::size_t text = indent;
  if (line.substr(indent).starts_with("- ")) {
    text = indent + 2;
  } else if (const auto gap = line.find("  ", indent); gap != std::string_view::npos) {
    const auto after = line.find_first_not_of(' ', gap);
    if (after != std::string_view::npos) {
      const std::size_t column = DisplayWidth(std::string(line.substr(0, after)));
      if (column <= 40 && column < width / 2) text = after;
    }
  }
  const std::string lead(line.substr(0, text));
  const std::size_t hanging = DisplayWidth(lead);
  // French typography puts a space inside « » and before : ; ! ?, where no line may break.
  auto binds_to_previous = [](std::string_view w) {
    return w.starts_with("»") || w == ":" || w == ";" || w == "!" || w == "?";
  };
  std::vector<std::string> words;
  bool glue = false;
  for (std::size_t i = text; i < line.size();) {
    const std::size_t end = std::min(line.find(' ', i), line.size());
    if (end > i) {
      const std::string_view w = line.substr(i, end - i);
      if (!words.empty() && (glue || binds_to_previous(w))) {
        words.back() += " " + std::string(w);
      } else {
        words.emplace_back(w);
      }
      glue = w.ends_with("«");
    }
    i = end + 1;
  }
  std::string current = lead;
  std::size_t used = hanging;
  bool first_word = true;
  for (const auto& word : words) {
    const std::size_t w = DisplayWidth(word);
    if (!first_word && used + 1 + w > width) {
      out += current + "\n";
      current = std::string(hanging, ' ') + word;
      used = hanging + w;
      continue;
    }
    if (!first_word) {
      current += ' ';
      ++used;
    }
    current += word;
    used += w;
    first_word = false;
  }
  out += current;
}

}  // namespace

TerminalStyle StyleOf(int fd) {
  TerminalStyle style;
  const bool terminal = ::isatty(fd);
  style.attributes = terminal;
  const char* no_colour = std::getenv("NO_COLOR");
  style.colour = terminal && !(no_colour && *no_colour);
  style.width = ColumnsFromEnvironment();
  if (style.width == 0 && terminal) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col >= 20) style.width = size.ws_col;
  }
  return style;
}

std::string Wrap(std::string_view text, std::size_t width) {
  if (width == 0) return std::string(text);
  std::string out;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (DisplayWidth(std::string(line)) <= width) {
      out += line;
    } else {
      WrapLine(line, width, out);
    }
    if (end == text.size()) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

std::string Paint(const std::string& text, Ink ink, const TerminalStyle& style) {
  if (ink == Ink::Strong ? !style.attributes : !style.colour) return text;
  const char* code = "1";
  switch (ink) {
    case Ink::Strong:
      code = "1";
      break;
    case Ink::Good:
      code = "32";
      break;
    case Ink::Warning:
      code = "33";
      break;
    case Ink::Bad:
      code = "31";
      break;
  }
  return "\x1b[" + std::string(code) + "m" + text + "\x1b[0m";
}

}  // namespace host::output
