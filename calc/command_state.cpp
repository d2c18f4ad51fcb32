#include "calc/command_state.h"

#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/FeatureStateEvent.hpp>
#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XStatusListener.hpp>
#include <com/sun/star/util/URL.hpp>
#include <com/sun/star/util/URLTransformer.hpp>
#include <cppuhelper/implbase1.hxx>

namespace calc {

namespace {

namespace uno = css::uno;

// Keeps the first state it is told, when the command is enabled.
class StateListener : public cppu::WeakImplHelper1<css::frame::XStatusListener> {
 public:
  void SAL_CALL statusChanged(const css::frame::FeatureStateEvent& event) override {
    if (!state_ && event.IsEnabled) state_ = event.State;
  }
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

  const std::optional<uno::Any>& state() const { return state_; }

 private:
  std::optional<uno::Any> state_;
};

// The state of an enabled command of the frame; none when it is disabled or not there.
std::optional<uno::Any> StateOf(const uno::Reference<uno::XComponentContext>& context,
                                const uno::Reference<css::frame::XFrame>& frame,
                                const char* command) {
  css::util::URL url;
  url.Complete = rtl::OUString::createFromAscii(command);
  css::util::URLTransformer::create(context)->parseStrict(url);
  uno::Reference<css::frame::XDispatchProvider> provider(frame, uno::UNO_QUERY);
  if (!provider.is()) return std::nullopt;
  const auto dispatch = provider->queryDispatch(url, "", 0);
  if (!dispatch.is()) return std::nullopt;
  // A dispatch tells a new listener the state at once, from within addStatusListener (the
  // bridge runs that call back on this thread).
  auto* listener = new StateListener;
  const uno::Reference<css::frame::XStatusListener> held(listener);
  dispatch->addStatusListener(held, url);
  dispatch->removeStatusListener(held, url);
  return listener->state();
}

}  // namespace

std::optional<bool> CommandState(const uno::Reference<uno::XComponentContext>& context,
                                 const uno::Reference<css::frame::XFrame>& frame,
                                 const char* command) {
  const auto state = StateOf(context, frame, command);
  bool on = false;
  if (!state || !(*state >>= on)) return std::nullopt;
  return on;
}

bool TypingInCell(const uno::Reference<uno::XComponentContext>& context,
                  const uno::Reference<css::frame::XFrame>& frame) {
  const auto state = StateOf(context, frame, ".uno:Undo");
  return state && state->getValueTypeClass() == uno::TypeClass_LONG;
}

void CancelTyping(const uno::Reference<uno::XComponentContext>& context,
                  const uno::Reference<css::frame::XFrame>& frame) {
  css::frame::DispatchHelper::create(context)->executeDispatch(
      uno::Reference<css::frame::XDispatchProvider>(frame, uno::UNO_QUERY_THROW), ".uno:Cancel", "",
      0, {});
}

}  // namespace calc
