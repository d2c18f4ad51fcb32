#include "tableur/model/sheet.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <set>
#include <tuple>

#include "platform/runtime/text.h"

namespace tableur::model {

std::string FoldName(std::string_view name) {
  return automation::text::LCase(name);
}

Sheet::Sheet(std::shared_ptr<FormatStore> formats, std::string name, Kind kind, std::uint32_t id)
    : formats_(std::move(formats)),
      name_(std::move(name)),
      folded_name_(FoldName(name_)),
      kind_(kind),
      id_(id) {}

std::shared_ptr<Sheet> Sheet::CopyOnto(std::shared_ptr<FormatStore> formats) const {
  auto copy = std::make_shared<Sheet>(*this);
  copy->formats_ = std::move(formats);
  return copy;
}

namespace {
std::atomic<std::uint64_t> renames{0};
}  // namespace

void Sheet::SetName(std::string name) {
  name_ = std::move(name);
  folded_name_ = FoldName(name_);
  renames.fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Sheet::Renames() {
  return renames.load(std::memory_order_relaxed);
}

// --- Cells -------------------------------------------------------------------------------

const Cell* Sheet::Find(CellRef ref) const {
  auto row = rows_.find(ref.row);
  if (row == rows_.end()) return nullptr;
  auto cell = row->second.cells.find(ref.column);
  return cell == row->second.cells.end() ? nullptr : &cell->second;
}

Cell* Sheet::FindMutable(CellRef ref) {
  return const_cast<Cell*>(std::as_const(*this).Find(ref));
}

Cell& Sheet::Ensure(CellRef ref) {
  return rows_[ref.row].cells[ref.column];
}

void Sheet::ForEachCell(const Rect& rect,
                        const std::function<void(CellRef, const Cell&)>& fn) const {
  for (auto row = rows_.lower_bound(rect.top); row != rows_.end() && row->first <= rect.bottom;
       ++row) {
    const auto& cells = row->second.cells;
    for (auto cell = cells.lower_bound(rect.left); cell != cells.end() && cell->first <= rect.right;
         ++cell) {
      fn({row->first, cell->first}, cell->second);
    }
  }
}

void Sheet::ForEachCellMutable(const Rect& rect, const std::function<void(CellRef, Cell&)>& fn) {
  for (auto row = rows_.lower_bound(rect.top); row != rows_.end() && row->first <= rect.bottom;
       ++row) {
    auto& cells = row->second.cells;
    for (auto cell = cells.lower_bound(rect.left); cell != cells.end() && cell->first <= rect.right;
         ++cell) {
      fn({row->first, cell->first}, cell->second);
    }
  }
}

std::optional<Rect> Sheet::UsedRect() const {
  std::optional<Rect> used;
  ForEachCell(Rect::Sheet(), [&](CellRef ref, const Cell& cell) {
    if (cell.IsBlank() && !cell.note) return;
    used = used ? Bounding(*used, Rect::Cell(ref)) : Rect::Cell(ref);
  });
  return used;
}

std::size_t Sheet::StoredCellCount() const {
  std::size_t n = 0;
  for (const auto& [r, row] : rows_)
    n += row.cells.size();
  return n;
}

void Sheet::SetContent(CellRef ref, Value value, std::string formula) {
  if (value.IsEmpty() && formula.empty()) {
    if (Cell* cell = FindMutable(ref)) {
      cell->value = {};
      cell->formula.clear();
      cell->runs.clear();
      PruneBlank(Rect::Cell(ref));
    }
    return;
  }
  Cell& cell = Ensure(ref);
  cell.value = std::move(value);
  cell.formula = std::move(formula);
  cell.runs.clear();
}

void Sheet::PruneBlank(const Rect& rect) {
  for (auto row = rows_.lower_bound(rect.top); row != rows_.end() && row->first <= rect.bottom;) {
    auto& cells = row->second.cells;
    for (auto cell = cells.lower_bound(rect.left);
         cell != cells.end() && cell->first <= rect.right;) {
      const Cell& c = cell->second;
      if (c.IsBlank() && !c.note && c.format == 0) {
        cell = cells.erase(cell);
      } else {
        ++cell;
      }
    }
    const Row& r = row->second;
    if (r.cells.empty() && r.format.Empty() && !r.height && !r.hidden) {
      row = rows_.erase(row);
    } else {
      ++row;
    }
  }
}

void Sheet::ClearContents(const Rect& rect) {
  ForEachCellMutable(rect, [](CellRef, Cell& cell) {
    cell.value = {};
    cell.formula.clear();
    cell.runs.clear();
  });
  PruneBlank(rect);
}

void Sheet::ClearNotes(const Rect& rect) {
  ForEachCellMutable(rect, [](CellRef, Cell& cell) { cell.note.reset(); });
  PruneBlank(rect);
}

void Sheet::ClearFormats(const Rect& rect) {
  ApplyFormat(rect, Patch::All(formats_->Defaults()));
  ForEachCellMutable(rect, [](CellRef, Cell& cell) { cell.runs.clear(); });
}

void Sheet::ClearAll(const Rect& rect) {
  ClearFormats(rect);
  ForEachCellMutable(rect, [](CellRef, Cell& cell) {
    cell.value = {};
    cell.formula.clear();
    cell.note.reset();
  });
  PruneBlank(rect);
}

// --- Formats -----------------------------------------------------------------------------

const Layer* Sheet::RowLayer(std::int32_t row) const {
  auto it = rows_.find(row);
  return it == rows_.end() || it->second.format.Empty() ? nullptr : &it->second.format;
}

const Layer& Sheet::CellLayer(const Cell* cell) const {
  return formats_->Get(cell ? cell->format : 0);
}

void Sheet::ApplyFormat(const Rect& rect, const Patch& patch) {
  if (patch.Empty()) return;
  LayerApplier apply(*formats_, patch);
  if (rect.AllRows() && rect.AllColumns()) {
    sheet_format_ = apply.ApplyInline(sheet_format_);
  } else if (rect.AllRows()) {
    for (std::int32_t c = rect.left; c <= rect.right; ++c) {
      columns_[c - 1].format = apply.ApplyInline(columns_[c - 1].format);
    }
  } else if (rect.AllColumns()) {
    for (std::int32_t r = rect.top; r <= rect.bottom; ++r) {
      Row& row = rows_[r];
      row.format = apply.ApplyInline(row.format);
    }
  } else {
    for (std::int32_t r = rect.top; r <= rect.bottom; ++r) {
      auto& cells = rows_[r].cells;
      for (std::int32_t c = rect.left; c <= rect.right; ++c) {
        Cell& cell = cells[c];
        cell.format = apply(cell.format);
      }
    }
  }
}

void Sheet::ApplyFormatAt(const std::vector<CellRef>& cells, const Patch& patch) {
  if (patch.Empty() || cells.empty()) return;
  LayerApplier apply(*formats_, patch);
  for (CellRef ref : cells) {
    Cell& cell = Ensure(ref);
    cell.format = apply(cell.format);
  }
}

Format Sheet::EffectiveFormat(CellRef ref) const {
  const Cell* cell = Find(ref);
  return formats_->ResolveAll(
      {&CellLayer(cell), RowLayer(ref.row), &columns_[ref.column - 1].format, &sheet_format_});
}

AttrValue Sheet::EffectiveAttr(CellRef ref, Attr a) const {
  const Cell* cell = Find(ref);
  return formats_->Resolve(
      a, {&CellLayer(cell), RowLayer(ref.row), &columns_[ref.column - 1].format, &sheet_format_});
}

namespace {

bool HasTextContent(const Cell& cell) {
  return cell.value.IsText() && !cell.HasFormula();
}

// Characters [start, start + length) of a text, clipped to it: the first and last positions
// (first > last when none is left).
std::pair<std::int32_t, std::int32_t> CharacterSpan(const Cell& cell, std::int32_t start,
                                                    std::int32_t length) {
  const std::int32_t n = automation::text::Len(cell.value.Text());
  return {std::max(start, 1), std::min(n, start + length - 1)};
}

bool HasCharacterFormats(const Cell& cell) {
  return !cell.runs.empty() && cell.value.IsText() && !cell.HasFormula();
}

}  // namespace

void Sheet::VisitFormats(const Rect& rect, bool characters,
                         const std::function<bool(const Format&)>& fn) const {
  // What makes a cell's format: its own layer, its row's (by row number, when the row has
  // one), its column's (by column number, when it has one) and a character run's layer.
  using Key = std::tuple<LayerId, std::int32_t, std::int32_t, LayerId>;
  std::set<Key> seen;
  bool go_on = true;
  auto column_key = [&](std::int32_t c) { return columns_[c - 1].format.Empty() ? 0 : c; };
  auto visit = [&](Key key, const Layer* run, const Layer* cell, const Layer* row, std::int32_t c) {
    if (!seen.insert(key).second) return;
    go_on = fn(formats_->ResolveAll({run, cell, row, &columns_[c - 1].format, &sheet_format_}));
  };

  const std::int32_t width = rect.ColumnCount();
  std::int64_t formatted_rows = 0;
  // Per column, the stored cells found in rows without a format of their own.
  std::vector<std::int32_t> plain_row_cells(static_cast<std::size_t>(width), 0);

  for (auto it = rows_.lower_bound(rect.top);
       go_on && it != rows_.end() && it->first <= rect.bottom; ++it) {
    const std::int32_t r = it->first;
    const Row& row = it->second;
    const bool row_formatted = !row.format.Empty();
    const Layer* row_layer = row_formatted ? &row.format : nullptr;
    const std::int32_t row_key = row_formatted ? r : 0;
    if (row_formatted) ++formatted_rows;

    std::int32_t next_column = rect.left;  // the first column not yet visited in this row
    auto fill_gap = [&](std::int32_t until) {
      if (!row_formatted) return;
      for (std::int32_t c = next_column; go_on && c < until; ++c) {
        visit({0, row_key, column_key(c), 0}, nullptr, nullptr, row_layer, c);
      }
    };
    for (auto cit = row.cells.lower_bound(rect.left);
         go_on && cit != row.cells.end() && cit->first <= rect.right; ++cit) {
      const std::int32_t c = cit->first;
      const Cell& cell = cit->second;
      fill_gap(c);
      next_column = c + 1;
      if (!row_formatted) ++plain_row_cells[static_cast<std::size_t>(c - rect.left)];
      const Layer* cell_layer = &formats_->Get(cell.format);
      if (characters && HasCharacterFormats(cell)) {
        for (const Run& run : cell.runs) {
          if (!go_on) break;
          visit({cell.format, row_key, column_key(c), run.font}, &formats_->Get(run.font),
                cell_layer, row_layer, c);
        }
      } else {
        visit({cell.format, row_key, column_key(c), 0}, nullptr, cell_layer, row_layer, c);
      }
    }
    if (go_on) fill_gap(rect.right + 1);
  }
  if (!go_on) return;

  // Cells of rows without a format of their own and without a record take their column's.
  const std::int64_t plain_rows = rect.RowCount() - formatted_rows;
  if (plain_rows <= 0) return;
  for (std::int32_t c = rect.left; go_on && c <= rect.right; ++c) {
    if (plain_row_cells[static_cast<std::size_t>(c - rect.left)] < plain_rows) {
      visit({0, 0, column_key(c), 0}, nullptr, nullptr, nullptr, c);
    }
  }
}

void Sheet::ApplyCharacterFormat(CellRef ref, std::int32_t start, std::int32_t length,
                                 const Patch& font_patch) {
  Patch patch = font_patch.FontOnly();
  if (patch.Empty()) return;
  Cell* cell = FindMutable(ref);
  if (!cell || !cell->value.IsText() || cell->HasFormula()) {
    ApplyFormat(Rect::Cell(ref), patch);
    return;
  }
  const std::int32_t n = automation::text::Len(cell->value.Text());
  const auto [first, last] = CharacterSpan(*cell, start, length);
  if (first > last) return;
  std::int32_t covered = 0;
  for (const Run& run : cell->runs)
    covered += run.length;
  if (covered != n) cell->runs.assign(1, Run{n, 0});

  // Split the runs at the edges of [first, last], then lay the patch over the runs inside.
  std::vector<Run> split;
  std::int32_t pos = 1;
  for (const Run& run : cell->runs) {
    std::int32_t run_first = pos;
    std::int32_t run_last = pos + run.length - 1;
    pos += run.length;
    std::int32_t before = std::min(run_last, first - 1) - run_first + 1;
    if (before > 0) split.push_back({before, run.font});
    std::int32_t inside = std::min(run_last, last) - std::max(run_first, first) + 1;
    if (inside > 0) split.push_back({inside, run.font});
    std::int32_t after = run_last - std::max(run_first, last + 1) + 1;
    if (after > 0) split.push_back({after, run.font});
  }
  LayerApplier apply(*formats_, patch);
  pos = 1;
  for (Run& run : split) {
    if (pos >= first && pos <= last) run.font = apply(run.font);
    pos += run.length;
  }
  std::vector<Run> merged;
  for (const Run& run : split) {
    if (!merged.empty() && merged.back().font == run.font) {
      merged.back().length += run.length;
    } else {
      merged.push_back(run);
    }
  }
  if (merged.size() == 1 && merged.front().font == 0) merged.clear();
  cell->runs = std::move(merged);
}

std::vector<Sheet::CharacterRun> Sheet::CharacterFormats(CellRef ref) const {
  const Cell* cell = Find(ref);
  std::vector<CharacterRun> out;
  if (!cell || !HasCharacterFormats(*cell)) {
    std::int32_t n = cell && cell->value.IsText() ? automation::text::Len(cell->value.Text()) : 0;
    out.push_back({1, n, EffectiveFormat(ref)});
    return out;
  }
  const Layer* row = RowLayer(ref.row);
  std::int32_t pos = 1;
  for (const Run& run : cell->runs) {
    Format f = formats_->ResolveAll({&formats_->Get(run.font), &CellLayer(cell), row,
                                     &columns_[ref.column - 1].format, &sheet_format_});
    if (!out.empty() && out.back().format == f) {
      out.back().length += run.length;
    } else {
      out.push_back({pos, run.length, std::move(f)});
    }
    pos += run.length;
  }
  return out;
}

void Sheet::SetCharacterFormats(CellRef ref, const std::vector<CharacterRun>& runs) {
  Cell* cell = FindMutable(ref);
  if (!cell || !HasTextContent(*cell)) return;
  std::int32_t covered = 0;
  for (const CharacterRun& run : runs)
    covered += run.length;
  if (covered != automation::text::Len(cell->value.Text())) return;
  cell->runs.clear();
  if (runs.size() <= 1) return;
  const Stamp stamp = formats_->NextStamp();
  for (const CharacterRun& run : runs) {
    LayerId font =
        formats_->Intern(formats_->Apply(Layer{}, Patch::All(run.format).FontOnly(), stamp));
    cell->runs.push_back({run.length, font});
  }
}

void Sheet::VisitCharacterFormats(CellRef ref, std::int32_t start, std::int32_t length,
                                  const std::function<bool(const Format&)>& fn) const {
  const Cell* cell = Find(ref);
  if (!cell || !HasCharacterFormats(*cell)) {
    fn(EffectiveFormat(ref));
    return;
  }
  const auto [first, last] = CharacterSpan(*cell, start, length);
  if (first > last) {
    fn(EffectiveFormat(ref));
    return;
  }
  const Layer* row = RowLayer(ref.row);
  std::set<LayerId> seen;
  std::int32_t pos = 1;
  for (const Run& run : cell->runs) {
    std::int32_t run_first = pos;
    std::int32_t run_last = pos + run.length - 1;
    pos += run.length;
    if (run_last < first || run_first > last || !seen.insert(run.font).second) continue;
    if (!fn(formats_->ResolveAll({&formats_->Get(run.font), &CellLayer(cell), row,
                                  &columns_[ref.column - 1].format, &sheet_format_}))) {
      return;
    }
  }
}

void Sheet::LoadColumnFormat(std::int32_t column, const Format& f) {
  columns_[column - 1].format =
      formats_->FullLayer(f, FormatStore::LoadStamp(FormatStore::LoadLevel::Column));
}

void Sheet::LoadRowFormat(std::int32_t row, const Format& f) {
  rows_[row].format = formats_->FullLayer(f, FormatStore::LoadStamp(FormatStore::LoadLevel::Row));
}

void Sheet::LoadCellFormat(CellRef ref, const Format& f) {
  Ensure(ref).format = formats_->Intern(
      formats_->FullLayer(f, FormatStore::LoadStamp(FormatStore::LoadLevel::Cell)));
}

Cell& Sheet::LoadCell(CellRef ref) {
  auto row = rows_.end();
  if (rows_.empty() || std::prev(row)->first < ref.row) {
    row = rows_.emplace_hint(row, ref.row, Row{});
  } else if (row = std::prev(row); row->first != ref.row) {
    row = rows_.try_emplace(ref.row).first;
  }
  auto& cells = row->second.cells;
  if (cells.empty() || std::prev(cells.end())->first < ref.column) {
    return cells.emplace_hint(cells.end(), ref.column, Cell{})->second;
  }
  return cells[ref.column];
}

void Sheet::LoadCharacterFormats(CellRef ref, const std::vector<CharacterRun>& runs) {
  Cell& cell = Ensure(ref);
  cell.runs.clear();
  const Stamp stamp = FormatStore::LoadStamp(FormatStore::LoadLevel::Characters);
  for (const CharacterRun& run : runs) {
    if (run.length <= 0) continue;
    LayerId font =
        formats_->Intern(formats_->Apply(Layer{}, Patch::All(run.format).FontOnly(), stamp));
    cell.runs.push_back({run.length, font});
  }
}

std::optional<Format> Sheet::RowFormat(std::int32_t row) const {
  const Layer* layer = RowLayer(row);
  if (!layer) return std::nullopt;
  return formats_->ResolveAll({layer, &sheet_format_});
}

std::optional<Format> Sheet::ColumnFormat(std::int32_t column) const {
  const Layer& layer = columns_[column - 1].format;
  if (layer.Empty() && sheet_format_.Empty()) return std::nullopt;
  return formats_->ResolveAll({&layer, &sheet_format_});
}

std::vector<CellRef> Sheet::CrossingsNeedingRecords() const {
  std::vector<CellRef> out;
  for (const auto& [r, row] : rows_) {
    if (row.format.Empty()) continue;
    Format row_only = formats_->ResolveAll({&row.format, &sheet_format_});
    for (std::int32_t c = 1; c <= kColumnCount; ++c) {
      const Layer& column = columns_[c - 1].format;
      if (column.Empty() || row.cells.count(c)) continue;
      if (formats_->ResolveAll({&row.format, &column, &sheet_format_}) != row_only) {
        out.push_back({r, c});
      }
    }
  }
  return out;
}

// --- Rows and columns --------------------------------------------------------------------

void Sheet::SetRowHidden(std::int32_t row, bool hidden) {
  if (hidden) {
    rows_[row].hidden = true;
  } else if (auto it = rows_.find(row); it != rows_.end()) {
    it->second.hidden = false;
  }
}

void Sheet::SetColumnHidden(std::int32_t column, bool hidden) {
  columns_[column - 1].hidden = hidden;
}

double Sheet::RowHeight(std::int32_t row) const {
  auto it = rows_.find(row);
  return it != rows_.end() && it->second.height ? *it->second.height : default_row_height_;
}

void Sheet::SetRowHeight(std::int32_t first, std::int32_t last, double points) {
  if (first == 1 && last == kRowCount) {
    // Every row: the sheet's default height changes and no row keeps its own.
    default_row_height_ = points;
    for (auto& [r, row] : rows_)
      row.height.reset();
    return;
  }
  for (std::int32_t r = first; r <= last; ++r)
    rows_[r].height = points;
}

std::optional<double> Sheet::UniformRowHeight(std::int32_t first, std::int32_t last) const {
  std::optional<double> height;
  std::int64_t with_own = 0;
  for (auto it = rows_.lower_bound(first); it != rows_.end() && it->first <= last; ++it) {
    if (!it->second.height) continue;
    ++with_own;
    if (height && *height != *it->second.height) return std::nullopt;
    height = it->second.height;
  }
  if (with_own < static_cast<std::int64_t>(last) - first + 1) {
    if (height && *height != default_row_height_) return std::nullopt;
    height = default_row_height_;
  }
  return height;
}

double Sheet::ColumnWidth(std::int32_t column) const {
  return columns_[column - 1].width.value_or(kDefaultColumnWidth);
}

void Sheet::SetColumnWidth(std::int32_t first, std::int32_t last, double width) {
  for (std::int32_t c = first; c <= last; ++c)
    columns_[c - 1].width = width;
}

// --- Drawing -----------------------------------------------------------------------------

Shape* Sheet::FindShape(std::string_view name) {
  std::string wanted = automation::text::LCase(name);
  for (Shape& s : shapes) {
    if (automation::text::LCase(s.name) == wanted) return &s;
  }
  return nullptr;
}

Shape& Sheet::AddShape(ShapeKind kind, std::string name_prefix) {
  Shape s;
  s.id = next_shape_id++;
  s.kind = kind;
  s.name = std::move(name_prefix) + " " + std::to_string(s.id);
  shapes.push_back(std::move(s));
  return shapes.back();
}

}  // namespace tableur::model
