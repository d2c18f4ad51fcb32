#include "tests/file/model_compare.h"

#include <set>
#include <sstream>

namespace tableur::file::testing {
namespace {

std::string Where(const model::Sheet& sheet, model::CellRef ref) {
  std::ostringstream s;
  s << sheet.Name() << "!R" << ref.row << "C" << ref.column;
  return s.str();
}

std::string Describe(const model::Value& v) {
  if (v.IsEmpty()) return "(empty)";
  if (v.IsNumber()) return std::to_string(v.Number());
  if (v.IsText()) return "\"" + v.Text() + "\"";
  if (v.IsBoolean()) return v.Boolean() ? "TRUE" : "FALSE";
  return std::string(automation::CellErrorText(v.Error()));
}

void ExpectSameSheet(const model::Sheet& e, const model::Sheet& a,
                     const std::vector<model::CellRef>& probes) {
  EXPECT_EQ(e.Name(), a.Name());
  EXPECT_EQ(e.kind(), a.kind()) << e.Name();
  EXPECT_EQ(e.visible, a.visible) << e.Name();
  EXPECT_EQ(e.protection, a.protection) << e.Name();
  EXPECT_EQ(e.active_cell, a.active_cell) << e.Name();
  EXPECT_EQ(e.selection, a.selection) << e.Name();
  EXPECT_EQ(e.shapes, a.shapes) << e.Name();
  EXPECT_DOUBLE_EQ(e.DefaultRowHeight(), a.DefaultRowHeight()) << e.Name();

  std::set<model::CellRef> cells(probes.begin(), probes.end());
  for (const auto* s : {&e, &a}) {
    s->ForEachCell(model::Rect::Sheet(),
                   [&](model::CellRef ref, const model::Cell&) { cells.insert(ref); });
  }
  for (const auto ref : cells) {
    const auto* ce = e.Find(ref);
    const auto* ca = a.Find(ref);
    const model::Cell empty;
    const auto& x = ce ? *ce : empty;
    const auto& y = ca ? *ca : empty;
    EXPECT_EQ(x.value, y.value) << Where(e, ref) << ": " << Describe(x.value) << " became "
                                << Describe(y.value);
    EXPECT_EQ(x.formula, y.formula) << Where(e, ref);
    EXPECT_EQ(x.note, y.note) << Where(e, ref);
    EXPECT_EQ(e.EffectiveFormat(ref), a.EffectiveFormat(ref)) << Where(e, ref);
    EXPECT_EQ(e.CharacterFormats(ref), a.CharacterFormats(ref)) << Where(e, ref);
  }

  std::set<std::int32_t> rows;
  for (const auto* s : {&e, &a}) {
    for (const auto& [r, row] : s->Rows())
      rows.insert(r);
  }
  for (const auto r : rows) {
    EXPECT_DOUBLE_EQ(e.RowHeight(r), a.RowHeight(r)) << e.Name() << " row " << r;
    const auto re = e.Rows().find(r);
    const auto ra = a.Rows().find(r);
    const bool he = re != e.Rows().end() && re->second.hidden;
    const bool ha = ra != a.Rows().end() && ra->second.hidden;
    EXPECT_EQ(he, ha) << e.Name() << " row " << r;
  }
  for (std::int32_t c = 1; c <= model::kColumnCount; ++c) {
    EXPECT_NEAR(e.ColumnWidth(c), a.ColumnWidth(c), 1e-9) << e.Name() << " column " << c;
    EXPECT_EQ(e.ColumnAt(c).hidden, a.ColumnAt(c).hidden) << e.Name() << " column " << c;
    // The top of each column, and its cell of the last row, show the column's format.
    for (const auto r : {1, model::kRowCount}) {
      if (e.Find({r, c}) || a.Find({r, c})) continue;
      EXPECT_EQ(e.EffectiveFormat({r, c}), a.EffectiveFormat({r, c})) << Where(e, {r, c});
    }
  }
}

}  // namespace

void ExpectSameWorkbook(const model::Workbook& expected, const model::Workbook& actual,
                        const std::vector<model::CellRef>& probes) {
  ASSERT_EQ(expected.SheetCount(), actual.SheetCount());
  EXPECT_EQ(expected.active_sheet, actual.active_sheet);
  for (std::int32_t i = 0; i < expected.SheetCount(); ++i) {
    ExpectSameSheet(*expected.Sheets()[static_cast<std::size_t>(i)],
                    *actual.Sheets()[static_cast<std::size_t>(i)], probes);
  }
  ASSERT_EQ(expected.names.size(), actual.names.size());
  for (std::size_t i = 0; i < expected.names.size(); ++i) {
    const auto& e = expected.names[i];
    const auto& a = actual.names[i];
    EXPECT_EQ(e.name, a.name);
    EXPECT_EQ(e.refers_to, a.refers_to) << e.name;
    EXPECT_EQ(e.hidden, a.hidden) << e.name;
    EXPECT_EQ(e.scope ? expected.IndexOf(*e.scope) : std::nullopt,
              a.scope ? actual.IndexOf(*a.scope) : std::nullopt)
        << e.name;
  }
  for (const auto& style : expected.styles) {
    const model::Style* other = nullptr;
    for (const auto& s : actual.styles) {
      if (s.name == style.name) other = &s;
    }
    ASSERT_NE(other, nullptr) << style.name;
    EXPECT_EQ(style, *other) << style.name;
  }
  EXPECT_EQ(expected.styles.size(), actual.styles.size());
  for (std::int32_t i = 1; i <= model::DocumentProperties::kCount; ++i) {
    EXPECT_EQ(expected.properties.Get(i), actual.properties.Get(i))
        << model::DocumentProperties::NameOf(i);
  }
}

}  // namespace tableur::file::testing
