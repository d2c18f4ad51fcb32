#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/spreadsheet/constants.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

using automation::Variant;
using namespace spreadsheet;

// What one cell of the second sheet must show, beyond what all three share.
struct Attendu {
  const char* adresse;
  std::int32_t vertical;
  std::optional<double> hauteur;  // of its row; read for D11 only
  std::int32_t haut_poids;
  std::int32_t haut_couleur;
  std::int32_t bas_poids;
  std::int32_t bas_couleur;
  std::int32_t motif;
  std::int32_t motif_couleur;
  std::int32_t fond;
  // The codes of its four steps.
  const char* codes[4];
};

// E3 cleared of every format; A3 and D11 with the formats they were delivered with.
constexpr Attendu kCellules[] = {
    {"E3",
     xlBottom,
     std::nullopt,
     xlThin,
     xlColorIndexNone,
     xlThin,
     xlColorIndexNone,
     xlPatternNone,
     xlColorIndexNone,
     xlColorIndexNone,
     {"B", "B", "B", "B"}},
    {"A3",
     xlCenter,
     std::nullopt,
     xlMedium,
     xlColorIndexAutomatic,
     xlThin,
     xlColorIndexNone,
     xlSolid,
     17,
     13,
     {"A", "A", "A", "B"}},
    {"D11",
     xlBottom,
     13.5,
     xlThin,
     xlColorIndexAutomatic,
     xlMedium,
     xlColorIndexAutomatic,
     xlPatternNone,
     xlColorIndexNone,
     xlColorIndexNone,
     {"A", "A", "A", "A"}},
};

// Step 115: the formats of three cells of the second sheet, four steps a cell, the first
// failing step's code.
class Question0115 final : public Question {
 public:
  explicit Question0115(platform::System& system) : Question(system, "Question0115") {
    EnregistreFichier("05280715.xls", std::string(kExpedition));
  }

 private:
  bool Disposition(Range& c, const Attendu& a) const {
    return UnEcart({
        Differe(c.NumberFormat(), "General"),
        Differe(c.HorizontalAlignment(), xlGeneral),
        Differe(c.VerticalAlignment(), a.vertical),
        Differe(c.WrapText(), false),
        Differe(c.Orientation(), xlHorizontal),
    });
  }

  // A cell whose characters mix fonts reads a Null name: no difference, as any other Null.
  bool Police(Range& c) const {
    auto f = c.Font();
    return UnEcart({
        Differe(f->Name(), "Arial"),
        Differe(f->Size(), 10),
        Differe(f->Strikethrough(), false),
        Differe(f->Superscript(), false),
        Differe(f->Subscript(), false),
    });
  }

  bool CouleurEtBordGauche(Range& c, const Attendu& a) const {
    return UnEcart({
        Differe(c.Font()->Underline(), xlUnderlineStyleNone),
        Differe(c.Font()->ColorIndex(), xlColorIndexAutomatic),
        a.hauteur && Differe(c.RowHeight(), *a.hauteur),
        Differe(c.Borders()->Item(xlLeft)->LineStyle(), xlLineStyleNone),
    });
  }

  bool BordsEtFond(Range& c, const Attendu& a) const {
    auto bords = c.Borders();
    return UnEcart({
        Differe(bords->Item(xlRight)->LineStyle(), xlLineStyleNone),
        Differe(bords->Item(xlTop)->Weight(), a.haut_poids),
        Differe(bords->Item(xlTop)->ColorIndex(), a.haut_couleur),
        Differe(bords->Item(xlBottom)->Weight(), a.bas_poids),
        Differe(bords->Item(xlBottom)->ColorIndex(), a.bas_couleur),
        Differe(c.Interior()->Pattern(), a.motif),
        Differe(c.Interior()->PatternColorIndex(), a.motif_couleur),
        Differe(c.Interior()->ColorIndex(), a.fond),
    });
  }

  // False when a step failed: its code is written and the test ends.
  bool Examine(const Attendu& a) {
    auto c = Classeur(std::string(kExpedition))->Sheets()->Item(2)->Range(a.adresse);
    if (Disposition(*c, a)) return Echec(a.codes[0]);
    if (Police(*c)) return Echec(a.codes[1]);
    if (CouleurEtBordGauche(*c, a)) return Echec(a.codes[2]);
    if (BordsEtFond(*c, a)) return Echec(a.codes[3]);
    return true;
  }

  bool Echec(const char* code) {
    EcritCode(code);
    return false;
  }

  void Controle() override {
    for (const auto& a : kCellules) {
      if (!Examine(a)) return;
    }
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0115(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0115>(system));
}

}  // namespace questions
