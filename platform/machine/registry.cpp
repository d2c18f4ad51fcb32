#include "platform/machine/registry.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"

namespace platform::machine {

namespace {

std::string KeyOf(std::string_view prog_id) {
  return automation::text::LCase(prog_id);
}

}  // namespace

RegistryImpl::~RegistryImpl() {
  Clear();
}

void RegistryImpl::Clear() {
  // Released outside the table: an object's release may call back into the registry.
  auto running = std::move(running_);
  running_.clear();
  running.clear();
  auto classes = std::move(classes_);
  classes_.clear();
}

void RegistryImpl::RegisterClass(std::string_view prog_id, Factory factory) {
  classes_[KeyOf(prog_id)] = std::move(factory);
}

automation::ObjectRef RegistryImpl::CreateObject(std::string_view prog_id) {
  const auto it = classes_.find(KeyOf(prog_id));
  if (it == classes_.end() || !it->second) {
    automation::RaiseRuntime(automation::errc::CannotCreateObject);
  }
  const Factory factory = it->second;  // the factory may register classes itself
  automation::ObjectRef object = factory();
  if (!object) automation::RaiseRuntime(automation::errc::CannotCreateObject);
  return object;
}

automation::ObjectRef RegistryImpl::GetObject(std::string_view prog_id) {
  const auto it = running_.find(KeyOf(prog_id));
  if (it == running_.end() || it->second.empty()) {
    automation::RaiseRuntime(automation::errc::CannotCreateObject);
  }
  return it->second.front();
}

void RegistryImpl::EnterRunning(std::string_view prog_id, const automation::ObjectRef& object) {
  if (!object) return;
  running_[KeyOf(prog_id)].push_back(object);
}

void RegistryImpl::LeaveRunning(std::string_view prog_id, const automation::Object* object) {
  const auto it = running_.find(KeyOf(prog_id));
  if (it == running_.end()) return;
  auto& entries = it->second;
  const auto at = std::find_if(entries.begin(), entries.end(), [&](const automation::ObjectRef& r) {
    return r.shared().get() == object;
  });
  if (at == entries.end()) return;
  // The table may hold the last reference: the object goes only once the table is consistent.
  automation::ObjectRef leaving = std::move(*at);
  entries.erase(at);
  if (entries.empty()) running_.erase(it);
}

}  // namespace platform::machine
