// Typed entries: any text typed into a cell of the French and of the English application,
// in cells of the formats that change how an entry reads.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/runtime/automation_error.h"
#include "tableur/entry/entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto french = automation::RegionalSettings::French();
  static const auto english = automation::RegionalSettings::UnitedStates();
  const std::string typed(reinterpret_cast<const char*>(data), size);
  for (const char* code : {"General", "@", "dd/mm/yyyy", "0.00%"}) {
    for (const auto& [language, settings] :
         {std::pair{1036u, &french}, std::pair{1033u, &english}}) {
      try {
        const auto e = tableur::entry::Read(typed, language, *settings, code);
        if (e.formula) (void)e.formula->Text();
      } catch (const automation::AutomationError&) {
      }
    }
  }
  return 0;
}
