#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/regional_settings.h"
#include "platform/runtime/variant.h"

// The lines that `play` prints, exactly as scripts and their readers expect them.
namespace host::output {

// A text as a JSON string literal: quoted, with \" \\ \n \r \t \b \f and \u00XX for the other
// control characters; bytes that are not UTF-8 become U+FFFD.
std::string JsonString(std::string_view text);

struct Outcome {
  bool general = false;
  std::string cause;
  bool bravo = false;
  std::vector<std::string> complements;
};

// outcome step=104 general=False cause="B" bravo=False complement=[]
std::string OutcomeLine(std::int32_t step, const Outcome& o);
// failure step=104 op=TestePoint number=9 source="..." description="..."
std::string FailureLine(std::int32_t step, std::string_view op,
                        const automation::AutomationError& e);
// value TARGET PROPERTY = RENDERED
std::string ValueLine(std::string_view target, std::string_view property,
                      std::string_view rendered);

// A value as `get` shows it: Empty, Null, True, False, a number as the language prints it, a
// text in double quotes, "Error 2029", a date "#2004-03-03#" (with its time when it has one),
// an array as rows of values.
std::string RenderValue(const automation::Variant& v, const automation::RegionalSettings& rs);

}  // namespace host::output
