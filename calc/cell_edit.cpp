#include "calc/cell_edit.h"

#include <cmath>
#include <com/sun/star/beans/PropertyState.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/FillDateMode.hpp>
#include <com/sun/star/sheet/FillDirection.hpp>
#include <com/sun/star/sheet/FillMode.hpp>
#include <com/sun/star/sheet/XCellSeries.hpp>
#include <com/sun/star/sheet/XSheetAnnotation.hpp>
#include <com/sun/star/sheet/XSheetAnnotationAnchor.hpp>
#include <com/sun/star/sheet/XSheetAnnotations.hpp>
#include <com/sun/star/sheet/XSheetAnnotationsSupplier.hpp>
#include <com/sun/star/sheet/XSheetOperation.hpp>
#include <com/sun/star/table/CellHoriJustify.hpp>
#include <com/sun/star/table/CellJustifyMethod.hpp>
#include <com/sun/star/table/CellOrientation.hpp>
#include <com/sun/star/table/TableBorder2.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/text/XSimpleText.hpp>
#include <com/sun/star/util/CellProtection.hpp>
#include <com/sun/star/util/XProtectable.hpp>
#include <stdexcept>

#include "calc/strings.h"
#include "calc/uniform.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/convert.h"

namespace calc::edit {

namespace {

namespace uno = css::uno;
namespace xl = spreadsheet;
using automation::Variant;
using css::beans::XPropertySet;

uno::Reference<XPropertySet> Props(const Target& t) {
  return uno::Reference<XPropertySet>(Cells(t.sheet, t.area), uno::UNO_QUERY_THROW);
}

uno::Reference<css::table::XCell> Cell(const Target& t, std::int32_t row, std::int32_t column) {
  return t.sheet->getCellByPosition(column - 1, row - 1);
}

bool Ambiguous(const uno::Reference<XPropertySet>& props, const char* name) {
  uno::Reference<css::beans::XPropertyState> state(props, uno::UNO_QUERY);
  return state.is() && state->getPropertyState(rtl::OUString::createFromAscii(name)) ==
                           css::beans::PropertyState_AMBIGUOUS_VALUE;
}

[[noreturn]] void Refuse(Instance& app, const char* member) {
  app.Fail(app.texts().MethodFailed(member, "Range"));
}

// A date or a Boolean is a number of the office under a format of that kind; one already
// formatted so keeps its format.
void SetNumberOfKind(const uno::Reference<css::table::XCell>& cell, double number,
                     NumberFormats::Kind kind, NumberFormats& formats) {
  cell->setValue(number);
  uno::Reference<XPropertySet> props(cell, uno::UNO_QUERY_THROW);
  sal_Int32 key = 0;
  props->getPropertyValue("NumberFormat") >>= key;
  if (formats.KindOf(key) != kind) {
    props->setPropertyValue("NumberFormat", uno::Any(formats.Standard(kind)));
  }
}

void SetOne(const uno::Reference<css::table::XCell>& cell, const Variant& value,
            const FormulaText& english, NumberFormats& formats) {
  if (value.IsEmpty()) {
    cell->setFormula({});
  } else if (value.IsBoolean()) {
    SetNumberOfKind(cell, value.AsBoolean() ? 1 : 0, NumberFormats::Kind::Boolean, formats);
  } else if (value.IsDate()) {
    SetNumberOfKind(cell, value.AsDate().serial, NumberFormats::Kind::Date, formats);
  } else if (value.IsNumber()) {
    cell->setValue(automation::ToDouble(value, automation::RegionalSettings::UnitedStates()));
  } else if (value.IsError()) {
    cell->setFormula(Utf16("=" + std::string(automation::CellErrorText(value.AsError()))));
  } else {
    english.Write(cell, automation::ToText(value, automation::RegionalSettings::UnitedStates()));
  }
}

// The lines of a range as the office keeps them: its edges and inner lines at once.
struct EdgeSlot {
  enum Kind { Top, Bottom, Left, Right, Horizontal, Vertical, DiagonalDown, DiagonalUp } kind;
};

std::optional<EdgeSlot> SlotOf(std::int32_t index) {
  switch (index) {
    case xl::xlEdgeTop:
    case xl::xlTop:
      return EdgeSlot{EdgeSlot::Top};
    case xl::xlEdgeBottom:
    case xl::xlBottom:
      return EdgeSlot{EdgeSlot::Bottom};
    case xl::xlEdgeLeft:
    case xl::xlLeft:
      return EdgeSlot{EdgeSlot::Left};
    case xl::xlEdgeRight:
    case xl::xlRight:
      return EdgeSlot{EdgeSlot::Right};
    case xl::xlInsideHorizontal:
      return EdgeSlot{EdgeSlot::Horizontal};
    case xl::xlInsideVertical:
      return EdgeSlot{EdgeSlot::Vertical};
    case xl::xlDiagonalDown:
      return EdgeSlot{EdgeSlot::DiagonalDown};
    case xl::xlDiagonalUp:
      return EdgeSlot{EdgeSlot::DiagonalUp};
    default:
      return std::nullopt;
  }
}

const char* DiagonalProperty(EdgeSlot s) {
  return s.kind == EdgeSlot::DiagonalDown ? "DiagonalTLBR2" : "DiagonalBLTR2";
}

// Rows read one by one for a height; the rest are taken to follow.
constexpr sal_Int32 kMaxRowsRead = 128;

}  // namespace

void CheckUnlocked(Instance& app, const Target& target) {
  uno::Reference<css::util::XProtectable> sheet(target.sheet, uno::UNO_QUERY_THROW);
  if (!sheet->isProtected()) return;
  auto props = Props(target);
  css::util::CellProtection p;
  props->getPropertyValue("CellProtection") >>= p;
  if (Ambiguous(props, "CellProtection") || p.IsLocked) {
    app.Fail(std::string(app.texts().protected_cell));
  }
}

void SetValue(Instance& app, const Target& target, const Variant& value) {
  CheckUnlocked(app, target);
  const FormulaText& english = FormulasOf(*target.document, false);
  auto& formats = FormatsOf(*target.document);
  const Area& a = target.area;
  try {
    for (std::int32_t r = a.top; r <= a.bottom; ++r) {
      for (std::int32_t c = a.left; c <= a.right; ++c) {
        if (!value.IsArray()) {
          SetOne(Cell(target, r, c), value, english, formats);
          continue;
        }
        const auto& array = value.AsArray();
        const std::int32_t i = r - a.top + 1;
        const std::int32_t k = c - a.left + 1;
        SetOne(Cell(target, r, c),
               i <= array.Rows() && k <= array.Columns() ? array.At(i, k)
                                                         : Variant(automation::CellError::NA),
               english, formats);
      }
    }
  } catch (const std::invalid_argument&) {
    Refuse(app, "Value");
  }
}

void SetFormula(Instance& app, const Target& target, const Variant& formula,
                FormulaText::Style style) {
  if (!formula.IsString()) {
    SetValue(app, target, formula);
    return;
  }
  CheckUnlocked(app, target);
  const Area& a = target.area;
  try {
    const FormulaText& first_style =
        FormulasOf(*target.document, style == FormulaText::Style::R1C1);
    auto first = Cell(target, a.top, a.left);
    first_style.Write(first, formula.AsString());
    if (a.Single()) return;
    // The same relative formula in the others: R1C1 notation says it once for all.
    const FormulaText& r1c1 = FormulasOf(*target.document, true);
    const std::string relative = r1c1.Read(first);
    for (std::int32_t r = a.top; r <= a.bottom; ++r) {
      for (std::int32_t c = a.left; c <= a.right; ++c) {
        if (r != a.top || c != a.left) r1c1.Write(Cell(target, r, c), relative);
      }
    }
  } catch (const std::invalid_argument&) {
    Refuse(app, style == FormulaText::Style::A1 ? "Formula" : "FormulaR1C1");
  }
}

void SetNumberFormat(Instance& app, const Target& target, const std::string& code, bool local) {
  CheckUnlocked(app, target);
  auto& formats = FormatsOf(*target.document);
  sal_Int32 key = 0;
  try {
    key = local ? formats.KeyOfLocal(code) : formats.KeyOfEnglish(code);
  } catch (const std::invalid_argument&) {
    Refuse(app, local ? "NumberFormatLocal" : "NumberFormat");
  }
  Props(target)->setPropertyValue("NumberFormat", uno::Any(key));
}

void SetNote(Instance& app, const Target& target, const std::optional<std::string>& text) {
  CheckUnlocked(app, target);
  uno::Reference<css::sheet::XSheetAnnotationsSupplier> supplier(target.sheet,
                                                                 uno::UNO_QUERY_THROW);
  auto notes = supplier->getAnnotations();
  css::table::CellAddress where;
  where.Sheet = 0;
  {
    uno::Reference<css::sheet::XSheetAnnotationAnchor> anchor(
        Cell(target, target.area.top, target.area.left), uno::UNO_QUERY_THROW);
    where = anchor->getAnnotation()->getPosition();
  }
  uno::Reference<css::container::XIndexAccess> all(notes, uno::UNO_QUERY_THROW);
  for (sal_Int32 i = all->getCount() - 1; i >= 0; --i) {
    uno::Reference<css::sheet::XSheetAnnotation> note(all->getByIndex(i), uno::UNO_QUERY_THROW);
    const auto p = note->getPosition();
    if (p.Column == where.Column && p.Row == where.Row) notes->removeByIndex(i);
  }
  if (text) notes->insertNew(where, Utf16(*text));
}

void SetRowHeight(Instance& app, const Target& target, double points) {
  if (points < 0 || points > 409) Refuse(app, "RowHeight");
  uno::Reference<css::table::XColumnRowRange> rows(Cells(target.sheet, target.area),
                                                   uno::UNO_QUERY_THROW);
  uno::Reference<XPropertySet> props(rows->getRows(), uno::UNO_QUERY_THROW);
  props->setPropertyValue("Height",
                          uno::Any(static_cast<sal_Int32>(std::lround(points * 2540.0 / 72.0))));
}

void SetAlignment(Instance& app, const Target& target, const Alignment& change) {
  CheckUnlocked(app, target);
  auto props = Props(target);
  if (change.horizontal) {
    auto justify = formats::HoriJustifyOf(*change.horizontal);
    if (!justify) Refuse(app, "HorizontalAlignment");
    props->setPropertyValue("HoriJustify",
                            uno::Any(static_cast<css::table::CellHoriJustify>(*justify)));
    props->setPropertyValue(
        "HoriJustifyMethod",
        uno::Any(*change.horizontal == xl::xlDistributed ? css::table::CellJustifyMethod::DISTRIBUTE
                                                         : css::table::CellJustifyMethod::AUTO));
  }
  if (change.vertical) {
    auto justify = formats::VertJustifyOf(*change.vertical);
    if (!justify) Refuse(app, "VerticalAlignment");
    props->setPropertyValue("VertJustify", uno::Any(*justify));
  }
  if (change.wrap) props->setPropertyValue("IsTextWrapped", uno::Any(*change.wrap));
  if (change.orientation) {
    const std::int32_t o = *change.orientation;
    const bool valid = (o >= -90 && o <= 90) || o == xl::xlHorizontal || o == xl::xlVertical ||
                       o == xl::xlUpward || o == xl::xlDownward;
    if (!valid) Refuse(app, "Orientation");
    std::int32_t degrees = o == xl::xlUpward ? 90 : o == xl::xlDownward ? -90 : o;
    if (o == xl::xlHorizontal || o == xl::xlVertical) degrees = 0;
    props->setPropertyValue("Orientation",
                            uno::Any(o == xl::xlVertical ? css::table::CellOrientation_STACKED
                                                         : css::table::CellOrientation_STANDARD));
    props->setPropertyValue("RotateAngle",
                            uno::Any(static_cast<sal_Int32>(((degrees + 360) % 360) * 100)));
  }
}

void SetProtection(Instance& app, const Target& target, std::optional<bool> locked,
                   std::optional<bool> hidden) {
  CheckUnlocked(app, target);
  auto props = Props(target);
  css::util::CellProtection p;
  Cell(target, target.area.top, target.area.left);
  uno::Reference<XPropertySet>(Cell(target, target.area.top, target.area.left),
                               uno::UNO_QUERY_THROW)
      ->getPropertyValue("CellProtection") >>= p;
  if (locked) p.IsLocked = *locked;
  if (hidden) p.IsFormulaHidden = *hidden;
  props->setPropertyValue("CellProtection", uno::Any(p));
}

void SetFill(Instance& app, const Target& target, std::int32_t color_index) {
  CheckUnlocked(app, target);
  auto props = Props(target);
  if (color_index == xl::xlColorIndexNone) {
    props->setPropertyValue("CellBackColor", uno::Any(sal_Int32(-1)));
    props->setPropertyValue("IsCellBackgroundTransparent", uno::Any(true));
    return;
  }
  auto rgb = formats::RgbOf(color_index);
  if (!rgb) app.Fail(app.texts().MethodFailed("ColorIndex", "Interior"));
  props->setPropertyValue("IsCellBackgroundTransparent", uno::Any(false));
  props->setPropertyValue("CellBackColor", uno::Any(static_cast<sal_Int32>(*rgb)));
}

bool IsEdge(std::int32_t index) {
  return SlotOf(index).has_value();
}

std::optional<formats::Line> ReadEdge(const Target& target, std::int32_t index,
                                      std::optional<EdgeField> field) {
  const auto slot = SlotOf(index);
  if (!slot) return std::nullopt;
  // The cells whose own edge the border is, as the course's application reads them: the
  // left edge of the first column for the left border, the bottoms of all but the last row
  // for the inner horizontal lines, ...
  Area a = target.area;
  const char* property = nullptr;
  switch (slot->kind) {
    case EdgeSlot::Top:
      a.bottom = a.top;
      property = "TopBorder2";
      break;
    case EdgeSlot::Bottom:
      a.top = a.bottom;
      property = "BottomBorder2";
      break;
    case EdgeSlot::Left:
      a.right = a.left;
      property = "LeftBorder2";
      break;
    case EdgeSlot::Right:
      a.left = a.right;
      property = "RightBorder2";
      break;
    case EdgeSlot::Horizontal:
      if (a.top == a.bottom) return formats::LineOf({});
      --a.bottom;
      property = "BottomBorder2";
      break;
    case EdgeSlot::Vertical:
      if (a.left == a.right) return formats::LineOf({});
      --a.right;
      property = "RightBorder2";
      break;
    case EdgeSlot::DiagonalDown:
    case EdgeSlot::DiagonalUp:
      property = DiagonalProperty(*slot);
      break;
  }
  std::optional<formats::Line> line;
  bool differ = false;
  const auto name = rtl::OUString::createFromAscii(property);
  UniformByGroups(Cells(target.sheet, a), [&](const uno::Reference<XPropertySet>& p) {
    css::table::BorderLine2 b;
    p->getPropertyValue(name) >>= b;
    const formats::Line l = formats::LineOf(b);
    // Lines may differ in what is not asked: a weight is the same on lines of two styles.
    const bool same_style = !line || l.line_style == line->line_style;
    const bool same_weight = !line || l.weight == line->weight;
    const bool same_color = !line || l.color_index == line->color_index;
    if (!line) line = l;
    switch (field.value_or(EdgeField::All)) {
      case EdgeField::LineStyle:
        differ = differ || !same_style;
        break;
      case EdgeField::Weight:
        differ = differ || !same_weight;
        break;
      case EdgeField::ColorIndex:
        differ = differ || !same_color;
        break;
      case EdgeField::All:
        differ = differ || !same_style || !same_weight || !same_color;
        break;
    }
    return Variant();
  });
  if (differ) return std::nullopt;
  return line;
}

std::optional<double> RowHeight(const Target& target) {
  uno::Reference<css::table::XColumnRowRange> range(Cells(target.sheet, target.area),
                                                    uno::UNO_QUERY_THROW);
  uno::Reference<css::container::XIndexAccess> rows(range->getRows(), uno::UNO_QUERY_THROW);
  // Rows past the last one used keep the height they were given, often the same for all:
  // so many are not read one by one.
  sal_Int32 count = std::min<sal_Int32>(rows->getCount(), kMaxRowsRead);
  std::optional<double> common;
  for (sal_Int32 i = 0; i < count; ++i) {
    uno::Reference<XPropertySet> row(rows->getByIndex(i), uno::UNO_QUERY_THROW);
    sal_Int32 height = 0;
    row->getPropertyValue("Height") >>= height;
    // 1/100 mm as points, in the quarter points rows are measured in.
    const double points = std::round(height * 72.0 / 2540.0 * 4) / 4;
    if (common && *common != points) return std::nullopt;
    common = points;
  }
  return common;
}

void SetBorder(Instance& app, const Target& target, std::int32_t index,
               std::optional<std::int32_t> line_style, std::optional<std::int32_t> weight,
               std::optional<std::int32_t> color_index) {
  CheckUnlocked(app, target);
  const auto slot = SlotOf(index);
  if (!slot) app.Fail(app.texts().MethodFailed("Item", "Borders"));
  // What is not given keeps its value; a line that was not there starts thin and automatic.
  formats::Line line =
      ReadEdge(target, index)
          .value_or(formats::Line{xl::xlLineStyleNone, xl::xlThin, xl::xlColorIndexAutomatic});
  if (line.line_style == xl::xlLineStyleNone) {
    line = {xl::xlContinuous, xl::xlThin, xl::xlColorIndexAutomatic};
    if (!line_style && !weight && !color_index) line.line_style = xl::xlLineStyleNone;
  }
  if (line_style) line.line_style = *line_style;
  if (weight) line.weight = *weight;
  if (color_index) line.color_index = *color_index;
  if (color_index && *color_index != xl::xlColorIndexAutomatic && !formats::RgbOf(*color_index)) {
    app.Fail(app.texts().MethodFailed("ColorIndex", "Border"));
  }
  const auto border = formats::BorderOf(line);
  auto props = Props(target);
  if (slot->kind == EdgeSlot::DiagonalDown || slot->kind == EdgeSlot::DiagonalUp) {
    props->setPropertyValue(rtl::OUString::createFromAscii(DiagonalProperty(*slot)),
                            uno::Any(border));
    return;
  }
  css::table::TableBorder2 b{};
  switch (slot->kind) {
    case EdgeSlot::Top:
      b.TopLine = border;
      b.IsTopLineValid = true;
      break;
    case EdgeSlot::Bottom:
      b.BottomLine = border;
      b.IsBottomLineValid = true;
      break;
    case EdgeSlot::Left:
      b.LeftLine = border;
      b.IsLeftLineValid = true;
      break;
    case EdgeSlot::Right:
      b.RightLine = border;
      b.IsRightLineValid = true;
      break;
    case EdgeSlot::Horizontal:
      b.HorizontalLine = border;
      b.IsHorizontalLineValid = true;
      break;
    case EdgeSlot::Vertical:
      b.VerticalLine = border;
      b.IsVerticalLineValid = true;
      break;
    default:
      break;
  }
  props->setPropertyValue("TableBorder2", uno::Any(b));
}

void FillDown(Instance& app, const Target& target, bool down) {
  CheckUnlocked(app, target);
  // A copy of the first row (or column), formulas following, notes left where they are.
  uno::Reference<css::sheet::XCellSeries> series(Cells(target.sheet, target.area),
                                                 uno::UNO_QUERY_THROW);
  series->fillSeries(
      down ? css::sheet::FillDirection_TO_BOTTOM : css::sheet::FillDirection_TO_RIGHT,
      css::sheet::FillMode_SIMPLE, css::sheet::FillDateMode_FILL_DATE_DAY, 0, 0);
}

void Clear(Instance& app, const Target& target, Clearing what) {
  CheckUnlocked(app, target);
  namespace cf = css::sheet::CellFlags;
  constexpr sal_Int32 kContents = cf::VALUE | cf::DATETIME | cf::STRING | cf::FORMULA;
  constexpr sal_Int32 kFormats = cf::HARDATTR | cf::STYLES | cf::EDITATTR;
  sal_Int32 flags = 0;
  switch (what) {
    case Clearing::All:
      flags = kContents | kFormats | cf::ANNOTATION;
      break;
    case Clearing::Formats:
      flags = kFormats;
      break;
    case Clearing::Contents:
      flags = kContents;
      break;
    case Clearing::Notes:
      flags = cf::ANNOTATION;
      break;
  }
  uno::Reference<css::sheet::XSheetOperation> op(Cells(target.sheet, target.area),
                                                 uno::UNO_QUERY_THROW);
  op->clearContents(flags);
}

}  // namespace calc::edit
