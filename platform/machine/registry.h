#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/machine.h"

namespace platform::machine {

// Classes by name and the running objects, names compared without regard to letter case.
class RegistryImpl final : public Registry {
 public:
  ~RegistryImpl() override;

  automation::ObjectRef CreateObject(std::string_view prog_id) override;
  automation::ObjectRef GetObject(std::string_view prog_id) override;
  void RegisterClass(std::string_view prog_id, Factory factory) override;
  void EnterRunning(std::string_view prog_id, const automation::ObjectRef& object) override;
  void LeaveRunning(std::string_view prog_id, const automation::Object* object) override;

  // Lets go of every running object while the rest of the machine still stands, so that an
  // object may still reach it as it goes.
  void Clear();

 private:
  std::map<std::string, Factory> classes_;
  std::map<std::string, std::vector<automation::ObjectRef>> running_;  // first entered first
};

}  // namespace platform::machine
