#include "questions/question0122.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/files.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"
#include "questions/catalog.h"

namespace questions {

namespace {

namespace text = automation::text;

constexpr const char* kFichier = "application.xls";
constexpr const char* kEssai = "essai";
// Read-only, hidden, system, folder and archive entries: everything the folder holds.
constexpr std::int32_t kToutesEntrees = platform::vbReadOnly | platform::vbHidden |
                                        platform::vbSystem | platform::vbDirectory |
                                        platform::vbArchive;

}  // namespace

// Nothing is delivered: the two records only make the module clear what an earlier attempt
// left under these names.
Question0122::Question0122(platform::System& system) : Question(system, "Question0122") {
  FichiersDeTravail()->add("", kFichier, automation::VbFalse);
  FichiersDeTravail()->add("", std::string(kEssai) + "\\" + kFichier, automation::VbFalse);
}

void Question0122::Prepare(automation::Ref<spreadsheet::Application>& iApplication,
                           const std::string& isPathDossier,
                           const std::optional<std::string>& isPathModele) {
  Rapporte("Prepare", [&] {
    Conserve(iApplication, isPathDossier, isPathModele);
    FournitClasseurVierge();
  });
  VideEssai();
}

void Question0122::FournitClasseurVierge() {
  const std::int32_t borne = Tableur_->Workbooks()->Count();
  std::int32_t i = 1;
  while (i <= borne && !NomParDefaut(Tableur_->Workbooks()->Item(i)->Name()))
    ++i;
  if (i > Tableur_->Workbooks()->Count()) {
    Tableur_->Workbooks()->Add();
  } else {
    Tableur_->Workbooks()->Item(i)->Activate();
  }
}

void Question0122::VideEssai() {
  auto& fichiers = Systeme().Files();
  const std::string essai = PathDossier_ + kEssai + "\\";

  // Until the first entry is touched, a failure ends the clearing at once.
  std::vector<std::string> chemins;
  const bool liste = automation::Succeeds([&] {
    for (const auto& nom : fichiers.ListEntries(essai + "*.*", kToutesEntrees)) {
      if (nom != "." && nom != "..") chemins.push_back(essai + nom);
    }
  });
  if (!liste) return;
  if (chemins.empty()) {
    // With nothing to delete (or no folder at all), the first failure ends it too.
    automation::ResumeNext([&] {
      fichiers.ChDir(text::Left(PathDossier_, text::Len(PathDossier_) - 1));
      fichiers.RmDir(PathDossier_ + kEssai);
    });
    return;
  }
  if (!automation::Succeeds([&] { fichiers.SetAttr(chemins.front(), platform::vbNormal); })) {
    return;
  }

  // From here every action is tried: a workbook that is not open, a subfolder that cannot be
  // deleted or a folder left not empty is skipped.
  for (std::size_t k = 0; k < chemins.size(); ++k) {
    const std::string& chemin = chemins[k];
    if (k > 0) automation::ResumeNext([&] { fichiers.SetAttr(chemin, platform::vbNormal); });
    if (text::Right(chemin, 4) == ".xls") {
      automation::ResumeNext([&] {
        const std::string nom = text::Mid(chemin, text::InStrRev(chemin, "\\") + 1);
        Classeur(nom)->Close(false);
      });
    }
    automation::ResumeNext([&] { fichiers.Kill(chemin); });
  }
  automation::ResumeNext(
      [&] { fichiers.ChDir(text::Left(PathDossier_, text::Len(PathDossier_) - 1)); });
  automation::ResumeNext([&] { fichiers.RmDir(PathDossier_ + kEssai); });
}

void Question0122::Controle() {
  auto& fichiers = Systeme().Files();

  const std::int16_t n = automation::ToInteger(Tableur_->Workbooks()->Count(), Regional());
  std::int32_t i = 1;
  while (i <= n && text::LCase(Tableur_->Workbooks()->Item(i)->Name()) != kFichier)
    ++i;

  // Only a missing folder answers "D"; every other failure goes to the test's handler.
  const bool dossier = automation::Succeeds([&] { fichiers.ChDir(PathDossier_ + kEssai); });
  if (!dossier) {
    EcritCode("D");
    return;
  }
  const bool fichier = fichiers.FileExists(PathDossier_ + kEssai + "\\" + kFichier);
  const bool ouvert = i <= Tableur_->Workbooks()->Count();
  if (!fichier) {
    EcritCode(ouvert ? "C" : "A");
  } else if (!ouvert) {
    EcritCode("B");
  }
}

automation::Ref<Question> CreeQuestion0122(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0122>(system));
}

}  // namespace questions
