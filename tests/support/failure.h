#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "platform/runtime/automation_error.h"

// What the tests ask of a statement that should fail.
namespace test_support {

// The number of the automation failure that `statement` raises, 0 when it raises none.
template <class Statement>
std::int32_t ErrorOf(Statement&& statement) {
  try {
    std::forward<Statement>(statement)();
  } catch (const automation::AutomationError& e) {
    return e.Number();
  }
  return 0;
}

// The automation failure that `statement` raises; a test failure when it raises none.
template <class Statement>
automation::AutomationError Caught(Statement&& statement) {
  try {
    std::forward<Statement>(statement)();
  } catch (const automation::AutomationError& e) {
    return e;
  }
  ADD_FAILURE() << "nothing was raised";
  return automation::AutomationError(0, "", "");
}

}  // namespace test_support
