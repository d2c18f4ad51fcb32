#include "host/output/grid.h"

#include <algorithm>
#include <vector>

#include "engine/spreadsheet/constants.h"
#include "host/output/display_width.h"
#include "tableur/formula/reference.h"

namespace host::output {

namespace {

namespace ss = spreadsheet;
namespace formula = tableur::formula;
using automation::Variant;

// The terminal's eight colours for the application's 56 colour indices, by nearest hue.
int AnsiColour(std::int32_t index) {
  static const int table[57] = {0,  30, 37, 31, 32, 34, 33, 35, 36, 31, 32, 34, 33, 35, 36,
                                37, 90, 34, 35, 33, 36, 35, 31, 34, 37, 34, 35, 33, 36, 35,
                                31, 36, 34, 36, 36, 32, 33, 34, 35, 35, 33, 34, 36, 32, 33,
                                33, 31, 34, 90, 36, 32, 32, 33, 31, 35, 34, 90};
  return index >= 1 && index <= 56 ? table[index] : 0;
}

bool Bordered(const automation::Ref<ss::Range>& cell, std::int32_t edge) {
  const Variant style = cell->Borders()->Item(edge)->LineStyle();
  return style.IsNumber() && style.AsLong() != ss::xlLineStyleNone;
}

struct Cell {
  std::string text;
  bool right = false;
  bool center = false;
  bool left_border = false, right_border = false, top_border = false, bottom_border = false;
  std::string attributes;  // terminal attributes, "1;3;31"
};

}  // namespace

std::string FormulaAsTyped(const automation::Ref<ss::Range>& r) {
  try {
    const Variant local = r->GetProperty("FormulaLocal");
    if (local.IsString()) return local.AsString();
  } catch (const automation::AutomationError&) {
  }
  const Variant formula = r->Formula();
  return formula.IsString() ? formula.AsString() : "";
}

namespace {

Cell ReadCell(const automation::Ref<ss::Range>& r, const GridOptions& options, Grid& grid) {
  Cell c;
  const Variant text = r->Text();
  c.text = text.IsString() ? text.AsString() : "";
  const bool formula = options.formulas && r->HasFormula() == Variant(true);
  if (formula) c.text = FormulaAsTyped(r);
  if (!r->NoteText().empty()) {
    c.text += "*";
    grid.notes = true;
  }
  if (options.max_text && DisplayWidth(c.text) > options.max_text) {
    c.text = DisplayPrefix(c.text, options.max_text - 1) + "…";
    grid.cut_text = true;
  }
  const Variant value = r->Value();
  const Variant h = r->HorizontalAlignment();
  const std::int32_t align = h.IsNumber() ? h.AsLong() : ss::xlGeneral;
  c.right = align == ss::xlRight ||
            (align == ss::xlGeneral && !formula && (value.IsNumber() || value.IsDate()));
  c.center = align == ss::xlCenter;
  c.left_border = Bordered(r, ss::xlEdgeLeft);
  c.right_border = Bordered(r, ss::xlEdgeRight);
  c.top_border = Bordered(r, ss::xlEdgeTop);
  c.bottom_border = Bordered(r, ss::xlEdgeBottom);
  const auto font = r->Font();
  auto add = [&](const std::string& a) { c.attributes += (c.attributes.empty() ? "" : ";") + a; };
  if (options.attributes) {
    if (font->Bold() == Variant(true)) add("1");
    if (font->Italic() == Variant(true)) add("3");
    const Variant underline = font->Underline();
    if (underline.IsNumber() && underline.AsLong() != ss::xlUnderlineStyleNone) add("4");
  }
  if (options.colour) {
    const Variant colour = font->ColorIndex();
    if (colour.IsNumber() && AnsiColour(colour.AsLong()))
      add(std::to_string(AnsiColour(colour.AsLong())));
    const Variant fill = r->Interior()->ColorIndex();
    if (fill.IsNumber() && AnsiColour(fill.AsLong())) {
      const int fg = AnsiColour(fill.AsLong());
      add(std::to_string(fg == 90 ? 100 : fg + 10));
    }
  }
  return c;
}

std::string Pad(const Cell& c, std::size_t width) {
  const std::size_t gap = width - DisplayWidth(c.text);
  std::string s;
  if (c.center) {
    s = std::string(gap / 2, ' ') + c.text + std::string(gap - gap / 2, ' ');
  } else if (c.right) {
    s = std::string(gap, ' ') + c.text;
  } else {
    s = c.text + std::string(gap, ' ');
  }
  if (!c.attributes.empty()) s = "\x1b[" + c.attributes + "m" + s + "\x1b[0m";
  return s;
}

}  // namespace

Grid RenderGrid(const automation::Ref<ss::Range>& area, const GridOptions& options) {
  Grid grid;
  const std::int32_t first_row = area->Row();
  const std::int32_t first_column = area->Column();
  // "$A$1:$G$10", "$A$1" or a whole row or column: the last cell's numbers.
  std::int32_t rows = 1, columns = 1, all_rows = 1, all_columns = 1;
  if (const auto address = formula::ParseA1(area->Address())) {
    all_rows = address->area.last.row - first_row + 1;
    all_columns = address->area.last.column - first_column + 1;
    rows = std::min(all_rows, 200);
    columns = std::min(all_columns, 26);
  }
  std::vector<std::vector<Cell>> cells(static_cast<std::size_t>(rows));
  std::vector<std::size_t> widths(static_cast<std::size_t>(columns), 1);
  for (std::int32_t r = 0; r < rows; ++r) {
    for (std::int32_t c = 0; c < columns; ++c) {
      const std::string at = formula::ColumnLetters(c + 1) + std::to_string(r + 1);
      cells[static_cast<std::size_t>(r)].push_back(ReadCell(area->SubRange(at), options, grid));
      widths[static_cast<std::size_t>(c)] =
          std::max(widths[static_cast<std::size_t>(c)],
                   DisplayWidth(cells[static_cast<std::size_t>(r)].back().text));
    }
  }
  for (std::int32_t c = 0; c < columns; ++c) {
    widths[static_cast<std::size_t>(c)] = std::max(widths[static_cast<std::size_t>(c)],
                                                   formula::ColumnLetters(first_column + c).size());
  }
  const std::string margin(6, ' ');
  // The columns that fit, the first one always.
  if (options.max_width) {
    std::size_t used = margin.size() + 1;
    std::size_t fit = 0;
    while (fit < widths.size() && (fit == 0 || used + widths[fit] + 1 <= options.max_width)) {
      used += widths[fit] + 1;
      ++fit;
    }
    widths.resize(fit);
    for (auto& row : cells)
      row.resize(fit);
  }
  const auto shown_columns = static_cast<std::int32_t>(widths.size());
  if (shown_columns < all_columns || rows < all_rows) {
    grid.cut_at = formula::ColumnLetters(first_column + shown_columns - 1) +
                  std::to_string(first_row + rows - 1);
  }
  std::string& out = grid.text;
  out = margin;
  for (std::int32_t c = 0; c < columns; ++c) {
    Cell header;
    header.text = formula::ColumnLetters(first_column + c);
    header.center = true;
    out += " " + Pad(header, widths[static_cast<std::size_t>(c)]);
  }
  out += "\n";
  // A line of "-" under the cells whose edge between rows `above` and `below` is drawn.
  auto rule = [&](const std::vector<Cell>* above, const std::vector<Cell>* below) {
    std::string line = margin;
    bool any = false;
    bool previous = false;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const bool drawn = (above && (*above)[c].bottom_border) || (below && (*below)[c].top_border);
      any |= drawn;
      // The line runs on through the gap between two drawn cells.
      line += (previous && drawn ? "-" : " ") + std::string(widths[c], drawn ? '-' : ' ');
      previous = drawn;
    }
    if (any) out += line + "\n";
  };
  for (std::size_t r = 0; r < cells.size(); ++r) {
    rule(r ? &cells[r - 1] : nullptr, &cells[r]);
    std::string number = std::to_string(first_row + static_cast<std::int32_t>(r));
    out += std::string(margin.size() - number.size(), ' ') + number;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const bool bar = cells[r][c].left_border || (c && cells[r][c - 1].right_border);
      out += (bar ? "|" : " ") + Pad(cells[r][c], widths[c]);
    }
    if (cells[r].back().right_border) out += "|";
    out += "\n";
  }
  if (!cells.empty()) rule(&cells.back(), nullptr);
  // No line ends in the padding of empty cells.
  std::string trimmed;
  for (std::size_t start = 0; start < out.size();) {
    const std::size_t end = out.find('\n', start);
    const std::string_view line(out.data() + start, end - start);
    trimmed.append(line.substr(0, line.find_last_not_of(' ') + 1)).append("\n");
    start = end + 1;
  }
  out = std::move(trimmed);
  return grid;
}

ShownArea AreaToShow(const automation::Ref<ss::Worksheet>& sheet) {
  constexpr std::int32_t kRows = 100, kColumns = 26;
  const Variant values = sheet->Range("A1:AZ500")->Value();
  std::int32_t last_row = 5, last_column = 5, all_rows = 5, all_columns = 5;
  if (values.IsArray()) {
    const auto& a = values.AsArray();
    for (std::int32_t r = 1; r <= a.Rows(); ++r) {
      for (std::int32_t c = 1; c <= a.Columns(); ++c) {
        if (a.At(r, c).IsEmpty()) continue;
        all_rows = std::max(all_rows, r);
        all_columns = std::max(all_columns, c);
        if (r <= kRows && c <= kColumns) {
          last_row = std::max(last_row, r);
          last_column = std::max(last_column, c);
        }
      }
    }
  }
  auto area = [](std::int32_t row, std::int32_t column) {
    return "A1:" + formula::ColumnLetters(column) + std::to_string(row);
  };
  ShownArea shown{area(last_row, last_column), std::nullopt};
  if (all_rows > last_row || all_columns > last_column) shown.whole = area(all_rows, all_columns);
  return shown;
}

}  // namespace host::output
