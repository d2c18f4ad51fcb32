#include "host/script/lexer.h"

#include <cstdint>

namespace host::script {

namespace {

bool IsSeparator(char c) {
  return c == ' ' || c == '\t';
}

// The length of the UTF-8 sequence that starts at `s[i]`, or 0 when it is not well formed.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t n = 0;
  std::uint32_t min = 0;
  std::uint32_t cp = 0;
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) {
    n = 2, min = 0x80, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    n = 3, min = 0x800, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, cp = lead & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

void CheckUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = SequenceLength(s, i);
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

bool IsBlankOrComment(std::string_view line) {
  for (const char c : line) {
    if (IsSeparator(c)) continue;
    return c == '#';
  }
  return true;
}

}  // namespace host::script
