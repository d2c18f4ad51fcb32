#include <string>

#include "engine/module.h"
#include "engine/names.h"
#include "engine/reporting.h"
#include "platform/api/files.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"

namespace engine {

namespace text = automation::text;

std::string Module::DossierDe(const data::Fichier& fichier) const {
  return fichier.Modele != automation::VbFalse ? PathModele_ : PathDossier_;
}

// What a previous run left under the question's names goes: closed without saving, then
// deleted, read-only or not. A file that is missing or still in use stays as it is.
void Module::Nettoyage() {
  WithReport(names::kModule, "Nettoyage", [this] {
    auto liste = QuestionCourante_->FichiersDeTravail();
    const std::int32_t n = liste->count();
    for (std::int32_t i = 1; i <= n; ++i) {
      const data::Fichier fichier = liste->Item(i);
      const std::string nom = text::LCase(fichier.NomDest);
      for (std::int32_t j = Tableur_->Workbooks()->Count(); j >= 1; --j) {
        if (text::LCase(Tableur_->Workbooks()->Item(j)->Name()) == nom) {
          Tableur_->Workbooks()->Item(j)->Close(false);
          break;
        }
      }
      const std::string chemin = DossierDe(fichier) + fichier.NomDest;
      auto& files = system_.Files();
      automation::ResumeNext([&] { files.SetAttr(chemin, platform::vbNormal); });
      automation::ResumeNext([&] { files.Kill(chemin); });
    }
  });
}

// Each delivered file takes the name its exercise expects, in place.
void Module::Renomme() {
  WithReport(names::kModule, "Renomme", [this] {
    auto liste = QuestionCourante_->FichiersDeTravail();
    const std::int32_t n = liste->count();
    auto& files = system_.Files();
    for (std::int32_t i = 1; i <= n; ++i) {
      const data::Fichier fichier = liste->Item(i);
      if (fichier.NomSource.empty()) continue;
      const std::string dossier = DossierDe(fichier);
      files.SetAttr(dossier + fichier.NomSource, platform::vbNormal);
      files.Name(dossier + fichier.NomSource, dossier + fichier.NomDest);
    }
  });
}

// The application's current folder belongs to its process: the auxiliary workbook's macros
// set and read it from inside.
void Module::OuvreClasseurAuxiliaire() {
  Tableur_->Workbooks()->Open(system_.Files().ModuleFolder() + "\\" +
                              std::string(names::kClasseurAuxiliaire));
}

void Module::ChangeDir(const std::string& path) {
  WithReport(names::kModule, "ChangeDir", [&] {
    OuvreClasseurAuxiliaire();
    Tableur_->Run(std::string(names::kClasseurAuxiliaire) + std::string(names::kMacroChangeRep),
                  {automation::Variant(path)});
    Tableur_->Workbooks()->Item(names::kClasseurAuxiliaire)->Close(false);
  });
}

std::string Module::GetDir() {
  return WithReport(names::kModule, "GetDir", [this] {
    OuvreClasseurAuxiliaire();
    const std::string dossier = automation::ToText(
        Tableur_->Run(std::string(names::kClasseurAuxiliaire) + std::string(names::kMacroGetRep)),
        system_.Locale().Settings());
    Tableur_->Workbooks()->Item(names::kClasseurAuxiliaire)->Close(false);
    return dossier;
  });
}

}  // namespace engine
