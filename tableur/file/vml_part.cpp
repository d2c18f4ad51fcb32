// The legacy drawing of a sheet, in VML: its form check boxes, and the boxes that show its
// notes.

#include <cstdio>
#include <limits>

#include "engine/spreadsheet/constants.h"
#include "tableur/file/drawing_part.h"
#include "tableur/file/geometry.h"
#include "tableur/file/open_xml.h"
#include "tableur/file/xml.h"

namespace tableur::file {
namespace {

// Shapes of a legacy drawing are numbered from 1024 up in each drawing.
constexpr int kShapeIdBase = 1024;

std::string Points(double value) {
  return XmlNumber(value) + "pt";
}

std::string ShapeId(int id) {
  return "_x0000_s" + std::to_string(kShapeIdBase + id);
}

// A name as an XML name: the characters that a name cannot hold written _xHHHH_.
std::string NameAsId(const std::string& name) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    const bool letter = std::isalpha(c) || c >= 0x80 || c == '_';
    const bool allowed = letter || (i > 0 && (std::isdigit(c) || c == '-' || c == '.'));
    if (allowed && !(c == '_' && name.compare(i, 2, "_x") == 0)) {
      out += name[i];
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "_x%04X_", c);
      out += buffer;
    }
  }
  return out;
}

std::string AnchorText(const model::Sheet& sheet, const model::Shape& shape) {
  const auto from = AnchorAt(sheet, shape.left, shape.top);
  const auto to = AnchorAt(sheet, shape.left + shape.width, shape.top + shape.height);
  return std::to_string(from.column) + ", " + std::to_string(from.column_offset) + ", " +
         std::to_string(from.row) + ", " + std::to_string(from.row_offset) + ", " +
         std::to_string(to.column) + ", " + std::to_string(to.column_offset) + ", " +
         std::to_string(to.row) + ", " + std::to_string(to.row_offset);
}

std::string Style(double left, double top, double width, double height, int z, bool hidden) {
  std::string style = "position:absolute;margin-left:" + Points(left) +
                      ";margin-top:" + Points(top) + ";width:" + Points(width) +
                      ";height:" + Points(height) + ";z-index:" + std::to_string(z);
  if (hidden) style += ";visibility:hidden";
  return style;
}

void AppendText(pugi::xml_node parent, const char* name, const char* text) {
  parent.append_child(name).text() = text;
}

// The two kinds of shapes a legacy drawing holds here: form controls and note boxes.
struct ShapeType {
  const char* id;
  const char* number;
};
constexpr ShapeType kCheckBoxType = {"_x0000_t201", "201"};
constexpr ShapeType kNoteType = {"_x0000_t202", "202"};

void AppendShapeType(pugi::xml_node root, ShapeType type) {
  auto node = root.append_child("v:shapetype");
  node.append_attribute("id") = type.id;
  node.append_attribute("coordsize") = "21600,21600";
  node.append_attribute("o:spt") = type.number;
  node.append_attribute("path") = "m,l,21600r21600,l21600,xe";
}

// A shape of that type where `box` stands, with its text box.
pugi::xml_node AppendShape(pugi::xml_node root, ShapeType type, const std::string& spid,
                           const model::Shape& box, int z, bool hidden) {
  auto shape = root.append_child("v:shape");
  shape.append_attribute("o:spid") = spid.c_str();
  shape.append_attribute("type") = (std::string("#") + type.id).c_str();
  shape.append_attribute("style") =
      Style(box.left, box.top, box.width, box.height, z, hidden).c_str();
  shape.append_child("v:textbox").append_child("div").append_attribute("style") = "text-align:left";
  return shape;
}

pugi::xml_node AppendClientData(pugi::xml_node shape, const char* object_type,
                                const model::Sheet& sheet, const model::Shape& box) {
  auto data = shape.append_child("x:ClientData");
  data.append_attribute("ObjectType") = object_type;
  AppendText(data, "x:Anchor", AnchorText(sheet, box).c_str());
  AppendText(data, "x:AutoFill", "False");
  return data;
}

// A property of a VML style ("margin-left:12pt") in points; none when absent.
std::optional<double> StylePoints(std::string_view style, std::string_view property) {
  for (std::size_t at = 0; at < style.size();) {
    auto end = style.find(';', at);
    if (end == std::string_view::npos) end = style.size();
    auto item = style.substr(at, end - at);
    at = end + 1;
    const auto colon = item.find(':');
    if (colon == std::string_view::npos || item.substr(0, colon) != property) continue;
    auto value = item.substr(colon + 1);
    double factor = 1;
    if (value.ends_with("pt")) {
      value.remove_suffix(2);
    } else if (value.ends_with("px")) {
      value.remove_suffix(2);
      factor = 0.75;
    } else if (value.ends_with("in")) {
      value.remove_suffix(2);
      factor = 72;
    }
    double number = 0;
    if (ParseNumber(value, number)) return number * factor;
  }
  return std::nullopt;
}

// The text of a text box, its line breaks included. The walk is iterative: a hostile file
// cannot exhaust the stack with deep nesting.
void CollectText(const pugi::xml_node& node, std::string& out) {
  struct Walker : pugi::xml_tree_walker {
    std::string& text;
    explicit Walker(std::string& t) : text(t) {}
    bool for_each(pugi::xml_node& n) override {
      if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
        text += n.value();
      } else if (n.type() == pugi::node_element && LocalName(n) == "br" && !text.empty()) {
        text += '\n';
      }
      return true;
    }
  } walker(out);
  pugi::xml_node start = node;
  if (start) start.traverse(walker);
}

}  // namespace

std::string VmlXml(const model::Sheet& sheet, const std::vector<const model::Shape*>& check_boxes,
                   bool notes, int drawing_number) {
  pugi::xml_document document;
  auto root = document.append_child("xml");
  root.append_attribute("xmlns:v") = ns::kVml;
  root.append_attribute("xmlns:o") = ns::kVmlOffice;
  root.append_attribute("xmlns:x") = ns::kVmlExcel;
  auto layout = root.append_child("o:shapelayout");
  layout.append_attribute("v:ext") = "edit";
  auto idmap = layout.append_child("o:idmap");
  idmap.append_attribute("v:ext") = "edit";
  idmap.append_attribute("data") = drawing_number;

  int z = 1;
  if (!check_boxes.empty()) AppendShapeType(root, kCheckBoxType);
  for (const model::Shape* box : check_boxes) {
    auto shape = AppendShape(root, kCheckBoxType, ShapeId(box->id), *box, z++, false);
    shape.append_attribute("id") = NameAsId(box->name).c_str();
    shape.append_attribute("o:button") = "t";
    shape.append_attribute("filled") = "f";
    shape.append_attribute("stroked") = "f";
    auto font = Child(Child(shape, "textbox"), "div").append_child("font");
    font.append_attribute("face") = "Arial";
    font.append_attribute("size") = "160";
    font.append_attribute("color") = "auto";
    font.text() = box->text.c_str();
    auto data = AppendClientData(shape, "Checkbox", sheet, *box);
    AppendText(data, "x:AutoLine", "False");
    AppendText(data, "x:TextVAlign", "Center");
    if (box->value == spreadsheet::xlOn) AppendText(data, "x:Checked", "1");
    if (box->value == spreadsheet::xlMixed) AppendText(data, "x:Checked", "2");
    data.append_child("x:NoThreeD");
  }

  if (notes) {
    AppendShapeType(root, kNoteType);
    // Note boxes come after the shapes, so that their numbers never meet.
    int id = sheet.next_shape_id;
    for (const auto& s : sheet.shapes)
      id = std::max(id, s.id + 1);
    sheet.ForEachCell(model::Rect::Sheet(), [&](model::CellRef ref, const model::Cell& cell) {
      if (!cell.note) return;
      // The box stands to the right of the cell, a little above it, as a new note's does.
      model::Shape box;
      box.left = ColumnLeft(sheet, ref.column, 15);
      box.top = std::max(0.0, RowTop(sheet, ref.row - 1, -7.5));
      box.width = 96;
      box.height = 55.5;
      auto shape = AppendShape(root, kNoteType, ShapeId(id++), box, z++, true);
      shape.append_attribute("fillcolor") = "#ffffe1";
      shape.append_attribute("o:insetmode") = "auto";
      auto data = AppendClientData(shape, "Note", sheet, box);
      data.insert_child_before("x:MoveWithCells", data.first_child());
      data.insert_child_before("x:SizeWithCells", data.first_child());
      AppendText(data, "x:Row", std::to_string(ref.row - 1).c_str());
      AppendText(data, "x:Column", std::to_string(ref.column - 1).c_str());
    });
  }
  return WriteXml(document);
}

std::vector<model::Shape> ReadVmlShapes(const std::string& part, std::string_view part_name) {
  const auto document = ParseXml(part_name, part);
  std::vector<model::Shape> shapes;
  ForEachChild(document.document_element(), "shape", [&](pugi::xml_node node) {
    const auto data = Child(node, "ClientData");
    if (std::string_view(data.attribute("ObjectType").value()) != "Checkbox") return;
    model::Shape box;
    box.kind = model::ShapeKind::CheckBox;
    std::string_view spid = Attribute(node, "spid").value();
    std::string_view id = node.attribute("id").value();
    const std::string_view numbered = spid.empty() ? id : spid;
    if (numbered.starts_with("_x0000_s")) {
      const auto number =
          ParseInteger(numbered.substr(8), 0, std::numeric_limits<std::int32_t>::max());
      box.id = static_cast<std::int32_t>(number.value_or(0) - kShapeIdBase);
    }
    // A shape with a name of its own bears it as its id; otherwise the number is all it has.
    box.name = spid.empty() ? std::string() : UnescapeText(id);
    const std::string_view style = node.attribute("style").value();
    box.left = StylePoints(style, "margin-left").value_or(0);
    box.top = StylePoints(style, "margin-top").value_or(0);
    box.width = StylePoints(style, "width").value_or(box.width);
    box.height = StylePoints(style, "height").value_or(box.height);
    CollectText(Child(node, "textbox"), box.text);
    const std::string_view checked = Child(data, "Checked").text().get();
    box.value = checked == "1"   ? spreadsheet::xlOn
                : checked == "2" ? spreadsheet::xlMixed
                                 : spreadsheet::xlOff;
    shapes.push_back(std::move(box));
  });
  return shapes;
}

}  // namespace tableur::file
