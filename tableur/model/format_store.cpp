#include "tableur/model/format_store.h"

#include <algorithm>
#include <functional>

namespace tableur::model {

const Layer::Slot* Layer::Find(Attr a) const {
  auto it = std::lower_bound(slots_.begin(), slots_.end(), a,
                             [](const Slot& s, Attr x) { return s.attr < x; });
  return it != slots_.end() && it->attr == a ? &*it : nullptr;
}

void Layer::Put(Slot s) {
  auto it = std::lower_bound(slots_.begin(), slots_.end(), s.attr,
                             [](const Slot& x, Attr a) { return x.attr < a; });
  if (it != slots_.end() && it->attr == s.attr) {
    *it = s;
  } else {
    slots_.insert(it, s);
  }
}

FormatStore::FormatStore() {
  layers_.emplace_back();
}

std::uint32_t FormatStore::InternValue(const AttrValue& v) {
  auto key = std::make_pair(v.number, v.text);
  auto it = value_index_.find(key);
  if (it != value_index_.end()) return it->second;
  auto index = static_cast<std::uint32_t>(values_.size());
  values_.push_back(v);
  value_index_.emplace(std::move(key), index);
  return index;
}

Layer FormatStore::Apply(const Layer& base, const Patch& p, Stamp s) {
  Layer out = base;
  for (const auto& [attr, value] : p.Entries())
    out.Put({attr, InternValue(value), s});
  return out;
}

namespace {
std::size_t HashLayer(const Layer& layer) {
  std::size_t h = layer.Slots().size();
  for (const auto& s : layer.Slots()) {
    h = h * 1000003u ^ static_cast<std::size_t>(s.attr);
    h = h * 1000003u ^ s.value;
    h = h * 1000003u ^ std::hash<Stamp>{}(s.stamp);
  }
  return h;
}
}  // namespace

LayerId FormatStore::Intern(const Layer& layer) {
  if (layer.Empty()) return 0;
  auto& bucket = layer_index_[HashLayer(layer)];
  for (LayerId id : bucket) {
    if (layers_[id] == layer) return id;
  }
  auto id = static_cast<LayerId>(layers_.size());
  layers_.push_back(layer);
  bucket.push_back(id);
  return id;
}

AttrValue FormatStore::Resolve(Attr a, std::initializer_list<const Layer*> layers) const {
  const Layer::Slot* best = nullptr;
  for (const Layer* layer : layers) {
    if (!layer) continue;
    const Layer::Slot* s = layer->Find(a);
    if (s && (!best || s->stamp > best->stamp)) best = s;
  }
  return best ? values_[best->value] : GetAttr(defaults_, a);
}

Format FormatStore::ResolveAll(std::initializer_list<const Layer*> layers) const {
  std::array<const Layer::Slot*, kAttrCount> best{};
  for (const Layer* layer : layers) {
    if (!layer) continue;
    for (const auto& s : layer->Slots()) {
      auto& b = best[static_cast<std::size_t>(s.attr)];
      if (!b || s.stamp > b->stamp) b = &s;
    }
  }
  Format f = defaults_;
  for (std::size_t i = 0; i < kAttrCount; ++i) {
    if (best[i]) SetAttr(f, static_cast<Attr>(i), values_[best[i]->value]);
  }
  return f;
}

Stamp FormatStore::NewestStamp(Attr a, std::initializer_list<const Layer*> layers) {
  Stamp newest = 0;
  for (const Layer* layer : layers) {
    if (!layer) continue;
    if (const Layer::Slot* s = layer->Find(a)) newest = std::max(newest, s->stamp);
  }
  return newest;
}

LayerId LayerApplier::operator()(LayerId base) {
  auto it = memo_.find(base);
  if (it != memo_.end()) return it->second;
  LayerId id = store_.Intern(store_.Apply(store_.Get(base), patch_, stamp_));
  memo_.emplace(base, id);
  return id;
}

}  // namespace tableur::model
