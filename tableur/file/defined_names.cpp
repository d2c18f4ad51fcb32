#include "tableur/file/defined_names.h"

#include "platform/runtime/text.h"

namespace tableur::file {
namespace {

constexpr std::string_view kPrefix = "_xlnm.";
constexpr std::string_view kBuiltinNames[] = {
    "Consolidate_Area", "Auto_Open",       "Auto_Close",   "Extract",         "Database",
    "Criteria",         "Print_Area",      "Print_Titles", "Recorder",        "Data_Form",
    "Auto_Activate",    "Auto_Deactivate", "Sheet_Title",  "_FilterDatabase",
};

}  // namespace

std::string PackageName(std::string_view name) {
  const auto lower = automation::text::LCase(name);
  for (const auto builtin : kBuiltinNames) {
    if (automation::text::LCase(builtin) == lower)
      return std::string(kPrefix) + std::string(builtin);
  }
  return std::string(name);
}

std::string NameFromPackage(std::string_view name) {
  if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
  return std::string(name);
}

}  // namespace tableur::file
