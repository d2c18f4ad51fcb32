#pragma once

#include <istream>
#include <string>
#include <vector>

#include "host/script/commands.h"
#include "host/texts/message.h"

namespace host::script {

// Where a line comes from, as messages name it: "file:line".
struct Location {
  std::string file;
  int line = 0;
  std::string ToString() const { return file + ":" + std::to_string(line); }
};

struct ScriptLine {
  Location where;
  std::string text;  // the line as written
  Command command;
};

struct ScriptProblem {
  Location where;
  texts::Message message;
};

struct Script {
  std::string file;
  std::vector<ScriptLine> lines;
  std::vector<ScriptProblem> problems;  // lines that could not be read
};

// Reads every line of a script (UTF-8, an optional byte-order mark, LF or CRLF line ends),
// skipping blanks and comments. Lines that cannot be read are collected in `problems`.
Script ReadScript(std::istream& in, const std::string& file);

// One line as the course's prompt reads it; fails with SyntaxError.
Command ReadCommandLine(const std::string& text);

}  // namespace host::script
