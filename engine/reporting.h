#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/failure.h"

namespace engine {

// The source text of a report: where the failure passed (class and operation) and the source
// it came with. The line break is a line feed then a carriage return, in that order.
std::string ComposeSource(std::string_view classe, std::string_view service,
                          std::string_view objet);

// Raises the caught failure again with the composed source; its number, description and help
// references stay as they were.
[[noreturn]] void SignaleErreur(const automation::AutomationError& caught, std::string_view classe,
                                std::string_view service, std::string_view objet);

// The reporting handler every operation shares: a failure in the body is raised again through
// SignaleErreur with this class, this operation and the caught source. Nothing else is undone.
template <class Body>
decltype(auto) WithReport(std::string_view classe, std::string_view service, Body&& body) {
  using Result = std::invoke_result_t<Body&>;
  return automation::WithHandler(std::forward<Body>(body),
                                 [&](const automation::AutomationError& e) -> Result {
                                   SignaleErreur(e, classe, service, e.Source());
                                 });
}

// The text without any space character (code 32); other white space stays.
std::string SupprimeEspaces(std::string_view texte);

}  // namespace engine
