#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"

namespace automation {

class Variant;

// Base of every automation object. Objects are reference-counted: the last holder's release
// destroys the object.
class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Late-bound read of a property by name, for references whose type is known only at run
  // time (the application's Selection). Objects that support none fail with error 438.
  virtual Variant GetProperty(std::string_view name);
};

// An object variable: a reference that may be null. Using a null reference fails with
// error 91, as the platform does, instead of crashing.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : p_(other.shared()) {}

  T* operator->() const { return &Get(); }
  T& operator*() const { return Get(); }
  T& Get() const {
    if (!p_) RaiseRuntime(errc::ObjectVariableNotSet);
    return *p_;
  }

  explicit operator bool() const noexcept { return static_cast<bool>(p_); }
  bool IsNothing() const noexcept { return !p_; }
  const std::shared_ptr<T>& shared() const noexcept { return p_; }
  void Reset() noexcept { p_.reset(); }

  // The platform's "Is": the very same object.
  template <class U>
  bool Is(const Ref<U>& other) const noexcept {
    return MostDerived(p_.get()) == MostDerived(other.shared().get());
  }

 private:
  template <class V>
  static const void* MostDerived(const V* p) noexcept {
    if constexpr (std::is_polymorphic_v<V>) {
      return dynamic_cast<const void*>(p);
    } else {
      return p;
    }
  }

  std::shared_ptr<T> p_;
};

using ObjectRef = Ref<Object>;

// The object behind a reference seen as another of its interfaces; a null reference when it
// has not that interface.
template <class T, class U>
Ref<T> QueryInterface(const Ref<U>& r) {
  return Ref<T>(std::dynamic_pointer_cast<T>(r.shared()));
}

}  // namespace automation
