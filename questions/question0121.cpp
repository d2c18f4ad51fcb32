#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/convert.h"
#include "platform/runtime/text.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 121: a new blank workbook.
class Question0121 final : public Question {
 public:
  // No practice workbook.
  explicit Question0121(platform::System& system) : Question(system, "Question0121") {}

  // Opens nothing; notes the newest workbook that already bears a default name, so that the
  // test can tell a workbook created by the learner from it. Reported as "Question".
  void Prepare(automation::Ref<spreadsheet::Application>& iApplication,
               const std::string& isPathDossier,
               const std::optional<std::string>& isPathModele) override {
    engine::WithReport("Question", "Prepare", [&] {
      Conserve(iApplication, isPathDossier, isPathModele);
      auto workbooks = Tableur_->Workbooks();
      std::int32_t i = workbooks->Count();
      while (i >= 1 && !NomParDefaut(workbooks->Item(i)->Name()))
        --i;
      NomDernierClasseur_ = i >= 1 ? workbooks->Item(i)->Name() : std::string();
    });
  }

 private:
  void Controle() override {
    namespace text = automation::text;
    auto workbooks = [this] { return Tableur_->Workbooks(); };
    auto actif = [this] { return Tableur_->ActiveWorkbook(); };

    // A workbook never saved has no folder.
    const std::int16_t n = automation::ToInteger(workbooks()->Count(), Regional());
    std::int32_t i = 1;
    while (i <= n && !workbooks()->Item(i)->Path().empty())
      ++i;
    if (i > workbooks()->Count()) {
      EcritCode("C");
      return;
    }
    if (!actif()->Path().empty()) {
      EcritCode("A");
      return;
    }
    if (!NomParDefaut(actif()->Name())) {
      EcritCode("D");
      return;
    }
    // The names compare as texts past their first four characters, not as numbers:
    // "seur10" sorts before "seur9".
    const std::int32_t l = text::Len(actif()->Name());
    const std::string nouveau = text::Mid(actif()->Name(), 5, l - 4);
    const std::string dernier = text::Mid(NomDernierClasseur_, 5, l - 4);
    if (nouveau <= dernier) EcritCode("B");
  }

  std::string NomDernierClasseur_;
};

}  // namespace

automation::Ref<Question> CreeQuestion0121(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0121>(system));
}

}  // namespace questions
