#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/runtime/convert.h"
#include "platform/runtime/text.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

namespace text = automation::text;

// Step 105: the date 3 March shown as day and month in C3, the label "total" in D4 and the
// number 12 in B10.
class Question0105 final : public Question {
 public:
  explicit Question0105(platform::System& system) : Question(system, "Question0105") {
    EnregistreFichier("05280705.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    const auto feuille = PremiereFeuille();
    if (!automation::IsDate(feuille->Range("C3")->Value(), Regional())) {
      EcritCode("D");
      return;
    }
    const std::string format = Texte(feuille->Range("C3")->NumberFormat());
    const auto date = automation::CivilFromSerial(
        automation::ToDate(feuille->Range("C3")->Value(), Regional()).serial);
    const bool format_accepte = FormatJourMois(format);
    if (date.day != 3 || date.month != 3 || !format_accepte) {
      EcritCode("A");
      return;
    }
    // No trimming: a space around the word is a mistake.
    if (text::LCase(Texte(feuille->Range("D4")->Value())) != "total") {
      EcritCode("B");
      return;
    }
    // As text: the number 12 and the text "12" both pass.
    if (Texte(feuille->Range("B10")->Value()) != "12") EcritCode("C");
  }

  // A run of "d" and a run of "m", in either order, joined by one "/" or "-": "d/m",
  // "dd-mmm", "mm/dd". A year, or anything else, does not belong.
  static bool FormatJourMois(const std::string& format) {
    const std::u32string f = text::Decode(format);
    if (f.find(U'/') == std::u32string::npos && f.find(U'-') == std::u32string::npos) {
      return false;
    }
    const auto nd = static_cast<std::size_t>(std::count(f.begin(), f.end(), U'd'));
    const auto nm = static_cast<std::size_t>(std::count(f.begin(), f.end(), U'm'));
    if (nd == 0 || nm == 0 || nd + nm + 1 < f.size()) return false;
    // After the first run, the second starts one character on: the separator's place.
    auto suite = [&](std::size_t debut, std::size_t longueur, char32_t c) {
      return debut + longueur <= f.size() &&
             std::all_of(f.begin() + static_cast<std::ptrdiff_t>(debut),
                         f.begin() + static_cast<std::ptrdiff_t>(debut + longueur),
                         [c](char32_t x) { return x == c; });
    };
    if (suite(0, nd, U'd')) return suite(nd + 1, nm, U'm');
    if (suite(0, nm, U'm')) return suite(nm + 1, nd, U'd');
    return false;
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0105(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0105>(system));
}

}  // namespace questions
