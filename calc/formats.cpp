#include "calc/formats.h"

#include <array>
#include <cctype>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/table/BorderLineStyle.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellJustifyMethod.hpp>
#include <com/sun/star/table/CellVertJustify2.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <limits>
#include <stdexcept>

#include "calc/strings.h"
#include "engine/spreadsheet/constants.h"
#include "engine/spreadsheet/palette.h"

namespace calc::formats {

namespace {

namespace uno = css::uno;
namespace xl = spreadsheet;

// The office's widths of lines (1/100 mm) as it reads the course's files.
constexpr sal_Int16 kHair = 9;
constexpr sal_Int16 kThin = 26;
constexpr sal_Int16 kMedium = 62;
constexpr sal_Int16 kThick = 88;

// The date and time keywords of both languages: day, month, year, hour, second.
bool IsKeyword(char c) {
  const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u == 'D' || u == 'J' || u == 'M' || u == 'Y' || u == 'A' || u == 'H' || u == 'S';
}

// Date and time keywords in lower case, as the course's application writes them; quoted
// texts, bracketed parts, "AM/PM" and escaped characters stay.
std::string LowerKeywords(const std::string& code) {
  std::string out;
  bool quoted = false;
  int bracket = 0;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (quoted) {
      quoted = c != '"';
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[') {
      ++bracket;
    } else if (c == ']' && bracket > 0) {
      --bracket;
    } else if (c == '\\' && i + 1 < code.size()) {
      out += c;
      out += code[++i];
      continue;
    } else if (bracket == 0 && code.compare(i, 5, "AM/PM") == 0) {
      out += "AM/PM";
      i += 4;
      continue;
    } else if (bracket == 0 && IsKeyword(c)) {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      continue;
    }
    out += c;
  }
  return out;
}

// The no-break spaces the office writes as thousands separators are plain spaces in the
// user's notation.
std::string PlainSpaces(std::string s) {
  for (const std::string nbsp : {"\u00A0", "\u202F"}) {
    for (auto pos = s.find(nbsp); pos != std::string::npos; pos = s.find(nbsp, pos + 1)) {
      s.replace(pos, nbsp.size(), " ");
    }
  }
  return s;
}

struct Entry {
  std::string code;
  css::lang::Locale locale;
};

Entry EntryOf(const uno::Reference<css::util::XNumberFormats>& formats, sal_Int32 key) {
  auto props = formats->getByKey(key);
  Entry e;
  rtl::OUString code;
  props->getPropertyValue("FormatString") >>= code;
  props->getPropertyValue("Locale") >>= e.locale;
  e.code = Utf8(code);
  return e;
}

bool SameLocale(const css::lang::Locale& a, const css::lang::Locale& b) {
  return a.Language == b.Language && a.Country == b.Country;
}

}  // namespace

std::int32_t ColorIndexOf(std::int32_t rgb) {
  std::int32_t best = 1;
  std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < spreadsheet::kDefaultPalette.size(); ++i) {
    const auto c = static_cast<std::int32_t>(spreadsheet::kDefaultPalette[i]);
    const std::int64_t dr = ((c >> 16) & 255) - ((rgb >> 16) & 255);
    const std::int64_t dg = ((c >> 8) & 255) - ((rgb >> 8) & 255);
    const std::int64_t db = (c & 255) - (rgb & 255);
    const std::int64_t d = dr * dr + dg * dg + db * db;
    if (d < best_distance) {
      best_distance = d;
      best = static_cast<std::int32_t>(i + 1);
    }
  }
  return best;
}

std::optional<std::int32_t> RgbOf(std::int32_t color_index) {
  const auto color = spreadsheet::PaletteColor(color_index);
  if (!color) return std::nullopt;
  return static_cast<std::int32_t>(*color);
}

Line LineOf(const css::table::BorderLine2& b) {
  namespace bs = css::table::BorderLineStyle;
  const sal_Int32 width = b.LineWidth ? b.LineWidth : b.OuterLineWidth + b.InnerLineWidth;
  if (b.LineStyle == bs::NONE || width == 0) {
    return {xl::xlLineStyleNone, xl::xlThin, xl::xlColorIndexNone};
  }
  Line line{xl::xlContinuous, xl::xlThin, xl::xlColorIndexAutomatic};
  switch (b.LineStyle) {
    case bs::DOTTED:
      line.line_style = xl::xlDot;
      break;
    case bs::DASHED:
    case bs::FINE_DASHED:
      line.line_style = xl::xlDash;
      break;
    case bs::DASH_DOT:
      line.line_style = 4;  // xlDashDot
      break;
    case bs::DASH_DOT_DOT:
      line.line_style = 5;  // xlDashDotDot
      break;
    case bs::DOUBLE:
    case bs::DOUBLE_THIN:
    case bs::THINTHICK_SMALLGAP:
    case bs::THINTHICK_MEDIUMGAP:
    case bs::THINTHICK_LARGEGAP:
    case bs::THICKTHIN_SMALLGAP:
    case bs::THICKTHIN_MEDIUMGAP:
    case bs::THICKTHIN_LARGEGAP:
      line.line_style = xl::xlDouble;
      break;
    default:
      break;
  }
  if (line.line_style == xl::xlDouble) {
    line.weight = xl::xlThick;
  } else if (width <= (kHair + kThin) / 2) {
    line.weight = xl::xlHairline;
  } else if (width <= (kThin + kMedium) / 2) {
    line.weight = xl::xlThin;
  } else if (width <= (kMedium + kThick) / 2) {
    line.weight = xl::xlMedium;
  } else {
    line.weight = xl::xlThick;
  }
  // Black is what the course's application draws when no colour is chosen.
  if (b.Color != 0) line.color_index = ColorIndexOf(b.Color);
  return line;
}

css::table::BorderLine2 BorderOf(const Line& line) {
  namespace bs = css::table::BorderLineStyle;
  css::table::BorderLine2 b{};
  if (line.line_style == xl::xlLineStyleNone) {
    b.LineStyle = bs::NONE;
    return b;
  }
  switch (line.line_style) {
    case xl::xlDot:
      b.LineStyle = bs::DOTTED;
      break;
    case xl::xlDash:
      b.LineStyle = bs::DASHED;
      break;
    case 4:
      b.LineStyle = bs::DASH_DOT;
      break;
    case 5:
      b.LineStyle = bs::DASH_DOT_DOT;
      break;
    case xl::xlDouble:
      b.LineStyle = bs::DOUBLE_THIN;
      break;
    default:
      b.LineStyle = bs::SOLID;
      break;
  }
  switch (line.weight) {
    case xl::xlHairline:
      b.LineWidth = kHair;
      break;
    case xl::xlMedium:
      b.LineWidth = kMedium;
      break;
    case xl::xlThick:
      b.LineWidth = kThick;
      break;
    default:
      b.LineWidth = kThin;
      break;
  }
  if (b.LineStyle == bs::DOUBLE_THIN) b.LineWidth = kThick;
  b.Color = RgbOf(line.color_index).value_or(0);
  return b;
}

std::int32_t HorizontalOf(sal_Int32 hori_justify, sal_Int32 method) {
  using H = css::table::CellHoriJustify;
  if (method == css::table::CellJustifyMethod::DISTRIBUTE) return xl::xlDistributed;
  switch (static_cast<H>(hori_justify)) {
    case H::CellHoriJustify_LEFT:
      return xl::xlLeft;
    case H::CellHoriJustify_CENTER:
      return xl::xlCenter;
    case H::CellHoriJustify_RIGHT:
      return xl::xlRight;
    case H::CellHoriJustify_BLOCK:
      return xl::xlJustify;
    case H::CellHoriJustify_REPEAT:
      return xl::xlFill;
    default:
      return xl::xlGeneral;
  }
}

std::optional<sal_Int32> HoriJustifyOf(std::int32_t horizontal) {
  using H = css::table::CellHoriJustify;
  switch (horizontal) {
    case xl::xlGeneral:
      return H::CellHoriJustify_STANDARD;
    case xl::xlLeft:
      return H::CellHoriJustify_LEFT;
    case xl::xlCenter:
    case xl::xlCenterAcrossSelection:
      return H::CellHoriJustify_CENTER;
    case xl::xlRight:
      return H::CellHoriJustify_RIGHT;
    case xl::xlJustify:
    case xl::xlDistributed:
      return H::CellHoriJustify_BLOCK;
    case xl::xlFill:
      return H::CellHoriJustify_REPEAT;
    default:
      return std::nullopt;
  }
}

std::int32_t VerticalOf(sal_Int32 vert_justify) {
  namespace V = css::table::CellVertJustify2;
  switch (vert_justify) {
    case V::TOP:
      return xl::xlTop;
    case V::CENTER:
      return xl::xlCenter;
    case V::BLOCK:
      return xl::xlJustify;
    default:
      return xl::xlBottom;
  }
}

std::optional<sal_Int32> VertJustifyOf(std::int32_t vertical) {
  namespace V = css::table::CellVertJustify2;
  switch (vertical) {
    case xl::xlTop:
      return V::TOP;
    case xl::xlCenter:
      return V::CENTER;
    case xl::xlBottom:
      return V::BOTTOM;
    case xl::xlJustify:
    case xl::xlDistributed:
      return V::BLOCK;
    default:
      return std::nullopt;
  }
}

std::int32_t OrientationOf(sal_Int32 rotate_angle, bool stacked) {
  if (stacked) return xl::xlVertical;
  std::int32_t degrees = rotate_angle / 100;
  if (degrees > 180) degrees -= 360;
  if (degrees == 0) return xl::xlHorizontal;
  if (degrees == 90) return xl::xlUpward;
  if (degrees == -90) return xl::xlDownward;
  return degrees;
}

css::lang::Locale EnglishLocale() {
  css::lang::Locale l;
  l.Language = "en";
  l.Country = "US";
  return l;
}

std::string EnglishCode(const uno::Reference<css::util::XNumberFormats>& formats, sal_Int32 key) {
  Entry e = EntryOf(formats, key);
  if (!SameLocale(e.locale, EnglishLocale())) {
    e = EntryOf(formats, formats->addNewConverted(Utf16(e.code), e.locale, EnglishLocale()));
  }
  return LowerKeywords(e.code);
}

std::string LocalCode(const uno::Reference<css::util::XNumberFormats>& formats, sal_Int32 key) {
  const Entry e = EntryOf(formats, key);
  // The general format's name is a word, not keywords.
  if (e.code == "Standard" || e.code == "General") return e.code;
  return LowerKeywords(PlainSpaces(e.code));
}

sal_Int32 KeyOfEnglish(const uno::Reference<css::util::XNumberFormats>& formats,
                       const std::string& code, const css::lang::Locale& document_locale) {
  try {
    const sal_Int32 english = formats->queryKey(Utf16(code), EnglishLocale(), false);
    if (SameLocale(document_locale, EnglishLocale())) {
      return english >= 0 ? english : formats->addNew(Utf16(code), EnglishLocale());
    }
    return formats->addNewConverted(Utf16(code), EnglishLocale(), document_locale);
  } catch (const uno::Exception&) {
    throw std::invalid_argument(code);
  }
}

sal_Int32 KeyOfLocal(const uno::Reference<css::util::XNumberFormats>& formats,
                     const std::string& code, const css::lang::Locale& document_locale) {
  try {
    const sal_Int32 key = formats->queryKey(Utf16(code), document_locale, false);
    return key >= 0 ? key : formats->addNew(Utf16(code), document_locale);
  } catch (const uno::Exception&) {
    throw std::invalid_argument(code);
  }
}

}  // namespace calc::formats
