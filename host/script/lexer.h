#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/texts/message.h"

namespace host::script {

// A line that cannot be read: the message says what is wrong, the caller adds where.
class SyntaxError : public std::runtime_error {
 public:
  explicit SyntaxError(texts::Message message)
      : std::runtime_error(message.Raw()), message_(std::move(message)) {}
  const texts::Message& Message() const noexcept { return message_; }

 private:
  texts::Message message_;
};

// Splits one line into words as a POSIX shell does with double quotes: spaces and tabs
// separate words, a double-quoted part may sit anywhere in a word and keeps its spaces, and
// inside it "\"" and "\\" stand for a quote and a backslash (any other backslash is kept).
// Outside quotes every character is literal, so Windows paths and 'sheet'!A1 need no
// escaping. Fails on an unterminated quote or text that is not UTF-8.
std::vector<std::string> SplitWords(std::string_view line);

// A word as it is typed for SplitWords to read it back: as it is, or between double quotes
// when it is empty or holds a space, a tab or a quote.
std::string Typed(const std::string& word);

// True for a blank line or a comment (first non-blank character "#").
bool IsBlankOrComment(std::string_view line);

}  // namespace host::script
