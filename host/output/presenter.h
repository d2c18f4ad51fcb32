#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "host/output/lines.h"
#include "host/texts/catalogue.h"
#include "platform/runtime/automation_error.h"

namespace host::output {

// What a person at the course reads: the step's task, the feedback for an outcome, the
// failures, in the host's language.
class Presenter {
 public:
  Presenter(const texts::Catalogue& texts, std::ostream& out) : texts_(texts), out_(out) {}

  void StepHeading(std::int32_t step) const;
  void Task(std::int32_t step) const;
  // The verdict and the feedback text; returns the feedback.
  texts::Feedback Outcome(std::int32_t step, const output::Outcome& o) const;
  void HostFailure(const std::string& op, const automation::AutomationError& e) const;
  void Refused(const std::string& command, const automation::AutomationError& e) const;
  void BadLine(int line, const std::string& message) const;
  void Help() const;

  // The word for a verdict ("réussi", "à reprendre").
  std::string VerdictLabel(texts::Verdict v) const;

 private:
  const texts::Catalogue& texts_;
  std::ostream& out_;
};

}  // namespace host::output
