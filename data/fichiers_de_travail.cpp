#include "data/fichiers_de_travail.h"

namespace data {

void FichiersDeTravail::add(const std::string& siNomSource, const std::string& siNomDest,
                            automation::VbBool biModele) {
  items_.Add(Fichier{siNomSource, siNomDest, biModele});
}

}  // namespace data
