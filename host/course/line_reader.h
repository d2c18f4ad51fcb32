#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace host::course {

// Reads the learner's lines: with line editing and history on a terminal, plainly otherwise.
class LineReader {
 public:
  LineReader(std::istream& in, std::ostream& out, bool interactive);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // The next line, or none at the end of the input.
  std::optional<std::string> Read(const std::string& prompt);

 private:
  std::istream& in_;
  std::ostream& out_;
  bool interactive_;
};

}  // namespace host::course
