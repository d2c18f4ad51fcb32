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

// Step 116: A1:G1 filled, A2 and H1 not, and A1 in Verdana.
class Question0116 final : public Question {
 public:
  explicit Question0116(platform::System& system) : Question(system, "Question0116") {
    EnregistreFichier("05280716.xls", std::string(kExpedition));
  }

 private:
  automation::Ref<spreadsheet::Worksheet> Feuille() const {
    return Classeur(std::string(kExpedition))->Sheets()->Item(1);
  }

  bool Rempli(const automation::Variant& couleur) const {
    return IsTrue(automation::NotEqual(couleur, spreadsheet::xlColorIndexNone, Regional()));
  }

  void Controle() override {
    auto feuille = Feuille();
    // Any colour will do: only "no fill" fails.
    for (std::int32_t k = 65; k <= 71; ++k) {
      const std::string adresse = automation::text::ChrW(static_cast<std::uint32_t>(k)) + "1";
      const auto couleur = feuille->Cells()->SubRange(adresse)->Interior()->ColorIndex();
      if (IsTrue(automation::Equal(couleur, spreadsheet::xlColorIndexNone, Regional()))) {
        EcritCode("A");
        return;
      }
    }

    feuille = Feuille();
    const bool dessous = Rempli(feuille->Range("A2")->Interior()->ColorIndex());
    const bool a_droite = Rempli(feuille->Range("H1")->Interior()->ColorIndex());
    if (dessous || a_droite) {
      EcritCode("B");
      return;
    }

    // A title in mixed fonts reads a Null name, which is not Verdana either.
    feuille = Feuille();
    if (!Egal(feuille->Range("A1")->Font()->Name(), "Verdana")) EcritCode("B");
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0116(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0116>(system));
}

}  // namespace questions
