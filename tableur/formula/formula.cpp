#include "tableur/formula/formula.h"

#include "platform/runtime/text.h"
#include "tableur/formula/functions.h"

namespace tableur::formula {

namespace {

// The settings' one-character separator, or `fallback` when it is longer or not ASCII.
char SingleChar(const std::string& s, char fallback) {
  if (s.size() == 1 && static_cast<unsigned char>(s[0]) < 0x80) return s[0];
  return fallback;
}

// Moves one coordinate; false when it leaves the grid.
bool Shift(std::int32_t& value, bool absolute, std::int32_t by, std::int32_t max) {
  if (absolute) return true;
  value += by;
  return value >= 1 && value <= max;
}

}  // namespace

Notation Notation::Local(std::uint32_t language, const automation::RegionalSettings& rs) {
  Notation n;
  n.language = language;
  n.decimal_mark = SingleChar(rs.decimal, '.');
  n.argument_separator = SingleChar(rs.list_separator, ',');
  if (n.argument_separator == n.decimal_mark) n.argument_separator = ';';
  return n;
}

Formula Formula::Moved(std::int32_t rows, std::int32_t columns) const {
  Formula f = *this;
  for (Node& n : f.nodes_) {
    if (n.kind != NodeKind::Reference) continue;
    CellRef a = n.area.first;
    CellRef b = n.area.last;
    bool on_grid = true;
    if (n.area.kind != Area::Kind::Columns) {
      on_grid = Shift(a.row, a.row_absolute, rows, kMaxRow) &&
                Shift(b.row, b.row_absolute, rows, kMaxRow) && on_grid;
    }
    if (n.area.kind != Area::Kind::Rows) {
      on_grid = Shift(a.column, a.column_absolute, columns, kMaxColumn) &&
                Shift(b.column, b.column_absolute, columns, kMaxColumn) && on_grid;
    }
    if (!on_grid) {
      n.kind = NodeKind::RefError;
      continue;
    }
    switch (n.area.kind) {
      case Area::Kind::Cells:
        n.area = Area::Cells(a, b);
        break;
      case Area::Kind::Columns:
        n.area = Area::Columns(a, b);
        break;
      case Area::Kind::Rows:
        n.area = Area::Rows(a, b);
        break;
    }
  }
  return f;
}

void Formula::RenameSheet(std::string_view old_name, std::string_view new_name) {
  const std::string old_upper = automation::text::UCase(old_name);
  for (const Node& n : nodes_) {
    if ((n.kind == NodeKind::Reference || n.kind == NodeKind::RefError) && n.text != kNoIndex &&
        automation::text::UCase(strings_[n.text]) == old_upper) {
      strings_[n.text] = std::string(new_name);
    }
  }
}

Dependencies Formula::DependenciesIn(const EvaluationContext& workbook, SheetId sheet) const {
  Dependencies d;
  for (const Node& n : nodes_) {
    switch (n.kind) {
      case NodeKind::Reference: {
        if (n.text == kNoIndex) {
          d.ranges.push_back(SheetArea{sheet, n.area});
        } else if (auto other = workbook.FindSheet(strings_[n.text])) {
          d.ranges.push_back(SheetArea{*other, n.area});
        }
        break;
      }
      case NodeKind::Name: {
        const std::string& name = strings_[n.text];
        d.names.push_back(name);
        if (auto def = workbook.FindName(name, sheet); def && def->reference) {
          d.ranges.push_back(*def->reference);
        }
        break;
      }
      case NodeKind::Function:
        if (Info(n.function).is_volatile) d.is_volatile = true;
        break;
      default:
        break;
    }
  }
  return d;
}

bool Formula::IsVolatile() const {
  for (const Node& n : nodes_) {
    if (n.kind == NodeKind::Function && Info(n.function).is_volatile) return true;
  }
  return false;
}

}  // namespace tableur::formula
