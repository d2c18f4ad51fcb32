#include "calc/texts.h"

namespace calc {

namespace {

// The folders are those of the stand-in machine's user, where the course expects them; the
// printer text is the one the automation interface documents for a machine without printer.
const Texts kFrench{
    .french = true,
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
    .gone = "LibreOffice ne répond plus : le serveur RPC n'est pas disponible.",
    .rejected = "L'appel a été rejeté par l'appelé.",
    .disconnected = "L'objet invoqué s'est déconnecté de ses clients.",
    .bad_reference = "La référence n'est pas valide.",
    .no_printer_to_print = "Aucune imprimante n'est installée.",
    .no_workbook = "Aucun classeur n'est ouvert.",
    .sheet_name_taken = "Une feuille porte déjà ce nom.",
    .last_sheet = "Un classeur doit contenir au moins une feuille visible.",
    .protected_cell = "La cellule que vous essayez de modifier est protégée.",
    .wrong_password = "Le mot de passe que vous avez fourni n'est pas correct.",
    .bad_name = "Le nom que vous avez entré n'est pas valide.",
    .no_assistant = "LibreOffice n'a pas d'assistant.",
    .shape_prefixes = {"Rectangle", "Ellipse", "Trait", "Zone de texte", "Case à cocher"},
};

const Texts kEnglish{
    .french = false,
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
    .gone = "LibreOffice no longer answers: the RPC server is unavailable.",
    .rejected = "Call was rejected by callee.",
    .disconnected = "The object invoked has disconnected from its clients.",
    .bad_reference = "Reference is not valid.",
    .no_printer_to_print = "No printers are installed.",
    .no_workbook = "No workbook is open.",
    .sheet_name_taken = "A sheet with that name exists already.",
    .last_sheet = "A workbook must contain at least one visible worksheet.",
    .protected_cell = "The cell you are trying to change is protected.",
    .wrong_password = "The password you supplied is not correct.",
    .bad_name = "The name you entered is not valid.",
    .no_assistant = "LibreOffice has no assistant.",
    .shape_prefixes = {"Rectangle", "Oval", "Line", "Text Box", "Check Box"},
};

std::string Quoted(std::string_view s) {
  return "'" + std::string(s) + "'";
}

}  // namespace

const Texts& Texts::For(bool french) {
  return french ? kFrench : kEnglish;
}

std::string Texts::FileNotFound(std::string_view file) const {
  return french ? Quoted(file) + " est introuvable." : Quoted(file) + " could not be found.";
}

std::string Texts::SameNameOpen(std::string_view name) const {
  return french ? "Un document nommé " + Quoted(name) + " est déjà ouvert."
                : "A document with the name " + Quoted(name) + " is already open.";
}

std::string Texts::CannotAccess(std::string_view file) const {
  return french ? Quoted(file) + " n'est pas accessible." : Quoted(file) + " cannot be accessed.";
}

std::string Texts::MacroNotFound(std::string_view macro) const {
  return french ? "Impossible de trouver la macro " + Quoted(macro) + "."
                : "The macro " + Quoted(macro) + " cannot be found.";
}

std::string Texts::MethodFailed(std::string_view method, std::string_view object) const {
  return french ? "La méthode " + Quoted(method) + " de l'objet " + Quoted(object) + " a échoué"
                : "Method " + Quoted(method) + " of object " + Quoted(object) + " failed";
}

std::string Texts::NoSuchItem(std::string_view name) const {
  return french ? "L'élément nommé " + Quoted(name) + " est introuvable."
                : "The item named " + Quoted(name) + " wasn't found.";
}

}  // namespace calc
