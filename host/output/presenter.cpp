#include "host/output/presenter.h"

#include <ostream>

#include "host/script/commands.h"

namespace host::output {

void Presenter::StepHeading(std::int32_t step) const {
  const auto* s = texts_.Step(step);
  out_ << "\n"
       << texts_.Ui("step_heading", {{"step", std::to_string(step)}, {"title", s ? s->title : "?"}})
       << "\n";
}

void Presenter::Task(std::int32_t step) const {
  out_ << texts_.Ui("task_heading") << "\n" << texts_.Task(step) << "\n";
}

std::string Presenter::VerdictLabel(texts::Verdict v) const {
  switch (v) {
    case texts::Verdict::Success:
      return texts_.Ui("outcome_success");
    case texts::Verdict::Nuance:
      return texts_.Ui("outcome_nuance");
    case texts::Verdict::Mistake:
      return texts_.Ui("outcome_mistake");
    case texts::Verdict::GeneralError:
    case texts::Verdict::Unknown:
      return texts_.Ui("outcome_general");
  }
  return {};
}

texts::Feedback Presenter::Outcome(std::int32_t step, const output::Outcome& o) const {
  const auto f = texts_.FeedbackFor(step, o.general, o.cause, o.bravo, o.complements);
  out_ << "[" << VerdictLabel(f.verdict) << "] " << f.text << "\n";
  return f;
}

namespace {

// The module's composed sources hold line breaks; a message to the learner stays one line.
std::string OneLine(std::string s) {
  std::string out;
  for (const char c : s) {
    if (c == '\n' || c == '\r') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

void Presenter::HostFailure(const std::string& op, const automation::AutomationError& e) const {
  out_ << texts_.Ui("failure", {{"op", op},
                                {"number", std::to_string(e.Number())},
                                {"source", OneLine(e.Source())},
                                {"description", OneLine(e.Description())}})
       << "\n";
}

void Presenter::Refused(const std::string& command, const automation::AutomationError& e) const {
  out_ << texts_.Ui("refused", {{"command", command},
                                {"number", std::to_string(e.Number())},
                                {"description", OneLine(e.Description())}})
       << "\n";
}

void Presenter::BadLine(int line, const std::string& message) const {
  out_ << texts_.Ui("bad_line", {{"line", std::to_string(line)}, {"message", message}}) << "\n";
}

void Presenter::Help() const {
  out_ << texts_.Ui("help_heading") << "\n";
  for (const auto& u : script::Usages()) {
    out_ << "  " << u.syntax << "\n      " << texts_.CommandHelp(u.name) << "\n";
  }
  out_ << texts_.Ui("help_course") << "\n";
}

}  // namespace host::output
