#include "tableur/file/sheet_reader.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/text.h"
#include "tableur/file/drawing_part.h"
#include "tableur/file/file_error.h"
#include "tableur/file/geometry.h"
#include "tableur/file/properties_part.h"
#include "tableur/file/styles_part.h"
#include "tableur/file/xml.h"
#include "tableur/file/xml_batches.h"
#include "tableur/formula/formula.h"
#include "tableur/formula/reference.h"

namespace tableur::file {
namespace {

using model::CellRef;

class SheetReader {
 public:
  SheetReader(model::Sheet& sheet, std::string part_name, const SheetReading& reading)
      : sheet_(sheet), part_(std::move(part_name)), reading_(reading) {}

  // What comes before the rows: the default row height and the columns.
  void ReadHead(const pugi::xml_node& root) {
    if (auto format = Child(root, "sheetFormatPr")) {
      double height = 0;
      if (ParseNumber(format.attribute("defaultRowHeight").value(), height) && height > 0) {
        sheet_.SetDefaultRowHeight(height);
      }
    }
    ForEachChild(Child(root, "cols"), "col", [&](pugi::xml_node col) { ReadColumns(col); });
  }

  // Some rows of the sheet's data, in order.
  void ReadRows(const pugi::xml_node& rows) {
    ForEachChild(rows, "row", [&](pugi::xml_node row) {
      // A row without a number follows the last one; counting stops at the largest number.
      const bool after_largest = row_number_ == std::numeric_limits<std::int64_t>::max();
      row_number_ = row.attribute("r") ? row.attribute("r").as_llong()
                                       : row_number_ + (after_largest ? 0 : 1);
      ReadRow(row, row_number_);
    });
  }

  // What comes after the rows.
  void ReadTail(const pugi::xml_node& root) {
    ReadView(Child(Child(root, "sheetViews"), "sheetView"));
    ReadProtection(Child(root, "sheetProtection"));
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw FileError("the part " + part_ + " " + what);
  }

  void ReadColumns(const pugi::xml_node& col) {
    // Later versions' grids are wider: what they say of the columns beyond it has no place
    // here, and no content is lost with it.
    const auto first = col.attribute("min").as_llong(0);
    const auto last =
        std::min<long long>(col.attribute("max").as_llong(first), model::kColumnCount);
    if (first < 1) Fail("gives a column of number " + std::to_string(first));
    if (first > last) return;
    const auto from = static_cast<std::int32_t>(first);
    const auto to = static_cast<std::int32_t>(last);
    double width = 0;
    if (XmlBool(col.attribute("customWidth"), false) &&
        ParseNumber(col.attribute("width").value(), width)) {
      sheet_.SetColumnWidth(from, to, ColumnWidthFromFile(width));
    }
    const bool hidden = XmlBool(col.attribute("hidden"), false);
    const auto style = col.attribute("style");
    for (std::int32_t c = from; c <= to; ++c) {
      if (hidden) sheet_.SetColumnHidden(c, true);
      if (style) sheet_.LoadColumnFormat(c, reading_.styles.CellFormat(style.as_uint()));
    }
  }

  void ReadRow(const pugi::xml_node& row, std::int64_t r) {
    if (r < 1) Fail("gives a row of number " + std::to_string(r));
    const bool on_grid = r <= model::kRowCount;
    if (on_grid) ReadRowAttributes(row, static_cast<std::int32_t>(r));
    std::int64_t column = 0;
    ForEachChild(row, "c", [&](pugi::xml_node c) {
      std::int64_t cell_row = r;
      column += 1;
      if (auto name = c.attribute("r")) {
        if (!ParseCellName(name.value(), cell_row, column) || cell_row != r) {
          Fail("names a cell \"" + Excerpt(name.value()) + "\" out of its row");
        }
      }
      if (!on_grid || column > model::kColumnCount) {
        // Content beyond the grid would be lost: such a file is refused, whereas the formats
        // that later versions spread over their wider grid are left behind.
        if (Child(c, "v") || Child(c, "f") || Child(c, "is")) {
          Fail("has a cell beyond the grid of 65536 rows and 256 columns");
        }
        return;
      }
      ReadCell(c, {static_cast<std::int32_t>(r), static_cast<std::int32_t>(column)});
    });
  }

  void ReadRowAttributes(const pugi::xml_node& row, std::int32_t r) {
    double height = 0;
    if (ParseNumber(row.attribute("ht").value(), height) && height >= 0 &&
        (XmlBool(row.attribute("customHeight"), false) || height != sheet_.DefaultRowHeight())) {
      sheet_.SetRowHeight(r, r, height);
    }
    if (XmlBool(row.attribute("hidden"), false)) sheet_.SetRowHidden(r, true);
    if (XmlBool(row.attribute("customFormat"), false) && row.attribute("s")) {
      sheet_.LoadRowFormat(r, reading_.styles.CellFormat(row.attribute("s").as_uint()));
    }
  }

  // "B12": its row and column, on any grid a package may have.
  static bool ParseCellName(std::string_view name, std::int64_t& row, std::int64_t& column) {
    std::size_t i = 0;
    std::int64_t c = 0;
    while (i < name.size() && i < 3 && std::isalpha(static_cast<unsigned char>(name[i]))) {
      c = c * 26 + (std::toupper(static_cast<unsigned char>(name[i])) - 'A' + 1);
      ++i;
    }
    if (i == 0 || i == name.size() || name.size() - i > 7) return false;
    std::int64_t r = 0;
    for (; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
      r = r * 10 + (name[i] - '0');
    }
    if (r < 1) return false;
    row = r;
    column = c;
    return true;
  }

  // The layer a cell of cell format `index` takes, made once a format: cells share it.
  model::LayerId CellLayer(std::uint32_t index, const model::Format& format) {
    if (index >= cell_layers_.size()) cell_layers_.resize(index + 1);
    auto& layer = cell_layers_[index];
    if (!layer) {
      auto& formats = sheet_.Formats();
      layer = formats.Intern(formats.FullLayer(
          format, model::FormatStore::LoadStamp(model::FormatStore::LoadLevel::Cell)));
    }
    return *layer;
  }

  void ReadCell(const pugi::xml_node& c, CellRef ref) {
    // A format the file lacks reads as the first, as CellFormat gives it.
    auto style = c.attribute("s").as_uint(0);
    if (style >= reading_.styles.cell_formats.size()) style = 0;
    const auto& format = reading_.styles.CellFormat(style);
    model::Cell& cell = sheet_.LoadCell(ref);
    cell.format = CellLayer(style, format);

    const std::string_view type = c.attribute("t").value();
    const auto v = Child(c, "v");
    const std::string_view text = v.text().get();
    if (type == "s") {
      if (!v) return;
      const auto index = ParseInteger(text, 0, std::numeric_limits<std::uint32_t>::max());
      if (!index) Fail("refers to a shared text by \"" + Excerpt(text) + "\", which is no index");
      const auto& shared = reading_.strings.At(static_cast<std::uint32_t>(*index));
      cell.value = CellText(shared.text, ref);
      if (!shared.runs.empty()) LoadRuns(ref, shared, format.font);
    } else if (type == "inlineStr") {
      cell.value = CellText(InlineText(Child(c, "is")), ref);
    } else if (type == "str") {
      if (v) cell.value = CellText(UnescapeText(text), ref);
    } else if (type == "b") {
      if (v) cell.value = text == "1" || text == "true";
    } else if (type == "e") {
      cell.value = ErrorValue(text);
    } else if (type == "d") {
      if (auto serial = ParseW3cDateTime(text); serial && formula::IsShowableDate(*serial)) {
        cell.value = *serial;
      } else if (v) {
        Fail("holds a date that cannot be read: " + Excerpt(text));
      }
    } else if (v && !text.empty()) {  // other writers leave a formula's result empty
      double number = 0;
      if (!ParseNumber(text, number)) Fail("holds a number that cannot be read: " + Excerpt(text));
      cell.value = number;
    }

    if (auto f = Child(c, "f")) cell.formula = ReadFormula(f, ref);
  }

  // A text longer than a cell holds would not survive the next save as it is.
  std::string CellText(std::string text, CellRef ref) const {
    if (!formula::FitsInACell(text)) {
      Fail("holds in " + formula::FormatA1(formula::Area::Cell(ref.row, ref.column)) +
           " a text longer than " + std::to_string(formula::kMaxCellText) + " characters");
    }
    return text;
  }

  void LoadRuns(CellRef ref, const SharedString& shared, const model::FontFormat& cell_font) {
    std::vector<model::Sheet::CharacterRun> runs;
    std::int32_t start = 1;
    for (const auto& run : shared.runs) {
      model::Sheet::CharacterRun character_run;
      character_run.start = start;
      character_run.length = automation::text::Len(run.text);
      character_run.format.font =
          run.properties ? ReadRunFont(run.properties, cell_font) : cell_font;
      start += character_run.length;
      runs.push_back(std::move(character_run));
    }
    sheet_.LoadCharacterFormats(ref, runs);
  }

  model::Value ErrorValue(std::string_view text) const {
    for (auto e : {model::CellError::Null, model::CellError::Div0, model::CellError::Value,
                   model::CellError::Ref, model::CellError::Name, model::CellError::Num,
                   model::CellError::NA}) {
      if (automation::CellErrorText(e) == text) return e;
    }
    Fail("holds an error value that the application does not know: " + Excerpt(text));
  }

  // A formula, shared ones included: the cells of a shared formula but the first carry only
  // its number, and read the first one's text moved to their place.
  std::string ReadFormula(const pugi::xml_node& f, CellRef ref) {
    const std::string body = UnescapeText(f.text().get());
    const bool shared = std::string_view(f.attribute("t").value()) == "shared";
    if (!shared) return body.empty() ? std::string() : "=" + body;
    const auto index = f.attribute("si").as_uint();
    if (!body.empty()) {
      shared_[index] = {"=" + body, ref};
      return "=" + body;
    }
    const auto it = shared_.find(index);
    if (it == shared_.end()) Fail("uses a shared formula before it is given");
    try {
      return formula::Formula::Parse(it->second.text)
          .Moved(ref.row - it->second.origin.row, ref.column - it->second.origin.column)
          .Text();
    } catch (const automation::AutomationError& e) {
      Fail("holds a shared formula that cannot be read: " + e.Description());
    }
  }

  void ReadView(const pugi::xml_node& view) {
    const auto selection = Child(view, "selection");
    if (!selection) return;
    if (auto active = formula::ParseA1(selection.attribute("activeCell").value());
        active && active->sheet.empty()) {
      sheet_.active_cell = {active->area.first.row, active->area.first.column};
    }
    std::vector<model::Rect> rects;
    std::string_view sqref = selection.attribute("sqref").value();
    while (!sqref.empty()) {
      const auto space = sqref.find(' ');
      const auto piece = sqref.substr(0, space);
      sqref = space == std::string_view::npos ? std::string_view() : sqref.substr(space + 1);
      if (auto area = formula::ParseA1(piece); area && area->sheet.empty()) {
        rects.push_back({area->area.first.row, area->area.first.column, area->area.last.row,
                         area->area.last.column});
      }
    }
    if (rects.empty()) rects.push_back(model::Rect::Cell(sheet_.active_cell));
    sheet_.selection = std::move(rects);
  }

  void ReadProtection(const pugi::xml_node& node) {
    if (!node) return;
    auto& p = sheet_.protection;
    p.contents = XmlBool(node.attribute("sheet"), false);
    p.drawing_objects = XmlBool(node.attribute("objects"), false);
    p.scenarios = XmlBool(node.attribute("scenarios"), false);
    if (auto password = node.attribute("password")) {
      p.password_hash = static_cast<std::uint16_t>(std::strtoul(password.value(), nullptr, 16));
    }
    // A later version's stronger hash cannot be checked here: rather than open the sheet to
    // anyone, it stays protected under a legacy hash no usual password gives.
    if (node.attribute("hashValue") && !p.password_hash) p.password_hash = 0;
  }

  struct SharedFormula {
    std::string text;
    CellRef origin;
  };

  model::Sheet& sheet_;
  std::string part_;
  const SheetReading& reading_;
  std::map<std::uint32_t, SharedFormula> shared_;
  std::vector<std::optional<model::LayerId>> cell_layers_;
  std::int64_t row_number_ = 0;
};

}  // namespace

void ReadSheet(model::Sheet& sheet, const std::string& part_name, const SheetReading& reading) {
  SheetReader reader(sheet, part_name, reading);
  // The rows come a batch at a time: a sheet of any size is read without its XML held whole.
  XmlBatches batches(part_name, "sheetData",
                     {[&](pugi::xml_node root) { reader.ReadHead(root); },
                      [&](pugi::xml_node rows) { reader.ReadRows(rows); }});
  if (!reading.package.Stream(part_name, [&](std::string_view piece) { batches.Feed(piece); })) {
    throw FileError("the part " + part_name + " is missing");
  }
  const auto document = batches.Finish();
  const auto root = document.document_element();
  reader.ReadTail(root);
  ReadSheetDrawings(sheet, root, Relationships::Read(reading.package, part_name), reading.package);
}

}  // namespace tableur::file
