#include "engine/component.h"

#include <memory>

#include "data/complement_info.h"
#include "data/fichiers_de_travail.h"
#include "engine/module.h"
#include "platform/api/objects.h"
#include "questions/question0122.h"

namespace engine {

void RegisterComponent(platform::System& system) {
  auto& objects = system.Objects();
  objects.RegisterClass(
      kClasseModule, [&system] { return automation::ObjectRef(std::make_shared<Module>(system)); });
  objects.RegisterClass(kClasseQuestion0122, [&system] {
    return automation::ObjectRef(std::make_shared<questions::Question0122>(system));
  });
  objects.RegisterClass(kClasseFichiersDeTravail, [] {
    return automation::ObjectRef(std::make_shared<data::FichiersDeTravail>());
  });
  objects.RegisterClass(kClasseComplementInfo, [] {
    return automation::ObjectRef(std::make_shared<data::ComplementInfo>());
  });
}

}  // namespace engine
