#include "calc/command_state.h"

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

// Keeps the first on/off state it is told.
class StateListener : public cppu::WeakImplHelper1<css::frame::XStatusListener> {
 public:
  void SAL_CALL statusChanged(const css::frame::FeatureStateEvent& event) override {
    bool on = false;
    if (!state_ && event.IsEnabled && (event.State >>= on)) state_ = on;
  }
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

  std::optional<bool> state() const { return state_; }

 private:
  std::optional<bool> state_;
};

}  // namespace

std::optional<bool> CommandState(const uno::Reference<uno::XComponentContext>& context,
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

}  // namespace calc
