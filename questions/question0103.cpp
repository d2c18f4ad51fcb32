#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"
#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

namespace text = automation::text;

// Step 103: opening the practice workbook. The learner opens it, starting one folder above
// the working folder.
class Question0103 final : public Question {
 public:
  explicit Question0103(platform::System& system) : Question(system, "Question0103") {
    EnregistreFichier("05280703.xls", std::string(kExpedition));
  }

  // Opens nothing: finding the workbook is the exercise.
  void Prepare(automation::Ref<spreadsheet::Application>& iApplication,
               const std::string& isPathDossier,
               const std::optional<std::string>& isPathModele) override {
    Rapporte("Prepare", [&] {
      Conserve(iApplication, isPathDossier, isPathModele);
      FixePathDossierParent();
    });
  }

 private:
  // The working folder's parent, its separator kept ("C:\a\b\" gives "C:\a\"); "" when the
  // working folder has no earlier separator.
  void FixePathDossierParent() {
    const auto k = text::InStrRev(PathDossier_, "\\", text::Len(PathDossier_) - 1);
    PathDossierParDefaut_ = text::Left(PathDossier_, k);
  }

  void Controle() override {
    std::int32_t i = 1;
    const std::int32_t n = Tableur_->Workbooks()->Count();
    while (i <= n && Tableur_->Workbooks()->Item(i)->Name() != kExpedition)
      ++i;

    // From here on a failing statement is skipped; a condition that cannot be read counts as
    // a mismatch.
    automation::Ref<spreadsheet::Range> repere;
    automation::ResumeNext(
        [&] { repere = Tableur_->Workbooks()->Item(i)->Sheets()->Item(1)->Range("D11"); });
    bool autre_classeur = true;
    automation::ResumeNext([&] { autre_classeur = repere->NoteText() != kRepere; });
    if (autre_classeur) {
      EcritCode("A");
      return;
    }
    bool autre_dossier = true;
    automation::ResumeNext([&] {
      autre_dossier = text::LCase(Tableur_->Workbooks()->Item(i)->FullName()) !=
                      text::LCase(PathDossier_ + std::string(kExpedition));
    });
    if (autre_dossier) EcritCode("B");
    FermeClasseursVierges();
  }

  // Closes the untitled workbooks nobody changed, such as the blank one the module adds
  // when a step starts with nothing open. One that cannot be read stays open.
  void FermeClasseursVierges() {
    std::int32_t n = 0;
    automation::ResumeNext([&] { n = Tableur_->Workbooks()->Count(); });
    for (std::int32_t j = n; j >= 1; --j) {
      automation::ResumeNext([&] {
        const auto classeur = Tableur_->Workbooks()->Item(j);
        if (classeur->Path().empty() && classeur->Saved()) classeur->Close(false);
      });
    }
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0103(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0103>(system));
}

}  // namespace questions
