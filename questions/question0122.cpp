#include "questions/question0122.h"

#include <memory>

#include "questions/catalog.h"

namespace questions {

// Nothing is delivered: the two records only make the module clear what an earlier attempt
// left under these names.
Question0122::Question0122(platform::System& system) : Question(system, "Question0122") {
  FichiersDeTravail()->add("", "application.xls", automation::VbFalse);
  FichiersDeTravail()->add("", "essai\\application.xls", automation::VbFalse);
}

void Question0122::Prepare(automation::Ref<spreadsheet::Application>& iApplication,
                           const std::string& isPathDossier,
                           const std::optional<std::string>& isPathModele) {
  // Providing the blank workbook and clearing the folder "essai" come with this step's own
  // work; until then the module adds a blank workbook when none is open.
  Rapporte("Prepare", [&] { Conserve(iApplication, isPathDossier, isPathModele); });
}

void Question0122::Controle() {
  // The checks of this step are not written yet: the test judges nothing.
}

automation::Ref<Question> CreeQuestion0122(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0122>(system));
}

}  // namespace questions
