#include "host/texts/catalogue.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string_view>

#include "platform/runtime/text.h"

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

// A part of the file that may be left out: an empty object then.
const json& Part(const json& j, const char* key) {
  static const json empty = json::object();
  return j.contains(key) ? j.at(key) : empty;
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

json FromRapidJson(const rapidjson::Value& v) {
  switch (v.GetType()) {
    case rapidjson::kNullType:
      return nullptr;
    case rapidjson::kFalseType:
      return false;
    case rapidjson::kTrueType:
      return true;
    case rapidjson::kStringType:
      return std::string(v.GetString(), v.GetStringLength());
    case rapidjson::kNumberType:
      if (v.IsInt64()) return v.GetInt64();
      if (v.IsUint64()) return v.GetUint64();
      return v.GetDouble();
    case rapidjson::kArrayType: {
      json a = json::array();
      for (const auto& item : v.GetArray())
        a.push_back(FromRapidJson(item));
      return a;
    }
    case rapidjson::kObjectType: {
      json o = json::object();
      for (const auto& m : v.GetObject())
        o[std::string(m.name.GetString(), m.name.GetStringLength())] = FromRapidJson(m.value);
      return o;
    }
  }
  return nullptr;
}

// The files are parsed with RapidJSON, which reads them many times faster than nlohmann's
// parser (whose lexer was a third of a short run's work), then held as nlohmann's json.
json ReadObject(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::ifstream in(file, std::ios::binary);
  if (!in) throw TextsError(name + ": cannot be read");
  std::ostringstream bytes;
  if (in.peek() != std::char_traits<char>::eof()) bytes << in.rdbuf();
  if (in.bad()) throw TextsError(name + ": cannot be read");
  std::string text = std::move(bytes).str();
  if (const auto bad = automation::text::FirstInvalidUtf8(text); bad != std::string::npos) {
    throw TextsError(name + ": parse error at byte " + std::to_string(bad) + ": not UTF-8");
  }
  // Parsed in place: the texts are cut out of the file's own bytes.
  const std::size_t bom = std::string_view(text).starts_with("\xEF\xBB\xBF") ? 3 : 0;
  rapidjson::Document d;
  d.ParseInsitu(text.data() + bom);
  if (d.HasParseError()) {
    throw TextsError(name + ": parse error at byte " + std::to_string(d.GetErrorOffset()) + ": " +
                     rapidjson::GetParseError_En(d.GetParseError()));
  }
  if (!d.IsObject()) throw TextsError(name + ": an object expected");
  return FromRapidJson(d);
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
  static const std::vector<std::string_view> keys = {
      "program",
      "welcome",
      "prompt",
      "step_heading",
      "task_heading",
      "hint_available",
      "hint_heading",
      "outcome_success",
      "outcome_nuance",
      "outcome_mistake",
      "outcome_general",
      "failure",
      "refused",
      "no_step_open",
      "no_such_step",
      "no_application",
      "next_step",
      "next_not_passed",
      "next_confirm",
      "next_stay",
      "interrupt_again",
      "summary_heading",
      "course_end",
      "course_interrupted",
      "progress_column_step",
      "progress_column_title",
      "progress_column_status",
      "progress_totals",
      "status_passed",
      "status_remark",
      "status_again",
      "status_not_tried",
      "expect_held",
      "show_heading",
      "show_formula",
      "show_note",
      "show_notes_legend",
      "show_cut_text",
      "show_cut_area",
      "show_more_data",
      "shapes_heading",
      "shapes_none",
      "shapes_column_name",
      "shapes_column_kind",
      "shapes_column_state",
      "shapes_column_caption",
      "shape_rectangle",
      "shape_oval",
      "shape_line",
      "shape_text_box",
      "shape_check_box",
      "check_box_on",
      "check_box_off",
      "check_box_mixed",
      "value_empty",
      "value_mixed",
      "value_true",
      "value_false",
      "help_course_heading",
      "help_learner_heading",
      "help_more",
      "help_all_more",
      "help_example",
      "help_names",
      "help_scenario_only",
      "help_colours_heading",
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
      "complement",
      "cli_see_help",
      "cli_help",
      "cli_help_course",
      "cli_help_play",
      "cli_help_demo",
  };
  return keys;
}

std::string TextsError::Said(std::string_view language) const {
  return (language == "fr" ? "les textes du cours sont inutilisables : "
                           : "the course's texts cannot be used: ") +
         std::string(what());
}

Catalogue Catalogue::Load(const std::filesystem::path& file, const std::filesystem::path& overlay) {
  json j = ReadObject(file);
  std::string name = file.string();
  if (!overlay.empty()) {
    j.merge_patch(ReadObject(overlay));
    name += " with " + overlay.string();
  }
  Catalogue c;
  try {
    for (const auto& [k, v] : j.at("ui").items())
      c.ui_[k] = TextOf(v, name + ": ui." + k);
    c.language_ =
        j.contains("language") ? j.at("language").get<std::string>() : file.stem().string();
    for (const auto& [k, v] : j.at("commands").items()) {
      const std::string where = name + ": commands." + k;
      c.commands_[k] = {TextOf(v.at("syntax"), where + ".syntax"),
                        TextOf(v.at("summary"), where + ".summary"),
                        v.contains("details") ? TextOf(v.at("details"), where + ".details") : "",
                        TextOf(v.at("example"), where + ".example")};
    }
    // The parts a language may lack: its messages show as their keys then.
    for (const auto& [k, v] : Part(j, "messages").items())
      c.messages_[k] = TextOf(v, name + ": messages." + k);
    for (const auto& [k, v] : Part(j, "terms").items())
      c.terms_[k] = TextOf(v, name + ": terms." + k);
    for (const auto& [k, v] : Part(j, "application").items())
      c.application_[k] = TextMap(v, name + ": application." + k);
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
      if (v.contains("hint")) s.hint = TextOf(v.at("hint"), where + ".hint");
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
    const auto it = c.steps_.find(n);
    if (it == c.steps_.end()) {
      missing.push_back("step " + std::to_string(n));
    } else if (it->second.hint.empty()) {
      missing.push_back("steps." + std::to_string(n) + ".hint");
    }
  }
  for (const auto key : RequiredUiKeys()) {
    if (!c.ui_.count(key)) missing.push_back("ui." + std::string(key));
  }
  for (const char* code : {"AM", "%AL", "AN", "AA", "unknown"}) {
    if (!c.module_.count(code)) missing.push_back("module." + std::string(code));
  }
  if (!missing.empty()) throw TextsError(name + ": missing " + Joined(missing));
  // The application's words, until the session says which application it runs.
  c.SetApplicationLanguage(c.language_);
  return c;
}

Catalogue Catalogue::LoadLanguage(const std::filesystem::path& folder, std::string_view language,
                                  std::string_view variant) {
  const std::string file = std::string(language) + ".json";
  if (variant.empty()) return Load(folder / file);
  return Load(folder / file, folder / (std::string(variant) + "." + file));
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

std::string Catalogue::Hint(std::int32_t step) const {
  const StepTexts* s = Step(step);
  return s ? Fill(s->hint, {{"step", std::to_string(step)}}) : std::string();
}

const CommandTexts* Catalogue::Command(std::string_view command) const {
  const auto it = commands_.find(command);
  return it == commands_.end() ? nullptr : &it->second;
}

std::string Catalogue::Term(std::string_view key) const {
  const auto it = terms_.find(key);
  return it == terms_.end() ? std::string(key) : it->second;
}

std::string Catalogue::Say(const Message& message) const {
  const auto it = messages_.find(message.key);
  if (it == messages_.end()) return message.Raw();
  std::map<std::string, std::string> values;
  for (const auto& [name, v] : message.values) {
    switch (v.kind) {
      case Message::Value::Kind::Text:
        values[name] = v.text;
        break;
      case Message::Value::Kind::Term:
        values[name] = Term(v.text);
        break;
      case Message::Value::Kind::Syntax: {
        const CommandTexts* c = Command(v.text);
        values[name] = c ? c->syntax : v.text;
        break;
      }
    }
  }
  return Fill(it->second, values);
}

std::string Catalogue::Say(const std::vector<Message>& messages) const {
  std::string s;
  for (const auto& m : messages)
    s += (s.empty() ? "" : "; ") + Say(m);
  return s;
}

void Catalogue::SetApplicationLanguage(const std::string& language) {
  const auto it = application_.find(language);
  if (it == application_.end()) return;
  for (const auto& [k, v] : it->second)
    placeholders_[k] = v;
}

}  // namespace host::texts
