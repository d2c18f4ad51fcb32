#include "engine/reporting.h"

#include <algorithm>
#include <iterator>

namespace engine {

std::string ComposeSource(std::string_view classe, std::string_view service,
                          std::string_view objet) {
  std::string s = "DLL D52807 - CLASSE ";
  s += classe;
  s += "\n\r";
  s += " - SERVICE ";
  s += service;
  s += " - OBJET ";
  s += objet;
  return s;
}

void SignaleErreur(const automation::AutomationError& caught, std::string_view classe,
                   std::string_view service, std::string_view objet) {
  throw caught.WithSource(ComposeSource(classe, service, objet));
}

std::string SupprimeEspaces(std::string_view texte) {
  std::string result;
  result.reserve(texte.size());
  // Byte-wise is exact here: in UTF-8 the byte 0x20 only ever stands for the space itself.
  std::copy_if(texte.begin(), texte.end(), std::back_inserter(result),
               [](char c) { return c != ' '; });
  return result;
}

}  // namespace engine
