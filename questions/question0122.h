#pragma once

#include <optional>
#include <string>

#include "platform/api/system.h"
#include "questions/question.h"

namespace questions {

// Step 122: saving a blank workbook as "application.xls" in a new folder "essai" of the
// working folder. The one question class that outside callers may create.
class Question0122 final : public Question {
 public:
  explicit Question0122(platform::System& system);

  void Prepare(automation::Ref<spreadsheet::Application>& iApplication,
               const std::string& isPathDossier,
               const std::optional<std::string>& isPathModele) override;

 private:
  void Controle() override;

  // The first open workbook with a new workbook's name, activated, or a new one.
  void FournitClasseurVierge();
  // Removes what an earlier attempt left in "essai", and the folder; reports nothing.
  void VideEssai();
};

}  // namespace questions
