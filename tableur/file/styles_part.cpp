#include "tableur/file/styles_part.h"

#include <algorithm>
#include <memory>

#include "engine/spreadsheet/constants.h"
#include "tableur/file/colors.h"
#include "tableur/file/file_error.h"
#include "tableur/file/open_xml.h"
#include "tableur/file/style_codes.h"
#include "tableur/file/xml.h"

namespace tableur::file {
namespace {

using model::Edge;
using model::EdgeFormat;
using model::FontFormat;
using model::Format;
using model::InteriorFormat;

enum Group { kNumber, kFont, kAlignment, kBorder, kPatterns, kProtection };
constexpr const char* kApplyNames[6] = {"applyNumberFormat", "applyFont", "applyAlignment",
                                        "applyBorder",       "applyFill", "applyProtection"};
constexpr std::uint32_t kFirstCustomNumberFormat = 164;

// The built-in number of each built-in style, as the package's cell styles carry it.
struct BuiltinStyle {
  std::string_view name;
  int id;
};
constexpr BuiltinStyle kBuiltinStyles[] = {
    {"Normal", 0},  {"Comma", 3},     {"Currency", 4},
    {"Percent", 5}, {"Comma [0]", 6}, {"Currency [0]", 7},
};

const std::array<Edge, 4> kSides = {Edge::Left, Edge::Right, Edge::Top, Edge::Bottom};
constexpr const char* kSideNames[4] = {"left", "right", "top", "bottom"};

bool SameGroup(const Format& a, const Format& b, int group) {
  switch (group) {
    case kNumber:
      return a.number_format == b.number_format;
    case kFont:
      return a.font == b.font;
    case kAlignment:
      return a.horizontal_alignment == b.horizontal_alignment &&
             a.vertical_alignment == b.vertical_alignment && a.wrap_text == b.wrap_text &&
             a.orientation == b.orientation;
    case kBorder:
      return a.edges == b.edges;
    case kPatterns:
      return a.interior == b.interior;
    default:
      return a.locked == b.locked && a.formula_hidden == b.formula_hidden;
  }
}

std::string Key(const Format& f) {
  std::string key;
  for (std::size_t i = 0; i < model::kAttrCount; ++i) {
    const auto v = model::GetAttr(f, static_cast<model::Attr>(i));
    key += XmlNumber(v.number);
    key += '\x1F';
    key += v.text;
    key += '\x1E';
  }
  return key;
}

template <class T>
std::uint32_t IndexIn(std::vector<T>& items, const T& item) {
  auto it = std::find(items.begin(), items.end(), item);
  if (it != items.end()) return static_cast<std::uint32_t>(it - items.begin());
  items.push_back(item);
  return static_cast<std::uint32_t>(items.size() - 1);
}

void AppendVal(pugi::xml_node parent, const char* name, const char* value) {
  parent.append_child(name).append_attribute("val") = value;
}

// The common body of a font and of a text run's properties.
void WriteFontBody(pugi::xml_node node, const FontFormat& font, const char* name_element) {
  if (font.bold) node.append_child("b");
  if (font.italic) node.append_child("i");
  if (font.strikethrough) node.append_child("strike");
  if (font.underline != spreadsheet::xlUnderlineStyleNone) {
    AppendVal(node, "u", std::string(UnderlineName(font.underline)).c_str());
  }
  if (font.superscript) AppendVal(node, "vertAlign", "superscript");
  if (font.subscript) AppendVal(node, "vertAlign", "subscript");
  AppendVal(node, "sz", XmlNumber(font.size).c_str());
  if (font.color_index != spreadsheet::xlColorIndexAutomatic) {
    WriteColor(node, "color", font.color_index);
  }
  AppendVal(node, name_element, font.name.c_str());
}

// "<b/>" is on, "<b val="0"/>" off, no element: as before.
bool FlagChild(const pugi::xml_node& node, std::string_view name, bool base) {
  auto child = Child(node, name);
  if (!child) return base;
  return XmlBool(child.attribute("val"), true);
}

FontFormat ReadFontBody(const pugi::xml_node& node, const FontFormat& base,
                        std::string_view name_element) {
  FontFormat font = base;
  if (auto name = ChildVal(node, name_element)) font.name = name.value();
  if (auto size = ChildVal(node, "sz")) {
    double points = 0;
    if (ParseNumber(size.value(), points) && points > 0) font.size = points;
  }
  font.bold = FlagChild(node, "b", base.bold);
  font.italic = FlagChild(node, "i", base.italic);
  font.strikethrough = FlagChild(node, "strike", base.strikethrough);
  if (auto u = Child(node, "u")) font.underline = UnderlineFromName(u.attribute("val").value());
  if (auto v = ChildVal(node, "vertAlign")) {
    const std::string_view align = v.value();
    font.superscript = align == "superscript";
    font.subscript = align == "subscript";
  }
  if (auto color = Child(node, "color")) font.color_index = ReadColor(color, ColorUse::Font);
  return font;
}

}  // namespace

// --- Writing -------------------------------------------------------------------------------

StylesWriter::StylesWriter(const model::Workbook& workbook) : styles_(workbook.styles) {
  // "Normal" comes first: the part's first style, font and cell format are the defaults.
  auto normal = std::find_if(styles_.begin(), styles_.end(),
                             [](const model::Style& s) { return s.name == "Normal"; });
  if (normal == styles_.end()) {
    model::Style s;
    s.name = "Normal";
    s.format = workbook.SharedFormats()->Defaults();
    styles_.insert(styles_.begin(), s);
  } else {
    std::rotate(styles_.begin(), normal, normal + 1);
  }
  fills_.push_back(InteriorFormat{});
  InteriorFormat gray;  // the second fill of every package
  gray.pattern = 17;
  fills_.push_back(gray);
  fonts_.push_back(styles_.front().format.font);
  borders_.push_back({});
  for (const auto& style : styles_) {
    Xf xf = MakeXf(style.format, 0);
    const bool groups[6] = {style.include_number, style.include_font,     style.include_alignment,
                            style.include_border, style.include_patterns, style.include_protection};
    std::copy(std::begin(groups), std::end(groups), xf.apply);
    style_xfs_.push_back(xf);
  }
  CellFormat(styles_.front().format);
}

StylesWriter::Xf StylesWriter::MakeXf(const Format& format, std::uint32_t style) {
  formats_.push_back(std::make_unique<Format>(format));
  Xf xf;
  xf.format = formats_.back().get();
  xf.number_format = NumberFormat(format.number_format);
  xf.font = Font(format.font);
  xf.fill = Fill(format.interior);
  xf.border = Border(format);
  xf.style = style;
  return xf;
}

std::uint32_t StylesWriter::CellFormat(const Format& format) {
  auto key = Key(format);
  if (auto it = cell_xf_index_.find(key); it != cell_xf_index_.end()) return it->second;
  std::uint32_t style = 0;
  for (std::size_t i = 0; i < styles_.size(); ++i) {
    if (styles_[i].name == format.style_name) style = static_cast<std::uint32_t>(i);
  }
  Xf xf = MakeXf(format, style);
  for (int g = 0; g < 6; ++g)
    xf.apply[g] = !SameGroup(format, styles_[style].format, g);
  cell_xfs_.push_back(xf);
  const auto index = static_cast<std::uint32_t>(cell_xfs_.size() - 1);
  cell_xf_index_.emplace(std::move(key), index);
  return index;
}

std::uint32_t StylesWriter::NumberFormat(const std::string& code) {
  if (auto id = BuiltinNumberFormatId(code)) return static_cast<std::uint32_t>(*id);
  for (const auto& [id, c] : number_formats_) {
    if (c == code) return id;
  }
  const auto id = kFirstCustomNumberFormat + static_cast<std::uint32_t>(number_formats_.size());
  number_formats_.emplace_back(id, code);
  return id;
}

std::uint32_t StylesWriter::Font(const FontFormat& font) {
  return IndexIn(fonts_, font);
}

std::uint32_t StylesWriter::Fill(const InteriorFormat& fill) {
  // Without a pattern the colours do not show: every such fill is the empty one.
  if (fill.pattern == spreadsheet::xlPatternNone) return 0;
  return IndexIn(fills_, fill);
}

std::uint32_t StylesWriter::Border(const Format& format) {
  auto edges = format.edges;
  for (auto& e : edges) {
    if (e.IsBare()) e = EdgeFormat{};
  }
  return IndexIn(borders_, edges);
}

std::string StylesWriter::Xml() const {
  pugi::xml_document document;
  auto root = NewRoot(document, "styleSheet", ns::kMain);

  if (!number_formats_.empty()) {
    auto numfmts = root.append_child("numFmts");
    numfmts.append_attribute("count") = number_formats_.size();
    for (const auto& [id, code] : number_formats_) {
      auto n = numfmts.append_child("numFmt");
      n.append_attribute("numFmtId") = id;
      n.append_attribute("formatCode") = code.c_str();
    }
  }

  auto fonts = root.append_child("fonts");
  fonts.append_attribute("count") = fonts_.size();
  for (const auto& font : fonts_)
    WriteFontBody(fonts.append_child("font"), font, "name");

  auto fills = root.append_child("fills");
  fills.append_attribute("count") = fills_.size();
  for (std::size_t i = 0; i < fills_.size(); ++i) {
    const auto& fill = fills_[i];
    auto pattern = fills.append_child("fill").append_child("patternFill");
    pattern.append_attribute("patternType") = std::string(PatternName(fill.pattern)).c_str();
    if (i < 2) continue;  // the two fills every package starts with carry no colours
    // A solid fill shows its foreground: there the cell's colour is the foreground and the
    // pattern colour the background; other patterns draw the foreground over the background.
    const bool solid = fill.pattern == spreadsheet::xlSolid;
    WriteColor(pattern, "fgColor", solid ? fill.color_index : fill.pattern_color_index);
    WriteColor(pattern, "bgColor", solid ? fill.pattern_color_index : fill.color_index);
  }

  auto borders = root.append_child("borders");
  borders.append_attribute("count") = borders_.size();
  for (const auto& edges : borders_) {
    auto border = borders.append_child("border");
    const auto& down = edges[static_cast<std::size_t>(Edge::DiagonalDown)];
    const auto& up = edges[static_cast<std::size_t>(Edge::DiagonalUp)];
    if (!up.IsBare()) border.append_attribute("diagonalUp") = "1";
    if (!down.IsBare()) border.append_attribute("diagonalDown") = "1";
    auto write_edge = [](pugi::xml_node node, const EdgeFormat& e) {
      if (e.IsBare()) return;
      node.append_attribute("style") =
          std::string(BorderStyleName({e.line_style, e.weight})).c_str();
      WriteColor(node, "color", e.color_index);
    };
    for (int i = 0; i < 4; ++i) {
      write_edge(border.append_child(kSideNames[i]), edges[static_cast<std::size_t>(kSides[i])]);
    }
    // One line serves both diagonals in a package.
    write_edge(border.append_child("diagonal"), down.IsBare() ? up : down);
  }

  auto write_xf = [](pugi::xml_node parent, const Xf& xf, bool cell) {
    auto node = parent.append_child("xf");
    node.append_attribute("numFmtId") = xf.number_format;
    node.append_attribute("fontId") = xf.font;
    node.append_attribute("fillId") = xf.fill;
    node.append_attribute("borderId") = xf.border;
    if (cell) node.append_attribute("xfId") = xf.style;
    for (int g = 0; g < 6; ++g) {
      if (xf.apply[g] != !cell) node.append_attribute(kApplyNames[g]) = XmlBool(xf.apply[g]);
    }
    const Format& f = *xf.format;
    if (f.horizontal_alignment != spreadsheet::xlGeneral ||
        f.vertical_alignment != spreadsheet::xlBottom || f.wrap_text ||
        f.orientation != spreadsheet::xlHorizontal) {
      auto alignment = node.append_child("alignment");
      if (f.horizontal_alignment != spreadsheet::xlGeneral) {
        alignment.append_attribute("horizontal") =
            std::string(HorizontalName(f.horizontal_alignment)).c_str();
      }
      if (f.vertical_alignment != spreadsheet::xlBottom) {
        alignment.append_attribute("vertical") =
            std::string(VerticalName(f.vertical_alignment)).c_str();
      }
      if (f.orientation != spreadsheet::xlHorizontal) {
        alignment.append_attribute("textRotation") = TextRotation(f.orientation);
      }
      if (f.wrap_text) alignment.append_attribute("wrapText") = "1";
    }
    if (!f.locked || f.formula_hidden) {
      auto protection = node.append_child("protection");
      protection.append_attribute("locked") = XmlBool(f.locked);
      protection.append_attribute("hidden") = XmlBool(f.formula_hidden);
    }
  };

  auto style_xfs = root.append_child("cellStyleXfs");
  style_xfs.append_attribute("count") = style_xfs_.size();
  for (const auto& xf : style_xfs_)
    write_xf(style_xfs, xf, false);
  auto cell_xfs = root.append_child("cellXfs");
  cell_xfs.append_attribute("count") = cell_xfs_.size();
  for (const auto& xf : cell_xfs_)
    write_xf(cell_xfs, xf, true);

  auto cell_styles = root.append_child("cellStyles");
  cell_styles.append_attribute("count") = styles_.size();
  for (std::size_t i = 0; i < styles_.size(); ++i) {
    auto node = cell_styles.append_child("cellStyle");
    node.append_attribute("name") = styles_[i].name.c_str();
    node.append_attribute("xfId") = i;
    for (const auto& b : kBuiltinStyles) {
      if (b.name == styles_[i].name && styles_[i].builtin) {
        node.append_attribute("builtinId") = b.id;
      }
    }
  }
  root.append_child("dxfs").append_attribute("count") = 0;
  root.append_child("tableStyles").append_attribute("count") = 0;
  return WriteXml(document);
}

void WriteRunFont(pugi::xml_node rpr, const FontFormat& font) {
  WriteFontBody(rpr, font, "rFont");
}

FontFormat ReadRunFont(const pugi::xml_node& rpr, const FontFormat& base) {
  return ReadFontBody(rpr, base, "rFont");
}

// --- Reading -------------------------------------------------------------------------------

const Format& StylesRead::CellFormat(std::uint32_t index) const {
  return index < cell_formats.size() ? cell_formats[index] : cell_formats.front();
}

StylesRead ReadStyles(const std::string* part, std::string_view part_name, const Format& normal) {
  StylesRead read;
  if (!part) {
    read.cell_formats.push_back(normal);
    return read;
  }
  const auto document = ParseXml(part_name, *part);
  const auto root = document.document_element();

  std::unordered_map<std::uint32_t, std::string> number_formats;
  ForEachChild(Child(root, "numFmts"), "numFmt", [&](pugi::xml_node n) {
    number_formats[n.attribute("numFmtId").as_uint()] = n.attribute("formatCode").value();
  });
  std::vector<FontFormat> fonts;
  ForEachChild(Child(root, "fonts"), "font",
               [&](pugi::xml_node n) { fonts.push_back(ReadFontBody(n, FontFormat{}, "name")); });
  std::vector<InteriorFormat> fills;
  ForEachChild(Child(root, "fills"), "fill", [&](pugi::xml_node n) {
    InteriorFormat fill;
    if (auto pattern = Child(n, "patternFill")) {
      const auto type = pattern.attribute("patternType");
      // A pattern fill that names no pattern but gives colours is solid, as writers mean it.
      fill.pattern =
          type ? PatternFromName(type.value())
               : (Child(pattern, "fgColor") ? spreadsheet::xlSolid : spreadsheet::xlPatternNone);
      if (fill.pattern != spreadsheet::xlPatternNone) {
        const auto fg = ReadColor(Child(pattern, "fgColor"), ColorUse::Fill);
        const auto bg = ReadColor(Child(pattern, "bgColor"), ColorUse::Fill);
        const bool solid = fill.pattern == spreadsheet::xlSolid;
        fill.color_index = solid ? fg : bg;
        fill.pattern_color_index = solid ? bg : fg;
      }
    }
    fills.push_back(fill);
  });
  std::vector<std::array<EdgeFormat, model::kEdgeCount>> borders;
  ForEachChild(Child(root, "borders"), "border", [&](pugi::xml_node n) {
    std::array<EdgeFormat, model::kEdgeCount> edges{};
    auto read_edge = [](const pugi::xml_node& e) {
      EdgeFormat edge;
      if (!e) return edge;
      if (auto line = BorderStyleFromName(e.attribute("style").value())) {
        edge.line_style = line->line_style;
        edge.weight = line->weight;
        edge.color_index = ReadColor(Child(e, "color"), ColorUse::Border);
      }
      return edge;
    };
    const char* alternatives[4] = {"start", "end", nullptr, nullptr};
    for (int i = 0; i < 4; ++i) {
      auto side = Child(n, kSideNames[i]);
      if (!side && alternatives[i]) side = Child(n, alternatives[i]);
      edges[static_cast<std::size_t>(kSides[i])] = read_edge(side);
    }
    const auto diagonal = read_edge(Child(n, "diagonal"));
    if (XmlBool(n.attribute("diagonalDown"), false)) {
      edges[static_cast<std::size_t>(Edge::DiagonalDown)] = diagonal;
    }
    if (XmlBool(n.attribute("diagonalUp"), false)) {
      edges[static_cast<std::size_t>(Edge::DiagonalUp)] = diagonal;
    }
    borders.push_back(edges);
  });

  auto read_xf = [&](const pugi::xml_node& n, std::string style_name) {
    Format f;
    const auto id = n.attribute("numFmtId").as_uint(0);
    if (auto it = number_formats.find(id); it != number_formats.end()) {
      f.number_format = it->second;
    } else if (auto code = BuiltinNumberFormat(static_cast<std::int32_t>(id))) {
      f.number_format = *code;
    }
    const auto font = n.attribute("fontId").as_uint(0);
    if (font < fonts.size()) f.font = fonts[font];
    const auto fill = n.attribute("fillId").as_uint(0);
    if (fill < fills.size()) f.interior = fills[fill];
    const auto border = n.attribute("borderId").as_uint(0);
    if (border < borders.size()) f.edges = borders[border];
    if (auto a = Child(n, "alignment")) {
      if (auto h = a.attribute("horizontal"))
        f.horizontal_alignment = HorizontalFromName(h.value());
      if (auto v = a.attribute("vertical")) f.vertical_alignment = VerticalFromName(v.value());
      f.wrap_text = XmlBool(a.attribute("wrapText"), false);
      f.orientation = OrientationFromRotation(a.attribute("textRotation").as_int(0));
    }
    if (auto p = Child(n, "protection")) {
      f.locked = XmlBool(p.attribute("locked"), true);
      f.formula_hidden = XmlBool(p.attribute("hidden"), false);
    }
    f.style_name = std::move(style_name);
    return f;
  };

  std::vector<pugi::xml_node> style_xfs;
  ForEachChild(Child(root, "cellStyleXfs"), "xf",
               [&](pugi::xml_node n) { style_xfs.push_back(n); });
  std::unordered_map<std::uint32_t, std::string> style_names;
  ForEachChild(Child(root, "cellStyles"), "cellStyle", [&](pugi::xml_node n) {
    const auto xf_id = n.attribute("xfId").as_uint(0);
    std::string name = n.attribute("name").value();
    if (name.empty() || xf_id >= style_xfs.size()) return;
    model::Style style;
    style.name = name;
    style.builtin = static_cast<bool>(n.attribute("builtinId"));
    style.format = read_xf(style_xfs[xf_id], name);
    const auto& xf = style_xfs[xf_id];
    bool* groups[6] = {&style.include_number, &style.include_font,     &style.include_alignment,
                       &style.include_border, &style.include_patterns, &style.include_protection};
    for (int g = 0; g < 6; ++g)
      *groups[g] = XmlBool(xf.attribute(kApplyNames[g]), true);
    style_names.emplace(xf_id, name);
    read.styles.push_back(std::move(style));
  });

  ForEachChild(Child(root, "cellXfs"), "xf", [&](pugi::xml_node n) {
    const auto it = style_names.find(n.attribute("xfId").as_uint(0));
    read.cell_formats.push_back(read_xf(n, it != style_names.end() ? it->second : "Normal"));
  });
  if (read.cell_formats.empty()) read.cell_formats.push_back(normal);
  return read;
}

}  // namespace tableur::file
