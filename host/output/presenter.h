#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/output/lines.h"
#include "host/output/terminal.h"
#include "host/texts/catalogue.h"
#include "platform/runtime/automation_error.h"

namespace host::output {

// What a person at the course reads: the step's task, the feedback for an outcome, the
// failures, the help, in the host's language, wrapped to the terminal's width.
class Presenter {
 public:
  Presenter(const texts::Catalogue& texts, std::ostream& out, TerminalStyle style = {})
      : texts_(texts), out_(out), style_(style) {}

  void StepHeading(std::int32_t step) const;
  // The task, and how to get a hint.
  void Task(std::int32_t step) const;
  void Hint(std::int32_t step) const;
  // The verdict and the feedback text; returns the feedback.
  texts::Feedback Outcome(std::int32_t step, const output::Outcome& o) const;
  void HostFailure(const std::string& op, const automation::AutomationError& e) const;
  void Refused(const std::string& command, const automation::AutomationError& e) const;
  void Say(const texts::Message& message) const;
  void Say(const std::vector<texts::Message>& messages) const;
  // A text of the program ("ui"), wrapped.
  void Ui(std::string_view key, const std::map<std::string, std::string>& values = {}) const;
  // A text already worded, wrapped.
  void Paragraph(const std::string& text) const;
  // A table (headings first), not wrapped.
  void Table(const std::vector<std::vector<std::string>>& rows) const;
  // `help`: the short list (empty topic), "all", "colours" or one command.
  void Help(const std::string& topic) const;

  // The word for a verdict ("réussi", "à reprendre"), and the same in its colour.
  std::string VerdictLabel(texts::Verdict v) const;
  std::string PaintedVerdict(texts::Verdict v) const;

  const TerminalStyle& Style() const noexcept { return style_; }

 private:
  void HelpList(bool all) const;
  void HelpCommand(const std::string& name) const;
  void HelpColours() const;

  const texts::Catalogue& texts_;
  std::ostream& out_;
  TerminalStyle style_;
};

}  // namespace host::output
