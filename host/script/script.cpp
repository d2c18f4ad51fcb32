#include "host/script/script.h"

#include "host/script/lexer.h"

namespace host::script {

Script ReadScript(std::istream& in, const std::string& file) {
  Script script;
  script.file = file;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (IsBlankOrComment(text)) continue;
    const Location where{file, number};
    try {
      script.lines.push_back({where, text, ParseCommand(SplitWords(text))});
    } catch (const SyntaxError& e) {
      script.problems.push_back({where, e.Message()});
    }
  }
  return script;
}

Command ReadCommandLine(const std::string& text) {
  return ParseCommand(SplitWords(text));
}

}  // namespace host::script
