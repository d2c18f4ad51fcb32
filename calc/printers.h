#pragma once

#include <com/sun/star/uno/XComponentContext.hpp>
#include <optional>
#include <string>

namespace calc {

// The system's default printer as the office lists the printers (CUPS queues); none when
// there is no real printer.
std::optional<std::string> DefaultPrinter(
    const css::uno::Reference<css::uno::XComponentContext>& context);

}  // namespace calc
