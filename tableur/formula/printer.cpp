/*
 * Turns a parsed formula back into text by walking its nodes in postfix order with a stack of
 * strings. An operand node pushes its own text, while an operator, parenthesis or function node
 * first pops the texts of its operands and pushes the combined result. Blanks kept from the source
 * are woven in from the string table, so spacing survives the round trip. Sheet and name spellings
 * come from the workbook when one is given, and the notation options choose language, separator
 * and decimal mark.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "tableur/formula/formula.h"
#include "tableur/formula/functions.h"
#include "tableur/formula/language.h"

namespace tableur::formula {

namespace {

std::string_view OperatorText(Operator op) {
  switch (op) {
    case Operator::Plus:
      return "+";
    case Operator::Minus:
      return "-";
    case Operator::Multiply:
      return "*";
    case Operator::Divide:
      return "/";
    case Operator::Power:
      return "^";
    case Operator::Concat:
      return "&";
    case Operator::Equal:
      return "=";
    case Operator::NotEqual:
      return "<>";
    case Operator::Less:
      return "<";
    case Operator::Greater:
      return ">";
    case Operator::LessEqual:
      return "<=";
    case Operator::GreaterEqual:
      return ">=";
    // Intersect has no sign of its own: what separates its operands is the blank text the Binary
    // case puts before the operator.
    case Operator::Intersect:
      return "";
  }
  return "";
}

// A number as a formula shows it: up to 15 significant digits.
std::string NumberText(double d, char decimal_mark) {
  // The longest result, a sign, 15 digits, a point and an exponent such as E-308, takes 22
  // characters, so 40 is ample.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15G", d);
  std::string out = buf;
  for (char& c : out) {
    if (c == '.') c = decimal_mark;
  }
  return out;
}

std::string QuotedText(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

}  // namespace

std::string Formula::Text(const PrintOptions& o) const {
  std::vector<std::string> stack;
  stack.reserve(8);
  // Calling back() on an empty vector is undefined, so each operator node must come after all of
  // its operands in nodes_.
  const auto pop = [&stack] {
    std::string s = std::move(stack.back());
    stack.pop_back();
    return s;
  };
  for (const Node& n : nodes_) {
    // A node's blanks are consecutive strings starting at n.spaces: slot 0 goes before the node's
    // own token, and higher slots before the separators or the closing parenthesis of functions
    // and parentheses.
    const auto slot = [&](std::uint32_t k) -> std::string_view {
      return n.spaces == kNoIndex ? std::string_view() : std::string_view(strings_[n.spaces + k]);
    };
    const auto sheet_prefix = [&]() -> std::string {
      if (n.text == kNoIndex) return {};
      std::string name = strings_[n.text];
      if (o.workbook) {
        if (auto id = o.workbook->FindSheet(name)) name = o.workbook->SheetName(*id);
      }
      return QuoteSheetName(name) + "!";
    };
    std::string s(slot(0));
    switch (n.kind) {
      case NodeKind::Number:
        s += NumberText(n.number, o.notation.decimal_mark);
        break;
      case NodeKind::Text:
        s += QuotedText(strings_[n.text]);
        break;
      case NodeKind::Boolean:
        s += BooleanText(n.number != 0, o.notation.language);
        break;
      case NodeKind::Error:
        s += ErrorText(static_cast<CellError>(n.number), o.notation.language);
        break;
      case NodeKind::Missing:
        // An omitted argument prints nothing, not even slot 0; the Function case still writes the
        // separators around it.
        s.clear();
        break;
      case NodeKind::Reference: {
        s += sheet_prefix();
        // The area formatters collapse a single cell to "A1", so a reference written as "A1:A1"
        // has its two corners formatted separately.
        const bool cell_as_range =
            n.range_form && n.area.kind == Area::Kind::Cells && n.area.IsSingleCell();
        if (o.r1c1) {
          s += cell_as_range
                   ? FormatR1C1(n.area.first, o.cell) + ":" + FormatR1C1(n.area.last, o.cell)
                   : FormatR1C1(n.area, o.cell);
        } else {
          s += cell_as_range ? FormatA1(n.area.first) + ":" + FormatA1(n.area.last)
                             : FormatA1(n.area);
        }
        break;
      }
      case NodeKind::RefError:
        s += sheet_prefix();
        s += ErrorText(CellError::Ref, o.notation.language);
        break;
      case NodeKind::Name: {
        std::string name = strings_[n.text];
        if (o.workbook) {
          if (auto def = o.workbook->FindName(name, o.sheet)) name = def->name;
        }
        s += name;
        break;
      }
      case NodeKind::Function: {
        // The last argument is on top of the stack, so the array is filled from the end to restore
        // the written order.
        std::vector<std::string> args(n.argc);
        for (std::uint32_t k = n.argc; k > 0; --k)
          args[k - 1] = pop();
        s += n.function == FunctionId::Unknown ? std::string_view(strings_[n.text])
                                               : FunctionName(n.function, o.notation.language);
        s += "(";
        for (std::uint32_t k = 0; k < n.argc; ++k) {
          s += args[k];
          s += slot(k + 1);
          s += k + 1 < n.argc ? std::string(1, o.notation.argument_separator) : ")";
        }
        // With no arguments the loop above never runs, so the blanks inside "( )" and the closing
        // parenthesis are added here.
        if (n.argc == 0) {
          s += slot(1);
          s += ")";
        }
        break;
      }
      case NodeKind::Unary: {
        std::string operand = pop();
        s += OperatorText(n.op);
        s += operand;
        break;
      }
      case NodeKind::Binary: {
        std::string right = pop();
        std::string left = pop();
        // Here s holds the blanks between the left operand and the sign; those after the sign
        // already begin the right operand's text. No parentheses are added for precedence, since
        // they have nodes of their own.
        s = left + s + std::string(OperatorText(n.op)) + right;
        break;
      }
      case NodeKind::Percent: {
        std::string operand = pop();
        s = operand + s + "%";
        break;
      }
      case NodeKind::Paren: {
        std::string inner = pop();
        s += "(" + inner + std::string(slot(1)) + ")";
        break;
      }
    }
    stack.push_back(std::move(s));
  }
  std::string out = "=";
  if (!stack.empty()) out += stack.back();
  if (trailing_spaces_ != kNoIndex) out += strings_[trailing_spaces_];
  return out;
}

std::string Formula::TextR1C1(CellPosition cell) const {
  PrintOptions o;
  o.r1c1 = true;
  o.cell = cell;
  return Text(o);
}

}  // namespace tableur::formula
