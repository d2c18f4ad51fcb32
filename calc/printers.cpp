#include "calc/printers.h"

#include <com/sun/star/awt/XPrinterServer2.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>

#include "calc/strings.h"

namespace calc {

std::optional<std::string> DefaultPrinter(
    const css::uno::Reference<css::uno::XComponentContext>& context) {
  namespace uno = css::uno;
  uno::Reference<css::awt::XPrinterServer2> server(
      context->getServiceManager()->createInstanceWithContext("com.sun.star.awt.PrinterServer",
                                                              context),
      uno::UNO_QUERY);
  if (!server.is()) return std::nullopt;
  const auto names = server->getPrinterNames();
  if (!names.hasElements()) return std::nullopt;
  std::string name = Utf8(server->getDefaultPrinterName());
  if (name.empty()) name = Utf8(names[0]);
  // The office's stand-in for a machine without printer prints nowhere.
  if (name.empty() || name == "Generic Printer") return std::nullopt;
  return name;
}

}  // namespace calc
