#include "host/script/lexer.h"

#include <cstdint>

#include "platform/runtime/text.h"

namespace host::script {

namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == '\t';
}

void CheckUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = automation::text::SequenceLength(s, i);
    if (n == 0) {
      throw SyntaxError(texts::Message("not_utf8").With("byte", std::to_string(i + 1)));
    }
    if (static_cast<unsigned char>(s[i]) < 0x20 && s[i] != '\t') {
      throw SyntaxError(texts::Message("control_character").With("byte", std::to_string(i + 1)));
    }
    i += n;
  }
}

}  // namespace

std::vector<std::string> SplitWords(std::string_view line) {
  CheckUtf8(line);
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  std::size_t quote_start = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else {
        word += c;
      }
    } else if (IsSeparator(c)) {
      if (in_word) words.push_back(std::move(word));
      word.clear();
      in_word = false;
    } else if (c == '"') {
      quoted = true;
      in_word = true;
      quote_start = i;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (quoted) {
    throw SyntaxError(
        texts::Message("unterminated_quote").With("character", std::to_string(quote_start + 1)));
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

std::string Typed(const std::string& word) {
  if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) return word;
  // Within quotes a backslash stays single (a Windows path reads as typed) but before a quote
  // or a backslash, or at the end.
  std::string q = "\"";
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = word[i];
    const bool before_special = i + 1 == word.size() || word[i + 1] == '"' || word[i + 1] == '\\';
    if (c == '"' || (c == '\\' && before_special)) q += '\\';
    q += c;
  }
  return q + "\"";
}

bool IsBlankOrComment(std::string_view line) {
  for (const char c : line) {
    if (IsSeparator(c)) continue;
    return c == '#';
  }
  return true;
}

}  // namespace host::script
