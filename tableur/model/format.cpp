#include "tableur/model/format.h"

#include <algorithm>

namespace tableur::model {

namespace {

AttrValue Num(double d) {
  return AttrValue{d, {}};
}
AttrValue Txt(const std::string& s) {
  return AttrValue{0, s};
}
std::int32_t Int(const AttrValue& v) {
  return static_cast<std::int32_t>(v.number);
}
bool Flag(const AttrValue& v) {
  return v.number != 0;
}

struct EdgeSlot {
  Edge edge;
  EdgePart part;
};

EdgeSlot EdgeOf(Attr a) {
  int i = static_cast<int>(a) - static_cast<int>(Attr::EdgeFirst);
  return {static_cast<Edge>(i / 3), static_cast<EdgePart>(i % 3)};
}

bool IsEdge(Attr a) {
  return a >= Attr::EdgeFirst && a <= Attr::EdgeLast;
}

}  // namespace

AttrValue GetAttr(const Format& f, Attr a) {
  if (IsEdge(a)) {
    auto [edge, part] = EdgeOf(a);
    const EdgeFormat& e = f.edge(edge);
    switch (part) {
      case EdgePart::LineStyle:
        return Num(e.line_style);
      case EdgePart::Weight:
        return Num(e.weight);
      case EdgePart::Color:
        return Num(e.color_index);
    }
  }
  switch (a) {
    case Attr::NumberFormat:
      return Txt(f.number_format);
    case Attr::FontName:
      return Txt(f.font.name);
    case Attr::FontSize:
      return Num(f.font.size);
    case Attr::Bold:
      return Num(f.font.bold);
    case Attr::Italic:
      return Num(f.font.italic);
    case Attr::Underline:
      return Num(f.font.underline);
    case Attr::Strikethrough:
      return Num(f.font.strikethrough);
    case Attr::Superscript:
      return Num(f.font.superscript);
    case Attr::Subscript:
      return Num(f.font.subscript);
    case Attr::FontColor:
      return Num(f.font.color_index);
    case Attr::HorizontalAlignment:
      return Num(f.horizontal_alignment);
    case Attr::VerticalAlignment:
      return Num(f.vertical_alignment);
    case Attr::WrapText:
      return Num(f.wrap_text);
    case Attr::Orientation:
      return Num(f.orientation);
    case Attr::InteriorColor:
      return Num(f.interior.color_index);
    case Attr::InteriorPattern:
      return Num(f.interior.pattern);
    case Attr::InteriorPatternColor:
      return Num(f.interior.pattern_color_index);
    case Attr::Locked:
      return Num(f.locked);
    case Attr::FormulaHidden:
      return Num(f.formula_hidden);
    case Attr::StyleName:
      return Txt(f.style_name);
    default:
      return {};
  }
}

void SetAttr(Format& f, Attr a, const AttrValue& v) {
  if (IsEdge(a)) {
    auto [edge, part] = EdgeOf(a);
    EdgeFormat& e = f.edge(edge);
    switch (part) {
      case EdgePart::LineStyle:
        e.line_style = Int(v);
        break;
      case EdgePart::Weight:
        e.weight = Int(v);
        break;
      case EdgePart::Color:
        e.color_index = Int(v);
        break;
    }
    return;
  }
  switch (a) {
    case Attr::NumberFormat:
      f.number_format = v.text;
      break;
    case Attr::FontName:
      f.font.name = v.text;
      break;
    case Attr::FontSize:
      f.font.size = v.number;
      break;
    case Attr::Bold:
      f.font.bold = Flag(v);
      break;
    case Attr::Italic:
      f.font.italic = Flag(v);
      break;
    case Attr::Underline:
      f.font.underline = Int(v);
      break;
    case Attr::Strikethrough:
      f.font.strikethrough = Flag(v);
      break;
    case Attr::Superscript:
      f.font.superscript = Flag(v);
      break;
    case Attr::Subscript:
      f.font.subscript = Flag(v);
      break;
    case Attr::FontColor:
      f.font.color_index = Int(v);
      break;
    case Attr::HorizontalAlignment:
      f.horizontal_alignment = Int(v);
      break;
    case Attr::VerticalAlignment:
      f.vertical_alignment = Int(v);
      break;
    case Attr::WrapText:
      f.wrap_text = Flag(v);
      break;
    case Attr::Orientation:
      f.orientation = Int(v);
      break;
    case Attr::InteriorColor:
      f.interior.color_index = Int(v);
      break;
    case Attr::InteriorPattern:
      f.interior.pattern = Int(v);
      break;
    case Attr::InteriorPatternColor:
      f.interior.pattern_color_index = Int(v);
      break;
    case Attr::Locked:
      f.locked = Flag(v);
      break;
    case Attr::FormulaHidden:
      f.formula_hidden = Flag(v);
      break;
    case Attr::StyleName:
      f.style_name = v.text;
      break;
    default:
      break;
  }
}

Patch& Patch::Set(Attr a, AttrValue v) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [a](auto& e) { return e.first == a; });
  if (it != entries_.end()) {
    it->second = std::move(v);
  } else {
    entries_.emplace_back(a, std::move(v));
  }
  return *this;
}

Patch Patch::All(const Format& f) {
  Patch p;
  for (std::size_t i = 0; i < kAttrCount; ++i) {
    auto a = static_cast<Attr>(i);
    p.entries_.emplace_back(a, GetAttr(f, a));
  }
  return p;
}

Patch Patch::Groups(const Format& f, bool number, bool font, bool alignment, bool border,
                    bool patterns, bool protection) {
  Patch p;
  for (std::size_t i = 0; i < kAttrCount; ++i) {
    auto a = static_cast<Attr>(i);
    bool take = false;
    if (a == Attr::NumberFormat) {
      take = number;
    } else if (IsFontAttr(a)) {
      take = font;
    } else if (a >= Attr::HorizontalAlignment && a <= Attr::Orientation) {
      take = alignment;
    } else if (IsEdge(a)) {
      take = border;
    } else if (a >= Attr::InteriorColor && a <= Attr::InteriorPatternColor) {
      take = patterns;
    } else if (a == Attr::Locked || a == Attr::FormulaHidden) {
      take = protection;
    } else if (a == Attr::StyleName) {
      take = true;
    }
    if (take) p.entries_.emplace_back(a, GetAttr(f, a));
  }
  return p;
}

Patch Patch::FontOnly() const {
  Patch p;
  for (const auto& e : entries_) {
    if (IsFontAttr(e.first)) p.entries_.push_back(e);
  }
  return p;
}

bool Patch::HasNonFont() const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [](const auto& e) { return !IsFontAttr(e.first); });
}

}  // namespace tableur::model
