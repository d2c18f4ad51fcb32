#pragma once

#include "platform/api/files.h"
#include "platform/api/locale.h"
#include "platform/api/objects.h"
#include "platform/api/windows.h"

namespace platform {

// The machine as the module sees it: the services it calls and nothing else.
class System {
 public:
  virtual ~System() = default;

  virtual WindowServices& Windows() = 0;
  virtual LocaleServices& Locale() = 0;
  virtual FileServices& Files() = 0;
  virtual ObjectRegistry& Objects() = 0;
};

}  // namespace platform
