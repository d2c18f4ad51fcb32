#include "tableur/file/sheet_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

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

void WriteValue(pugi::xml_node c, const model::Value& value, bool formula,
                SharedStringsWriter& strings, const std::vector<TextRun>* runs) {
  if (value.IsEmpty()) return;
  // What the reader would refuse is never written: the save fails and the file stays as it was.
  const auto refuse = [&](const char* what) {
    throw FileError("the cell " + std::string(c.attribute("r").value()) + " holds " + what +
                    ", which no workbook file can keep");
  };
  if (value.IsNumber() && !std::isfinite(value.Number())) refuse("a number that is none");
  if (value.IsText() && !formula::FitsInACell(value.Text())) {
    refuse("a text longer than a cell holds");
  }
  if (value.IsNumber()) {
    c.append_child("v").text() = XmlNumber(value.Number()).c_str();
  } else if (value.IsBoolean()) {
    c.append_attribute("t") = "b";
    c.append_child("v").text() = value.Boolean() ? "1" : "0";
  } else if (value.IsError()) {
    c.append_attribute("t") = "e";
    c.append_child("v").text() = std::string(automation::CellErrorText(value.Error())).c_str();
  } else if (formula) {
    c.append_attribute("t") = "str";
    c.append_child("v").text() = EscapeText(value.Text()).c_str();
  } else {
    c.append_attribute("t") = "s";
    const auto index = runs ? strings.AddRich(*runs) : strings.Add(value.Text());
    c.append_child("v").text() = index;
  }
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

// The cell format a cell without a record shows in the file: its row's, else its column's,
// else the first.
std::uint32_t ImpliedFormat(const std::optional<std::uint32_t>& row_style,
                            const std::vector<std::optional<std::uint32_t>>& column_styles,
                            std::int32_t column) {
  if (row_style) return *row_style;
  const auto& c = column_styles[static_cast<std::size_t>(column - 1)];
  return c ? *c : 0;
}

void WriteSheetData(pugi::xml_node root, const Sheet& sheet, WorkbookWriting& writing,
                    std::optional<Rect>& dimension) {
  std::vector<std::optional<std::uint32_t>> column_styles(model::kColumnCount);
  for (std::int32_t c = 1; c <= model::kColumnCount; ++c) {
    if (auto f = sheet.ColumnFormat(c)) {
      column_styles[static_cast<std::size_t>(c - 1)] = writing.styles.CellFormat(*f);
    }
  }
  std::map<std::int32_t, std::set<std::int32_t>> crossings;
  for (const auto ref : sheet.CrossingsNeedingRecords())
    crossings[ref.row].insert(ref.column);

  std::set<std::int32_t> row_numbers;
  for (const auto& [r, row] : sheet.Rows())
    row_numbers.insert(r);
  for (const auto& [r, columns] : crossings)
    row_numbers.insert(r);

  auto data = root.append_child("sheetData");
  for (const auto r : row_numbers) {
    const model::Row* row = nullptr;
    if (auto it = sheet.Rows().find(r); it != sheet.Rows().end()) row = &it->second;
    std::optional<std::uint32_t> row_style;
    if (auto f = sheet.RowFormat(r)) row_style = writing.styles.CellFormat(*f);

    std::set<std::int32_t> columns;
    if (row) {
      for (const auto& [c, cell] : row->cells)
        columns.insert(c);
    }
    if (auto it = crossings.find(r); it != crossings.end()) {
      columns.insert(it->second.begin(), it->second.end());
    }

    pugi::xml_node xml_row;
    auto ensure_row = [&] {
      if (xml_row) return;
      xml_row = data.append_child("row");
      xml_row.append_attribute("r") = r;
    };
    const bool custom_height = row && row->height;
    if (row_style || custom_height || (row && row->hidden)) {
      ensure_row();
      if (row_style) {
        xml_row.append_attribute("s") = *row_style;
        xml_row.append_attribute("customFormat") = "1";
      }
      if (custom_height) {
        xml_row.append_attribute("ht") = XmlNumber(*row->height).c_str();
        xml_row.append_attribute("customHeight") = "1";
      }
      if (row->hidden) xml_row.append_attribute("hidden") = "1";
    }

    for (const auto c : columns) {
      const CellRef ref{r, c};
      const Cell* cell = sheet.Find(ref);
      const Format format = sheet.EffectiveFormat(ref);
      const auto style = writing.styles.CellFormat(format);
      const bool blank = !cell || cell->IsBlank();
      if (blank && style == ImpliedFormat(row_style, column_styles, c)) continue;
      ensure_row();
      auto xml_cell = xml_row.append_child("c");
      xml_cell.append_attribute("r") = CellName(ref).c_str();
      if (style != 0) xml_cell.append_attribute("s") = style;
      if (blank) continue;
      if (cell->HasFormula()) {
        xml_cell.append_child("f").text() = EscapeText(FormulaBody(cell->formula)).c_str();
      }
      const auto runs = RichRuns(sheet, ref, *cell, format);
      WriteValue(xml_cell, cell->value, cell->HasFormula(), writing.strings,
                 runs ? &*runs : nullptr);
      if (!dimension) {
        dimension = Rect::Cell(ref);
      } else {
        dimension->top = std::min(dimension->top, r);
        dimension->bottom = std::max(dimension->bottom, r);
        dimension->left = std::min(dimension->left, c);
        dimension->right = std::max(dimension->right, c);
      }
    }
  }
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
  std::optional<Rect> dimension;
  WriteSheetData(root, sheet, writing, dimension);
  dimension_node.append_attribute("ref") = dimension ? RectName(*dimension).c_str() : "A1";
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

  writing.package.Put(part_name, WriteXml(document));
  writing.types.AddOverride(part_name, macro ? type::kMacrosheet : type::kWorksheet);
}

}  // namespace tableur::file
