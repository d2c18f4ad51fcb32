#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/output/lines.h"
#include "host/script/commands.h"
#include "host/texts/message.h"
#include "platform/runtime/automation_error.h"

namespace host::session {
class Session;
}

namespace host::play {

// What one command did, for the caller to show as it wants (output lines in `play`, the
// learner's texts at the course's prompt).
struct Result {
  enum class Kind {
    Done,          // a learner command, close-step, quit or step that went well; `messages`
                   // what the application asked instead, if it did
    Outcome,       // `correct`: `outcome` holds the four properties
    Value,         // `get`: `rendered`
    Grid,          // `show`: `text`
    Failed,        // a command failed: `op` and `failure`
    ExpectHeld,    // an `expect` held
    ExpectFailed,  // an `expect` did not hold: `messages` say why
    ScriptError,   // the command cannot be carried out as written: `messages` say why
    CourseOnly,    // `next`, `task`, `help`, ...: for the course's prompt to handle
  } kind = Kind::Done;
  std::string op;
  std::optional<automation::AutomationError> failure;
  output::Outcome outcome;
  std::string target, property;  // `get`
  std::string rendered;
  std::string text;                      // `show`
  std::vector<texts::Message> messages;  // each difference an `expect` found, or the error
};

// Carries out commands on a session, keeping what `expect` compares with: the last outcome
// and whether the previous command failed.
class Interpreter {
 public:
  // `terminal`: `show` may use terminal attributes.
  Interpreter(session::Session& session, bool terminal);

  // `name` is the command's first word, the operation a learner command's failure is
  // reported under.
  Result Run(const script::Command& command, std::string_view name);

  // The output line of a command's result in `play` (empty for results that print none).
  std::string Line(const script::Command& command, const Result& r) const;

 private:
  Result Expect(const script::ExpectOutcome& e) const;
  Result Expect(const script::ExpectFailure& e) const;
  Result Expect(const script::ExpectValue& e);
  Result Get(const script::GetCommand& g);
  Result Show(const script::ShowCommand& s);

  session::Session& session_;
  bool terminal_;
  std::optional<output::Outcome> last_outcome_;
  std::optional<automation::AutomationError> previous_failure_;
  bool previous_ran_ = false;  // a command other than `expect` ran before
};

}  // namespace host::play
