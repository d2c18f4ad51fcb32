#include "calc/start_center.h"

#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/StartModule.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrames.hpp>

namespace calc {

namespace uno = css::uno;

uno::Reference<css::frame::XFrame> StartCenterFrame(
    const uno::Reference<css::frame::XDesktop2>& desktop) {
  uno::Reference<css::container::XIndexAccess> frames(desktop->getFrames(), uno::UNO_QUERY_THROW);
  for (sal_Int32 i = 0; i < frames->getCount(); ++i) {
    uno::Reference<css::frame::XFrame> frame(frames->getByIndex(i), uno::UNO_QUERY);
    if (!frame.is()) continue;
    // The Start Center is a controller without a document.
    const auto controller = frame->getController();
    if (controller.is() && !controller->getModel().is()) return frame;
  }
  return {};
}

void ShowStartCenter(const uno::Reference<uno::XComponentContext>& context,
                     const uno::Reference<css::frame::XFrame>& frame) {
  auto start =
      css::frame::StartModule::createWithParentWindow(context, frame->getContainerWindow());
  uno::Reference<css::awt::XWindow> window(start, uno::UNO_QUERY_THROW);
  frame->setComponent(window, start);
  start->attachFrame(frame);
}

}  // namespace calc
