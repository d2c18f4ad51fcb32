#include "tableur/formula/dependency_graph.h"

#include <algorithm>
#include <unordered_map>

#include "platform/runtime/text.h"

namespace tableur::formula {

namespace {

using Key = std::uint64_t;

Key Pack(CellKey k) {
  return (static_cast<Key>(k.sheet) << 32) | (static_cast<Key>(k.row - 1) << 8) |
         static_cast<Key>(k.column - 1);
}

CellKey Unpack(Key k) {
  return CellKey{static_cast<SheetId>(k >> 32), static_cast<std::int32_t>((k >> 8) & 0xFFFF) + 1,
                 static_cast<std::int32_t>(k & 0xFF) + 1};
}

// Areas are indexed by the blocks of rows of each column they cover, so that finding who
// reads a cell looks at one bucket; an area over too many blocks goes to a list of its own.
constexpr std::int32_t kBlockRows = 64;
constexpr std::int64_t kMaxBlocksPerArea = 32;

Key BlockKey(SheetId sheet, std::int32_t column, std::int32_t row) {
  return (static_cast<Key>(sheet) << 32) | (static_cast<Key>(column - 1) << 16) |
         static_cast<Key>((row - 1) / kBlockRows);
}

}  // namespace

struct DependencyGraph::Impl {
  struct Record {
    std::vector<SheetArea> ranges;
    std::vector<std::string> names;  // upper case
    bool is_volatile = false;
    std::uint32_t generation = 0;
  };
  // Index entries are never erased one by one: an entry whose generation is not its
  // formula's current one is stale, and the indexes are rebuilt once stale entries outnumber
  // the live ones.
  struct Entry {
    Key dependent;
    std::uint32_t generation;
  };
  struct AreaEntry {
    SheetArea range;
    Key dependent;
    std::uint32_t generation;
  };

  std::unordered_map<Key, Record> formulas;
  std::unordered_map<Key, std::vector<Entry>> by_cell;
  std::unordered_map<Key, std::vector<AreaEntry>> by_block;
  std::vector<AreaEntry> large;
  std::unordered_map<std::string, std::vector<Entry>> by_name;
  std::vector<Entry> volatiles;
  std::uint32_t next_generation = 1;
  std::size_t live_entries = 0;
  std::size_t stale_entries = 0;

  bool IsLive(Key dependent, std::uint32_t generation) const {
    auto it = formulas.find(dependent);
    return it != formulas.end() && it->second.generation == generation;
  }

  static std::size_t EntryCount(const Record& r) {
    return r.ranges.size() + r.names.size() + (r.is_volatile ? 1 : 0);
  }

  void Index(Key cell, const Record& r) {
    const Entry entry{cell, r.generation};
    for (const SheetArea& range : r.ranges) {
      const Area& a = range.area;
      if (a.IsSingleCell()) {
        by_cell[Pack(CellKey{range.sheet, a.first.row, a.first.column})].push_back(entry);
        continue;
      }
      const std::int64_t blocks =
          static_cast<std::int64_t>(a.ColumnCount()) *
          ((a.last.row - 1) / kBlockRows - (a.first.row - 1) / kBlockRows + 1);
      const AreaEntry area_entry{range, cell, r.generation};
      if (blocks > kMaxBlocksPerArea) {
        large.push_back(area_entry);
        continue;
      }
      for (std::int32_t column = a.first.column; column <= a.last.column; ++column) {
        for (std::int32_t row = a.first.row; row <= a.last.row;
             row = ((row - 1) / kBlockRows + 1) * kBlockRows + 1) {
          by_block[BlockKey(range.sheet, column, row)].push_back(area_entry);
        }
      }
    }
    for (const std::string& name : r.names)
      by_name[name].push_back(entry);
    if (r.is_volatile) volatiles.push_back(entry);
    live_entries += EntryCount(r);
  }

  void Forget(const Record& r) {
    const std::size_t n = EntryCount(r);
    live_entries -= n;
    stale_entries += n;
    if (stale_entries > 1024 && stale_entries > 2 * live_entries) Rebuild();
  }

  void Rebuild() {
    by_cell.clear();
    by_block.clear();
    large.clear();
    by_name.clear();
    volatiles.clear();
    live_entries = 0;
    stale_entries = 0;
    for (const auto& [cell, record] : formulas)
      Index(cell, record);
  }

  // The formulas that read the cell.
  void DependentsOf(Key cell, std::vector<Key>& out) const {
    const CellKey c = Unpack(cell);
    if (auto it = by_cell.find(cell); it != by_cell.end()) {
      for (const Entry& e : it->second) {
        if (IsLive(e.dependent, e.generation)) out.push_back(e.dependent);
      }
    }
    const auto area_hit = [&](const AreaEntry& e) {
      if (e.range.sheet == c.sheet && e.range.area.Contains(c.row, c.column) &&
          IsLive(e.dependent, e.generation)) {
        out.push_back(e.dependent);
      }
    };
    if (auto it = by_block.find(BlockKey(c.sheet, c.column, c.row)); it != by_block.end()) {
      for (const AreaEntry& e : it->second)
        area_hit(e);
    }
    for (const AreaEntry& e : large)
      area_hit(e);
  }

  // Every formula reached from the seeds (formulas to recalculate) and from the changed
  // cells' readers, each after what it reads; the strongly connected parts of more than one
  // formula, or of one that reads itself, are circular.
  RecalcPlan Plan(const std::vector<Key>& seeds, const std::vector<Key>& changed) const {
    std::unordered_map<Key, std::uint32_t> index_of;
    std::vector<Key> nodes;
    std::vector<std::vector<std::uint32_t>> successors;
    const auto visit = [&](Key k) -> std::uint32_t {
      auto [it, inserted] = index_of.try_emplace(k, static_cast<std::uint32_t>(nodes.size()));
      if (inserted) {
        nodes.push_back(k);
        successors.emplace_back();
      }
      return it->second;
    };
    std::vector<Key> dependents;
    for (Key k : seeds)
      visit(k);
    for (const Entry& e : volatiles) {
      if (IsLive(e.dependent, e.generation)) visit(e.dependent);
    }
    for (Key k : changed) {
      dependents.clear();
      DependentsOf(k, dependents);
      for (Key d : dependents)
        visit(d);
      if (formulas.count(k)) visit(k);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      dependents.clear();
      DependentsOf(nodes[i], dependents);
      for (Key d : dependents) {
        const std::uint32_t j = visit(d);
        successors[i].push_back(j);
      }
    }
    return Order(nodes, successors);
  }

  // Tarjan's strongly connected components, with an explicit stack.
  static RecalcPlan Order(const std::vector<Key>& nodes,
                          const std::vector<std::vector<std::uint32_t>>& successors) {
    const std::size_t n = nodes.size();
    constexpr std::uint32_t kUnvisited = ~0u;
    std::vector<std::uint32_t> index(n, kUnvisited);
    std::vector<std::uint32_t> low(n, 0);
    std::vector<bool> on_stack(n, false);
    std::vector<std::uint32_t> stack;
    std::vector<std::pair<std::uint32_t, std::size_t>> calls;
    std::vector<std::vector<std::uint32_t>> components;
    std::uint32_t counter = 0;
    for (std::uint32_t root = 0; root < n; ++root) {
      if (index[root] != kUnvisited) continue;
      const auto enter = [&](std::uint32_t v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        on_stack[v] = true;
        calls.emplace_back(v, 0);
      };
      enter(root);
      while (!calls.empty()) {
        auto& [v, next] = calls.back();
        if (next < successors[v].size()) {
          const std::uint32_t w = successors[v][next++];
          if (index[w] == kUnvisited) {
            enter(w);
          } else if (on_stack[w]) {
            low[v] = std::min(low[v], index[w]);
          }
          continue;
        }
        const std::uint32_t done = v;
        if (low[done] == index[done]) {
          std::vector<std::uint32_t> component;
          std::uint32_t w;
          do {
            w = stack.back();
            stack.pop_back();
            on_stack[w] = false;
            component.push_back(w);
          } while (w != done);
          components.push_back(std::move(component));
        }
        calls.pop_back();
        if (!calls.empty()) {
          const std::uint32_t parent = calls.back().first;
          low[parent] = std::min(low[parent], low[done]);
        }
      }
    }
    RecalcPlan plan;
    plan.reserve(n);
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
      bool circular = it->size() > 1;
      if (!circular) {
        const std::uint32_t v = it->front();
        circular = std::find(successors[v].begin(), successors[v].end(), v) != successors[v].end();
      }
      for (std::uint32_t v : *it)
        plan.push_back(RecalcStep{Unpack(nodes[v]), circular});
    }
    return plan;
  }
};

DependencyGraph::DependencyGraph() : impl_(std::make_unique<Impl>()) {}
DependencyGraph::~DependencyGraph() = default;
DependencyGraph::DependencyGraph(DependencyGraph&&) noexcept = default;
DependencyGraph& DependencyGraph::operator=(DependencyGraph&&) noexcept = default;

void DependencyGraph::SetFormula(CellKey cell, const Dependencies& dependencies) {
  const Key key = Pack(cell);
  Impl::Record record;
  record.ranges = dependencies.ranges;
  for (const std::string& name : dependencies.names) {
    record.names.push_back(automation::text::UCase(name));
  }
  record.is_volatile = dependencies.is_volatile;
  record.generation = impl_->next_generation++;
  if (auto old = impl_->formulas.find(key); old != impl_->formulas.end()) {
    Impl::Record previous = std::move(old->second);
    impl_->formulas.erase(old);
    impl_->Forget(previous);
  }
  auto it = impl_->formulas.emplace(key, std::move(record)).first;
  impl_->Index(key, it->second);
}

void DependencyGraph::RemoveFormula(CellKey cell) {
  auto it = impl_->formulas.find(Pack(cell));
  if (it == impl_->formulas.end()) return;
  Impl::Record record = std::move(it->second);
  impl_->formulas.erase(it);
  impl_->Forget(record);
}

void DependencyGraph::RemoveSheet(SheetId sheet) {
  std::vector<Key> gone;
  for (const auto& [key, record] : impl_->formulas) {
    if (Unpack(key).sheet == sheet) gone.push_back(key);
  }
  for (Key k : gone)
    RemoveFormula(Unpack(k));
}

bool DependencyGraph::HasFormula(CellKey cell) const {
  return impl_->formulas.count(Pack(cell)) != 0;
}

std::size_t DependencyGraph::FormulaCount() const {
  return impl_->formulas.size();
}

RecalcPlan DependencyGraph::AfterChange(std::span<const CellKey> changed) const {
  std::vector<Key> keys;
  keys.reserve(changed.size());
  for (CellKey c : changed)
    keys.push_back(Pack(c));
  return impl_->Plan({}, keys);
}

RecalcPlan DependencyGraph::AfterNameChange(std::string_view name) const {
  std::vector<Key> seeds;
  if (auto it = impl_->by_name.find(automation::text::UCase(name)); it != impl_->by_name.end()) {
    for (const Impl::Entry& e : it->second) {
      if (impl_->IsLive(e.dependent, e.generation)) seeds.push_back(e.dependent);
    }
  }
  return impl_->Plan(seeds, {});
}

RecalcPlan DependencyGraph::All() const {
  std::vector<Key> seeds;
  seeds.reserve(impl_->formulas.size());
  for (const auto& entry : impl_->formulas)
    seeds.push_back(entry.first);
  // Keep the plan's order independent of the hash map's.
  std::sort(seeds.begin(), seeds.end());
  return impl_->Plan(seeds, {});
}

}  // namespace tableur::formula
