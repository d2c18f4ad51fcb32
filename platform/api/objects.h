#pragma once

#include <functional>
#include <string_view>

#include "platform/runtime/object.h"

namespace platform {

// The automation component services: classes registered by name, objects by class name and
// the running-object table.
class ObjectRegistry {
 public:
  using Factory = std::function<automation::ObjectRef()>;

  virtual ~ObjectRegistry() = default;

  // Registers (or replaces) a creatable class, as installing a component does.
  virtual void RegisterClass(std::string_view prog_id, Factory factory) = 0;

  // A new object of a registered class; an unknown class fails with error 429.
  virtual automation::ObjectRef CreateObject(std::string_view prog_id) = 0;
  // The running object of a class; none running fails with error 429.
  virtual automation::ObjectRef GetObject(std::string_view prog_id) = 0;
};

}  // namespace platform
