#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "host/script/commands.h"
#include "host/texts/message.h"

namespace host::session {

class Session;

// A command whose argument the machine cannot take: a path outside its drives. The script is
// wrong, not the application.
class ArgumentError : public std::runtime_error {
 public:
  explicit ArgumentError(texts::Message message)
      : std::runtime_error(message.Raw()), message_(std::move(message)) {}
  const texts::Message& Message() const noexcept { return message_; }

 private:
  texts::Message message_;
};

// A path as scripts write it: "%WORK%" and "%TEMPLATES%" replaced, a relative path taken
// from the application's current folder. Fails with ArgumentError when the path leaves the
// machine's drives.
std::string MachinePath(Session& session, const std::string& path);

// Does what a learner command says in the application, as a person would. What the
// application refuses fails with its automation::AutomationError. Returns what the person
// would see the application ask instead of doing it (a workbook with changes, closed with no
// answer to "save the changes?", stays open and asks), if anything.
std::optional<texts::Message> Perform(Session& session, const script::Command& command);

}  // namespace host::session
