#include <cstdint>
#include <memory>
#include <string>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/text.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

using automation::IsTrue;

// Step 114: the title A1 bold, italic, and every visible character in a colour of its own.
class Question0114 final : public Question {
 public:
  explicit Question0114(platform::System& system) : Question(system, "Question0114") {
    EnregistreFichier("05280714.xls", std::string(kExpedition));
  }

 private:
  // The length of the displayed text, as the 16-bit count the loop runs on.
  std::int16_t Longueur(spreadsheet::Range& cellule) const {
    return automation::ToInteger(automation::text::Len(Texte(cellule.Text())), Regional());
  }

  void Controle() override {
    auto titre = Classeur(std::string(kExpedition))->Sheets()->Item(1)->Range("A1");

    if (Texte(titre->Value()).empty()) {
      EcritCode("B");
      return;
    }

    // A mixed attribute reads Null, which is never False.
    const bool pas_gras = IsTrue(automation::Equal(titre->Font()->Bold(), false, Regional()));
    const bool pas_italique = IsTrue(automation::Equal(titre->Font()->Italic(), false, Regional()));
    if (pas_gras || pas_italique) {
      EcritCode("A");
      return;
    }

    const std::int32_t n = Longueur(*titre);
    std::int32_t i = 1;
    for (; i <= n; ++i) {
      auto caractere = titre->Characters(i, 1);
      // Spaces show no colour: whatever theirs, they pass.
      if (caractere->Caption() != " " &&
          IsTrue(automation::Equal(caractere->Font()->ColorIndex(),
                                   spreadsheet::xlColorIndexAutomatic, Regional()))) {
        break;
      }
    }
    if (i <= Longueur(*titre)) EcritCode("C");
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0114(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0114>(system));
}

}  // namespace questions
