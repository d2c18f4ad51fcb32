#pragma once

#include <string>

#include "platform/runtime/variant.h"

namespace data {

// One practice file of a question: the name it is delivered under, the name the exercise
// gives it, and whether it lives in the templates folder rather than the working folder.
struct Fichier {
  std::string NomSource;
  std::string NomDest;
  automation::VbBool Modele = automation::VbFalse;

  friend bool operator==(const Fichier&, const Fichier&) = default;
};

}  // namespace data
