#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "data/bounded_list.h"
#include "data/fichier.h"
#include "platform/runtime/object.h"

namespace data {

// The working files a question registers: cleaned, renamed and opened by the module.
class FichiersDeTravail : public automation::Object {
 public:
  explicit FichiersDeTravail(std::int32_t max_count = std::numeric_limits<std::int32_t>::max())
      : items_(max_count) {}

  void add(const std::string& siNomSource, const std::string& siNomDest,
           automation::VbBool biModele);
  std::int32_t count() const noexcept { return items_.Count(); }
  // A copy: changing it leaves the list as it was.
  Fichier Item(std::int32_t noItem) const { return items_.At(noItem); }

 private:
  BoundedList<Fichier> items_;
};

}  // namespace data
