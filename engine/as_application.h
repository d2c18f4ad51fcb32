#pragma once

#include "engine/spreadsheet/spreadsheet.h"
#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/object.h"

namespace engine {

// An object reference seen as the spreadsheet application: null stays null, an object of
// another kind does not fit (type mismatch).
inline automation::Ref<spreadsheet::Application> CommeApplication(const automation::ObjectRef& o) {
  auto application = automation::QueryInterface<spreadsheet::Application>(o);
  if (!o.IsNothing() && application.IsNothing()) {
    automation::RaiseRuntime(automation::errc::TypeMismatch);
  }
  return application;
}

}  // namespace engine
