#include "tableur/app/install.h"

#include "tableur/app/app.h"
#include "tableur/app/objects.h"

namespace tableur {

void Install(platform::Machine& machine, InstallOptions options) {
  machine.Objects().RegisterClass(kProgId, [&machine, store = options.store] {
    auto app = std::make_shared<app::App>(machine, store);
    automation::ObjectRef object(app::MakeApplication(app::Handle{app, false}));
    app->Start(object);
    return object;
  });
}

}  // namespace tableur
