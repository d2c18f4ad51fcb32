#include "engine/module.h"
#include "engine/names.h"
#include "engine/reporting.h"

namespace engine {

// Every step starts with the same toolbars, whatever the learner did to them.
void Module::InitCommandBar() {
  WithReport(names::kModule, "InitCommandBar", [this] {
    const auto bar = [this](std::string_view nom) { return Tableur_->CommandBars()->Item(nom); };
    // Hidden, moved and shown again, a bar docks afresh in its new place.
    const auto ancre = [&](std::string_view nom, std::int32_t position) {
      bar(nom)->SetVisible(false);
      bar(nom)->SetPosition(position);
      bar(nom)->SetVisible(true);
    };

    bar("standard")->SetEnabled(true);
    ancre("standard", spreadsheet::msoBarTop);

    bar("formatting")->SetEnabled(true);
    ancre("formatting", spreadsheet::msoBarTop);

    // A hidden drawing bar stays hidden where it is.
    bar("drawing")->SetEnabled(true);
    if (bar("drawing")->Visible()) ancre("drawing", spreadsheet::msoBarBottom);

    // Step 102 is about the task pane itself; a disabled pane is left alone.
    if (NumeroQuestion_ != 102 && bar(names::kVoletOffice)->Enabled()) {
      bar(names::kVoletOffice)->SetPosition(spreadsheet::msoBarRight);
      bar(names::kVoletOffice)->SetVisible(VoletVisible_);
    }
  });
}

}  // namespace engine
