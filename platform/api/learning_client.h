#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/runtime/object.h"
#include "platform/runtime/variant.h"

// The learning client's interface library: what an exercise module offers the host.
namespace platform {

// The host's complement interface: a list of short texts given with an outcome.
class ComplementInterface : public automation::Object {
 public:
  // The second argument of the slot is not used.
  virtual void add(const std::string& soChaine, std::int32_t unused = 0) = 0;
  virtual std::int32_t count() = 0;
  virtual std::string item(std::int32_t noItem) = 0;
};

// An exercise module, in the host's slot order.
class AbstractModule : public automation::Object {
 public:
  virtual automation::VbBool BravoNuance() = 0;
  virtual automation::Ref<ComplementInterface> Complement() = 0;
  virtual std::string CauseErreur() = 0;
  virtual automation::VbBool ErreurGenerale() = 0;
  virtual void Fermer() = 0;
  // `ioApplication` and `ioHandleLogiciel` are in-out: on return they hold the application
  // and main window the module obtained.
  virtual void InitQuestion(std::int32_t ilQuestion, const std::string& isPathDossier,
                            automation::ObjectRef& ioApplication, std::int32_t& ioHandleLogiciel,
                            const std::optional<std::string>& isPathModele = std::nullopt) = 0;
  virtual void Quitter(automation::ObjectRef& ioApplication, std::int32_t& ioHandleLogiciel) = 0;
  virtual void TestePoint() = 0;
};

}  // namespace platform
