#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tableur/model/shape.h"

namespace tableur::app {

enum class Language { French, English };

// Why a new folder cannot be made.
enum class FolderProblem { Exists, NoParent, CannotCreate };

// The application's own words, in its language: default names, font styles, printer texts
// and the descriptions of its failures.
struct Texts {
  std::string_view workbook_prefix;  // "Classeur"
  std::string_view sheet_prefix;     // "Feuil"
  std::string_view regular;          // "Normal"
  std::string_view bold;
  std::string_view italic;
  std::string_view bold_italic;
  std::string_view printer_port;  // " sur Ne00:"
  std::string_view no_printer;
  std::string_view templates_folder;  // under C:, ending with "\"
  std::string_view documents_folder;  // the first current folder, no trailing "\"
  std::string_view general;           // "Standard": General in the user's notation

  std::string_view protected_cell;
  std::string_view wrong_password;
  std::string_view bad_reference;
  std::string_view sheet_name_taken;
  std::string_view bad_sheet_name;
  std::string_view last_sheet;
  std::string_view busy;
  std::string_view no_printer_to_print;
  std::string_view no_workbook;
  std::string_view bad_name;

  std::string FileNotFound(std::string_view file) const;
  std::string SameNameOpen(std::string_view name) const;
  std::string CannotAccess(std::string_view file) const;
  std::string MacroNotFound(std::string_view macro) const;
  std::string MethodFailed(std::string_view method, std::string_view object) const;
  std::string NoSuchShape(std::string_view name) const;
  std::string FolderNotCreated(std::string_view folder, FolderProblem problem) const;
  std::string_view ShapePrefix(model::ShapeKind kind) const;

  static const Texts& For(Language language);
};

// The source of the application's failures.
inline constexpr const char* kSource = "Microsoft Office Excel";

}  // namespace tableur::app
