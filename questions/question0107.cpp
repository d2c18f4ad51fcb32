#include <memory>
#include <string>

#include "engine/spreadsheet/constants.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

using automation::Variant;
using namespace spreadsheet;

// Step 107: A2 cleared completely, its formats as well as its content.
class Question0107 final : public Question {
 public:
  explicit Question0107(platform::System& system) : Question(system, "Question0107") {
    EnregistreFichier("05280707.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    const auto cellule = PremiereFeuille()->Range("A2");
    // Group by group, in order: the first one with a format left ends the test.
    if (Alignement(*cellule) || Police(*cellule) || Bordures(*cellule) || Fond(*cellule)) {
      EcritCode("A");
      return;
    }
    if (!Texte(cellule->Value()).empty()) EcritCode("B");
  }

  // The number format and the alignment. In each group every property is read before the
  // group is judged (a braced list is read in order).
  bool Alignement(spreadsheet::Range& cellule) const {
    const Variant format = cellule.NumberFormat();
    return UnEcart({
        format.IsNull() || Differe(format, "General"),
        Differe(cellule.HorizontalAlignment(), xlGeneral),
        Differe(cellule.VerticalAlignment(), xlBottom),
        Differe(cellule.WrapText(), false),
        Differe(cellule.Orientation(), xlHorizontal),
    });
  }

  // The French and the English application name the plain style differently.
  bool Police(spreadsheet::Range& cellule) const {
    const Variant style = cellule.Font()->FontStyle();
    return Differe(style, "Normal") && Differe(style, "Regular");
  }

  // The four edges only: a diagonal line is not looked at.
  bool Bordures(spreadsheet::Range& cellule) const {
    const auto bordures = cellule.Borders();
    return UnEcart({
        Differe(bordures->Item(xlLeft)->LineStyle(), xlNone),
        Differe(bordures->Item(xlRight)->LineStyle(), xlNone),
        Differe(bordures->Item(xlTop)->LineStyle(), xlNone),
        Differe(bordures->Item(xlBottom)->LineStyle(), xlNone),
    });
  }

  // The fill and the cell protection.
  bool Fond(spreadsheet::Range& cellule) const {
    const auto fond = cellule.Interior();
    return UnEcart({
        Differe(fond->ColorIndex(), xlNone),
        Differe(fond->Pattern(), xlNone),
        Differe(fond->PatternColorIndex(), xlNone),
        Differe(cellule.Locked(), true),
        Differe(cellule.FormulaHidden(), false),
    });
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0107(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0107>(system));
}

}  // namespace questions
