#include "tableur/app/texts.h"

namespace tableur::app {

namespace {

const Texts kFrench{
    .workbook_prefix = "Classeur",
    .sheet_prefix = "Feuil",
    .regular = "Normal",
    .bold = "Gras",
    .italic = "Italique",
    .bold_italic = "Gras Italique",
    .printer_port = " sur Ne00:",
    .no_printer = "Imprimante non définie. Vérifiez le panneau de configuration.",
    .templates_folder =
        "C:\\Documents and Settings\\Utilisateur\\Application Data\\Microsoft\\Modèles\\",
    .documents_folder = "C:\\Documents and Settings\\Utilisateur\\Mes documents",
    .general = "Standard",
    .protected_cell =
        "La cellule ou le graphique que vous essayez de modifier est protégé et par "
        "conséquent en lecture seule.",
    .wrong_password = "Le mot de passe que vous avez fourni n'est pas correct.",
    .bad_reference = "La référence n'est pas valide.",
    .sheet_name_taken =
        "Impossible de renommer une feuille comme une autre feuille, un module "
        "Visual Basic référencé ou un objet.",
    .bad_sheet_name = "Le nom que vous avez tapé n'est pas valide.",
    .last_sheet = "Un classeur doit contenir au moins une feuille visible.",
    .busy = "Une boîte de dialogue est ouverte ou une cellule est en cours de modification.",
    .no_printer_to_print =
        "Aucune imprimante n'est installée. Pour installer une imprimante, "
        "utilisez le panneau de configuration.",
    .no_workbook = "Aucun classeur n'est ouvert.",
    .bad_name = "Le nom que vous avez entré n'est pas valide.",
};

const Texts kEnglish{
    .workbook_prefix = "Book",
    .sheet_prefix = "Sheet",
    .regular = "Regular",
    .bold = "Bold",
    .italic = "Italic",
    .bold_italic = "Bold Italic",
    .printer_port = " on Ne00:",
    .no_printer = "No printer defined. Check the Control Panel.",
    .templates_folder =
        "C:\\Documents and Settings\\User\\Application Data\\Microsoft\\Templates\\",
    .documents_folder = "C:\\Documents and Settings\\User\\My Documents",
    .general = "General",
    .protected_cell =
        "The cell or chart that you are trying to change is protected and therefore "
        "read-only.",
    .wrong_password = "The password you supplied is not correct.",
    .bad_reference = "Reference is not valid.",
    .sheet_name_taken =
        "Cannot rename a sheet to the same name as another sheet, a referenced "
        "object library or a workbook referenced by Visual Basic.",
    .bad_sheet_name = "The name that you typed is not valid.",
    .last_sheet = "A workbook must contain at least one visible worksheet.",
    .busy = "A dialog box is open or a cell is being edited.",
    .no_printer_to_print =
        "No printers are installed. To install a printer, use the Control "
        "Panel.",
    .no_workbook = "No workbook is open.",
    .bad_name = "The name you entered is not valid.",
};

bool French(const Texts& t) {
  return &t == &kFrench;
}

std::string Quoted(std::string_view s) {
  return "'" + std::string(s) + "'";
}

}  // namespace

const Texts& Texts::For(Language language) {
  return language == Language::French ? kFrench : kEnglish;
}

std::string Texts::FileNotFound(std::string_view file) const {
  return French(*this) ? Quoted(file) +
                             " est introuvable. Vérifiez l'orthographe du nom de fichier et si "
                             "l'emplacement du fichier est correct."
                       : Quoted(file) +
                             " could not be found. Check the spelling of the file name, and "
                             "verify that the file location is correct.";
}

std::string Texts::SameNameOpen(std::string_view name) const {
  return French(*this) ? "Un document nommé " + Quoted(name) +
                             " est déjà ouvert. Vous ne pouvez pas ouvrir simultanément deux "
                             "documents portant le même nom, même s'ils se trouvent dans des "
                             "dossiers différents."
                       : "A document with the name " + Quoted(name) +
                             " is already open. You cannot open two documents with the same "
                             "name, even if the documents are in different folders.";
}

std::string Texts::CannotAccess(std::string_view file) const {
  return French(*this) ? Quoted(file) + " n'est pas accessible."
                       : Quoted(file) + " cannot be accessed.";
}

std::string Texts::MacroNotFound(std::string_view macro) const {
  return French(*this) ? "Impossible de trouver la macro " + Quoted(macro) + "."
                       : "The macro " + Quoted(macro) + " cannot be found.";
}

std::string Texts::MethodFailed(std::string_view method, std::string_view object) const {
  return French(*this)
             ? "La méthode " + Quoted(method) + " de l'objet " + Quoted(object) + " a échoué"
             : "Method " + Quoted(method) + " of object " + Quoted(object) + " failed";
}

std::string Texts::NoSuchShape(std::string_view name) const {
  return French(*this) ? "L'élément nommé " + Quoted(name) + " est introuvable."
                       : "The item with the specified name wasn't found.";
}

std::string Texts::FolderNotCreated(std::string_view folder, FolderProblem problem) const {
  const bool fr = French(*this);
  std::string why;
  switch (problem) {
    case FolderProblem::Exists:
      why = fr ? "un fichier ou un dossier portant ce nom existe déjà."
               : "a file or folder with this name already exists.";
      break;
    case FolderProblem::NoParent:
      why = fr ? "le chemin d'accès est introuvable." : "the path cannot be found.";
      break;
    case FolderProblem::CannotCreate:
      why = fr ? "accès refusé." : "access is denied.";
      break;
  }
  return (fr ? "Impossible de créer le dossier " + Quoted(folder) + " : "
             : "Cannot create the folder " + Quoted(folder) + ": ") +
         why;
}

std::string_view Texts::ShapePrefix(model::ShapeKind kind) const {
  const bool fr = French(*this);
  switch (kind) {
    case model::ShapeKind::Rectangle:
      return "Rectangle";
    case model::ShapeKind::Oval:
      return fr ? "Ellipse" : "Oval";
    case model::ShapeKind::Line:
      return fr ? "Trait" : "Line";
    case model::ShapeKind::TextBox:
      return fr ? "Zone de texte" : "Text Box";
    case model::ShapeKind::CheckBox:
      return fr ? "Case à cocher" : "Check Box";
  }
  return "Rectangle";
}

}  // namespace tableur::app
