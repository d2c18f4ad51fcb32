#include "host/demo/demo.h"

#include <algorithm>
#include <fstream>
#include <memory>
#include <ostream>

#include "host/output/presenter.h"
#include "host/play/interpreter.h"
#include "host/play/play.h"
#include "host/script/lexer.h"
#include "host/script/script.h"

namespace host::demo {

namespace {

struct Row {
  std::string step, scenario, code, verdict;
  bool held = true;
};

// Plays one scenario for the eye; a row of the summary for each `correct`. A signal that
// `signals` caught stops it before its next line, and is kept in `caught`.
std::vector<Row> Present(const script::Script& s, const std::string& title,
                         const DemoOptions& options, texts::Catalogue& texts, std::ostream& out,
                         std::ostream& err, process::SignalWatch* signals, int& caught) {
  session::Session session(options.session);
  texts.SetPlaceholder("work", session.WorkFolder());
  texts.SetApplicationLanguage(options.session.office_language == 1036 ? "fr" : "en");
  const output::Presenter presenter(texts, out, options.style);
  play::Interpreter interpreter(session, options.style.colour);
  std::vector<Row> rows;
  out << "\n== " << texts.Ui("demo_scenario", {{"name", title}}) << " ==\n";
  bool learner_heading = false;
  for (std::size_t i = 0; i < s.lines.size(); ++i) {
    if ((caught = play::CaughtSignal(signals))) break;
    const auto& line = s.lines[i];
    const auto words = script::SplitWords(line.text);
    const auto r = interpreter.Run(line.command, words.front());
    const auto step = session.CurrentStep();
    if (std::holds_alternative<script::StepCommand>(line.command)) {
      presenter.StepHeading(step);
      presenter.Task(step);
      learner_heading = false;
    } else if (script::IsLearnerAction(line.command)) {
      if (!learner_heading) out << texts.Ui("demo_learner") << "\n";
      learner_heading = true;
      out << "  > " << line.text << "\n";
    }
    switch (r.kind) {
      case play::Result::Kind::Outcome: {
        if (options.verbose) out << interpreter.Line(line.command, r) << "\n";
        const auto f = presenter.Outcome(step, r.outcome);
        if (!r.outcome.complements.empty()) {
          std::string list;
          for (const auto& c : r.outcome.complements)
            list += (list.empty() ? "" : ", ") + c;
          out << texts.Ui("complement", {{"complement", list}}) << "\n";
        }
        rows.push_back({std::to_string(step), title,
                        r.outcome.cause.empty() ? "-" : r.outcome.cause,
                        presenter.VerdictLabel(f.verdict), true});
        learner_heading = false;
        break;
      }
      case play::Result::Kind::Value:
      case play::Result::Kind::Grid:
        out << interpreter.Line(line.command, r) << "\n";
        break;
      case play::Result::Kind::Failed: {
        const bool expected = i + 1 < s.lines.size() &&
                              std::holds_alternative<script::ExpectFailure>(s.lines[i + 1].command);
        presenter.HostFailure(r.op, *r.failure);
        if (!expected) {
          err << line.where.ToString() << ": "
              << texts.Say(texts::Message("unexpected_failure")
                               .With("op", r.op)
                               .With("number", std::to_string(r.failure->Number()))
                               .With("description", r.failure->Description()))
              << "\n";
          if (rows.empty()) rows.push_back({std::to_string(step), title, "-", "-", true});
          rows.back().held = false;
        }
        break;
      }
      case play::Result::Kind::ExpectFailed:
      case play::Result::Kind::ScriptError:
        err << line.where.ToString() << ": " << texts.Say(r.messages) << "\n";
        if (rows.empty()) rows.push_back({std::to_string(step), title, "-", "-", true});
        rows.back().held = false;
        break;
      default:
        break;
    }
  }
  return rows;
}

}  // namespace

std::vector<Scenario> FindScenarios(const std::filesystem::path& folder,
                                    const std::string& language, const std::string& locale) {
  std::vector<Scenario> scenarios;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (entry.path().extension() != ".scn") continue;
    Scenario s{entry.path(), entry.path().stem().string()};
    // The variant of the locale, when the scenario types entries that depend on it.
    const auto variant = folder / locale / entry.path().filename();
    if (std::filesystem::is_regular_file(variant, ec)) s.file = variant;
    std::ifstream in(s.file);
    const std::string mark = "# " + language + ": ";
    for (std::string line; std::getline(in, line) && line.starts_with("#");) {
      if (line.starts_with(mark)) {
        s.title = line.substr(mark.size());
        break;
      }
    }
    scenarios.push_back(std::move(s));
  }
  std::sort(scenarios.begin(), scenarios.end(),
            [](const Scenario& a, const Scenario& b) { return a.file < b.file; });
  return scenarios;
}

int RunDemo(const std::vector<Scenario>& scenarios, const DemoOptions& options,
            texts::Catalogue& texts, std::ostream& out, std::ostream& err) {
  std::vector<script::Script> scripts;
  for (const auto& s : scenarios) {
    std::ifstream in(s.file, std::ios::binary);
    if (!in) {
      err << texts.Say(texts::Message("cannot_read").With("file", s.file.string())) << "\n";
      return play::kScriptError;
    }
    scripts.push_back(script::ReadScript(in, s.file.string()));
    for (const auto& p : scripts.back().problems)
      err << p.where.ToString() << ": " << texts.Say(p.message) << "\n";
    if (!scripts.back().problems.empty()) return play::kScriptError;
  }
  const output::Presenter presenter(texts, out, options.style);
  presenter.Paragraph(texts.Ui("program"));
  presenter.Ui("demo_heading");
  const auto signals =
      options.catch_signals
          ? std::make_unique<process::SignalWatch>(process::SignalWatch::Calls::Restarted)
          : nullptr;
  int caught = 0;
  std::vector<Row> rows;
  for (std::size_t i = 0; i < scenarios.size() && !caught; ++i) {
    try {
      const auto r =
          Present(scripts[i], scenarios[i].title, options, texts, out, err, signals.get(), caught);
      rows.insert(rows.end(), r.begin(), r.end());
    } catch (const std::exception& e) {
      err << scenarios[i].file.string() << ": " << e.what() << "\n";
      rows.push_back({"-", scenarios[i].title, "-", "-", false});
    }
  }
  out << "\n" << texts.Ui("demo_summary") << "\n\n";
  // The scenario's title last, where a narrow terminal wraps it within its column.
  std::vector<std::vector<std::string>> table = {
      {texts.Ui("demo_column_step"), texts.Ui("demo_column_outcome"),
       texts.Ui("demo_column_verdict"), texts.Ui("demo_column_check"),
       texts.Ui("demo_column_scenario")}};
  std::size_t held = 0;
  for (const auto& r : rows) {
    held += r.held;
    table.push_back({r.step, r.code, r.verdict,
                     texts.Ui(r.held ? "demo_check_ok" : "demo_check_failed"), r.scenario});
  }
  presenter.Table(table);
  out << "\n"
      << texts.Ui("demo_total",
                  {{"passed", std::to_string(held)}, {"total", std::to_string(rows.size())}})
      << "\n";
  if (caught) {
    out.flush();
    err << "d52807 demo: " << play::Interrupted(texts, caught) << "\n";
    return process::StatusForSignal(caught);
  }
  return held == rows.size() ? play::kAllHeld : play::kSomethingFailed;
}

}  // namespace host::demo
