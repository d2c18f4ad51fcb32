#include "host/texts/catalogue.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace host::texts {

namespace {

using nlohmann::json;

// A text, or an array of lines joined with line feeds.
std::string TextOf(const json& j, const std::string& where) {
  if (j.is_string()) return j.get<std::string>();
  if (j.is_array()) {
    std::string s;
    for (const auto& line : j) {
      if (!line.is_string()) throw TextsError(where + ": lines must be texts");
      if (!s.empty()) s += '\n';
      s += line.get<std::string>();
    }
    return s;
  }
  throw TextsError(where + ": a text or an array of lines expected");
}

std::map<std::string, std::string> TextMap(const json& j, const std::string& where) {
  if (!j.is_object()) throw TextsError(where + ": an object expected");
  std::map<std::string, std::string> m;
  for (const auto& [k, v] : j.items())
    m[k] = TextOf(v, where + "." + k);
  return m;
}

std::int32_t StepNumber(const std::string& s, const std::string& where) {
  std::size_t used = 0;
  int n = 0;
  try {
    n = std::stoi(s, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != s.size() || n < 101 || n > 122) throw TextsError(where + ": bad step " + s);
  return n;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string s;
  for (const auto& i : items)
    s += (s.empty() ? "" : ", ") + i;
  return s;
}

}  // namespace

std::string Substitute(std::string text, const std::map<std::string, std::string>& values) {
  // One pass, so that a value holding "{...}" (a learner's typed text) is kept as it is.
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const auto open = text.find('{', pos);
    const auto close = open == std::string::npos ? open : text.find('}', open);
    if (close == std::string::npos) break;
    const auto it = values.find(text.substr(open + 1, close - open - 1));
    out.append(text, pos, open - pos);
    if (it == values.end()) {
      out += '{';
      pos = open + 1;
    } else {
      out += it->second;
      pos = close + 1;
    }
  }
  out.append(text, pos);
  return out;
}

const std::vector<std::string_view>& Catalogue::RequiredUiKeys() {
  static const std::vector<std::string_view> keys = {"program",
                                                     "step_heading",
                                                     "task_heading",
                                                     "outcome_success",
                                                     "outcome_nuance",
                                                     "outcome_mistake",
                                                     "outcome_general",
                                                     "prompt",
                                                     "welcome",
                                                     "course_end",
                                                     "help_heading",
                                                     "help_course",
                                                     "failure",
                                                     "refused",
                                                     "bad_line",
                                                     "next_step",
                                                     "demo_heading",
                                                     "demo_scenario",
                                                     "demo_learner",
                                                     "demo_summary",
                                                     "demo_column_step",
                                                     "demo_column_scenario",
                                                     "demo_column_outcome",
                                                     "demo_column_verdict",
                                                     "demo_column_check",
                                                     "demo_check_ok",
                                                     "demo_check_failed",
                                                     "demo_total",
                                                     "complement"};
  return keys;
}

Catalogue Catalogue::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TextsError(name + ": cannot be read");
  json j;
  try {
    j = json::parse(in);
  } catch (const json::exception& e) {
    throw TextsError(name + ": " + e.what());
  }
  if (!j.is_object()) throw TextsError(name + ": an object expected");
  Catalogue c;
  try {
    for (const auto& [k, v] : j.at("ui").items())
      c.ui_[k] = TextOf(v, name + ": ui." + k);
    for (const auto& [k, v] : j.at("commands").items()) {
      c.commands_[k] = TextOf(v, name + ": commands." + k);
    }
    c.module_ = TextMap(j.at("module"), name + ": module");
    for (const auto& [k, v] : j.at("structure").items()) {
      StructureGroup g;
      const auto dash = k.find('-');
      g.first = StepNumber(k.substr(0, dash), name + ": structure");
      g.last = dash == std::string::npos ? g.first
                                         : StepNumber(k.substr(dash + 1), name + ": structure");
      g.codes = TextMap(v, name + ": structure." + k);
      c.structure_.push_back(std::move(g));
    }
    for (const auto& [k, v] : j.at("steps").items()) {
      const std::string where = name + ": steps." + k;
      StepTexts s;
      s.title = TextOf(v.at("title"), where + ".title");
      s.task = TextOf(v.at("task"), where + ".task");
      s.feedback = TextMap(v.at("feedback"), where + ".feedback");
      if (v.contains("bravo")) s.bravo = TextMap(v.at("bravo"), where + ".bravo");
      if (!s.feedback.count("success")) throw TextsError(where + ".feedback: no \"success\" text");
      c.steps_[StepNumber(k, where)] = std::move(s);
    }
  } catch (const json::exception& e) {
    throw TextsError(name + ": " + e.what());
  }
  std::vector<std::string> missing;
  for (std::int32_t n = 101; n <= 122; ++n) {
    if (!c.steps_.count(n)) missing.push_back("step " + std::to_string(n));
  }
  for (const auto key : RequiredUiKeys()) {
    if (!c.ui_.count(key)) missing.push_back("ui." + std::string(key));
  }
  for (const char* code : {"AM", "%AL", "AN", "AA", "unknown"}) {
    if (!c.module_.count(code)) missing.push_back("module." + std::string(code));
  }
  if (!missing.empty()) throw TextsError(name + ": missing " + Joined(missing));
  return c;
}

Catalogue Catalogue::LoadLanguage(const std::filesystem::path& folder, std::string_view language) {
  return Load(folder / (std::string(language) + ".json"));
}

const StepTexts* Catalogue::Step(std::int32_t step) const {
  const auto it = steps_.find(step);
  return it == steps_.end() ? nullptr : &it->second;
}

std::vector<std::int32_t> Catalogue::Steps() const {
  std::vector<std::int32_t> v;
  for (const auto& [n, unused] : steps_)
    v.push_back(n);
  return v;
}

Feedback Catalogue::FeedbackFor(std::int32_t step, bool general, const std::string& cause,
                                bool bravo, const std::vector<std::string>& complements) const {
  const std::map<std::string, std::string> values = {
      {"code", cause}, {"complement", Joined(complements)}, {"step", std::to_string(step)}};
  const auto unknown = [&] {
    return Feedback{Verdict::Unknown, Fill(module_.at("unknown"), values)};
  };
  if (general) {
    if (const auto it = module_.find(cause); it != module_.end() && cause != "unknown") {
      return {Verdict::GeneralError, Fill(it->second, values)};
    }
    for (const auto& g : structure_) {
      if (step < g.first || step > g.last) continue;
      if (const auto it = g.codes.find(cause); it != g.codes.end()) {
        return {Verdict::GeneralError, Fill(it->second, values)};
      }
    }
    return unknown();
  }
  const StepTexts* s = Step(step);
  if (!s) return unknown();
  if (const auto it = s->bravo.find(cause);
      it != s->bravo.end() && (bravo || !s->feedback.count(cause))) {
    return {Verdict::Nuance, Fill(it->second, values)};
  }
  // "success" names the texts of no code; a module that answered it literally is unknown.
  if (cause == "success") return unknown();
  const auto it = s->feedback.find(cause.empty() ? "success" : cause);
  if (it == s->feedback.end()) return unknown();
  return {cause.empty() ? Verdict::Success : Verdict::Mistake, Fill(it->second, values)};
}

std::string Catalogue::Ui(std::string_view key,
                          const std::map<std::string, std::string>& values) const {
  const auto it = ui_.find(key);
  return it == ui_.end() ? std::string(key) : Fill(it->second, values);
}

std::string Catalogue::Task(std::int32_t step) const {
  const StepTexts* s = Step(step);
  return s ? Fill(s->task, {{"step", std::to_string(step)}}) : std::string();
}

std::string Catalogue::Fill(const std::string& text,
                            std::map<std::string, std::string> values) const {
  values.insert(placeholders_.begin(), placeholders_.end());
  return Substitute(text, values);
}

std::string Catalogue::CommandHelp(std::string_view command) const {
  const auto it = commands_.find(command);
  return it == commands_.end() ? std::string() : it->second;
}

}  // namespace host::texts
