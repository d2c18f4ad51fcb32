#include <memory>
#include <string>

#include "platform/runtime/convert.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

using automation::IsTrue;

// Step 113: the title A1 in a new font and a size other than 14, without the whole of a range
// around it taking one new font.
class Question0113 final : public Question {
 public:
  explicit Question0113(platform::System& system) : Question(system, "Question0113") {
    EnregistreFichier("05280713.xls", std::string(kExpedition));
  }

 private:
  automation::Ref<spreadsheet::Range> Cellules(const std::string& adresse) const {
    return Classeur(std::string(kExpedition))->Sheets()->Item(1)->Range(adresse);
  }

  // A range in one font other than Arial. A mixed range reads Null and never answers true.
  bool AutrePolice(const std::string& adresse) const {
    return IsTrue(automation::NotEqual(Cellules(adresse)->Font()->Name(), "Arial", Regional()));
  }

  void Controle() override {
    auto titre = Cellules("A1");

    struct Etape {
      const char* plage;
      const char* code;
    };
    static constexpr Etape kPlages[] = {
        {"A1:Z100", "C"}, {"A2:A100", "E"}, {"B1:Z1", "D"}, {"A1:B1", "F"}, {"A1:A2", "F"},
    };

    if (Texte(Cellules("A1")->Value()).empty()) {
      EcritCode("B");
      return;
    }
    if (IsTrue(automation::Equal(Cellules("A1")->Font()->Name(), "Arial", Regional()))) {
      EcritCode("A");
      return;
    }
    for (const auto& etape : kPlages) {
      if (AutrePolice(etape.plage)) {
        EcritCode(etape.code);
        return;
      }
    }
    const auto taille = titre->Font()->Size();
    const bool tailles_mixtes = taille.IsNull();
    const bool taille_initiale = IsTrue(automation::Equal(taille, 14, Regional()));
    if (tailles_mixtes || taille_initiale) EcritCode("G");
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0113(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0113>(system));
}

}  // namespace questions
