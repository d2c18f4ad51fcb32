#pragma once

#include <cstdint>
#include <utility>

#include "platform/runtime/automation_error.h"

namespace platform::testing {

// The number of the automation failure that `statement` raises, 0 when it succeeds.
template <class Statement>
std::int32_t ErrorOf(Statement&& statement) {
  try {
    std::forward<Statement>(statement)();
  } catch (const automation::AutomationError& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace platform::testing
