#pragma once

#include <string>

#include "host/script/commands.h"
#include "platform/runtime/variant.h"

namespace host::session {

class Session;

// Reads a property of a target as `get` shows it, through the application's automation
// interface as a person sees it on the screen. A failing read fails with its
// automation::AutomationError.
automation::Variant ReadProperty(Session& session, const script::Target& target,
                                 const std::string& property);

}  // namespace host::session
