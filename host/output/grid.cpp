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

constexpr std::size_t kMaxWidth = 24;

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

Cell ReadCell(const automation::Ref<ss::Range>& r, bool terminal) {
  Cell c;
  const Variant text = r->Text();
  c.text = text.IsString() ? text.AsString() : "";
  if (!r->NoteText().empty()) c.text += "*";
  if (DisplayWidth(c.text) > kMaxWidth) c.text = DisplayPrefix(c.text, kMaxWidth - 1) + "…";
  const Variant value = r->Value();
  const Variant h = r->HorizontalAlignment();
  const std::int32_t align = h.IsNumber() ? h.AsLong() : ss::xlGeneral;
  c.right =
      align == ss::xlRight || (align == ss::xlGeneral && (value.IsNumber() || value.IsDate()));
  c.center = align == ss::xlCenter;
  c.left_border = Bordered(r, ss::xlEdgeLeft);
  c.right_border = Bordered(r, ss::xlEdgeRight);
  c.top_border = Bordered(r, ss::xlEdgeTop);
  c.bottom_border = Bordered(r, ss::xlEdgeBottom);
  if (terminal) {
    const auto font = r->Font();
    auto add = [&](const std::string& a) { c.attributes += (c.attributes.empty() ? "" : ";") + a; };
    if (font->Bold() == Variant(true)) add("1");
    if (font->Italic() == Variant(true)) add("3");
    const Variant underline = font->Underline();
    if (underline.IsNumber() && underline.AsLong() != ss::xlUnderlineStyleNone) add("4");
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

std::string RenderGrid(const automation::Ref<ss::Range>& area, bool terminal) {
  const std::int32_t first_row = area->Row();
  const std::int32_t first_column = area->Column();
  // "$A$1:$G$10", "$A$1" or a whole row or column: the last cell's numbers.
  std::int32_t rows = 1, columns = 1;
  if (const auto address = formula::ParseA1(area->Address())) {
    rows = std::min(address->area.last.row - first_row + 1, 200);
    columns = std::min(address->area.last.column - first_column + 1, 26);
  }
  std::vector<std::vector<Cell>> cells(static_cast<std::size_t>(rows));
  std::vector<std::size_t> widths(static_cast<std::size_t>(columns), 1);
  for (std::int32_t r = 0; r < rows; ++r) {
    for (std::int32_t c = 0; c < columns; ++c) {
      const std::string at = formula::ColumnLetters(c + 1) + std::to_string(r + 1);
      cells[static_cast<std::size_t>(r)].push_back(ReadCell(area->SubRange(at), terminal));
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
  std::string out = margin;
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
  return out;
}

std::string ShownArea(const automation::Ref<ss::Worksheet>& sheet) {
  const Variant values = sheet->Range("A1:Z100")->Value();
  int last_row = 5, last_column = 5;
  if (values.IsArray()) {
    const auto& a = values.AsArray();
    for (std::int32_t r = 1; r <= a.Rows(); ++r) {
      for (std::int32_t c = 1; c <= a.Columns(); ++c) {
        if (!a.At(r, c).IsEmpty()) {
          last_row = std::max(last_row, r);
          last_column = std::max(last_column, c);
        }
      }
    }
  }
  return "A1:" + formula::ColumnLetters(last_column) + std::to_string(last_row);
}

}  // namespace host::output
