#include <memory>
#include <string>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/convert.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

using automation::IsTrue;
using automation::NotEqual;

// Step 112: A5:A10 right-aligned with their contents kept, A4 and A11 still left-aligned.
class Question0112 final : public Question {
 public:
  explicit Question0112(platform::System& system) : Question(system, "Question0112") {
    EnregistreFichier("05280712.xls", std::string(kExpedition));
  }

 private:
  automation::Ref<spreadsheet::Range> Cellules(const std::string& adresse) const {
    return Classeur(std::string(kExpedition))->Sheets()->Item(1)->Range(adresse);
  }

  void Controle() override {
    bool vide = false;
    for (const char* cellule : {"A5", "A6", "A7", "A8", "A9", "A10"}) {
      // Compared as a text: an empty cell reads as the empty text.
      if (Texte(Cellules(cellule)->Value()).empty()) vide = true;
    }
    if (vide) {
      EcritCode("C");
      return;
    }

    // Null when the six cells do not share one alignment.
    if (Cellules("A5:A10")->HorizontalAlignment().IsNull()) {
      EcritCode("A");
      return;
    }
    if (IsTrue(NotEqual(Cellules("A5:A10")->HorizontalAlignment(), spreadsheet::xlRight,
                        Regional()))) {
      EcritCode("A");
      return;
    }

    const bool haut_deplace =
        IsTrue(NotEqual(Cellules("A4")->HorizontalAlignment(), spreadsheet::xlLeft, Regional()));
    const bool bas_deplace =
        IsTrue(NotEqual(Cellules("A11")->HorizontalAlignment(), spreadsheet::xlLeft, Regional()));
    if (haut_deplace || bas_deplace) EcritCode("B");
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0112(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0112>(system));
}

}  // namespace questions
