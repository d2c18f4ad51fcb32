#include <initializer_list>
#include <optional>
#include <string>

#include "platform/runtime/text.h"
#include "tableur/formula/formula.h"
#include "tableur/formula/functions.h"
#include "tableur/formula/lexer.h"

namespace tableur::formula {

// Appends nodes to a formula in postfix order.
class FormulaBuilder {
 public:
  explicit FormulaBuilder(Formula& f) : f_(f) {}

  std::uint32_t AddString(std::string s) {
    f_.strings_.push_back(std::move(s));
    return static_cast<std::uint32_t>(f_.strings_.size() - 1);
  }

  // Appends the node whose subtree begins at `start` (kNoIndex: the node alone) with the
  // whitespace of its own tokens; answers the subtree's start.
  std::uint32_t Add(Node node, std::uint32_t start, std::initializer_list<std::string_view> slots) {
    return Add(node, start, std::vector<std::string_view>(slots));
  }
  std::uint32_t Add(Node node, std::uint32_t start, const std::vector<std::string_view>& slots) {
    const auto index = static_cast<std::uint32_t>(f_.nodes_.size());
    node.start = start == kNoIndex ? index : start;
    bool any = false;
    for (auto s : slots)
      any = any || !s.empty();
    if (any) {
      node.spaces = static_cast<std::uint32_t>(f_.strings_.size());
      for (auto s : slots)
        f_.strings_.emplace_back(s);
    }
    f_.nodes_.push_back(node);
    return node.start;
  }

  void SetTrailing(std::string_view spaces) {
    if (!spaces.empty()) f_.trailing_spaces_ = AddString(std::string(spaces));
  }

 private:
  Formula& f_;
};

namespace {

// Excel 2003 takes formulas of at most 1024 characters; the nesting bound keeps the parser's
// and the evaluator's depth small whatever the text.
constexpr std::int32_t kMaxLength = 1024;
constexpr int kMaxDepth = 64;

bool IsComparison(Operator op) {
  return op == Operator::Equal || op == Operator::NotEqual || op == Operator::Less ||
         op == Operator::Greater || op == Operator::LessEqual || op == Operator::GreaterEqual;
}

class Parser {
 public:
  Parser(std::string_view text, const Notation& notation, bool r1c1, CellPosition base,
         Formula& out)
      : text_(text), notation_(notation), lexer_(text, 1, notation, r1c1, base), b_(out) {}

  void Run() {
    if (text_.empty() || text_.front() != '=') Fail(0, "a formula starts with \"=\"");
    if (automation::text::Len(text_) > kMaxLength) Fail(0, "the formula is too long");
    Advance();
    if (tok_.kind == TokenKind::End) Fail(tok_.offset, "the formula is empty");
    ParseExpression();
    switch (tok_.kind) {
      case TokenKind::End:
        break;
      case TokenKind::CloseParen:
        Fail(tok_.offset, "a closing parenthesis has no opening one");
      case TokenKind::Separator:
        Fail(tok_.offset, "an argument separator is outside a function");
      default:
        Fail(tok_.offset, "an operator is missing before \"{}\"", tok_.text);
    }
    b_.SetTrailing(tok_.spaces);
  }

 private:
  [[noreturn]] void Fail(std::size_t offset, std::string_view what,
                         std::string_view detail = {}) const {
    FailFormula(text_, offset, what, detail, notation_.language);
  }

  void Advance() { tok_ = lexer_.Next(); }

  bool AtOperator(std::initializer_list<Operator> ops) const {
    if (tok_.kind != TokenKind::Operator) return false;
    for (Operator op : ops) {
      if (tok_.op == op) return true;
    }
    return false;
  }

  std::uint32_t Binary(std::uint32_t left_start, std::uint32_t (Parser::*operand)()) {
    const Token op = tok_;
    Advance();
    (this->*operand)();
    Node n;
    n.kind = NodeKind::Binary;
    n.op = op.op;
    return b_.Add(n, left_start, {op.spaces});
  }

  std::uint32_t ParseExpression() {
    const std::uint32_t start = ParseConcat();
    while (tok_.kind == TokenKind::Operator && IsComparison(tok_.op)) {
      Binary(start, &Parser::ParseConcat);
    }
    return start;
  }

  std::uint32_t ParseConcat() {
    const std::uint32_t start = ParseAdditive();
    while (AtOperator({Operator::Concat}))
      Binary(start, &Parser::ParseAdditive);
    return start;
  }

  std::uint32_t ParseAdditive() {
    const std::uint32_t start = ParseMultiplicative();
    while (AtOperator({Operator::Plus, Operator::Minus})) {
      Binary(start, &Parser::ParseMultiplicative);
    }
    return start;
  }

  std::uint32_t ParseMultiplicative() {
    const std::uint32_t start = ParsePower();
    while (AtOperator({Operator::Multiply, Operator::Divide}))
      Binary(start, &Parser::ParsePower);
    return start;
  }

  // "^" binds left to right, as in the application: 2^3^2 is 64.
  std::uint32_t ParsePower() {
    const std::uint32_t start = ParsePercent();
    while (AtOperator({Operator::Power}))
      Binary(start, &Parser::ParsePercent);
    return start;
  }

  std::uint32_t ParsePercent() {
    const std::uint32_t start = ParseUnary();
    while (tok_.kind == TokenKind::Percent) {
      Node n;
      n.kind = NodeKind::Percent;
      b_.Add(n, start, {tok_.spaces});
      Advance();
    }
    return start;
  }

  // Negation binds tighter than "%" and "^": -2^2 is 4.
  std::uint32_t ParseUnary() {
    if (!AtOperator({Operator::Plus, Operator::Minus})) return ParseIntersection();
    const Token op = tok_;
    Advance();
    Enter(op.offset);
    const std::uint32_t start = ParseUnary();
    --depth_;
    Node n;
    n.kind = NodeKind::Unary;
    n.op = op.op;
    return b_.Add(n, start, {op.spaces});
  }

  static bool IsReferenceToken(TokenKind k) {
    return k == TokenKind::Reference || k == TokenKind::Word || k == TokenKind::RefError;
  }

  // A space between two references is their intersection.
  std::uint32_t ParseIntersection() {
    const TokenKind first = tok_.kind;
    const std::uint32_t start = ParsePrimary();
    if (!IsReferenceToken(first)) return start;
    while (!tok_.spaces.empty() && IsReferenceToken(tok_.kind)) {
      const std::string_view spaces = tok_.spaces;
      tok_.spaces = {};
      ParsePrimary();
      Node n;
      n.kind = NodeKind::Binary;
      n.op = Operator::Intersect;
      b_.Add(n, start, {spaces});
    }
    return start;
  }

  void Enter(std::size_t offset) {
    if (++depth_ > kMaxDepth) Fail(offset, "the formula has too many levels of nesting");
  }

  std::uint32_t ParsePrimary() {
    Node n;
    const Token t = tok_;
    switch (t.kind) {
      case TokenKind::Number:
        n.kind = NodeKind::Number;
        n.number = t.number;
        break;
      case TokenKind::Text:
        n.kind = NodeKind::Text;
        n.text = b_.AddString(t.literal);
        break;
      case TokenKind::Boolean:
        n.kind = NodeKind::Boolean;
        n.number = t.boolean ? 1 : 0;
        break;
      case TokenKind::Error:
        n.kind = NodeKind::Error;
        n.number = static_cast<double>(t.error);
        break;
      case TokenKind::Reference:
      case TokenKind::RefError:
        n.kind = t.kind == TokenKind::Reference ? NodeKind::Reference : NodeKind::RefError;
        n.area = t.area;
        n.range_form = t.range_form;
        if (t.has_sheet) n.text = b_.AddString(t.sheet);
        break;
      case TokenKind::Word:
        n.kind = NodeKind::Name;
        n.text = b_.AddString(std::string(t.text));
        break;
      case TokenKind::FunctionName:
        return ParseFunction();
      case TokenKind::OpenParen:
        return ParseParenthesis();
      case TokenKind::End:
        Fail(t.offset, "an operand is missing at the end");
      default:
        Fail(t.offset, "an operand is missing before \"{}\"", t.text);
    }
    Advance();
    return b_.Add(n, kNoIndex, {t.spaces});
  }

  std::uint32_t ParseParenthesis() {
    const Token open = tok_;
    Enter(open.offset);
    Advance();
    const std::uint32_t start = ParseExpression();
    if (tok_.kind != TokenKind::CloseParen) {
      // The closing parenthesis is missing where the formula ends.
      if (tok_.kind == TokenKind::End) Fail(tok_.offset, "a parenthesis is not closed");
      if (tok_.kind == TokenKind::Separator) {
        Fail(tok_.offset, "an argument separator is outside a function");
      }
      Fail(tok_.offset, "an operator is missing before \"{}\"", tok_.text);
    }
    const std::string_view close_spaces = tok_.spaces;
    Advance();
    --depth_;
    Node n;
    n.kind = NodeKind::Paren;
    return b_.Add(n, start, {open.spaces, close_spaces});
  }

  std::uint32_t ParseFunction() {
    const Token name = tok_;
    Enter(name.offset);
    Advance();  // the name
    Advance();  // "("
    Node n;
    n.kind = NodeKind::Function;
    if (auto id = FindFunction(name.text, notation_.language)) {
      n.function = *id;
    } else {
      n.function = FunctionId::Unknown;
      n.text = b_.AddString(std::string(name.text));
    }
    std::vector<std::string_view> slots{name.spaces};
    std::uint32_t first = kNoIndex;
    int argc = 0;
    if (tok_.kind == TokenKind::CloseParen) {
      slots.push_back(tok_.spaces);
      Advance();
    } else {
      for (;;) {
        std::uint32_t start;
        if (tok_.kind == TokenKind::Separator || tok_.kind == TokenKind::CloseParen) {
          Node missing;
          missing.kind = NodeKind::Missing;
          start = b_.Add(missing, kNoIndex, {});
        } else {
          start = ParseExpression();
        }
        if (first == kNoIndex) first = start;
        if (++argc > kMaxArguments) Fail(name.offset, "a function takes at most 30 arguments");
        slots.push_back(tok_.spaces);
        if (tok_.kind == TokenKind::Separator) {
          Advance();
          continue;
        }
        if (tok_.kind == TokenKind::CloseParen) {
          Advance();
          break;
        }
        if (tok_.kind == TokenKind::End) Fail(tok_.offset, "a parenthesis is not closed");
        Fail(tok_.offset, "an operator is missing before \"{}\"", tok_.text);
      }
    }
    --depth_;
    if (n.function != FunctionId::Unknown) {
      const FunctionInfo& info = Info(n.function);
      if (argc < info.min_args) {
        Fail(name.offset, "too few arguments for {}", name.text);
      }
      if (argc > info.max_args) {
        Fail(name.offset, "too many arguments for {}", name.text);
      }
    }
    n.argc = static_cast<std::uint16_t>(argc);
    return b_.Add(n, first, slots);
  }

  std::string_view text_;
  Notation notation_;
  Lexer lexer_;
  FormulaBuilder b_;
  Token tok_;
  int depth_ = 0;
};

}  // namespace

namespace {

// The length limit holds for the texts the formula prints too (Range.Formula and the files,
// FormulaLocal, FormulaR1C1), which may be longer than the one typed ("1E5" prints "100000",
// "R" at the last row "65536:65536"): what a formula prints must read again. Printing makes a
// text at most about twelve times longer, so short formulas need no printing.
void CheckPrintedLength(const Formula& f, std::string_view typed, const Notation& notation,
                        std::optional<CellPosition> r1c1_cell) {
  if (typed.size() <= static_cast<std::size_t>(kMaxLength / 16)) return;
  PrintOptions local;
  local.notation = notation;
  const auto too_long = [](const std::string& printed) {
    return automation::text::Len(printed) > kMaxLength;
  };
  if (too_long(f.Text()) || too_long(f.Text(local)) ||
      (r1c1_cell && too_long(f.TextR1C1(*r1c1_cell)))) {
    FailFormula(typed, 0, "the formula is too long", {}, notation.language);
  }
}

}  // namespace

Formula Formula::Parse(std::string_view text, const Notation& notation) {
  Formula f;
  Parser(text, notation, false, CellPosition{}, f).Run();
  CheckPrintedLength(f, text, notation, std::nullopt);
  return f;
}

Formula Formula::ParseR1C1(std::string_view text, CellPosition cell, const Notation& notation) {
  Formula f;
  Parser(text, notation, true, cell, f).Run();
  CheckPrintedLength(f, text, notation, cell);
  return f;
}

}  // namespace tableur::formula
