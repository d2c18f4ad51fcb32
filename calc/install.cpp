#include "calc/install.h"

#include <unistd.h>

#include "calc/instance.h"
#include "calc/objects.h"
#include "platform/runtime/error_numbers.h"

namespace calc {

bool OfficeInstalled(const InstallOptions& options) {
  return ::access((options.program / "soffice.bin").c_str(), X_OK) == 0;
}

void Install(platform::Machine& machine, InstallOptions options) {
  machine.Objects().RegisterClass(kProgId, [&machine, options] {
    std::shared_ptr<Instance> app;
    try {
      app = std::make_shared<Instance>(machine, options);
    } catch (const std::exception& e) {
      throw automation::AutomationError(automation::errc::CannotCreateObject, "LibreOffice",
                                        std::string("LibreOffice cannot start: ") + e.what());
    }
    automation::ObjectRef object(MakeApplication(app));
    app->Start(object);
    return object;
  });
}

}  // namespace calc
