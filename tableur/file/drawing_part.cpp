#include "tableur/file/drawing_part.h"

#include <algorithm>

#include "tableur/file/file_error.h"
#include "tableur/file/geometry.h"
#include "tableur/file/open_xml.h"
#include "tableur/file/sheet_writer.h"
#include "tableur/file/xml.h"

namespace tableur::file {
namespace {

using model::Shape;
using model::ShapeKind;

void AppendPoint(pugi::xml_node parent, const char* name, const char* x_name, double x,
                 const char* y_name, double y) {
  auto node = parent.append_child(name);
  node.append_attribute(x_name) = PointsToEmu(x);
  node.append_attribute(y_name) = PointsToEmu(y);
}

const char* Geometry(ShapeKind kind) {
  switch (kind) {
    case ShapeKind::Oval:
      return "ellipse";
    case ShapeKind::Line:
      return "line";
    default:
      return "rect";
  }
}

void WriteShape(pugi::xml_node anchor, const Shape& shape) {
  const bool line = shape.kind == ShapeKind::Line;
  auto sp = anchor.append_child(line ? "xdr:cxnSp" : "xdr:sp");
  sp.append_attribute("macro") = "";
  if (!line) sp.append_attribute("textlink") = "";
  auto nv = sp.append_child(line ? "xdr:nvCxnSpPr" : "xdr:nvSpPr");
  auto c_nv = nv.append_child("xdr:cNvPr");
  c_nv.append_attribute("id") = shape.id;
  c_nv.append_attribute("name") = shape.name.c_str();
  auto c_nv_sp = nv.append_child(line ? "xdr:cNvCxnSpPr" : "xdr:cNvSpPr");
  if (shape.kind == ShapeKind::TextBox) c_nv_sp.append_attribute("txBox") = "1";
  auto sp_pr = sp.append_child("xdr:spPr");
  auto xfrm = sp_pr.append_child("a:xfrm");
  AppendPoint(xfrm, "a:off", "x", shape.left, "y", shape.top);
  AppendPoint(xfrm, "a:ext", "cx", shape.width, "cy", shape.height);
  auto geometry = sp_pr.append_child("a:prstGeom");
  geometry.append_attribute("prst") = Geometry(shape.kind);
  geometry.append_child("a:avLst");
  if (line) return;
  auto body = sp.append_child("xdr:txBody");
  body.append_child("a:bodyPr");
  body.append_child("a:lstStyle");
  // One paragraph per line of the text.
  std::string_view text = shape.text;
  do {
    const auto end = text.find('\n');
    auto paragraph = body.append_child("a:p");
    const auto piece = text.substr(0, end);
    if (!piece.empty()) {
      paragraph.append_child("a:r").append_child("a:t").text() = std::string(piece).c_str();
    }
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (end == std::string_view::npos) break;
  } while (true);
}

// The text of a shape's body, its paragraphs joined by line breaks.
std::string BodyText(const pugi::xml_node& body) {
  std::string text;
  bool first = true;
  ForEachChild(body, "p", [&](pugi::xml_node p) {
    if (!first) text += '\n';
    first = false;
    ForEachChild(p, "r", [&](pugi::xml_node r) { text += Child(r, "t").text().get(); });
  });
  return text;
}

// A marker's cell (zero-based, on the grid) or offset; 0 when it holds anything else.
std::int64_t MarkerValue(const pugi::xml_node& marker, std::string_view name, std::int64_t max) {
  return ParseInteger(Child(marker, name).text().get(), -max, max).value_or(0);
}

constexpr std::int64_t kLargestOffset = std::int64_t{1} << 40;  // EMUs, far beyond the grid

double AnchorLeft(const model::Sheet& sheet, const pugi::xml_node& marker) {
  const auto column = MarkerValue(marker, "col", model::kColumnCount);
  const auto offset = MarkerValue(marker, "colOff", kLargestOffset);
  return ColumnLeft(sheet, static_cast<std::int32_t>(column), EmuToPoints(offset));
}

double AnchorTop(const model::Sheet& sheet, const pugi::xml_node& marker) {
  const auto row = MarkerValue(marker, "row", model::kRowCount);
  const auto offset = MarkerValue(marker, "rowOff", kLargestOffset);
  return RowTop(sheet, static_cast<std::int32_t>(row), EmuToPoints(offset));
}

}  // namespace

std::string DrawingXml(const model::Sheet& sheet, const std::vector<const Shape*>& shapes) {
  (void)sheet;
  pugi::xml_document document;
  auto root = NewRoot(document, "xdr:wsDr", ns::kDrawing);
  root.remove_attribute("xmlns");
  root.append_attribute("xmlns:xdr") = ns::kDrawing;
  root.append_attribute("xmlns:a") = ns::kDrawingMain;
  for (const Shape* shape : shapes) {
    auto anchor = root.append_child("xdr:absoluteAnchor");
    AppendPoint(anchor, "xdr:pos", "x", shape->left, "y", shape->top);
    AppendPoint(anchor, "xdr:ext", "cx", shape->width, "cy", shape->height);
    WriteShape(anchor, *shape);
    anchor.append_child("xdr:clientData");
  }
  return WriteXml(document);
}

std::vector<Shape> ReadDrawingShapes(const model::Sheet& sheet, const std::string& part,
                                     std::string_view part_name) {
  const auto document = ParseXml(part_name, part);
  std::vector<Shape> shapes;
  for (auto anchor : document.document_element().children()) {
    const auto kind = LocalName(anchor);
    if (kind != "absoluteAnchor" && kind != "oneCellAnchor" && kind != "twoCellAnchor") continue;
    double left = 0, top = 0, width = 72, height = 18;
    if (kind == "absoluteAnchor") {
      const auto pos = Child(anchor, "pos");
      left = EmuToPoints(pos.attribute("x").as_llong());
      top = EmuToPoints(pos.attribute("y").as_llong());
    } else {
      left = AnchorLeft(sheet, Child(anchor, "from"));
      top = AnchorTop(sheet, Child(anchor, "from"));
    }
    if (kind == "twoCellAnchor") {
      width = AnchorLeft(sheet, Child(anchor, "to")) - left;
      height = AnchorTop(sheet, Child(anchor, "to")) - top;
    } else {
      const auto ext = Child(anchor, "ext");
      width = EmuToPoints(ext.attribute("cx").as_llong());
      height = EmuToPoints(ext.attribute("cy").as_llong());
    }
    for (auto node : anchor.children()) {
      const auto name = LocalName(node);
      if (name != "sp" && name != "cxnSp") continue;  // pictures and charts have no place here
      Shape shape;
      shape.left = left;
      shape.top = top;
      shape.width = width;
      shape.height = height;
      const auto nv = Child(node, name == "sp" ? "nvSpPr" : "nvCxnSpPr");
      const auto c_nv = Child(nv, "cNvPr");
      shape.id = c_nv.attribute("id").as_int();
      shape.name = c_nv.attribute("name").value();
      const std::string_view geometry =
          Child(Child(node, "spPr"), "prstGeom").attribute("prst").value();
      if (name == "cxnSp" || geometry == "line") {
        shape.kind = ShapeKind::Line;
      } else if (XmlBool(Child(nv, "cNvSpPr").attribute("txBox"), false)) {
        shape.kind = ShapeKind::TextBox;
      } else if (geometry == "ellipse") {
        shape.kind = ShapeKind::Oval;
      } else {
        shape.kind = ShapeKind::Rectangle;
      }
      shape.text = BodyText(Child(node, "txBody"));
      shapes.push_back(std::move(shape));
    }
  }
  return shapes;
}

void WriteSheetDrawings(const model::Sheet& sheet, const std::string& sheet_part,
                        pugi::xml_node sheet_root, Relationships& relationships,
                        WorkbookWriting& writing) {
  bool notes = false;
  sheet.ForEachCell(model::Rect::Sheet(), [&](model::CellRef, const model::Cell& cell) {
    notes = notes || cell.note.has_value();
  });
  std::vector<const Shape*> check_boxes;
  std::vector<const Shape*> others;
  for (const auto& shape : sheet.shapes) {
    (shape.kind == ShapeKind::CheckBox ? check_boxes : others).push_back(&shape);
  }

  if (!others.empty()) {
    const auto part = "xl/drawings/drawing" + std::to_string(++writing.drawings) + ".xml";
    writing.package.Put(part, DrawingXml(sheet, others));
    writing.types.AddOverride(part, type::kDrawing);
    const auto id = relationships.Add(rel::kDrawing, part);
    sheet_root.append_child("drawing").append_attribute("r:id") = id.c_str();
  }
  if (notes || !check_boxes.empty()) {
    const int number = ++writing.vml_drawings;
    const auto part = "xl/drawings/vmlDrawing" + std::to_string(number) + ".vml";
    writing.package.Put(part, VmlXml(sheet, check_boxes, notes, number));
    const auto id = relationships.Add(rel::kVmlDrawing, part);
    sheet_root.append_child("legacyDrawing").append_attribute("r:id") = id.c_str();
  }
  if (notes) {
    const auto part = "xl/comments" + std::to_string(++writing.comments) + ".xml";
    writing.package.Put(part, CommentsXml(sheet));
    writing.types.AddOverride(part, type::kComments);
    relationships.Add(rel::kComments, part);
  }
  (void)sheet_part;
}

void ReadSheetDrawings(model::Sheet& sheet, const pugi::xml_node& sheet_root,
                       const Relationships& relationships, const Package& package) {
  auto part_of = [&](const Relationship* r) -> const std::string& {
    const std::string* content = package.Find(r->target);
    if (!content) throw FileError("the part " + r->target + " is missing");
    return *content;
  };
  std::vector<Shape> shapes;
  if (auto drawing = Child(sheet_root, "drawing")) {
    if (const auto* r = relationships.FindById(Attribute(drawing, "id").value())) {
      auto found = ReadDrawingShapes(sheet, part_of(r), r->target);
      shapes.insert(shapes.end(), found.begin(), found.end());
    }
  }
  if (auto legacy = Child(sheet_root, "legacyDrawing")) {
    if (const auto* r = relationships.FindById(Attribute(legacy, "id").value())) {
      auto found = ReadVmlShapes(part_of(r), r->target);
      shapes.insert(shapes.end(), found.begin(), found.end());
    }
  }
  for (const auto* r : relationships.AllOfType(rel::kComments)) {
    ReadComments(sheet, part_of(r), r->target);
  }

  // Shapes stand in the order of their numbers; those without a usable number or with a
  // number met before get a new one.
  std::stable_sort(shapes.begin(), shapes.end(),
                   [](const Shape& a, const Shape& b) { return a.id < b.id; });
  std::int32_t next = 1;
  for (const auto& s : shapes)
    next = std::max(next, s.id + 1);
  std::int32_t last = 0;
  for (auto& s : shapes) {
    if (s.id <= last) s.id = next++;
    last = s.id;
  }
  sheet.shapes.clear();
  for (auto& s : shapes) {
    if (s.name.empty()) s.name = "Shape " + std::to_string(s.id);
    sheet.shapes.push_back(std::move(s));
  }
  sheet.next_shape_id = std::max(sheet.next_shape_id, next);
}

}  // namespace tableur::file
