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
    Reached g;
    g.index_of.reserve(seeds.size() + 64);
    std::vector<Key> dependents;
    for (Key k : seeds)
      g.Visit(k);
    for (const Entry& e : volatiles) {
      if (IsLive(e.dependent, e.generation)) g.Visit(e.dependent);
    }
    for (Key k : changed) {
      dependents.clear();
      DependentsOf(k, dependents);
      for (Key d : dependents)
        g.Visit(d);
      if (formulas.count(k)) g.Visit(k);
    }
    // The nodes are walked in the order they were reached, so their edges can be laid out
    // one node after the other.
    for (std::size_t i = 0; i < g.nodes.size(); ++i) {
      g.first_edge.push_back(static_cast<std::uint32_t>(g.edges.size()));
      dependents.clear();
      DependentsOf(g.nodes[i], dependents);
      for (Key d : dependents)
        g.edges.push_back(g.Visit(d));
    }
    g.first_edge.push_back(static_cast<std::uint32_t>(g.edges.size()));
    return Order(g);
  }

  // The formulas reached, numbered in the order reached, and their readers.
  struct Reached {
    std::unordered_map<Key, std::uint32_t> index_of;
    std::vector<Key> nodes;
    std::vector<std::uint32_t> first_edge;  // node i's readers: edges[first_edge[i]..[i+1])
    std::vector<std::uint32_t> edges;

    std::uint32_t Visit(Key k) {
      auto [it, inserted] = index_of.try_emplace(k, static_cast<std::uint32_t>(nodes.size()));
      if (inserted) nodes.push_back(k);
      return it->second;
    }
  };

  // Tarjan's strongly connected components, with an explicit stack. Components come out
  // readers first; the plan takes them the other way round.
  static RecalcPlan Order(const Reached& g) {
    const std::size_t n = g.nodes.size();
    constexpr std::uint32_t kUnvisited = ~0u;
    std::vector<std::uint32_t> index(n, kUnvisited);
    std::vector<std::uint32_t> low(n, 0);
    std::vector<bool> on_stack(n, false);
    std::vector<std::uint32_t> stack;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> calls;  // node, next edge
    std::vector<std::uint32_t> members;                          // components, one after another
    std::vector<std::uint32_t> component_end;
    members.reserve(n);
    std::uint32_t counter = 0;
    const auto enter = [&](std::uint32_t v) {
      index[v] = low[v] = counter++;
      stack.push_back(v);
      on_stack[v] = true;
      calls.emplace_back(v, g.first_edge[v]);
    };
    for (std::uint32_t root = 0; root < n; ++root) {
      if (index[root] != kUnvisited) continue;
      enter(root);
      while (!calls.empty()) {
        auto& [v, next] = calls.back();
        if (next < g.first_edge[v + 1]) {
          const std::uint32_t w = g.edges[next++];
          if (index[w] == kUnvisited) {
            enter(w);
          } else if (on_stack[w]) {
            low[v] = std::min(low[v], index[w]);
          }
          continue;
        }
        const std::uint32_t done = v;
        calls.pop_back();
        if (low[done] == index[done]) {
          std::uint32_t w;
          do {
            w = stack.back();
            stack.pop_back();
            on_stack[w] = false;
            members.push_back(w);
          } while (w != done);
          component_end.push_back(static_cast<std::uint32_t>(members.size()));
        }
        if (!calls.empty()) {
          const std::uint32_t parent = calls.back().first;
          low[parent] = std::min(low[parent], low[done]);
        }
      }
    }
    RecalcPlan plan;
    plan.reserve(n);
    for (std::size_t c = component_end.size(); c-- > 0;) {
      const std::uint32_t begin = c == 0 ? 0 : component_end[c - 1];
      const std::uint32_t end = component_end[c];
      bool circular = end - begin > 1;
      if (!circular) {
        const std::uint32_t v = members[begin];
        for (std::uint32_t e = g.first_edge[v]; e < g.first_edge[v + 1]; ++e) {
          circular = circular || g.edges[e] == v;
        }
      }
      for (std::uint32_t i = begin; i < end; ++i) {
        plan.push_back(RecalcStep{Unpack(g.nodes[members[i]]), circular});
      }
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
