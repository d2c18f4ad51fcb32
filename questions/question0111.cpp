#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/api/locale.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/text.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

namespace text = automation::text;
using automation::IsTrue;

// Step 111: thousands-separator number format on C5:C10 and D5:D11, nothing around them.
class Question0111 final : public Question {
 public:
  explicit Question0111(platform::System& system) : Question(system, "Question0111") {
    EnregistreFichier("05280711.xls", std::string(kExpedition));
  }

  // The standard Prepare, then the user's separators, read once for every later test.
  void Prepare(automation::Ref<spreadsheet::Application>& iApplication,
               const std::string& isPathDossier,
               const std::optional<std::string>& isPathModele) override {
    PrepareStandard(iApplication, isPathDossier, isPathModele, Classe());
    Rapporte("Prepare", [this] {
      SepMilliers_ = Separateur(platform::LOCALE_STHOUSAND);
      // The user's notation of a format writes a no-break space as an ordinary one.
      if (!SepMilliers_.empty() && text::AscW(SepMilliers_) == 160) SepMilliers_ = " ";
      SepDecimal_ = Separateur(platform::LOCALE_SDECIMAL);
    });
  }

 private:
  // A buffer for one character and its NUL: a longer separator does not fit, the call answers
  // 0 and keeping -1 characters fails as an invalid argument.
  std::string Separateur(std::uint32_t type) const {
    std::array<char, 2> buffer{' ', ' '};
    const int n = Systeme().Locale().GetLocaleInfoA(platform::LOCALE_USER_DEFAULT, type,
                                                    buffer.data(), static_cast<int>(buffer.size()));
    return text::Left(text::FromAnsi(std::string_view(buffer.data(), buffer.size())), n - 1);
  }

  // The separator shows in the user's notation of the range's format, the decimal one does not.
  bool SeparateursJustes(spreadsheet::Range& plage) const {
    const std::string local = Texte(plage.NumberFormatLocal());
    const bool sans_milliers = text::InStr(1, local, SepMilliers_) == 0;
    const bool avec_decimales = text::InStr(1, local, SepDecimal_) != 0;
    return !sans_milliers && !avec_decimales;
  }

  void Controle() override {
    auto feuille = Classeur(std::string(kExpedition))->Sheets()->Item(1);
    auto quantites = feuille->Range("C5:C10");
    auto totaux = feuille->Range("D5:D11");

    const bool totaux_mixtes = totaux->NumberFormat().IsNull();
    const bool quantites_mixtes = quantites->NumberFormat().IsNull();
    const bool quantites_standard =
        IsTrue(automation::Equal(quantites->NumberFormat(), "General", Regional()));
    if (totaux_mixtes || quantites_mixtes || quantites_standard) {
      EcritCode("A");
      return;
    }
    if (!SeparateursJustes(*quantites) || !SeparateursJustes(*totaux)) {
      EcritCode("A");
      return;
    }

    struct Voisin {
      const char* cellule;
      const char* format;
    };
    static constexpr Voisin kVoisins[] = {
        {"B5", "0"},        {"B10", "0"},       {"C4", "General"},
        {"C11", "General"}, {"D4", "General"},  {"D12", "General"},
        {"E5", "General"},  {"E10", "General"}, {"E11", "General"},
    };
    bool voisin_change = false;
    for (const auto& v : kVoisins) {
      const auto format = feuille->Range(v.cellule)->NumberFormat();
      if (IsTrue(automation::NotEqual(format, v.format, Regional()))) voisin_change = true;
    }
    if (voisin_change) EcritCode("B");
  }

  std::string SepMilliers_;
  std::string SepDecimal_;
};

}  // namespace

automation::Ref<Question> CreeQuestion0111(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0111>(system));
}

}  // namespace questions
