#pragma once

#include <cstdint>
#include <limits>

#include "tableur/formula/functions.h"
#include "tableur/formula/reference.h"

// The parsed form of a formula: nodes in postfix order (every node after its operands), so
// that printing, copying and walking need no recursion over the nodes.
namespace tableur::formula {

enum class NodeKind : std::uint8_t {
  Number,
  Text,
  Boolean,
  Error,
  Missing,    // an argument left out: "IF(A1,,2)"
  Reference,  // a cell or an area, on the formula's sheet or another one
  RefError,   // a reference pushed off the grid by a copy: "#REF!"
  Name,       // a defined name, or a word that names nothing yet
  Function,
  Unary,
  Binary,
  Percent,
  Paren,
};

enum class Operator : std::uint8_t {
  Plus,
  Minus,
  Multiply,
  Divide,
  Power,
  Concat,
  Equal,
  NotEqual,
  Less,
  Greater,
  LessEqual,
  GreaterEqual,
  Intersect,  // the space between two references
};

inline constexpr std::uint32_t kNoIndex = std::numeric_limits<std::uint32_t>::max();

struct Node {
  NodeKind kind = NodeKind::Missing;
  Operator op = Operator::Plus;  // Unary, Binary
  bool range_form = false;       // Reference: a single cell written as a range ("A1:A1")
  std::uint16_t argc = 0;        // Function
  FunctionId function = FunctionId::Unknown;
  std::uint32_t start = 0;  // the first node of this node's subtree
  // The whitespace typed around the node's own tokens, in the formula's strings (kNoIndex:
  // none). Slots: one before the token for operands and operators (for an intersection, the
  // whitespace that is the operator); for a function, before its name, before each separator
  // and before ")"; for a parenthesis, before "(" and ")".
  std::uint32_t spaces = kNoIndex;
  // Text: the literal; Name: the name as typed; Function: an unknown function's name as
  // typed; Reference and RefError: the sheet as typed (kNoIndex: the formula's own sheet).
  std::uint32_t text = kNoIndex;
  double number = 0;  // Number; Boolean (0 or 1); Error (the CellError code)
  Area area;          // Reference

  // How many whitespace slots the node owns.
  std::uint32_t SpaceSlots() const {
    switch (kind) {
      case NodeKind::Missing:
        return 0;
      case NodeKind::Function:
        return argc + 1u;
      case NodeKind::Paren:
        return 2;
      default:
        return 1;
    }
  }
  // How many operands precede the node.
  std::uint32_t Operands() const {
    switch (kind) {
      case NodeKind::Function:
        return argc;
      case NodeKind::Unary:
      case NodeKind::Percent:
      case NodeKind::Paren:
        return 1;
      case NodeKind::Binary:
        return 2;
      default:
        return 0;
    }
  }
};

}  // namespace tableur::formula
