#include "tableur/file/sheet_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/text.h"
#include "tableur/file/drawing_part.h"
#include "tableur/file/file_error.h"
#include "tableur/file/geometry.h"
#include "tableur/file/open_xml.h"
#include "tableur/file/xml.h"
#include "tableur/formula/reference.h"
#include "tableur/model/password_hash.h"

namespace tableur::file {
namespace {

using model::Cell;
using model::CellRef;
using model::Format;
using model::Rect;
using model::Sheet;

std::string CellName(CellRef ref) {
  return formula::FormatA1(formula::Area::Cell(ref.row, ref.column));
}

std::string RectName(const Rect& rect) {
  if (rect.top == rect.bottom && rect.left == rect.right) return CellName(rect.TopLeft());
  formula::CellRef first{rect.top, rect.left, false, false};
  formula::CellRef last{rect.bottom, rect.right, false, false};
  // Whole rows and columns read as cells in a package's ranges.
  return formula::FormatA1(first) + ":" + formula::FormatA1(last);
}

// "=B5*C5" as a package holds it: without the sign.
std::string FormulaBody(const std::string& formula) {
  return !formula.empty() && formula.front() == '=' ? formula.substr(1) : formula;
}

// The texts of a cell cut where its characters change font, when they do.
std::optional<std::vector<TextRun>> RichRuns(const Sheet& sheet, CellRef ref, const Cell& cell,
                                             const Format& format) {
  if (cell.runs.empty() || !cell.value.IsText() || cell.HasFormula()) return std::nullopt;
  const auto runs = sheet.CharacterFormats(ref);
  if (runs.empty() || (runs.size() == 1 && runs.front().format.font == format.font)) {
    return std::nullopt;
  }
  std::vector<TextRun> out;
  for (const auto& run : runs) {
    if (run.length <= 0) continue;
    out.push_back(
        {automation::text::Mid(cell.value.Text(), run.start, run.length), run.format.font});
  }
  return out;
}

void WriteColumns(pugi::xml_node root, const Sheet& sheet, StylesWriter& styles) {
  struct ColumnRecord {
    std::optional<std::uint32_t> style;
    std::optional<double> width;
    bool hidden = false;
    bool operator==(const ColumnRecord&) const = default;
  };
  std::vector<ColumnRecord> column_records(model::kColumnCount);
  bool any = false;
  for (std::int32_t c = 1; c <= model::kColumnCount; ++c) {
    ColumnRecord& column = column_records[static_cast<std::size_t>(c - 1)];
    if (auto f = sheet.ColumnFormat(c)) column.style = styles.CellFormat(*f);
    column.width = sheet.ColumnAt(c).width;
    column.hidden = sheet.ColumnAt(c).hidden;
    any = any || column != ColumnRecord{};
  }
  if (!any) return;
  auto cols = root.append_child("cols");
  for (std::int32_t c = 1; c <= model::kColumnCount;) {
    const ColumnRecord& column = column_records[static_cast<std::size_t>(c - 1)];
    std::int32_t last = c;
    while (last < model::kColumnCount && column_records[static_cast<std::size_t>(last)] == column)
      ++last;
    if (column != ColumnRecord{}) {
      auto col = cols.append_child("col");
      col.append_attribute("min") = c;
      col.append_attribute("max") = last;
      const double width = column.width.value_or(sheet.ColumnWidth(c));
      col.append_attribute("width") = XmlNumber(FileColumnWidth(width)).c_str();
      if (column.style) col.append_attribute("style") = *column.style;
      if (column.hidden) col.append_attribute("hidden") = "1";
      if (column.width) col.append_attribute("customWidth") = "1";
    }
    c = last + 1;
  }
}

// "B12" at the end of `out`.
void AppendCellName(std::string& out, CellRef ref) {
  char buffer[16];
  char* p = buffer;
  if (ref.column > 26) *p++ = static_cast<char>('A' + (ref.column - 1) / 26 - 1);
  *p++ = static_cast<char>('A' + (ref.column - 1) % 26);
  p = std::to_chars(p, buffer + sizeof buffer, ref.row).ptr;
  out.append(buffer, p);
}

void AppendNumberAttribute(std::string& out, const char* name, std::uint64_t value) {
  out += ' ';
  out += name;
  out += "=\"";
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  out += '"';
}

// The rows of a sheet as the part's text, handed to the part a piece at a time: the text of
// a large sheet is never held whole.
class SheetDataWriter {
 public:
  SheetDataWriter(const Sheet& sheet, WorkbookWriting& writing, Package::PartWriter& part)
      : sheet_(sheet), writing_(writing), part_(part) {
    for (std::int32_t c = 1; c <= model::kColumnCount; ++c) {
      if (auto f = sheet.ColumnFormat(c)) {
        column_styles_[static_cast<std::size_t>(c - 1)] = writing.styles.CellFormat(*f);
      }
    }
  }

  void Write() {
    std::map<std::int32_t, std::set<std::int32_t>> crossings;
    for (const auto ref : sheet_.CrossingsNeedingRecords())
      crossings[ref.row].insert(ref.column);
    static const std::set<std::int32_t> kNone;

    out_ += "<sheetData>";
    auto row = sheet_.Rows().begin();
    auto crossing = crossings.begin();
    while (row != sheet_.Rows().end() || crossing != crossings.end()) {
      const std::int32_t r =
          std::min(row != sheet_.Rows().end() ? row->first : model::kRowCount + 1,
                   crossing != crossings.end() ? crossing->first : model::kRowCount + 1);
      const model::Row* stored = nullptr;
      if (row != sheet_.Rows().end() && row->first == r) stored = &(row++)->second;
      const std::set<std::int32_t>* crossed = &kNone;
      if (crossing != crossings.end() && crossing->first == r) crossed = &(crossing++)->second;
      WriteRow(r, stored, *crossed);
      if (out_.size() >= kPiece) Flush();
    }
    out_ += "</sheetData>";
    Flush();
  }

 private:
  static constexpr std::size_t kPiece = 64 * 1024;

  void Flush() {
    part_.Write(out_);
    out_.clear();
  }

  // The cell format a cell shows in the file: cells of the same layers share it, found once.
  std::uint32_t StyleOf(CellRef ref, const Cell* cell, bool row_formatted) {
    const bool column_formatted = !sheet_.ColumnAt(ref.column).format.Empty();
    const std::uint64_t key =
        std::uint64_t{cell ? cell->format : 0} |
        std::uint64_t{row_formatted ? static_cast<std::uint32_t>(ref.row) : 0} << 32 |
        std::uint64_t{column_formatted ? static_cast<std::uint32_t>(ref.column) : 0} << 49;
    if (auto it = styles_.find(key); it != styles_.end()) return it->second;
    const auto style = writing_.styles.CellFormat(sheet_.EffectiveFormat(ref));
    styles_.emplace(key, style);
    return style;
  }

  // The cell format a cell without a record shows in the file: its row's, else its column's,
  // else the first.
  std::uint32_t ImpliedFormat(const std::optional<std::uint32_t>& row_style,
                              std::int32_t column) const {
    if (row_style) return *row_style;
    const auto& c = column_styles_[static_cast<std::size_t>(column - 1)];
    return c ? *c : 0;
  }

  void WriteRow(std::int32_t r, const model::Row* row, const std::set<std::int32_t>& crossed) {
    std::optional<std::uint32_t> row_style;
    if (auto f = sheet_.RowFormat(r)) row_style = writing_.styles.CellFormat(*f);
    const bool row_formatted = row && !row->format.Empty();

    bool row_open = false;  // the row's start tag written, not yet closed
    bool any_cell = false;
    const auto ensure_row = [&] {
      if (row_open) return;
      row_open = true;
      out_ += "<row";
      AppendNumberAttribute(out_, "r", static_cast<std::uint64_t>(r));
    };
    const bool custom_height = row && row->height;
    if (row_style || custom_height || (row && row->hidden)) {
      ensure_row();
      if (row_style) {
        AppendNumberAttribute(out_, "s", *row_style);
        out_ += " customFormat=\"1\"";
      }
      if (custom_height) {
        out_ += " ht=\"";
        AppendXmlNumber(out_, *row->height);
        out_ += "\" customHeight=\"1\"";
      }
      if (row->hidden) out_ += " hidden=\"1\"";
    }

    const auto cell_at = [&](std::int32_t c, const Cell* cell) {
      const CellRef ref{r, c};
      const auto style = StyleOf(ref, cell, row_formatted);
      const bool blank = !cell || cell->IsBlank();
      if (blank && style == ImpliedFormat(row_style, c)) return;
      ensure_row();
      if (!any_cell) out_ += '>';
      any_cell = true;
      out_ += "<c r=\"";
      AppendCellName(out_, ref);
      out_ += '"';
      if (style != 0) AppendNumberAttribute(out_, "s", style);
      if (blank) {
        out_ += "/>";
        return;
      }
      WriteCell(ref, *cell);
    };
    // The stored cells and the crossings that need a record, in column order.
    static const std::map<std::int32_t, Cell> kNoCells;
    const auto& cells = row ? row->cells : kNoCells;
    auto stored = cells.begin();
    auto extra = crossed.begin();
    while (stored != cells.end() || extra != crossed.end()) {
      const std::int32_t c =
          std::min(stored != cells.end() ? stored->first : model::kColumnCount + 1,
                   extra != crossed.end() ? *extra : model::kColumnCount + 1);
      const Cell* cell = nullptr;
      if (stored != cells.end() && stored->first == c) cell = &(stored++)->second;
      if (extra != crossed.end() && *extra == c) ++extra;
      cell_at(c, cell);
    }
    if (row_open) out_ += any_cell ? "</row>" : "/>";
  }

  // The rest of a cell's record after its style: type, formula and value.
  void WriteCell(CellRef ref, const Cell& cell) {
    const model::Value& value = cell.value;
    // What the reader would refuse is never written: the save fails and the file stays as it
    // was.
    const auto refuse = [&](const char* what) {
      std::string name;
      AppendCellName(name, ref);
      throw FileError("the cell " + name + " holds " + what + ", which no workbook file can keep");
    };
    if (value.IsNumber() && !std::isfinite(value.Number())) refuse("a number that is none");
    if (value.IsText() && !formula::FitsInACell(value.Text())) {
      refuse("a text longer than a cell holds");
    }
    std::optional<std::uint32_t> shared;
    if (value.IsBoolean()) {
      out_ += " t=\"b\"";
    } else if (value.IsError()) {
      out_ += " t=\"e\"";
    } else if (value.IsText() && cell.HasFormula()) {
      out_ += " t=\"str\"";
    } else if (value.IsText()) {
      out_ += " t=\"s\"";
      const auto runs = RichRuns(sheet_, ref, cell, sheet_.EffectiveFormat(ref));
      shared = runs ? writing_.strings.AddRich(*runs) : writing_.strings.Add(value.Text());
    }
    out_ += '>';
    if (cell.HasFormula()) {
      out_ += "<f>";
      AppendXmlText(out_, EscapeText(FormulaBody(cell.formula)));
      out_ += "</f>";
    }
    if (!value.IsEmpty()) {
      out_ += "<v>";
      if (value.IsNumber()) {
        AppendXmlNumber(out_, value.Number());
      } else if (value.IsBoolean()) {
        out_ += value.Boolean() ? '1' : '0';
      } else if (value.IsError()) {
        AppendXmlText(out_, automation::CellErrorText(value.Error()));
      } else if (shared) {
        out_ += std::to_string(*shared);
      } else {
        AppendXmlText(out_, EscapeText(value.Text()));
      }
      out_ += "</v>";
    }
    out_ += "</c>";
  }

  const Sheet& sheet_;
  WorkbookWriting& writing_;
  Package::PartWriter& part_;
  std::array<std::optional<std::uint32_t>, model::kColumnCount> column_styles_{};
  std::unordered_map<std::uint64_t, std::uint32_t> styles_;
  std::string out_;
};

// The cells the sheet's data holds with a value or a formula: the rectangle the part
// announces before them.
std::optional<Rect> Dimension(const Sheet& sheet) {
  std::optional<Rect> rect;
  for (const auto& [r, row] : sheet.Rows()) {
    const auto first = std::find_if(row.cells.begin(), row.cells.end(),
                                    [](const auto& cell) { return !cell.second.IsBlank(); });
    if (first == row.cells.end()) continue;
    const auto last = std::find_if(row.cells.rbegin(), row.cells.rend(),
                                   [](const auto& cell) { return !cell.second.IsBlank(); });
    const Rect here{r, first->first, r, last->first};
    rect = rect ? Bounding(*rect, here) : here;
  }
  return rect;
}

void WriteView(pugi::xml_node root, const Sheet& sheet, bool tab_selected) {
  auto view = root.append_child("sheetViews").append_child("sheetView");
  if (tab_selected) view.append_attribute("tabSelected") = "1";
  view.append_attribute("workbookViewId") = "0";
  auto selection = view.append_child("selection");
  selection.append_attribute("activeCell") = CellName(sheet.active_cell).c_str();
  std::string sqref;
  for (const auto& rect : sheet.selection) {
    if (!sqref.empty()) sqref += ' ';
    sqref += RectName(rect);
  }
  if (sqref.empty()) sqref = CellName(sheet.active_cell);
  selection.append_attribute("sqref") = sqref.c_str();
}

void WriteProtection(pugi::xml_node root, const model::Protection& protection) {
  if (!protection.On()) return;
  auto node = root.append_child("sheetProtection");
  if (const auto& hash = protection.password_hash) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%04X", static_cast<unsigned>(*hash));
    node.append_attribute("password") = buffer;
  }
  node.append_attribute("sheet") = XmlBool(protection.contents);
  node.append_attribute("objects") = XmlBool(protection.drawing_objects);
  node.append_attribute("scenarios") = XmlBool(protection.scenarios);
}

}  // namespace

void WriteSheet(const Sheet& sheet, const std::string& part_name, bool tab_selected,
                WorkbookWriting& writing) {
  const bool macro = sheet.kind() == Sheet::Kind::MacroSheet;
  pugi::xml_document document;
  pugi::xml_node root;
  if (macro) {
    root = NewRoot(document, "xm:macrosheet", ns::kMain);
    root.append_attribute("xmlns:xm") = ns::kExcelMain;
  } else {
    root = NewRoot(document, "worksheet", ns::kMain);
  }
  root.append_attribute("xmlns:r") = ns::kOfficeRelationships;

  auto dimension_node = root.append_child("dimension");
  WriteView(root, sheet, tab_selected);
  auto format = root.append_child("sheetFormatPr");
  format.append_attribute("defaultRowHeight") = XmlNumber(sheet.DefaultRowHeight()).c_str();
  if (sheet.DefaultRowHeight() != model::kDefaultRowHeight) {
    format.append_attribute("customHeight") = "1";
  }
  WriteColumns(root, sheet, writing.styles);
  const auto dimension = Dimension(sheet);
  dimension_node.append_attribute("ref") = dimension ? RectName(*dimension).c_str() : "A1";
  root.append_child("sheetData");  // where the rows go, written apart
  WriteProtection(root, sheet.protection);
  root.append_child("pageMargins").append_attribute("left") = "0.75";
  {
    auto margins = root.child("pageMargins");
    margins.append_attribute("right") = "0.75";
    margins.append_attribute("top") = "1";
    margins.append_attribute("bottom") = "1";
    margins.append_attribute("header") = "0.5";
    margins.append_attribute("footer") = "0.5";
  }

  Relationships relationships(part_name);
  WriteSheetDrawings(sheet, part_name, root, relationships, writing);
  if (!relationships.Empty()) relationships.WriteTo(writing.package);

  // The document around the rows, then the rows, streamed into the part.
  const std::string around = WriteXml(document);
  constexpr std::string_view kRows = "<sheetData/>";
  const auto rows = around.find(kRows);
  auto part = writing.package.WritePart(part_name, writing.limits);
  part.Write(std::string_view(around).substr(0, rows));
  SheetDataWriter(sheet, writing, part).Write();
  part.Write(std::string_view(around).substr(rows + kRows.size()));
  part.Close();
  writing.types.AddOverride(part_name, macro ? type::kMacrosheet : type::kWorksheet);
}

}  // namespace tableur::file
