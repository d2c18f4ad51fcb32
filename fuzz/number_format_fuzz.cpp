// Number formats: any text taken as a code in English notation (as Range.NumberFormat and the
// files give it) and as a code in the user's notation (NumberFormatLocal), then every kind of
// value shown with it in French and in English.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/runtime/automation_error.h"
#include "tableur/numfmt/number_format.h"

namespace {

using tableur::formula::CellError;
using tableur::formula::Value;
using tableur::numfmt::Locale;

void Show(std::string_view code) {
  static const Value values[] = {
      0.0,
      -1.5,
      0.125,
      38049.75,
      1e-300,
      -1e300,
      std::numeric_limits<double>::max(),
      std::numeric_limits<double>::denorm_min(),
      2958465.9999999,
      99999999999.0,
      std::string("Expédition"),
      true,
      CellError::Div0,
      Value(),
  };
  const tableur::numfmt::Format format = tableur::numfmt::Format::Parse(code);
  for (const Locale& locale : {Locale::French(), Locale::UnitedStates()}) {
    for (const Value& v : values)
      (void)format.Show(v, locale);
    (void)tableur::numfmt::ToLocal(code, locale);
  }
  (void)format.IsDate();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    Show(text);
  } catch (const automation::AutomationError&) {
  }
  for (const Locale& locale : {Locale::French(), Locale::UnitedStates()}) {
    try {
      Show(tableur::numfmt::FromLocal(text, locale));
    } catch (const automation::AutomationError&) {
    }
  }
  return 0;
}
