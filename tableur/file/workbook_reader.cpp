#include "tableur/file/workbook_reader.h"

#include <algorithm>

#include "platform/runtime/text.h"
#include "tableur/file/defined_names.h"
#include "tableur/file/file_error.h"
#include "tableur/file/opc.h"
#include "tableur/file/open_xml.h"
#include "tableur/file/properties_part.h"
#include "tableur/file/sheet_reader.h"
#include "tableur/file/styles_part.h"
#include "tableur/file/xml.h"

namespace tableur::file {
namespace {

constexpr std::string_view kSpreadsheetTypes[] = {
    type::kWorkbook,
    type::kMacroEnabledWorkbook,
    "application/vnd.openxmlformats-officedocument.spreadsheetml.template.main+xml",
    "application/vnd.ms-excel.template.macroEnabled.main+xml",
};

const std::string& RequiredPart(const Package& package, const std::string& name) {
  const std::string* content = package.Find(name);
  if (!content) throw FileError("the part " + name + " is missing");
  return *content;
}

// Styles of the file take the place of the built-in ones of the same name; built-in styles
// the file lacks stay, as every workbook of the application has them.
void MergeStyles(model::Workbook& workbook, std::vector<model::Style> styles) {
  for (auto& style : styles) {
    if (auto* existing = workbook.FindStyle(style.name)) {
      style.builtin = style.builtin || existing->builtin;
      *existing = std::move(style);
    } else {
      workbook.styles.push_back(std::move(style));
    }
  }
  if (auto* normal = workbook.FindStyle("Normal")) workbook.StyleChanged(*normal);
}

void ReadDefinedNames(model::Workbook& workbook, const pugi::xml_node& root) {
  ForEachChild(Child(root, "definedNames"), "definedName", [&](pugi::xml_node node) {
    model::DefinedName name;
    name.name = NameFromPackage(node.attribute("name").value());
    if (name.name.empty()) throw FileError("the workbook defines a name without a name");
    name.refers_to = "=" + UnescapeText(node.text().get());
    name.hidden = XmlBool(node.attribute("hidden"), false);
    if (auto local = node.attribute("localSheetId")) {
      const auto index = local.as_uint();
      if (index >= workbook.Sheets().size()) {
        throw FileError("the name " + Excerpt(name.name) +
                        " belongs to a sheet the workbook lacks");
      }
      name.scope = workbook.Sheets()[index].get();
    }
    workbook.DefineName(std::move(name));
  });
}

}  // namespace

std::shared_ptr<model::Workbook> ReadWorkbook(const Package& package,
                                              const automation::RegionalSettings& settings) {
  const auto types = ContentTypes::Read(package);
  const auto package_relationships = Relationships::Read(package, "");
  const auto* main = package_relationships.FindByType(rel::kOfficeDocument);
  if (!main) throw FileError("the package holds no document");
  const auto main_type = types.TypeOf(main->target);
  if (std::find(std::begin(kSpreadsheetTypes), std::end(kSpreadsheetTypes), main_type) ==
      std::end(kSpreadsheetTypes)) {
    throw FileError("the package holds no workbook but a document of type \"" + main_type + "\"");
  }
  const auto document = ParseXml(main->target, RequiredPart(package, main->target));
  const auto root = document.document_element();
  if (LocalName(root) != "workbook")
    throw FileError("the part " + main->target + " is no workbook");
  const auto relationships = Relationships::Read(package, main->target);

  auto workbook = std::make_shared<model::Workbook>(settings);
  const auto* styles_relationship = relationships.FindByType(rel::kStyles);
  const auto styles = styles_relationship
                          ? ReadStyles(&RequiredPart(package, styles_relationship->target),
                                       styles_relationship->target, workbook->Formats().Defaults())
                          : ReadStyles(nullptr, {}, workbook->Formats().Defaults());
  MergeStyles(*workbook, styles.styles);
  const auto* strings_relationship = relationships.FindByType(rel::kSharedStrings);
  SharedStringsRead strings;
  if (strings_relationship) {
    strings.Read(package, strings_relationship->target);
  }
  const SheetReading reading{package, styles, strings};

  ForEachChild(Child(root, "sheets"), "sheet", [&](pugi::xml_node node) {
    const std::string name = node.attribute("name").value();
    const auto* r = relationships.FindById(Attribute(node, "id").value());
    if (!r) throw FileError("the sheet " + Excerpt(name) + " has no part");
    model::Sheet::Kind kind = model::Sheet::Kind::Worksheet;
    if (r->type == rel::kMacrosheet) {
      kind = model::Sheet::Kind::MacroSheet;
    } else if (r->type != rel::kWorksheet) {
      throw FileError("the sheet " + Excerpt(name) +
                      " is of a kind this application does not hold");
    }
    if (name.empty() || workbook->FindSheet(name)) {
      throw FileError("two sheets bear the name \"" + Excerpt(name) + "\"");
    }
    auto sheet = workbook->AddSheet(name, std::nullopt, kind);
    const std::string_view state = node.attribute("state").value();
    sheet->visible = state != "hidden" && state != "veryHidden";
    ReadSheet(*sheet, r->target, reading);
  });
  if (workbook->Sheets().empty()) throw FileError("the workbook has no sheet");
  ReadDefinedNames(*workbook, root);

  const auto active = Child(Child(root, "bookViews"), "workbookView").attribute("activeTab");
  workbook->active_sheet = std::min<std::size_t>(active.as_uint(0), workbook->Sheets().size() - 1);

  if (const auto* core = package_relationships.FindByType(rel::kCoreProperties)) {
    if (const auto* part = package.Find(core->target)) {
      ReadCoreProperties(workbook->properties, *part, core->target);
    }
  }
  if (const auto* extended = package_relationships.FindByType(rel::kExtendedProperties)) {
    if (const auto* part = package.Find(extended->target)) {
      ReadExtendedProperties(workbook->properties, *part, extended->target);
    }
  }
  package.CheckUnread();
  return workbook;
}

}  // namespace tableur::file
