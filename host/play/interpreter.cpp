#include "host/play/interpreter.h"

#include <cmath>
#include <type_traits>

#include "engine/spreadsheet/learner.h"
#include "host/output/grid.h"
#include "host/session/inspect.h"
#include "host/session/learner_actions.h"
#include "host/session/session.h"
#include "platform/runtime/convert.h"

namespace host::play {

namespace {

namespace hs = host::script;
using automation::Variant;

const char* Bool(bool b) {
  return b ? "True" : "False";
}

// A word as a script would write it: in double quotes when it holds a space or a quote.
std::string ShellWord(const std::string& word) {
  if (word.find_first_of(" \t\"") == std::string::npos) return word;
  std::string s = "\"";
  for (const char c : word) {
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  return s + "\"";
}

Result Failed(std::string op, const automation::AutomationError& e) {
  Result r;
  r.kind = Result::Kind::Failed;
  r.op = std::move(op);
  r.failure = e;
  return r;
}

Result Message(Result::Kind kind, std::vector<texts::Message> messages = {}) {
  Result r;
  r.kind = kind;
  r.messages = std::move(messages);
  return r;
}

std::string Describe(const hs::ExpectedValue& e) {
  using K = hs::ExpectedValue::Kind;
  switch (e.kind) {
    case K::Text:
      return "text=" + output::JsonString(e.text);
    case K::Number:
      return "number=" +
             automation::FormatDouble(e.number, automation::RegionalSettings::UnitedStates());
    case K::Boolean:
      return std::string("bool=") + Bool(e.boolean);
    case K::Null:
      return "null";
    case K::Empty:
      return "empty";
    case K::Error:
      return "error=" + std::to_string(static_cast<int>(e.number));
    case K::Date: {
      const auto d = automation::CivilFromSerial(e.number);
      char buf[16];
      std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
      return std::string("date=") + buf;
    }
  }
  return "?";
}

bool Matches(const Variant& v, const hs::ExpectedValue& e) {
  using K = hs::ExpectedValue::Kind;
  switch (e.kind) {
    case K::Text:
      return v.IsString() && v.AsString() == e.text;
    case K::Number:
      return v.IsNumber() &&
             automation::ToDouble(v, automation::RegionalSettings::UnitedStates()) == e.number;
    case K::Boolean:
      return v.IsBoolean() && v.AsBoolean() == e.boolean;
    case K::Null:
      return v.IsNull();
    case K::Empty:
      return v.IsEmpty();
    case K::Error:
      return v.IsError() && static_cast<double>(v.AsError()) == e.number;
    case K::Date:
      return v.IsDate() && v.AsDate().serial == e.number;
  }
  return false;
}

}  // namespace

Interpreter::Interpreter(session::Session& session, bool terminal)
    : session_(session), terminal_(terminal) {}

Result Interpreter::Run(const hs::Command& command, std::string_view name) {
  const bool is_expect = std::holds_alternative<hs::ExpectOutcome>(command) ||
                         std::holds_alternative<hs::ExpectFailure>(command) ||
                         std::holds_alternative<hs::ExpectValue>(command);
  Result r;
  try {
    r = std::visit(
        [&](const auto& c) -> Result {
          using T = std::decay_t<decltype(c)>;
          if constexpr (std::is_same_v<T, hs::StepCommand>) {
            session_.Step(c.step);
            return {};
          } else if constexpr (std::is_same_v<T, hs::CorrectCommand>) {
            Result o;
            o.kind = Result::Kind::Outcome;
            o.outcome = session_.Correct();
            last_outcome_ = o.outcome;
            return o;
          } else if constexpr (std::is_same_v<T, hs::CloseStepCommand>) {
            session_.CloseStep();
            return {};
          } else if constexpr (std::is_same_v<T, hs::QuitCommand>) {
            session_.Quit();
            return {};
          } else if constexpr (std::is_same_v<T, hs::ExpectOutcome> ||
                               std::is_same_v<T, hs::ExpectFailure> ||
                               std::is_same_v<T, hs::ExpectValue>) {
            return Expect(c);
          } else if constexpr (std::is_same_v<T, hs::GetCommand>) {
            return Get(c);
          } else if constexpr (std::is_same_v<T, hs::ShowCommand>) {
            return Show(c);
          } else if (hs::IsCourseOnly(command)) {
            return Message(Result::Kind::CourseOnly);
          } else {
            Result done;
            if (auto asked = session::Perform(session_, command)) {
              done.messages.push_back(std::move(*asked));
            }
            return done;
          }
        },
        command);
  } catch (const session::CallFailure& f) {
    r = Failed(f.Op(), f.Error());
  } catch (const session::ArgumentError& e) {
    r = Message(Result::Kind::ScriptError, {e.Message()});
  } catch (const automation::AutomationError& e) {
    r = Failed(std::string(name), e);
  } catch (const std::exception& e) {
    // Not a failure the platform reports: a fault of ours, said as such, without ending the run.
    r = Message(Result::Kind::ScriptError, {texts::Message("internal_error")
                                                .With("command", std::string(name))
                                                .With("text", e.what())});
  }
  if (!is_expect) {
    previous_ran_ = true;
    previous_failure_ = r.failure;
  }
  return r;
}

Result Interpreter::Expect(const hs::ExpectOutcome& e) const {
  if (!last_outcome_)
    return Message(Result::Kind::ExpectFailed, {texts::Message("no_outcome_yet")});
  const auto& o = *last_outcome_;
  std::vector<texts::Message> why;
  auto differ = [&](const std::string& what, const std::string& got, const std::string& wanted) {
    why.push_back(
        texts::Message("differs").With("what", what).With("got", got).With("wanted", wanted));
  };
  if (e.general && *e.general != o.general) differ("general", Bool(o.general), Bool(*e.general));
  if (e.cause && *e.cause != o.cause) {
    differ("cause", output::JsonString(o.cause), output::JsonString(*e.cause));
  }
  if (e.bravo && *e.bravo != o.bravo) differ("bravo", Bool(o.bravo), Bool(*e.bravo));
  if (e.complements && static_cast<std::size_t>(*e.complements) != o.complements.size()) {
    differ("complements", std::to_string(o.complements.size()), std::to_string(*e.complements));
  }
  for (std::size_t i = 0; i < e.complement.size(); ++i) {
    const std::string got = i < o.complements.size() ? output::JsonString(o.complements[i]) : "-";
    if (i >= o.complements.size() || o.complements[i] != e.complement[i]) {
      differ("complement " + std::to_string(i + 1), got, output::JsonString(e.complement[i]));
    }
  }
  const auto kind = why.empty() ? Result::Kind::ExpectHeld : Result::Kind::ExpectFailed;
  return Message(kind, std::move(why));
}

Result Interpreter::Expect(const hs::ExpectFailure& e) const {
  if (!previous_ran_)
    return Message(Result::Kind::ExpectFailed, {texts::Message("no_command_yet")});
  if (!previous_failure_) {
    return Message(Result::Kind::ExpectFailed, {texts::Message("previous_did_not_fail")});
  }
  std::vector<texts::Message> why;
  if (e.number && *e.number != previous_failure_->Number()) {
    why.push_back(texts::Message("differs")
                      .With("what", "number")
                      .With("got", std::to_string(previous_failure_->Number()))
                      .With("wanted", std::to_string(*e.number)));
  }
  if (e.source_prefix && !previous_failure_->Source().starts_with(*e.source_prefix)) {
    why.push_back(texts::Message("source_differs")
                      .With("got", output::JsonString(previous_failure_->Source()))
                      .With("wanted", output::JsonString(*e.source_prefix)));
  }
  const auto kind = why.empty() ? Result::Kind::ExpectHeld : Result::Kind::ExpectFailed;
  return Message(kind, std::move(why));
}

Result Interpreter::Expect(const hs::ExpectValue& e) {
  Variant v;
  try {
    v = session::ReadProperty(session_, e.target, e.property);
  } catch (const automation::AutomationError& err) {
    return Message(Result::Kind::ExpectFailed, {texts::Message("unreadable")
                                                    .With("what", e.target.text + " " + e.property)
                                                    .With("number", std::to_string(err.Number()))
                                                    .With("description", err.Description())});
  }
  if (Matches(v, e.expected)) return Message(Result::Kind::ExpectHeld);
  return Message(Result::Kind::ExpectFailed,
                 {texts::Message("differs")
                      .With("what", e.target.text + " " + e.property)
                      .With("got", output::RenderValue(v, session_.Regional()))
                      .With("wanted", Describe(e.expected))});
}

Result Interpreter::Get(const hs::GetCommand& g) {
  Result r;
  r.kind = Result::Kind::Value;
  r.op = "get";
  r.target = g.target.text;
  r.property = g.property;
  r.rendered = output::RenderValue(session::ReadProperty(session_, g.target, g.property),
                                   session_.Regional());
  return r;
}

Result Interpreter::Show(const hs::ShowCommand& s) {
  const auto& learner = session_.Learner();
  const std::string reference =
      s.range ? s.range->ToString() : output::AreaToShow(learner.Inspect()->ActiveSheet()).area;
  Result r;
  r.kind = Result::Kind::Grid;
  r.text =
      output::RenderGrid(learner.Range(reference),
                         {.attributes = terminal_, .colour = terminal_, .formulas = s.formulas})
          .text;
  return r;
}

std::string Interpreter::Line(const hs::Command& command, const Result& r) const {
  const std::string step = std::to_string(session_.CurrentStep());
  switch (r.kind) {
    case Result::Kind::Done:
      if (std::holds_alternative<hs::StepCommand>(command)) return "init step=" + step + " ok";
      if (std::holds_alternative<hs::CloseStepCommand>(command))
        return "close step=" + step + " ok";
      if (std::holds_alternative<hs::QuitCommand>(command)) return "quit step=" + step + " ok";
      return {};
    case Result::Kind::Outcome:
      return output::OutcomeLine(session_.CurrentStep(), r.outcome);
    case Result::Kind::Value:
      return output::ValueLine(ShellWord(r.target), r.property, r.rendered);
    case Result::Kind::Failed:
      return output::FailureLine(session_.CurrentStep(), r.op, *r.failure);
    case Result::Kind::Grid:
      return r.text;
    default:
      return {};
  }
}

}  // namespace host::play
