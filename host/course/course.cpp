#include "host/course/course.h"

#include <csignal>
#include <memory>
#include <ostream>

#include "host/course/line_reader.h"
#include "host/course/looking.h"
#include "host/course/progress.h"
#include "host/output/presenter.h"
#include "host/play/interpreter.h"
#include "host/process/signals.h"
#include "host/script/lexer.h"
#include "host/script/script.h"
#include "host/script/words.h"
#include "platform/machine/machine.h"

namespace host::course {

namespace {

using process::StatusForSignal;

constexpr std::int32_t kFirstStep = 101;
constexpr std::int32_t kLastStep = 122;

// One run of the course: the session, what the learner sees, where they stand.
class Course {
 public:
  Course(const CourseOptions& options, texts::Catalogue& texts, std::istream& in, std::ostream& out)
      : texts_(texts),
        out_(out),
        signals_(options.catch_signals ? std::make_unique<SignalWatch>() : nullptr),
        session_(options.session),
        presenter_(texts, out, options.style),
        interpreter_(session_, options.style.colour),
        reader_(in, out, options.interactive, signals_.get()) {
    texts_.SetPlaceholder("work", session_.WorkFolder());
    // The same folder as the computer's own dialogs show it (LibreOffice's, for one).
    texts_.SetPlaceholder("work_host",
                          session_.Machine().Files().HostPath(session_.WorkFolder()).string());
    texts_.SetApplicationLanguage(options.session.office_language == 1036 ? "fr" : "en");
  }

  int Run(std::int32_t first_step);

 private:
  void Start(std::int32_t step);
  // Quitter, the summary and the last words; returns `status`.
  int Finish(int status);
  void Correct();
  // `next`: true when the course is over.
  bool Next(bool force);
  bool Confirmed();
  void Perform(const script::Command& command, const std::string& name);
  void Progress() const;

  texts::Catalogue& texts_;
  std::ostream& out_;
  std::unique_ptr<SignalWatch> signals_;
  session::Session session_;
  output::Presenter presenter_;
  play::Interpreter interpreter_;
  LineReader reader_;
  course::Progress progress_;
  std::int32_t step_ = kFirstStep;
  bool step_open_ = false;
};

void Course::Start(std::int32_t step) {
  step_ = step;
  presenter_.StepHeading(step);
  presenter_.Task(step);
  const auto r = interpreter_.Run(script::StepCommand{step}, "step");
  step_open_ = r.kind != play::Result::Kind::Failed;
  if (!step_open_) presenter_.HostFailure(r.op, *r.failure);
}

void Course::Progress() const {
  presenter_.Table(progress_.Table(texts_));
  presenter_.Paragraph(progress_.Totals(texts_));
}

int Course::Finish(int status) {
  const auto r = interpreter_.Run(script::QuitCommand{}, "quit");
  if (r.kind == play::Result::Kind::Failed) presenter_.HostFailure(r.op, *r.failure);
  out_ << "\n";
  presenter_.Ui("summary_heading");
  Progress();
  out_ << "\n";
  presenter_.Ui(status == 0 ? "course_end" : "course_interrupted");
  return status;
}

void Course::Correct() {
  if (!step_open_) {
    presenter_.Ui("no_step_open");
    return;
  }
  const auto r = interpreter_.Run(script::CorrectCommand{}, "correct");
  if (r.kind == play::Result::Kind::Failed) {
    presenter_.HostFailure(r.op, *r.failure);
    return;
  }
  const auto verdict = presenter_.Outcome(step_, r.outcome).verdict;
  progress_.Record(step_, verdict);
  // The module's texts ask to start the step again; here that is `step N`.
  if (verdict == texts::Verdict::GeneralError) {
    presenter_.Ui("restart_step", {{"step", std::to_string(step_)}});
  }
}

bool Course::Confirmed() {
  const Line answer = reader_.Read(texts_.Ui("next_confirm"));
  if (answer.kind != Line::Kind::Text) return false;
  const std::string a = script::Folded(answer.text);
  return a == "o" || a == "oui" || a == "y" || a == "yes";
}

bool Course::Next(bool force) {
  if (!force && progress_.Of(step_) == Status::ToDoAgain) {
    presenter_.Ui("next_not_passed", {{"step", std::to_string(step_)}});
    if (!Confirmed()) {
      presenter_.Ui("next_stay", {{"step", std::to_string(step_)}});
      return false;
    }
  }
  if (step_ >= kLastStep) return true;
  presenter_.Ui("next_step", {{"step", std::to_string(step_ + 1)}});
  Start(step_ + 1);
  return false;
}

void Course::Perform(const script::Command& command, const std::string& name) {
  // Looking needs the application, as the learner's commands do.
  if (!session_.Application() && !script::IsHostCall(command)) {
    presenter_.Ui("no_application");
    return;
  }
  try {
    if (const auto* show = std::get_if<script::ShowCommand>(&command)) {
      ShowSheet(session_, *show, presenter_);
      return;
    }
    if (std::holds_alternative<script::ShapesCommand>(command)) {
      ShowShapes(session_, presenter_, texts_);
      return;
    }
    if (const auto* get = std::get_if<script::GetCommand>(&command)) {
      ShowValue(session_, *get, presenter_, texts_);
      return;
    }
  } catch (const automation::AutomationError& e) {
    presenter_.Refused(name, e);
    return;
  }
  const auto r = interpreter_.Run(command, name);
  switch (r.kind) {
    case play::Result::Kind::Failed:
      if (script::IsHostCall(command)) {
        presenter_.HostFailure(r.op, *r.failure);
      } else {
        presenter_.Refused(name, *r.failure);
        if (const auto* box = std::get_if<script::CheckboxCommand>(&command)) {
          SuggestShapeName(session_, *box, presenter_);
        }
        if (const auto* open = std::get_if<script::OpenCommand>(&command)) {
          SuggestFileName(session_, *open, presenter_);
        }
      }
      break;
    case play::Result::Kind::ScriptError:
    case play::Result::Kind::ExpectFailed:
      if (!r.messages.empty()) presenter_.Say(r.messages);
      break;
    case play::Result::Kind::ExpectHeld:
      presenter_.Ui("expect_held");
      break;
    default:
      if (std::holds_alternative<script::CloseStepCommand>(command)) step_open_ = false;
      if (!r.messages.empty()) presenter_.Say(r.messages);
      break;
  }
}

int Course::Run(std::int32_t first_step) {
  presenter_.Paragraph(texts_.Ui("program"));
  presenter_.Ui("welcome");
  Start(first_step);
  bool interrupted = false;
  while (true) {
    const Line line = reader_.Read(texts_.Ui("prompt", {{"step", std::to_string(step_)}}));
    switch (line.kind) {
      case Line::Kind::End:
        return Finish(0);
      case Line::Kind::Signal:
        return Finish(StatusForSignal(line.signal));
      case Line::Kind::Interrupted:
        // Twice in a row ends the course; once drops the line.
        if (interrupted) return Finish(StatusForSignal(SIGINT));
        interrupted = true;
        presenter_.Ui("interrupt_again");
        continue;
      case Line::Kind::Text:
        break;
    }
    interrupted = false;
    if (script::IsBlankOrComment(line.text)) continue;
    script::Command command;
    std::string name;
    try {
      const auto words = script::SplitWords(line.text);
      name = words.front();
      command = script::ParseCommand(words);
    } catch (const script::SyntaxError& e) {
      presenter_.Say(e.Message());
      continue;
    }
    if (std::holds_alternative<script::QuitCommand>(command)) return Finish(0);
    if (const auto* next = std::get_if<script::NextCommand>(&command)) {
      if (Next(next->force)) return Finish(0);
    } else if (std::holds_alternative<script::TaskCommand>(command)) {
      presenter_.StepHeading(step_);
      presenter_.Task(step_);
    } else if (std::holds_alternative<script::HintCommand>(command)) {
      presenter_.Hint(step_);
    } else if (std::holds_alternative<script::ProgressCommand>(command)) {
      Progress();
    } else if (const auto* help = std::get_if<script::HelpCommand>(&command)) {
      presenter_.Help(help->topic);
    } else if (const auto* s = std::get_if<script::StepCommand>(&command)) {
      if (s->step < kFirstStep || s->step > kLastStep) {
        presenter_.Ui("no_such_step", {{"step", std::to_string(s->step)}});
      } else {
        Start(s->step);
      }
    } else if (std::holds_alternative<script::CorrectCommand>(command)) {
      Correct();
    } else {
      Perform(command, name);
    }
  }
}

}  // namespace

int RunCourse(const CourseOptions& options, texts::Catalogue& texts, std::istream& in,
              std::ostream& out) {
  Course course(options, texts, in, out);
  return course.Run(options.first_step);
}

}  // namespace host::course
