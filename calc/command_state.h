#pragma once

#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <optional>

namespace calc {

// The on/off state the office shows for a command of a frame (the tick beside View > Sidebar),
// as the command's dispatch tells a listener; none when the command has no such state there.
std::optional<bool> CommandState(const css::uno::Reference<css::uno::XComponentContext>& context,
                                 const css::uno::Reference<css::frame::XFrame>& frame,
                                 const char* command);

// Whether the person is typing into a cell of the frame: the cell's editor then answers for
// Undo, with a count of its own steps where the document answers with the text of its last
// change.
bool TypingInCell(const css::uno::Reference<css::uno::XComponentContext>& context,
                  const css::uno::Reference<css::frame::XFrame>& frame);

// Ends the typing as Escape does, dropping what was typed.
void CancelTyping(const css::uno::Reference<css::uno::XComponentContext>& context,
                  const css::uno::Reference<css::frame::XFrame>& frame);

}  // namespace calc
