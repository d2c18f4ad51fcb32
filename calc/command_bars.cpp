#include "calc/command_bars.h"

#include <com/sun/star/awt/Point.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XLayoutManager.hpp>
#include <com/sun/star/ui/DockingArea.hpp>

#include "calc/command_state.h"
#include "calc/strings.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/text.h"

namespace calc {

namespace {

namespace uno = css::uno;
namespace xl = spreadsheet;
using Frames = std::vector<uno::Reference<css::frame::XFrame>>;

struct BarSpec {
  const char* name;
  const char* name_local;
  const char* resource;
  bool visible;
  std::int32_t position;
};

constexpr const char* kSidebar = "sidebar";

// The bars of the course's application in its order, each with the office's bar that does the
// same work where there is one.
constexpr BarSpec kBars[] = {
    {"Worksheet Menu Bar", "Barre de menus Feuille de calcul", "private:resource/menubar/menubar",
     true, xl::msoBarTop},
    {"Chart Menu Bar", "Barre de menus Graphique", "", false, xl::msoBarTop},
    {"Standard", "Standard", "private:resource/toolbar/standardbar", true, xl::msoBarTop},
    {"Formatting", "Mise en forme", "private:resource/toolbar/formatobjectbar", true,
     xl::msoBarTop},
    {"PivotTable", "Tableau croisé dynamique", "", false, xl::msoBarFloating},
    {"Chart", "Graphique", "", false, xl::msoBarFloating},
    {"Reviewing", "Révision", "private:resource/toolbar/changes", false, xl::msoBarTop},
    {"Forms", "Formulaires", "private:resource/toolbar/formcontrols", false, xl::msoBarFloating},
    {"Stop Recording", "Arrêt de l'enregistrement", "", false, xl::msoBarFloating},
    {"External Data", "Données externes", "", false, xl::msoBarFloating},
    {"Formula Auditing", "Audit de formules", "", false, xl::msoBarFloating},
    {"Full Screen", "Plein écran", "private:resource/toolbar/fullscreenbar", false,
     xl::msoBarFloating},
    {"Circular Reference", "Référence circulaire", "", false, xl::msoBarFloating},
    {"Visual Basic", "Visual Basic", "", false, xl::msoBarFloating},
    {"Web", "Web", "", false, xl::msoBarTop},
    {"Control Toolbox", "Boîte à outils Contrôles", "private:resource/toolbar/formdesign", false,
     xl::msoBarFloating},
    {"Exit Design Mode", "Quitter le mode Création", "", false, xl::msoBarFloating},
    {"Refresh", "Actualiser", "", false, xl::msoBarFloating},
    {"Watch Window", "Fenêtre Espions", "", false, xl::msoBarFloating},
    {"Borders", "Bordures", "", false, xl::msoBarFloating},
    {"Protection", "Protection", "", false, xl::msoBarFloating},
    {"Task Pane", "Volet Office", kSidebar, false, xl::msoBarRight},
    {"Research", "Rechercher", "private:resource/toolbar/findbar", false, xl::msoBarFloating},
    {"Drawing", "Dessin", "private:resource/toolbar/drawbar", false, xl::msoBarBottom},
    {"WordArt", "WordArt", "private:resource/toolbar/fontworkobjectbar", false, xl::msoBarFloating},
    {"Picture", "Image", "private:resource/toolbar/graphicobjectbar", false, xl::msoBarFloating},
};

uno::Reference<css::frame::XLayoutManager> LayoutManager(
    const uno::Reference<css::frame::XFrame>& frame) {
  uno::Reference<css::beans::XPropertySet> props(frame, uno::UNO_QUERY);
  if (!props.is()) return {};
  uno::Reference<css::frame::XLayoutManager> manager;
  props->getPropertyValue("LayoutManager") >>= manager;
  return manager;
}

bool IsToolbar(const CommandBarState& bar) {
  return !bar.resource.empty() && bar.resource != kSidebar && !bar.menu;
}

}  // namespace

CommandBarSet::CommandBarSet(uno::Reference<uno::XComponentContext> context, bool on_display)
    : context_(std::move(context)), on_display_(on_display) {
  for (const BarSpec& b : kBars) {
    CommandBarState bar{b.name, b.name_local, b.resource, false, b.visible, true, b.position};
    bar.menu = bar.resource == "private:resource/menubar/menubar";
    bars_.push_back(bar);
  }
}

std::int32_t CommandBarSet::Find(std::string_view name) const {
  const std::string wanted = automation::text::LCase(name);
  for (std::size_t i = 0; i < bars_.size(); ++i) {
    if (automation::text::LCase(bars_[i].name) == wanted ||
        automation::text::LCase(bars_[i].name_local) == wanted) {
      return static_cast<std::int32_t>(i + 1);
    }
  }
  return 0;
}

bool CommandBarSet::Visible(std::int32_t index, const Frames& frames, bool read_frames) const {
  const CommandBarState& bar = At(index);
  // The sidebar as the person left it, by View > Sidebar or by its own buttons.
  if (read_frames && on_display_ && bar.resource == kSidebar && !frames.empty()) {
    if (const auto shown = CommandState(context_, frames.front(), ".uno:Sidebar")) {
      return *shown && bar.enabled;
    }
  }
  if (read_frames && on_display_ && IsToolbar(bar) && !frames.empty()) {
    if (auto manager = LayoutManager(frames.front()); manager.is()) {
      return manager->isElementVisible(Utf16(bar.resource)) && bar.enabled;
    }
  }
  return bar.visible && bar.enabled;
}

void CommandBarSet::SetVisible(std::int32_t index, bool visible, const Frames& frames) {
  bars_.at(index - 1).visible = visible;
  for (const auto& f : frames)
    ApplyOne(bars_.at(index - 1), f);
}

void CommandBarSet::SetEnabled(std::int32_t index, bool enabled, const Frames& frames) {
  CommandBarState& bar = bars_.at(index - 1);
  bar.enabled = enabled;
  if (!enabled) bar.visible = false;
  for (const auto& f : frames)
    ApplyOne(bar, f);
}

void CommandBarSet::SetPosition(std::int32_t index, std::int32_t position, const Frames& frames) {
  bars_.at(index - 1).position = position;
  for (const auto& f : frames)
    ApplyOne(bars_.at(index - 1), f);
}

void CommandBarSet::Apply(const uno::Reference<css::frame::XFrame>& frame) const {
  for (const auto& bar : bars_)
    ApplyOne(bar, frame);
}

void CommandBarSet::ApplyOne(const CommandBarState& bar,
                             const uno::Reference<css::frame::XFrame>& frame) const {
  if (!on_display_ || !frame.is()) return;
  if (bar.resource == kSidebar) {
    // The task pane is the office's sidebar, shown or hidden by its command.
    css::beans::PropertyValue shown;
    shown.Name = "Sidebar";
    shown.Value <<= bar.visible && bar.enabled;
    css::frame::DispatchHelper::create(context_)->executeDispatch(
        uno::Reference<css::frame::XDispatchProvider>(frame, uno::UNO_QUERY_THROW), ".uno:Sidebar",
        "", 0, uno::Sequence<css::beans::PropertyValue>(&shown, 1));
    return;
  }
  if (!IsToolbar(bar)) return;
  auto manager = LayoutManager(frame);
  if (!manager.is()) return;
  const auto url = Utf16(bar.resource);
  const bool shown = bar.visible && bar.enabled;
  if (!shown) {
    manager->hideElement(url);
    return;
  }
  if (!manager->getElement(url).is()) manager->createElement(url);
  using css::ui::DockingArea;
  switch (bar.position) {
    case xl::msoBarTop:
      manager->dockWindow(url, DockingArea::DockingArea_DOCKINGAREA_TOP, {});
      break;
    case xl::msoBarBottom:
      manager->dockWindow(url, DockingArea::DockingArea_DOCKINGAREA_BOTTOM, {});
      break;
    case xl::msoBarLeft:
      manager->dockWindow(url, DockingArea::DockingArea_DOCKINGAREA_LEFT, {});
      break;
    case xl::msoBarRight:
      manager->dockWindow(url, DockingArea::DockingArea_DOCKINGAREA_RIGHT, {});
      break;
    default:
      manager->floatWindow(url);
      break;
  }
  manager->showElement(url);
}

}  // namespace calc
