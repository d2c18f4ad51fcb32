#include "host/course/line_reader.h"

#include <editline/readline.h>

#include <cstdlib>
#include <iostream>

namespace host::course {

LineReader::LineReader(std::istream& in, std::ostream& out, bool interactive)
    : in_(in), out_(out), interactive_(interactive) {
  if (interactive_) using_history();
}

LineReader::~LineReader() {
  if (interactive_) clear_history();
}

std::optional<std::string> LineReader::Read(const std::string& prompt) {
  if (interactive_) {
    out_.flush();
    char* line = readline(prompt.c_str());
    if (!line) return std::nullopt;
    std::string text(line);
    std::free(line);
    if (!text.empty()) add_history(text.c_str());
    return text;
  }
  out_ << prompt << std::flush;
  std::string text;
  if (!std::getline(in_, text)) {
    out_ << "\n";
    return std::nullopt;
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  out_ << text << "\n";
  return text;
}

}  // namespace host::course
