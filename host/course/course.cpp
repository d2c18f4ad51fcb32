#include "host/course/course.h"

#include <ostream>

#include "host/course/line_reader.h"
#include "host/output/presenter.h"
#include "host/play/interpreter.h"
#include "host/script/lexer.h"
#include "host/script/script.h"

namespace host::course {

namespace {

constexpr std::int32_t kLastStep = 122;

}  // namespace

int RunCourse(const CourseOptions& options, texts::Catalogue& texts, std::istream& in,
              std::ostream& out) {
  session::Session session(options.session);
  texts.SetPlaceholder("work", session.WorkFolder());
  const output::Presenter presenter(texts, out);
  play::Interpreter interpreter(session, options.terminal);
  LineReader reader(in, out, options.interactive);

  out << texts.Ui("program") << "\n" << texts.Ui("welcome") << "\n";
  auto start = [&](std::int32_t step) {
    presenter.StepHeading(step);
    presenter.Task(step);
    const auto r = interpreter.Run(script::StepCommand{step}, "step");
    if (r.kind == play::Result::Kind::Failed) presenter.HostFailure(r.op, *r.failure);
  };
  auto finish = [&] {
    const auto r = interpreter.Run(script::QuitCommand{}, "quit");
    if (r.kind == play::Result::Kind::Failed) presenter.HostFailure(r.op, *r.failure);
    out << texts.Ui("course_end") << "\n";
  };

  std::int32_t step = options.first_step;
  start(step);
  int line_number = 0;
  while (true) {
    const auto line = reader.Read(texts.Ui("prompt", {{"step", std::to_string(step)}}));
    if (!line) break;
    ++line_number;
    if (script::IsBlankOrComment(*line)) continue;
    script::Command command;
    std::string name;
    try {
      const auto words = script::SplitWords(*line);
      name = words.front();
      command = script::ParseCommand(words);
    } catch (const script::SyntaxError& e) {
      presenter.BadLine(line_number, e.what());
      continue;
    }
    if (std::holds_alternative<script::QuitCommand>(command)) {
      finish();
      return 0;
    }
    if (std::holds_alternative<script::NextCommand>(command)) {
      if (step >= kLastStep) {
        finish();
        return 0;
      }
      out << texts.Ui("next_step", {{"step", std::to_string(step + 1)}}) << "\n";
      start(++step);
      continue;
    }
    if (std::holds_alternative<script::TaskCommand>(command)) {
      presenter.StepHeading(step);
      presenter.Task(step);
      continue;
    }
    if (std::holds_alternative<script::HelpCommand>(command)) {
      presenter.Help();
      continue;
    }
    if (const auto* s = std::get_if<script::StepCommand>(&command)) {
      if (!texts.Step(s->step)) {
        presenter.BadLine(line_number, "no step " + std::to_string(s->step) + " in the course");
        continue;
      }
      start(step = s->step);
      continue;
    }
    const auto r = interpreter.Run(command, name);
    switch (r.kind) {
      case play::Result::Kind::Outcome:
        presenter.Outcome(step, r.outcome);
        break;
      case play::Result::Kind::Value:
      case play::Result::Kind::Grid:
        out << interpreter.Line(command, r) << (r.kind == play::Result::Kind::Grid ? "" : "\n");
        break;
      case play::Result::Kind::Failed:
        if (script::IsHostCall(command)) {
          presenter.HostFailure(r.op, *r.failure);
        } else {
          presenter.Refused(name, *r.failure);
        }
        break;
      case play::Result::Kind::ScriptError:
      case play::Result::Kind::ExpectFailed:
        presenter.BadLine(line_number, r.text);
        break;
      default:
        break;
    }
  }
  finish();
  return 0;
}

}  // namespace host::course
