#pragma once

#include <string>
#include <string_view>

namespace calc {

// The application's own texts, in its language.
struct Texts {
  bool french = true;
  std::string_view workbook_prefix;  // "Classeur": new workbooks are "Classeur1", ...
  std::string_view sheet_prefix;     // "Feuil"
  std::string_view regular, bold, italic, bold_italic;  // font styles
  std::string_view printer_port;                        // " sur Ne00:"
  std::string_view no_printer;                          // ActivePrinter without any printer
  std::string_view templates_folder;
  std::string_view documents_folder;
  std::string_view gone;
  std::string_view rejected;  // a call held back while the person types into a cell
  std::string_view disconnected;
  std::string_view bad_reference;
  std::string_view no_printer_to_print;
  std::string_view no_workbook;
  std::string_view sheet_name_taken;
  std::string_view last_sheet;
  std::string_view protected_cell;
  std::string_view wrong_password;
  std::string_view bad_name;
  std::string_view no_assistant;
  // The names new shapes are numbered after: rectangle, oval, line, text box, check box.
  std::string_view shape_prefixes[5];

  static const Texts& For(bool french);

  std::string FileNotFound(std::string_view file) const;
  std::string SameNameOpen(std::string_view name) const;
  std::string CannotAccess(std::string_view file) const;
  std::string MacroNotFound(std::string_view macro) const;
  std::string MethodFailed(std::string_view method, std::string_view object) const;
  std::string NoSuchItem(std::string_view name) const;
};

}  // namespace calc
