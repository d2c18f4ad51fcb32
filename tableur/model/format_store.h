#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "tableur/model/format.h"

namespace tableur::model {

// Format operations are numbered in the order they happen; a cell takes each attribute from the
// newest operation that reached it, whether that operation formatted the cell itself, its row,
// its column or the whole sheet. So formatting a whole column or sheet costs one operation, and
// a cell formatted later keeps what it was given.
using Stamp = std::uint64_t;

// Some attributes, each with the stamp of the operation that set it.
class Layer {
 public:
  struct Slot {
    Attr attr;
    std::uint32_t value;  // index into the store's values
    Stamp stamp;
    friend bool operator==(const Slot&, const Slot&) = default;
  };

  bool Empty() const { return slots_.empty(); }
  const std::vector<Slot>& Slots() const { return slots_; }
  const Slot* Find(Attr a) const;
  void Put(Slot s);
  friend bool operator==(const Layer&, const Layer&) = default;

 private:
  std::vector<Slot> slots_;  // sorted by attribute
};

// An interned cell layer; 0 is the empty layer.
using LayerId = std::uint32_t;

// The formats of one workbook: the values of the "Normal" style, the operation counter, the
// interned attribute values and the layers cells refer to.
class FormatStore {
 public:
  FormatStore();

  const Format& Defaults() const { return defaults_; }
  void SetDefaults(Format f) { defaults_ = std::move(f); }

  Stamp NextStamp() { return ++clock_; }
  Stamp Now() const { return clock_; }

  // Loaders state formats level by level; each level has a fixed stamp older than any
  // operation, so later operations win and, among loaded formats, cells win over rows, rows
  // over columns.
  enum class LoadLevel : Stamp { Column = 1, Row = 2, Cell = 3, Characters = 4 };
  static constexpr Stamp LoadStamp(LoadLevel l) { return static_cast<Stamp>(l); }

  // `base` with the patch laid over it at stamp `s`.
  Layer Apply(const Layer& base, const Patch& p, Stamp s);
  const Layer& Get(LayerId id) const { return layers_[id]; }
  LayerId Intern(const Layer& layer);
  // Every attribute of `f` as one layer at stamp `s`.
  Layer FullLayer(const Format& f, Stamp s) { return Apply(Layer{}, Patch::All(f), s); }

  // The value of one attribute: the newest of the layers (nullptr entries skipped), else
  // the default.
  AttrValue Resolve(Attr a, std::initializer_list<const Layer*> layers) const;
  Format ResolveAll(std::initializer_list<const Layer*> layers) const;
  // The stamp of the newest layer that sets `a` (0 when none does).
  static Stamp NewestStamp(Attr a, std::initializer_list<const Layer*> layers);

  const AttrValue& ValueAt(std::uint32_t index) const { return values_[index]; }
  std::size_t LayerCount() const { return layers_.size(); }

 private:
  std::uint32_t InternValue(const AttrValue& v);

  Format defaults_;
  Stamp clock_ = LoadStamp(LoadLevel::Characters);
  std::vector<AttrValue> values_;
  std::map<std::pair<double, std::string>, std::uint32_t> value_index_;
  std::vector<Layer> layers_;
  std::unordered_map<std::size_t, std::vector<LayerId>> layer_index_;
};

// Applies one operation to many cells: cells that shared a layer share the new one.
class LayerApplier {
 public:
  LayerApplier(FormatStore& store, const Patch& patch)
      : store_(store), patch_(patch), stamp_(store.NextStamp()) {}

  LayerId operator()(LayerId base);
  Layer ApplyInline(const Layer& base) { return store_.Apply(base, patch_, stamp_); }
  Stamp stamp() const { return stamp_; }

 private:
  FormatStore& store_;
  const Patch& patch_;
  Stamp stamp_;
  std::unordered_map<LayerId, LayerId> memo_;
};

}  // namespace tableur::model
