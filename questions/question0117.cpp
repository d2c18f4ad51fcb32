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

// The edges a cell of A1:G1 must show: true for a line, false for none.
struct Bords {
  bool gauche;
  bool droite;
  bool haut;
  bool bas;
  friend bool operator==(const Bords&, const Bords&) = default;
};

// Step 117: a frame around A1:G1 and no line between its cells.
class Question0117 final : public Question {
 public:
  explicit Question0117(platform::System& system) : Question(system, "Question0117") {
    EnregistreFichier("05280717.xls", std::string(kExpedition));
  }

 private:
  // Any line style counts as a line; weight and colour do not matter.
  bool Trace(spreadsheet::Range& cellule, std::int32_t bord) const {
    return !automation::IsTrue(automation::Equal(cellule.Borders()->Item(bord)->LineStyle(),
                                                 spreadsheet::xlLineStyleNone, Regional()));
  }

  // The four edges are read before the cell is judged.
  bool Conforme(std::int16_t colonne, const Bords& attendu) const {
    const std::string adresse =
        automation::text::ChrW(static_cast<std::uint32_t>(65 + colonne)) + "1";
    auto cellule = Classeur(std::string(kExpedition))->Sheets()->Item(1)->Range(adresse);
    const bool gauche = Trace(*cellule, spreadsheet::xlLeft);
    const bool droite = Trace(*cellule, spreadsheet::xlRight);
    const bool haut = Trace(*cellule, spreadsheet::xlTop);
    const bool bas = Trace(*cellule, spreadsheet::xlBottom);
    return Bords{gauche, droite, haut, bas} == attendu;
  }

  void Controle() override {
    if (!Conforme(0, {true, false, true, true})) {
      EcritCode("A");
      return;
    }
    std::int16_t c = 1;
    for (; c <= 5; ++c) {
      if (!Conforme(c, {false, false, true, true})) {
        EcritCode("A");
        return;
      }
    }
    // The counter stands at 6 after the loop: G1.
    if (!Conforme(c, {false, true, true, true})) EcritCode("A");
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0117(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0117>(system));
}

}  // namespace questions
