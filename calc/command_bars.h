#pragma once

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// One command bar as the interface names it, and the office's bar it stands for.
struct CommandBarState {
  std::string name;        // "Standard", "Task Pane"
  std::string name_local;  // the French application's name ("Mise en forme")
  // The office's toolbar ("private:resource/toolbar/standardbar"), "sidebar", or "" for a bar
  // the office has not, which the backend keeps alone.
  std::string resource;
  bool menu = false;  // the menu bar: always shown, never moved
  bool visible = false;
  bool enabled = true;
  std::int32_t position = 4;  // msoBarFloating
};

// The command bars of the application and the toolbars of the office's frames, kept in step:
// what is set here is shown in every frame, and a frame that opens gets it too.
class CommandBarSet {
 public:
  // On the display the office's frames show the bars; headless, they are kept here only.
  CommandBarSet(css::uno::Reference<css::uno::XComponentContext> context, bool on_display);

  std::int32_t Count() const { return static_cast<std::int32_t>(bars_.size()); }
  // 1-based, letter case ignored, by either name; 0 when none matches.
  std::int32_t Find(std::string_view name) const;
  const CommandBarState& At(std::int32_t index) const { return bars_.at(index - 1); }

  // With `read_frames`, the visibility shown in the frame (what a person changed there by
  // hand); otherwise the state set here.
  bool Visible(std::int32_t index,
               const std::vector<css::uno::Reference<css::frame::XFrame>>& frames,
               bool read_frames) const;
  void SetVisible(std::int32_t index, bool visible,
                  const std::vector<css::uno::Reference<css::frame::XFrame>>& frames);
  void SetEnabled(std::int32_t index, bool enabled,
                  const std::vector<css::uno::Reference<css::frame::XFrame>>& frames);
  void SetPosition(std::int32_t index, std::int32_t position,
                   const std::vector<css::uno::Reference<css::frame::XFrame>>& frames);
  // A new frame takes every bar's state.
  void Apply(const css::uno::Reference<css::frame::XFrame>& frame) const;

 private:
  void ApplyOne(const CommandBarState& bar,
                const css::uno::Reference<css::frame::XFrame>& frame) const;

  css::uno::Reference<css::uno::XComponentContext> context_;
  bool on_display_;
  std::vector<CommandBarState> bars_;
};

}  // namespace calc
