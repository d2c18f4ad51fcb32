#pragma once

#include <string_view>

#include "platform/api/system.h"

// The component's creatable classes, as a learning client creates them by name.
namespace engine {

inline constexpr std::string_view kClasseModule = "D52807.Module";
inline constexpr std::string_view kClasseQuestion0122 = "D52807.Question0122";
inline constexpr std::string_view kClasseFichiersDeTravail = "D52807.FichiersDeTravail";
inline constexpr std::string_view kClasseComplementInfo = "D52807.ComplementInfo";

// Registers the four classes with the machine's object registry, as installing the component
// does. Their objects work on `system`, which must outlive the registry's use of them.
void RegisterComponent(platform::System& system);

}  // namespace engine
