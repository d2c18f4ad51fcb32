#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/spreadsheet/constants.h"

// The format of a cell, attribute by attribute.
namespace tableur::model {

// Every format attribute a cell carries. A format operation sets some of them; a cell reads
// each attribute from the newest operation that reached it (see FormatStore).
enum class Attr : std::uint8_t {
  NumberFormat,  // text: the code in English notation
  FontName,      // text
  FontSize,      // number: points
  Bold,
  Italic,
  Underline,  // xlUnderlineStyle...
  Strikethrough,
  Superscript,
  Subscript,
  FontColor,  // colour index, xlColorIndexAutomatic
  HorizontalAlignment,
  VerticalAlignment,
  WrapText,
  Orientation,
  // Edges, in the order of Edge; each has a line style, a weight and a colour index.
  EdgeFirst,
  EdgeLast = EdgeFirst + 6 * 3 - 1,
  InteriorColor,
  InteriorPattern,
  InteriorPatternColor,
  Locked,
  FormulaHidden,
  StyleName,  // text: the style the cell was last given
  Count,
};
inline constexpr std::size_t kAttrCount = static_cast<std::size_t>(Attr::Count);

enum class Edge : std::uint8_t { Left, Top, Bottom, Right, DiagonalDown, DiagonalUp };
inline constexpr std::size_t kEdgeCount = 6;

enum class EdgePart : std::uint8_t { LineStyle, Weight, Color };
constexpr Attr EdgeAttr(Edge e, EdgePart p) {
  return static_cast<Attr>(static_cast<int>(Attr::EdgeFirst) + static_cast<int>(e) * 3 +
                           static_cast<int>(p));
}

// True for the attributes of a font, the ones characters of a text can carry on their own.
constexpr bool IsFontAttr(Attr a) {
  return a >= Attr::FontName && a <= Attr::FontColor;
}
constexpr bool IsTextAttr(Attr a) {
  return a == Attr::NumberFormat || a == Attr::FontName || a == Attr::StyleName;
}

struct FontFormat {
  std::string name = "Arial";
  double size = 10;
  bool bold = false;
  bool italic = false;
  std::int32_t underline = spreadsheet::xlUnderlineStyleNone;
  bool strikethrough = false;
  bool superscript = false;
  bool subscript = false;
  std::int32_t color_index = spreadsheet::xlColorIndexAutomatic;
  friend bool operator==(const FontFormat&, const FontFormat&) = default;
};

// A bare edge reads line style none, weight thin and colour none.
struct EdgeFormat {
  std::int32_t line_style = spreadsheet::xlLineStyleNone;
  std::int32_t weight = spreadsheet::xlThin;
  std::int32_t color_index = spreadsheet::xlColorIndexNone;
  bool IsBare() const { return line_style == spreadsheet::xlLineStyleNone; }
  friend bool operator==(const EdgeFormat&, const EdgeFormat&) = default;
};

// No fill reads none for the colour, the pattern and the pattern colour.
struct InteriorFormat {
  std::int32_t color_index = spreadsheet::xlColorIndexNone;
  std::int32_t pattern = spreadsheet::xlPatternNone;
  std::int32_t pattern_color_index = spreadsheet::xlColorIndexNone;
  friend bool operator==(const InteriorFormat&, const InteriorFormat&) = default;
};

// Every attribute of one cell, resolved. The defaults are those of the "Normal" style.
struct Format {
  std::string number_format = "General";
  FontFormat font;
  std::int32_t horizontal_alignment = spreadsheet::xlGeneral;
  std::int32_t vertical_alignment = spreadsheet::xlBottom;
  bool wrap_text = false;
  std::int32_t orientation = spreadsheet::xlHorizontal;
  std::array<EdgeFormat, kEdgeCount> edges{};
  InteriorFormat interior;
  bool locked = true;
  bool formula_hidden = false;
  std::string style_name = "Normal";

  const EdgeFormat& edge(Edge e) const { return edges[static_cast<std::size_t>(e)]; }
  EdgeFormat& edge(Edge e) { return edges[static_cast<std::size_t>(e)]; }
  friend bool operator==(const Format&, const Format&) = default;
};

// The value of one attribute: a number (Booleans as 0 and 1) or a text.
struct AttrValue {
  double number = 0;
  std::string text;
  friend bool operator==(const AttrValue&, const AttrValue&) = default;
};

AttrValue GetAttr(const Format& f, Attr a);
void SetAttr(Format& f, Attr a, const AttrValue& v);

// Some attributes with their new values: what one format operation sets.
class Patch {
 public:
  Patch() = default;

  Patch& Set(Attr a, AttrValue v);
  Patch& Set(Attr a, double number) { return Set(a, AttrValue{number, {}}); }
  Patch& Set(Attr a, std::int32_t number) { return Set(a, static_cast<double>(number)); }
  Patch& Set(Attr a, bool on) { return Set(a, on ? 1.0 : 0.0); }
  Patch& Set(Attr a, std::string text) { return Set(a, AttrValue{0, std::move(text)}); }
  Patch& Set(Attr a, const char* text) { return Set(a, std::string(text)); }
  // Every attribute of `f` (for clearing formats, or a style with all its groups).
  static Patch All(const Format& f);
  // The attributes of `f` in the groups given: what applying a style sets.
  static Patch Groups(const Format& f, bool number, bool font, bool alignment, bool border,
                      bool patterns, bool protection);

  bool Empty() const { return entries_.empty(); }
  const std::vector<std::pair<Attr, AttrValue>>& Entries() const { return entries_; }
  // The same patch restricted to font attributes (for the characters of a text).
  Patch FontOnly() const;
  bool HasNonFont() const;

 private:
  std::vector<std::pair<Attr, AttrValue>> entries_;
};

}  // namespace tableur::model
