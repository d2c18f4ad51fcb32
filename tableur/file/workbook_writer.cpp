#include "tableur/file/workbook_writer.h"

#include "tableur/file/defined_names.h"
#include "tableur/file/opc.h"
#include "tableur/file/open_xml.h"
#include "tableur/file/properties_part.h"
#include "tableur/file/sheet_writer.h"
#include "tableur/file/xml.h"

namespace tableur::file {
namespace {

constexpr const char* kWorkbookPart = "xl/workbook.xml";

std::string WithoutSign(const std::string& formula) {
  return !formula.empty() && formula.front() == '=' ? formula.substr(1) : formula;
}

void WriteDefinedNames(pugi::xml_node root, const model::Workbook& workbook) {
  if (workbook.names.empty()) return;
  auto names = root.append_child("definedNames");
  for (const auto& name : workbook.names) {
    auto node = names.append_child("definedName");
    node.append_attribute("name") = PackageName(name.name).c_str();
    if (name.scope) {
      if (auto index = workbook.IndexOf(*name.scope)) {
        node.append_attribute("localSheetId") = *index;
      }
    }
    if (name.hidden) node.append_attribute("hidden") = "1";
    // A name on a macro sheet's cell is a macro of the Excel 4 language.
    if (name.scope && name.scope->kind() == model::Sheet::Kind::MacroSheet) {
      node.append_attribute("xlm") = "1";
    }
    node.text() = EscapeText(WithoutSign(name.refers_to)).c_str();
  }
}

}  // namespace

Package WriteWorkbook(const model::Workbook& workbook, const PackageLimits& limits) {
  Package package;
  package.Put(kContentTypesPart, {});  // first in the zip, written last
  ContentTypes types;
  types.AddDefault("rels", type::kRelationships);
  types.AddDefault("xml", type::kXml);
  types.AddDefault("vml", type::kVml);

  Relationships package_relationships("");
  package_relationships.Add(rel::kOfficeDocument, kWorkbookPart);
  package_relationships.Add(rel::kCoreProperties, "docProps/core.xml");
  package_relationships.Add(rel::kExtendedProperties, "docProps/app.xml");
  package_relationships.WriteTo(package);
  package.Put("docProps/core.xml", CorePropertiesXml(workbook.properties));
  types.AddOverride("docProps/core.xml", type::kCoreProperties);
  package.Put("docProps/app.xml", ExtendedPropertiesXml(workbook.properties));
  types.AddOverride("docProps/app.xml", type::kExtendedProperties);
  package.Put(kWorkbookPart, {});  // before the sheets, as readers expect to meet it

  StylesWriter styles(workbook);
  SharedStringsWriter strings;
  WorkbookWriting writing{package, types, styles, strings, limits};
  Relationships relationships(kWorkbookPart);

  pugi::xml_document document;
  auto root = NewRoot(document, "workbook", ns::kMain);
  root.append_attribute("xmlns:r") = ns::kOfficeRelationships;
  root.append_child("workbookPr");
  auto view = root.append_child("bookViews").append_child("workbookView");
  view.append_attribute("activeTab") = workbook.active_sheet;
  auto sheets = root.append_child("sheets");

  bool macros = false;
  int worksheets = 0;
  int macro_sheets = 0;
  for (std::size_t i = 0; i < workbook.Sheets().size(); ++i) {
    const auto& sheet = *workbook.Sheets()[i];
    const bool macro = sheet.kind() == model::Sheet::Kind::MacroSheet;
    macros = macros || macro;
    const auto part = macro ? "xl/macrosheets/sheet" + std::to_string(++macro_sheets) + ".xml"
                            : "xl/worksheets/sheet" + std::to_string(++worksheets) + ".xml";
    WriteSheet(sheet, part, i == workbook.active_sheet, writing);
    const auto id = relationships.Add(macro ? rel::kMacrosheet : rel::kWorksheet, part);
    auto node = sheets.append_child("sheet");
    node.append_attribute("name") = sheet.Name().c_str();
    node.append_attribute("sheetId") = i + 1;
    if (!sheet.visible) node.append_attribute("state") = "hidden";
    node.append_attribute("r:id") = id.c_str();
  }
  WriteDefinedNames(root, workbook);
  auto calculation = root.append_child("calcPr");
  calculation.append_attribute("calcId") = "0";
  calculation.append_attribute("fullCalcOnLoad") = "1";

  package.Put("xl/styles.xml", styles.Xml());
  types.AddOverride("xl/styles.xml", type::kStyles);
  relationships.Add(rel::kStyles, "xl/styles.xml");
  if (!strings.Empty()) {
    strings.WriteTo(package, "xl/sharedStrings.xml", limits);
    types.AddOverride("xl/sharedStrings.xml", type::kSharedStrings);
    relationships.Add(rel::kSharedStrings, "xl/sharedStrings.xml");
  }
  relationships.WriteTo(package);
  package.Put(kWorkbookPart, WriteXml(document));
  types.AddOverride(kWorkbookPart, macros ? type::kMacroEnabledWorkbook : type::kWorkbook);
  types.WriteTo(package);
  return package;
}

}  // namespace tableur::file
