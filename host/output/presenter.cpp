#include "host/output/presenter.h"

#include <algorithm>
#include <ostream>

#include "host/output/display_width.h"
#include "host/output/table.h"
#include "host/script/colours.h"
#include "host/script/commands.h"

namespace host::output {

namespace {

// The module's composed sources hold line breaks; a message to the learner stays one line.
std::string OneLine(const std::string& s) {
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

// A command's name as the help of a language shows it: its first French name in French.
std::string ShownName(const script::Usage& u, const std::string& language) {
  if (language == "fr" && !u.aliases.empty()) return std::string(u.aliases.front());
  return std::string(u.name);
}

}  // namespace

void Presenter::Paragraph(const std::string& text) const {
  out_ << Wrap(text, style_.width) << "\n";
}

void Presenter::Ui(std::string_view key, const std::map<std::string, std::string>& values) const {
  Paragraph(texts_.Ui(key, values));
}

void Presenter::Say(const texts::Message& message) const {
  Paragraph(texts_.Say(message));
}

void Presenter::Say(const std::vector<texts::Message>& messages) const {
  Paragraph(texts_.Say(messages));
}

void Presenter::Table(const std::vector<std::vector<std::string>>& rows) const {
  out_ << RenderTable(rows, style_.width);
}

void Presenter::StepHeading(std::int32_t step) const {
  const auto* s = texts_.Step(step);
  out_ << "\n"
       << Paint(Wrap(texts_.Ui("step_heading",
                               {{"step", std::to_string(step)}, {"title", s ? s->title : "?"}}),
                     style_.width),
                Ink::Strong, style_)
       << "\n";
}

void Presenter::Task(std::int32_t step) const {
  Ui("task_heading");
  Paragraph(texts_.Task(step));
  Ui("hint_available");
}

void Presenter::Hint(std::int32_t step) const {
  Ui("hint_heading");
  Paragraph(texts_.Hint(step));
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

std::string Presenter::PaintedVerdict(texts::Verdict v) const {
  const Ink ink = v == texts::Verdict::Success  ? Ink::Good
                  : v == texts::Verdict::Nuance ? Ink::Warning
                                                : Ink::Bad;
  return Paint(VerdictLabel(v), ink, style_);
}

texts::Feedback Presenter::Outcome(std::int32_t step, const output::Outcome& o) const {
  const auto f = texts_.FeedbackFor(step, o.general, o.cause, o.bravo, o.complements);
  // Wrapped with the plain label, so that the colour's codes take no room.
  const std::string plain = "[" + VerdictLabel(f.verdict) + "]";
  std::string text = Wrap(plain + " " + f.text, style_.width);
  text.replace(0, plain.size(), "[" + PaintedVerdict(f.verdict) + "]");
  out_ << text << "\n";
  return f;
}

void Presenter::HostFailure(const std::string& op, const automation::AutomationError& e) const {
  Ui("failure", {{"op", op},
                 {"number", std::to_string(e.Number())},
                 {"source", OneLine(e.Source())},
                 {"description", OneLine(e.Description())}});
}

void Presenter::Refused(const std::string& command, const automation::AutomationError& e) const {
  Ui("refused", {{"command", command},
                 {"number", std::to_string(e.Number())},
                 {"description", OneLine(e.Description())}});
}

void Presenter::Help(const std::string& topic) const {
  if (topic.empty() || topic == "all") {
    HelpList(topic == "all");
  } else if (topic == "colours") {
    HelpColours();
  } else {
    HelpCommand(topic);
  }
}

void Presenter::HelpList(bool all) const {
  using script::Audience;
  auto section = [&](const char* heading, std::initializer_list<Audience> audiences) {
    out_ << "\n" << Paint(Wrap(texts_.Ui(heading), style_.width), Ink::Strong, style_) << "\n";
    std::vector<std::vector<std::string>> rows;
    std::size_t name_width = 0;
    for (const auto& u : script::Usages()) {
      if (std::find(audiences.begin(), audiences.end(), u.audience) == audiences.end()) continue;
      const auto* c = texts_.Command(u.name);
      rows.push_back(
          {all && c ? c->syntax : ShownName(u, texts_.Language()), c ? c->summary : std::string()});
      name_width = std::max(name_width, DisplayWidth(rows.back()[0]));
    }
    for (const auto& row : rows) {
      if (name_width + 4 > 30) {
        // Long syntaxes: the summary on a line of its own.
        Paragraph("  " + row[0]);
        Paragraph("      " + row[1]);
      } else {
        Paragraph("  " + row[0] + std::string(name_width + 2 - DisplayWidth(row[0]), ' ') + row[1]);
      }
    }
  };
  section("help_course_heading", {Audience::Course});
  section("help_learner_heading",
          all ? std::initializer_list<Audience>{Audience::Learner, Audience::More}
              : std::initializer_list<Audience>{Audience::Learner});
  out_ << "\n";
  Ui(all ? "help_all_more" : "help_more");
}

void Presenter::HelpCommand(const std::string& name) const {
  const script::Usage* u = script::FindCommand(name);
  const auto* c = texts_.Command(name);
  if (!u || !c) return;
  out_ << Paint(Wrap(c->syntax, style_.width), Ink::Strong, style_) << "\n";
  Paragraph("  " + (c->details.empty() ? c->summary : c->details));
  Paragraph("  " + texts_.Ui("help_example", {{"example", c->example}}));
  std::string names = std::string(u->name);
  for (const auto alias : u->aliases)
    names += ", " + std::string(alias);
  Paragraph("  " + texts_.Ui("help_names", {{"names", names}}));
  if (u->audience == script::Audience::Scenario) Paragraph("  " + texts_.Ui("help_scenario_only"));
}

void Presenter::HelpColours() const {
  Ui("help_colours_heading");
  const bool french = texts_.Language() == "fr";
  std::vector<std::string> items;
  for (const auto& c : script::Palette()) {
    items.push_back(std::string(french ? c.french : c.english) + " (" + std::to_string(c.index) +
                    ")");
  }
  std::string all;
  for (const auto& item : items)
    all += (all.empty() ? "" : ", ") + item;
  Paragraph("  " + all + ".");
}

}  // namespace host::output
