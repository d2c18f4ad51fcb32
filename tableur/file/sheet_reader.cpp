#include "tableur/file/sheet_reader.h"

#include <map>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/text.h"
#include "tableur/file/drawing_part.h"
#include "tableur/file/file_error.h"
#include "tableur/file/geometry.h"
#include "tableur/file/properties_part.h"
#include "tableur/file/styles_part.h"
#include "tableur/file/xml.h"
#include "tableur/formula/formula.h"
#include "tableur/formula/reference.h"

namespace tableur::file {
namespace {

using model::CellRef;

class SheetReader {
 public:
  SheetReader(model::Sheet& sheet, std::string part_name, const SheetReading& reading)
      : sheet_(sheet), part_(std::move(part_name)), reading_(reading) {}

  void Read(const pugi::xml_node& root) {
    if (auto format = Child(root, "sheetFormatPr")) {
      double height = 0;
      if (ParseNumber(format.attribute("defaultRowHeight").value(), height) && height > 0) {
        sheet_.SetDefaultRowHeight(height);
      }
    }
    ForEachChild(Child(root, "cols"), "col", [&](pugi::xml_node col) { ReadColumns(col); });
    std::int32_t row_number = 0;
    ForEachChild(Child(root, "sheetData"), "row", [&](pugi::xml_node row) {
      row_number = row.attribute("r") ? row.attribute("r").as_int() : row_number + 1;
      ReadRow(row, row_number);
    });
    ReadView(Child(Child(root, "sheetViews"), "sheetView"));
    ReadProtection(Child(root, "sheetProtection"));
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw FileError("the part " + part_ + " " + what);
  }

  std::int32_t Bounded(std::int64_t value, std::int32_t last, const char* what) const {
    if (value < 1 || value > last) {
      Fail("has " + std::string(what) + " " + std::to_string(value) +
           ", beyond the grid of 65536 rows and 256 columns");
    }
    return static_cast<std::int32_t>(value);
  }

  void ReadColumns(const pugi::xml_node& col) {
    const auto first = Bounded(col.attribute("min").as_llong(0), model::kColumnCount, "column");
    const auto last = Bounded(col.attribute("max").as_llong(first), model::kColumnCount, "column");
    if (last < first) Fail("has columns in the wrong order");
    double width = 0;
    if (XmlBool(col.attribute("customWidth"), false) &&
        ParseNumber(col.attribute("width").value(), width)) {
      sheet_.SetColumnWidth(first, last, ColumnWidthFromFile(width));
    }
    const bool hidden = XmlBool(col.attribute("hidden"), false);
    const auto style = col.attribute("style");
    for (std::int32_t c = first; c <= last; ++c) {
      if (hidden) sheet_.SetColumnHidden(c, true);
      if (style) sheet_.LoadColumnFormat(c, reading_.styles.CellFormat(style.as_uint()));
    }
  }

  void ReadRow(const pugi::xml_node& row, std::int32_t r) {
    Bounded(r, model::kRowCount, "row");
    double height = 0;
    if (ParseNumber(row.attribute("ht").value(), height) && height >= 0 &&
        (XmlBool(row.attribute("customHeight"), false) || height != sheet_.DefaultRowHeight())) {
      sheet_.SetRowHeight(r, r, height);
    }
    if (XmlBool(row.attribute("hidden"), false)) sheet_.SetRowHidden(r, true);
    if (XmlBool(row.attribute("customFormat"), false) && row.attribute("s")) {
      sheet_.LoadRowFormat(r, reading_.styles.CellFormat(row.attribute("s").as_uint()));
    }
    std::int32_t column = 0;
    ForEachChild(row, "c", [&](pugi::xml_node c) {
      CellRef ref{r, column + 1};
      if (auto name = c.attribute("r")) {
        const auto address = formula::ParseA1(name.value());
        if (!address || !address->area.IsSingleCell() || !address->sheet.empty()) {
          Fail("names a cell \"" + std::string(name.value()) + "\" that is no cell");
        }
        if (address->area.first.row != r)
          Fail("puts the cell " + std::string(name.value()) + " in row " + std::to_string(r));
        ref.column = address->area.first.column;
      }
      Bounded(ref.column, model::kColumnCount, "column");
      column = ref.column;
      ReadCell(c, ref);
    });
  }

  void ReadCell(const pugi::xml_node& c, CellRef ref) {
    const auto& format = reading_.styles.CellFormat(c.attribute("s").as_uint(0));
    sheet_.LoadCellFormat(ref, format);
    model::Cell& cell = sheet_.Ensure(ref);

    const std::string_view type = c.attribute("t").value();
    const auto v = Child(c, "v");
    const std::string_view text = v.text().get();
    if (type == "s") {
      if (!v) return;
      double index = 0;
      if (!ParseNumber(text, index) || index < 0) Fail("refers to a shared text that is no number");
      const auto& shared = reading_.strings.At(static_cast<std::uint32_t>(index));
      cell.value = shared.text;
      if (!shared.runs.empty()) LoadRuns(ref, shared, format.font);
    } else if (type == "inlineStr") {
      cell.value = InlineText(Child(c, "is"));
    } else if (type == "str") {
      if (v) cell.value = UnescapeText(text);
    } else if (type == "b") {
      if (v) cell.value = text == "1" || text == "true";
    } else if (type == "e") {
      cell.value = ErrorValue(text);
    } else if (type == "d") {
      if (auto serial = ParseW3cDateTime(text)) {
        cell.value = *serial;
      } else if (v) {
        Fail("holds a date that cannot be read: " + std::string(text));
      }
    } else if (v && !text.empty()) {  // other writers leave a formula's result empty
      double number = 0;
      if (!ParseNumber(text, number))
        Fail("holds a number that cannot be read: " + std::string(text));
      cell.value = number;
    }

    if (auto f = Child(c, "f")) cell.formula = ReadFormula(f, ref);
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
    Fail("holds an error value that the application does not know: " + std::string(text));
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
};

}  // namespace

void ReadSheet(model::Sheet& sheet, const std::string& part_name, const SheetReading& reading) {
  const std::string* content = reading.package.Find(part_name);
  if (!content) throw FileError("the part " + part_name + " is missing");
  const auto document = ParseXml(part_name, *content);
  const auto root = document.document_element();
  SheetReader(sheet, part_name, reading).Read(root);
  ReadSheetDrawings(sheet, root, Relationships::Read(reading.package, part_name), reading.package);
}

}  // namespace tableur::file
