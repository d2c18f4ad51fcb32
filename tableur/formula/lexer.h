#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tableur/formula/ast.h"
#include "tableur/formula/formula.h"
#include "tableur/formula/value.h"

// Splits a formula's text into tokens, each with the whitespace typed before it.
namespace tableur::formula {

enum class TokenKind : std::uint8_t {
  Number,
  Text,
  Boolean,
  Error,
  Reference,
  RefError,      // "paris!#REF!"
  Word,          // a name
  FunctionName,  // a word right before "("
  Operator,      // + - * / ^ & = <> < > <= >=
  Percent,
  OpenParen,
  CloseParen,
  Separator,  // between arguments
  End,
};

struct Token {
  TokenKind kind = TokenKind::End;
  std::string_view spaces;  // the whitespace before the token
  std::size_t offset = 0;   // of the token in the formula's text, in bytes
  std::string_view text;    // the token as typed
  double number = 0;
  bool boolean = false;
  CellError error = CellError::Value;
  Operator op = Operator::Plus;
  std::string literal;  // Text: the text without its quotation marks
  // Reference and RefError.
  bool has_sheet = false;
  std::string sheet;
  Area area;
  bool range_form = false;
};

class Lexer {
 public:
  // `text` starts after the formula's "="; `base` is the formula's cell for R1C1 notation.
  Lexer(std::string_view formula, std::size_t start, const Notation& notation, bool r1c1,
        CellPosition base);

  // The next token; a character that starts none fails with error 1004.
  Token Next();

  // Raises error 1004 for a fault at a byte offset of the formula, worded in the notation's
  // language; `what` is the English fault with "{}" where `detail` goes.
  [[noreturn]] void Fail(std::size_t offset, std::string_view what,
                         std::string_view detail = {}) const;

 private:
  bool ReadWord(Token& t);
  bool ReadReferenceAfterSheet(Token& t, std::size_t& at) const;
  bool ReadA1Reference(std::string_view word, std::size_t end, Token& t, std::size_t& at) const;
  bool ReadR1C1Reference(std::size_t begin, Token& t, std::size_t& at) const;
  void ReadNumber(Token& t);
  void ReadText(Token& t);
  void ReadErrorLiteral(Token& t);
  bool ReadRowRange(Token& t);

  std::string_view s_;
  std::size_t at_;
  Notation notation_;
  bool r1c1_;
  CellPosition base_;
};

// Raises error 1004 for a fault at a byte offset of a formula, worded in `language`.
[[noreturn]] void FailFormula(std::string_view formula, std::size_t offset, std::string_view what,
                              std::string_view detail, std::uint32_t language);

}  // namespace tableur::formula
