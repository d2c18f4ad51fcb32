#pragma once

#include <utility>

#include "platform/runtime/automation_error.h"

namespace automation {

// Runs one statement and ignores an automation failure in it, as the language's
// "resume next" does for each statement of a block.
template <class Statement>
void ResumeNext(Statement&& statement) {
  try {
    std::forward<Statement>(statement)();
  } catch (const AutomationError&) {
  }
}

// True when the statement ran without an automation failure.
template <class Statement>
bool Succeeds(Statement&& statement) {
  try {
    std::forward<Statement>(statement)();
    return true;
  } catch (const AutomationError&) {
    return false;
  }
}

// Runs the body under an error handler: an automation failure in the body goes to the
// handler, whose result (or whose own failure) is the outcome.
template <class Body, class Handler>
decltype(auto) WithHandler(Body&& body, Handler&& handler) {
  try {
    return std::forward<Body>(body)();
  } catch (const AutomationError& e) {
    return std::forward<Handler>(handler)(e);
  }
}

}  // namespace automation
