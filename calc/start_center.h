#pragma once

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace calc {

// On the display, LibreOffice keeps a window for the person when its last workbook closes: it
// shows the Start Center there, and the next workbook opens in it. The office does this for
// its own Close command; these do it for the automation's.

// The frame that shows the Start Center; null when there is none.
css::uno::Reference<css::frame::XFrame> StartCenterFrame(
    const css::uno::Reference<css::frame::XDesktop2>& desktop);

// Puts the Start Center in the place of the frame's document view; the frame and its window
// stay. The document is to be closed afterwards.
void ShowStartCenter(const css::uno::Reference<css::uno::XComponentContext>& context,
                     const css::uno::Reference<css::frame::XFrame>& frame);

}  // namespace calc
