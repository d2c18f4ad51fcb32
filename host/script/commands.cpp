#include "host/script/commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/spreadsheet/constants.h"
#include "host/script/colours.h"
#include "host/script/lexer.h"
#include "host/script/words.h"
#include "platform/runtime/convert.h"

namespace host::script {

namespace {

namespace ss = spreadsheet;
using texts::Message;
using Words = std::vector<std::string>;

[[noreturn]] void Fail(Message message) {
  throw SyntaxError(std::move(message));
}

std::optional<long long> ToInteger(std::string_view s) {
  long long n = 0;
  const char* end = s.data() + s.size();
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto [p, ec] = std::from_chars(s.data(), end, n);
  if (ec != std::errc() || p != end || s.empty()) return std::nullopt;
  return n;
}

std::optional<double> ToNumber(std::string_view s) {
  if (s.empty() || s.size() > 64) return std::nullopt;
  double d = 0;
  const char* end = s.data() + s.size();
  if (s.front() == '+') s.remove_prefix(1);
  const auto [p, ec] = std::from_chars(s.data(), end, d);
  if (ec != std::errc() || p != end || !std::isfinite(d)) return std::nullopt;
  return d;
}

// `what` names the value among the texts' terms.
std::int32_t Integer(const char* what, std::string_view s, long long min, long long max) {
  const auto n = ToInteger(s);
  if (!n || *n < min || *n > max) {
    Fail(Message("bad_integer")
             .Term("what", what)
             .With("text", std::string(s))
             .With("min", std::to_string(min))
             .With("max", std::to_string(max)));
  }
  return static_cast<std::int32_t>(*n);
}

double Number(const char* what, std::string_view s, double min, double max) {
  const auto d = ToNumber(s);
  if (!d || *d < min || *d > max) {
    Fail(Message("bad_number").Term("what", what).With("text", std::string(s)));
  }
  return *d;
}

template <class T>
using Keywords = std::vector<std::pair<std::string_view, T>>;

template <class T>
T Choice(const char* what, std::string_view s, const Keywords<T>& choices) {
  std::string names;
  for (const auto& [name, value] : choices) {
    if (NamesKeyword(s, name)) return value;
    names += names.empty() ? "" : "|";
    names += name;
  }
  Fail(
      Message("bad_choice").Term("what", what).With("text", std::string(s)).With("choices", names));
}

// The keywords of the format options whose values `get` reads back as numbers.
const Keywords<std::int32_t>& UnderlineKeywords() {
  static const Keywords<std::int32_t> k = {{"none", ss::xlUnderlineStyleNone},
                                           {"single", ss::xlUnderlineStyleSingle},
                                           {"double", ss::xlUnderlineStyleDouble}};
  return k;
}

const Keywords<std::int32_t>& HorizontalKeywords() {
  static const Keywords<std::int32_t> k = {{"general", ss::xlGeneral}, {"left", ss::xlLeft},
                                           {"center", ss::xlCenter},   {"right", ss::xlRight},
                                           {"fill", ss::xlFill},       {"justify", ss::xlJustify}};
  return k;
}

const Keywords<std::int32_t>& VerticalKeywords() {
  static const Keywords<std::int32_t> k = {
      {"top", ss::xlTop}, {"center", ss::xlCenter}, {"bottom", ss::xlBottom}};
  return k;
}

const Keywords<std::int32_t>& LineStyleKeywords() {
  static const Keywords<std::int32_t> k = {{"continuous", ss::xlContinuous},
                                           {"dash", ss::xlDash},
                                           {"dot", ss::xlDot},
                                           {"double", ss::xlDouble},
                                           {"none", ss::xlLineStyleNone}};
  return k;
}

const Keywords<std::int32_t>& WeightKeywords() {
  static const Keywords<std::int32_t> k = {{"hairline", ss::xlHairline},
                                           {"thin", ss::xlThin},
                                           {"medium", ss::xlMedium},
                                           {"thick", ss::xlThick}};
  return k;
}

const Keywords<std::int32_t>& PatternKeywords() {
  static const Keywords<std::int32_t> k = {{"solid", ss::xlSolid},
                                           {"none", ss::xlPatternNone},
                                           {"gray50", ss::xlGray50},
                                           {"gray25", ss::xlGray25}};
  return k;
}

bool OnOff(const char* what, std::string_view s) {
  return Choice<bool>(what, s, {{"on", true}, {"off", false}});
}

bool TrueFalse(const char* what, std::string_view s) {
  return Choice<bool>(what, s, {{"True", true}, {"False", false}});
}

// 1 to 56, a palette name in either language, or the word for no colour (English or French).
std::int32_t ColorIndex(const char* what, std::string_view s, std::string_view none_word,
                        std::int32_t none_value) {
  const std::string folded = Folded(s);
  if (folded == none_word || (none_word == "auto" && folded == "automatique") ||
      (none_word == "none" && (folded == "aucune" || folded == "aucun"))) {
    return none_value;
  }
  if (ToInteger(s)) return Integer(what, s, 1, 56);
  if (const auto named = ColourByName(s)) return *named;
  Fail(Message("bad_colour")
           .Term("what", what)
           .With("text", std::string(s))
           .With("none", std::string(none_word)));
}

// The words from `first` on as KEY=VALUE pairs, each key at most once (or repeated, when
// `repeatable` says so), each handled by its entry in `handlers`.
void Options(const Words& w, std::size_t first,
             const std::map<std::string, std::function<void(const std::string&)>>& handlers,
             const std::set<std::string>& repeatable = {}) {
  std::set<std::string> seen;
  for (std::size_t i = first; i < w.size(); ++i) {
    const auto eq = w[i].find('=');
    std::string key = w[i].substr(0, eq);
    auto h = handlers.find(key);
    if (eq != std::string::npos && h == handlers.end()) {
      // The key in French, or in another letter case.
      h = std::find_if(handlers.begin(), handlers.end(),
                       [&](const auto& entry) { return NamesKeyword(key, entry.first); });
      if (h != handlers.end()) key = h->first;
    }
    if (eq == std::string::npos || h == handlers.end()) {
      std::string keys;
      for (const auto& [k, unused] : handlers)
        keys += (keys.empty() ? "" : ", ") + k + "=";
      Fail(Message("unknown_option").With("text", w[i]).With("keys", keys));
    }
    if (!seen.insert(key).second && !repeatable.count(key)) {
      Fail(Message("option_twice").With("key", key));
    }
    h->second(w[i].substr(eq + 1));
  }
}

// `command` names the command whose syntax the message shows.
void Arity(const Words& w, std::size_t min, std::size_t max, const char* command) {
  const std::size_t n = w.size() - 1;
  if (n < min) Fail(Message("missing_argument").Syntax("syntax", command));
  if (n > max) Fail(Message("too_many_arguments").Syntax("syntax", command));
}

// Like Arity for a command whose words from `first` on, but the last `kept`, are one text
// (a name, a path, a sentence): too many words are most often such a text typed without
// its quotes, and the message shows the line with them.
void ArityOfText(const Words& w, std::size_t min, std::size_t max, const char* command,
                 std::size_t first, std::size_t kept = 0) {
  if (w.size() - 1 <= max || w.size() < first + kept + 2) {
    Arity(w, min, max, command);
    return;
  }
  const std::size_t last = w.size() - kept;  // one past the text
  std::string text = w[first];
  for (std::size_t i = first + 1; i < last; ++i)
    text += " " + w[i];
  std::string line;
  for (std::size_t i = 0; i < first; ++i)
    line += w[i] + " ";
  line += Typed(text);
  for (std::size_t i = last; i < w.size(); ++i)
    line += " " + w[i];
  Fail(Message("too_many_words_quotes").Syntax("syntax", command).With("line", line));
}

[[noreturn]] void BadForm(const char* command) {
  Fail(Message("bad_form").Syntax("syntax", command));
}

std::string NonEmpty(const char* what, const std::string& s) {
  if (s.empty()) Fail(Message("empty_value").Term("what", what));
  return s;
}

FontOptions ParseFont(const Words& w, std::size_t first) {
  FontOptions f;
  Options(
      w, first,
      {{"name", [&](const std::string& v) { f.name = NonEmpty("font_name", v); }},
       {"size", [&](const std::string& v) { f.size = Number("font_size", v, 1, 409); }},
       {"bold", [&](const std::string& v) { f.bold = OnOff("bold", v); }},
       {"italic", [&](const std::string& v) { f.italic = OnOff("italic", v); }},
       {"strike", [&](const std::string& v) { f.strikethrough = OnOff("strike", v); }},
       {"super", [&](const std::string& v) { f.superscript = OnOff("super", v); }},
       {"sub", [&](const std::string& v) { f.subscript = OnOff("sub", v); }},
       {"underline",
        [&](const std::string& v) { f.underline = Choice("underline", v, UnderlineKeywords()); }},
       {"color", [&](const std::string& v) {
          f.color = ColorIndex("colour", v, "auto", ss::xlColorIndexAutomatic);
        }}});
  return f;
}

std::vector<std::int32_t> ParseEdges(std::string_view s) {
  std::vector<std::int32_t> edges;
  auto add = [&](std::initializer_list<std::int32_t> list) {
    for (const auto e : list) {
      if (std::find(edges.begin(), edges.end(), e) == edges.end()) edges.push_back(e);
    }
  };
  std::size_t start = 0;
  while (true) {
    const auto comma = s.find(',', start);
    const auto part = s.substr(start, comma == std::string_view::npos ? s.npos : comma - start);
    using E = std::initializer_list<std::int32_t>;
    const int which = Choice<int>("edges", part,
                                  {{"outline", 0},
                                   {"inside", 1},
                                   {"all", 2},
                                   {"none", 3},
                                   {"left", 4},
                                   {"right", 5},
                                   {"top", 6},
                                   {"bottom", 7},
                                   {"diagonal-down", 8},
                                   {"diagonal-up", 9}});
    switch (which) {
      case 0:
        add(E{ss::xlEdgeLeft, ss::xlEdgeTop, ss::xlEdgeBottom, ss::xlEdgeRight});
        break;
      case 1:
        add(E{ss::xlInsideVertical, ss::xlInsideHorizontal});
        break;
      case 2:
        add(E{ss::xlEdgeLeft, ss::xlEdgeTop, ss::xlEdgeBottom, ss::xlEdgeRight,
              ss::xlInsideVertical, ss::xlInsideHorizontal});
        break;
      case 3:
        add(E{ss::xlEdgeLeft, ss::xlEdgeTop, ss::xlEdgeBottom, ss::xlEdgeRight,
              ss::xlInsideVertical, ss::xlInsideHorizontal, ss::xlDiagonalDown, ss::xlDiagonalUp});
        break;
      case 4:
        add(E{ss::xlEdgeLeft});
        break;
      case 5:
        add(E{ss::xlEdgeRight});
        break;
      case 6:
        add(E{ss::xlEdgeTop});
        break;
      case 7:
        add(E{ss::xlEdgeBottom});
        break;
      case 8:
        add(E{ss::xlDiagonalDown});
        break;
      default:
        add(E{ss::xlDiagonalUp});
        break;
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return edges;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
           return lower(x) == lower(y);
         });
}

bool StartsIgnoringCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameIgnoringCase(s.substr(0, prefix.size()), prefix);
}

// The member of `names` that `p` names, letter case ignored, spelt as the member is.
std::optional<std::string> Among(std::initializer_list<std::string_view> names,
                                 std::string_view p) {
  for (const auto name : names) {
    if (SameIgnoringCase(name, p)) return std::string(name);
  }
  return std::nullopt;
}

Target ParseTarget(const std::string& word) {
  Target t;
  t.text = word;
  using K = Target::Kind;
  if (Among({"app", "application"}, word)) {
    t.kind = K::Application;
  } else if (Among({"workbook", "ActiveWorkbook", "classeur"}, word)) {
    t.kind = K::Workbook;
  } else if (Among({"ActiveSheet", "sheet", "feuille"}, word)) {
    t.kind = K::Sheet;
  } else if (Among({"ActiveCell"}, word)) {
    t.kind = K::ActiveCell;
  } else if (StartsIgnoringCase(word, "workbook=")) {
    t.kind = K::Workbook;
    t.name = NonEmpty("workbook_name", word.substr(9));
  } else if (StartsIgnoringCase(word, "toolbar=")) {
    t.kind = K::Toolbar;
    t.name = NonEmpty("toolbar_name", word.substr(8));
  } else {
    t.kind = K::Range;
    t.range = ParseReference(word);
  }
  return t;
}

std::optional<std::string> FontProperty(std::string_view p) {
  if (!StartsIgnoringCase(p, "Font.")) return std::nullopt;
  const auto member = Among({"Name", "Size", "Bold", "Italic", "Underline", "ColorIndex",
                             "FontStyle", "Strikethrough", "Superscript", "Subscript"},
                            p.substr(5));
  return member ? std::optional("Font." + *member) : std::nullopt;
}

// "Name(a).Member" or "Name(a,b).Member": the arguments as written and the member.
struct Call {
  std::string_view arguments, member;
};
std::optional<Call> ReadCall(std::string_view p, std::string_view name) {
  if (!StartsIgnoringCase(p, std::string(name) + "(")) return std::nullopt;
  const auto close = p.find(").");
  if (close == std::string_view::npos) return std::nullopt;
  return Call{p.substr(name.size() + 1, close - name.size() - 1), p.substr(close + 2)};
}

// The properties `get` knows for a range, spelt as the application spells them.
std::optional<std::string> RangeProperty(std::string_view p) {
  if (auto plain = Among({"Value",
                          "Text",
                          "Formula",
                          "FormulaLocal",
                          "FormulaR1C1",
                          "HasFormula",
                          "NumberFormat",
                          "NumberFormatLocal",
                          "NoteText",
                          "Address",
                          "Row",
                          "Column",
                          "Count",
                          "RowHeight",
                          "Locked",
                          "FormulaHidden",
                          "HorizontalAlignment",
                          "WrapText",
                          "Orientation",
                          "VerticalAlignment",
                          "Interior.ColorIndex",
                          "Interior.Pattern",
                          "Interior.PatternColorIndex"},
                         p)) {
    return plain;
  }
  if (auto font = FontProperty(p)) return font;
  if (const auto call = ReadCall(p, "Borders")) {
    const auto member = Among({"LineStyle", "Weight", "ColorIndex"}, call->member);
    if (!ToInteger(call->arguments) || !member) return std::nullopt;
    return "Borders(" + std::string(call->arguments) + ")." + *member;
  }
  if (const auto call = ReadCall(p, "Characters")) {
    const auto comma = call->arguments.find(',');
    if (comma == std::string_view::npos || !ToInteger(call->arguments.substr(0, comma)) ||
        !ToInteger(call->arguments.substr(comma + 1))) {
      return std::nullopt;
    }
    auto member = Among({"Caption"}, call->member);
    if (!member) member = FontProperty(call->member);
    if (!member) return std::nullopt;
    return "Characters(" + std::string(call->arguments) + ")." + *member;
  }
  return std::nullopt;
}

// The property as the application spells it; fails when the target has no such property.
std::string CheckProperty(const Target& t, const std::string& p) {
  std::optional<std::string> known;
  using K = Target::Kind;
  switch (t.kind) {
    case K::Range:
    case K::ActiveCell:
      known = RangeProperty(p);
      break;
    case K::Sheet:
      known = Among({"Name", "Index", "ProtectContents", "Shapes.Count"}, p);
      break;
    case K::Toolbar:
      known = Among({"Visible", "Enabled", "Position", "Name"}, p);
      break;
    case K::Workbook:
      known = Among({"Name", "FullName", "Path", "Saved", "Sheets.Count", "ActiveSheet.Name"}, p);
      break;
    case K::Application:
      known =
          Among({"Workbooks.Count", "ActiveWorkbook.Name", "ActiveSheet.Name", "ActiveCell.Address",
                 "DisplayCommentIndicator", "ShowToolTips", "ActiveWindow.WindowState",
                 "CurrentFolder", "TemplatesPath", "ActivePrinter", "Visible", "Selection.Address"},
                p);
      break;
  }
  if (!known) Fail(Message("unknown_property").With("property", p).With("target", t.text));
  return *known;
}

ExpectedValue ParseExpected(const std::string& word) {
  ExpectedValue e;
  using K = ExpectedValue::Kind;
  if (word == "null") {
    e.kind = K::Null;
  } else if (word == "empty") {
    e.kind = K::Empty;
  } else if (word == "bool=True" || word == "bool=False") {
    e.kind = K::Boolean;
    e.boolean = word == "bool=True";
  } else if (word.starts_with("text=")) {
    e.kind = K::Text;
    e.text = word.substr(5);
  } else if (word.starts_with("number=")) {
    e.kind = K::Number;
    e.number = Number("number", word.substr(7), -1e308, 1e308);
  } else if (word.starts_with("error=")) {
    e.kind = K::Error;
    e.number = Integer("error_value", word.substr(6), 2000, 2042);
  } else if (word.starts_with("date=")) {
    e.kind = K::Date;
    const std::string d = word.substr(5);
    const auto y =
        d.size() == 10 && d[4] == '-' && d[7] == '-' ? ToInteger(d.substr(0, 4)) : std::nullopt;
    const auto m = y ? ToInteger(d.substr(5, 2)) : std::nullopt;
    const auto day = m ? ToInteger(d.substr(8, 2)) : std::nullopt;
    if (!day || *y < 1900 || *m < 1 || *m > 12 || *day < 1 || *day > 31) {
      Fail(Message("bad_date").With("text", d));
    }
    e.number =
        automation::DateSerial(static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*day));
    const auto back = automation::CivilFromSerial(e.number);
    if (back.day != *day) Fail(Message("no_such_day").With("text", d));
  } else {
    Fail(Message("bad_expected").With("text", word));
  }
  return e;
}

using Parser = std::function<Command(const Words&)>;

struct Entry {
  Usage usage;
  Parser parse;
};

// A command that takes no argument.
template <class T>
Entry Bare(const char* name, std::vector<std::string_view> aliases, Audience audience) {
  return {{name, std::move(aliases), audience}, [name](const Words& w) -> Command {
            Arity(w, 0, 0, name);
            return T{};
          }};
}

Command ParseExpect(const Words& w) {
  if (w.size() >= 2 && w[1] == "failure") {
    ExpectFailure e;
    Options(w, 2,
            {{"number",
              [&](const std::string& v) {
                e.number = Integer("error_number", v, INT32_MIN, INT32_MAX);
              }},
             {"source", [&](const std::string& v) { e.source_prefix = v; }}});
    return e;
  }
  if (w.size() >= 2 && w[1] == "value") {
    if (w.size() != 5) BadForm("expect");
    ExpectValue e;
    e.target = ParseTarget(w[2]);
    e.property = CheckProperty(e.target, w[3]);
    e.expected = ParseExpected(w[4]);
    return e;
  }
  ExpectOutcome e;
  Options(w, 1,
          {{"general", [&](const std::string& v) { e.general = TrueFalse("general", v); }},
           {"cause", [&](const std::string& v) { e.cause = v; }},
           {"bravo", [&](const std::string& v) { e.bravo = TrueFalse("bravo", v); }},
           {"complements",
            [&](const std::string& v) { e.complements = Integer("complements", v, 0, 1000000); }},
           {"complement", [&](const std::string& v) { e.complement.push_back(v); }}},
          {"complement"});
  return e;
}

// The kinds of formatting `format` does, as it spells them.
constexpr const char* kFormatKinds[] = {"number", "number-local", "font",       "align",
                                        "border", "fill",         "protection", "style"};

// The kind a word names, in either language and any letter case.
std::optional<std::string> FormatKindNamed(std::string_view word) {
  for (const char* kind : kFormatKinds) {
    if (NamesKeyword(word, kind)) return kind;
  }
  return std::nullopt;
}

Command ParseFormat(const Words& w) {
  if (w.size() < 3) Fail(Message("missing_argument").Syntax("syntax", "format"));
  const Reference ref = ParseReference(w[1]);
  const std::string kind = FormatKindNamed(w[2]).value_or(w[2]);
  if (kind == "number" || kind == "number-local") {
    if (w.size() > 4) ArityOfText(w, 3, 3, "format", 3);
    if (w.size() != 4) BadForm("format");
    return NumberFormatCommand{ref, w[3], kind == "number-local"};
  }
  if (kind == "font") return FontCommand{ref, ParseFont(w, 3)};
  if (kind == "align") {
    AlignCommand a{ref, {}, {}, {}, {}};
    Options(
        w, 3,
        {{"horizontal",
          [&](const std::string& v) {
            a.horizontal = Choice("horizontal", v, HorizontalKeywords());
          }},
         {"vertical",
          [&](const std::string& v) { a.vertical = Choice("vertical", v, VerticalKeywords()); }},
         {"wrap", [&](const std::string& v) { a.wrap = OnOff("wrap", v); }},
         {"orientation", [&](const std::string& v) {
            if (ToInteger(v)) {
              a.orientation = Integer("orientation", v, -90, 90);
              return;
            }
            a.orientation = Choice<std::int32_t>("orientation", v,
                                                 {{"horizontal", ss::xlHorizontal},
                                                  {"vertical", ss::xlVertical},
                                                  {"up", ss::xlUpward},
                                                  {"down", ss::xlDownward}});
          }}});
    return a;
  }
  if (kind == "border") {
    if (w.size() < 4) Fail(Message("missing_argument").Syntax("syntax", "format"));
    BorderCommand b{ref, ParseEdges(w[3]), {}, {}, {}};
    Options(
        w, 4,
        {{"style",
          [&](const std::string& v) { b.style = Choice("line_style", v, LineStyleKeywords()); }},
         {"weight",
          [&](const std::string& v) { b.weight = Choice("weight", v, WeightKeywords()); }},
         {"color", [&](const std::string& v) {
            b.color = ColorIndex("colour", v, "auto", ss::xlColorIndexAutomatic);
          }}});
    if (NamesKeyword(w[3], "none")) {
      b.style = ss::xlLineStyleNone;
    } else {
      for (std::size_t start = 0; start <= w[3].size();) {
        const auto comma = std::min(w[3].find(',', start), w[3].size());
        if (NamesKeyword(std::string_view(w[3]).substr(start, comma - start), "none")) {
          Fail(Message("edges_none_alone"));
        }
        start = comma + 1;
      }
    }
    return b;
  }
  if (kind == "fill") {
    FillCommand f{ref, {}, {}, {}};
    Options(w, 3,
            {{"color",
              [&](const std::string& v) {
                f.color = ColorIndex("fill_colour", v, "none", ss::xlColorIndexNone);
              }},
             {"pattern",
              [&](const std::string& v) { f.pattern = Choice("pattern", v, PatternKeywords()); }},
             {"pattern-color", [&](const std::string& v) {
                f.pattern_color =
                    ColorIndex("pattern_colour", v, "auto", ss::xlColorIndexAutomatic);
              }}});
    return f;
  }
  if (kind == "protection") {
    ProtectionCommand p{ref, {}, {}};
    Options(w, 3,
            {{"locked", [&](const std::string& v) { p.locked = OnOff("locked", v); }},
             {"hidden", [&](const std::string& v) { p.hidden = OnOff("hidden", v); }}});
    return p;
  }
  if (kind == "style") {
    if (w.size() != 4) BadForm("format");
    return StyleCommand{ref, NonEmpty("style_name", w[3])};
  }
  Fail(Message("bad_choice")
           .Term("what", "format_kind")
           .With("text", w[2])
           .With("choices", "number|number-local|font|align|border|fill|protection|style"));
}

// The keys `key` knows, in English and French, as SendKeys writes them ("^" for Ctrl).
std::string KeyCode(const std::string& word) {
  static const std::map<std::string, std::string> keys = {
      {"esc", "{ESC}"},
      {"escape", "{ESC}"},
      {"echap", "{ESC}"},
      {"enter", "{ENTER}"},
      {"entree", "{ENTER}"},
      {"tab", "{TAB}"},
      {"up", "{UP}"},
      {"haut", "{UP}"},
      {"down", "{DOWN}"},
      {"bas", "{DOWN}"},
      {"left", "{LEFT}"},
      {"gauche", "{LEFT}"},
      {"right", "{RIGHT}"},
      {"droite", "{RIGHT}"},
      // The arrows as the tasks draw them (Ctrl+→), and "flèche droite".
      {"\u2190", "{LEFT}"},
      {"\u2191", "{UP}"},
      {"\u2192", "{RIGHT}"},
      {"\u2193", "{DOWN}"},
      {"flechegauche", "{LEFT}"},
      {"flechehaut", "{UP}"},
      {"flechedroite", "{RIGHT}"},
      {"flechebas", "{DOWN}"},
      {"home", "{HOME}"},
      {"debut", "{HOME}"},
      {"origine", "{HOME}"},
      {"f1", "{F1}"},
      {"f2", "{F2}"},
      {"b", "b"},
      {"d", "d"},
      {"r", "r"},
  };
  std::string folded = Folded(word);
  std::string prefix;
  for (const char* ctrl : {"ctrl+", "ctrl", "ctl+", "ctl", "^"}) {
    if (folded.starts_with(ctrl)) {
      prefix = "^";
      folded.erase(0, std::string_view(ctrl).size());
      break;
    }
  }
  const auto it = keys.find(folded);
  // A letter alone types it into a cell: not a key of its own here.
  if (it == keys.end() || (prefix.empty() && it->second.size() == 1)) {
    Fail(Message("bad_key").With("text", word));
  }
  return prefix + it->second;
}

const std::vector<Entry>& Table() {
  using Who = Audience;
  static const std::vector<Entry> table = {
      // --- the course ---
      {{"step", {"étape"}, Who::Course},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "step");
         const auto n = ToInteger(w[1]);
         if (!n || *n < INT32_MIN || *n > INT32_MAX) {
           Fail(Message("bad_step").With("text", w[1]));
         }
         return StepCommand{static_cast<std::int32_t>(*n)};
       }},
      Bare<CorrectCommand>("correct", {"corriger", "correction"}, Who::Course),
      Bare<HintCommand>("hint", {"indice"}, Who::Course),
      Bare<TaskCommand>("task", {"consigne"}, Who::Course),
      Bare<NextCommand>("next", {"suivant"}, Who::Course),
      Bare<ProgressCommand>("progress", {"progression", "bilan"}, Who::Course),
      {{"help", {"aide"}, Who::Course},
       [](const Words& w) -> Command {
         Arity(w, 0, 1, "help");
         if (w.size() == 1) return HelpCommand{};
         const std::string topic = Folded(w[1]);
         if (topic == "all" || topic == "tout" || topic == "toutes") return HelpCommand{"all"};
         if (topic == "colours" || topic == "colors" || topic == "couleurs") {
           return HelpCommand{"colours"};
         }
         if (const Usage* u = FindCommand(w[1])) return HelpCommand{std::string(u->name)};
         Fail(Message("unknown_help_topic").With("text", w[1]));
       }},
      Bare<QuitCommand>("quit", {"quitter"}, Who::Course),
      // --- looking at the application ---
      {{"show", {"voir", "afficher"}, Who::Learner},
       [](const Words& w) -> Command {
         ShowCommand s;
         for (std::size_t i = 1; i < w.size(); ++i) {
           const std::string folded = Folded(w[i]);
           if (folded == "formulas" || folded == "f" || folded == "formules") {
             s.formulas = true;
           } else if (s.range) {
             Fail(Message("too_many_arguments").Syntax("syntax", "show"));
           } else {
             s.range = ParseReference(w[i]);
           }
         }
         return s;
       }},
      Bare<ShapesCommand>("shapes", {"formes", "objets"}, Who::Learner),
      {{"get", {"lire"}, Who::Learner},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "get");
         GetCommand g{ParseTarget(w[1]), w[2]};
         g.property = CheckProperty(g.target, g.property);
         return g;
       }},
      // --- a person at work in the application ---
      {{"sheet", {"feuille"}, Who::Learner},
       [](const Words& w) -> Command {
         ArityOfText(w, 1, 1, "sheet", 1);
         SheetCommand s{NonEmpty("sheet_name", w[1]), {}};
         if (ToInteger(w[1])) s.position = Integer("sheet_position", w[1], 1, 255);
         return s;
       }},
      {{"select", {"sélectionner"}, Who::Learner},
       [](const Words& w) -> Command {
         Arity(w, 1, 2, "select");
         SelectCommand s{ParseReference(w[1]), {}};
         if (w.size() == 3) s.active_cell = ParseCellReference(w[2]);
         return s;
       }},
      {{"type", {"taper", "saisir"}, Who::Learner},
       [](const Words& w) -> Command {
         ArityOfText(w, 2, 2, "type", 2);
         return TypeCommand{ParseCellReference(w[1]), w[2]};
       }},
      {{"format", {}, Who::Learner}, ParseFormat},
      {{"chars", {"caractères"}, Who::Learner},
       [](const Words& w) -> Command {
         if (w.size() < 5 || !NamesKeyword(w[4], "font")) {
           Fail(Message("missing_argument").Syntax("syntax", "chars"));
         }
         return CharactersFontCommand{ParseCellReference(w[1]), Integer("start", w[2], 1, 32767),
                                      Integer("length", w[3], 0, 32767), ParseFont(w, 5)};
       }},
      {{"clear", {"effacer"}, Who::Learner},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "clear");
         using W = ClearCommand::What;
         return ClearCommand{Choice<W>("clear_kind", w[2],
                                       {{"all", W::All},
                                        {"formats", W::Formats},
                                        {"contents", W::Contents},
                                        {"notes", W::Notes}}),
                             ParseReference(w[1])};
       }},
      {{"fill", {"recopier"}, Who::Learner},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "fill");
         return FillSeriesCommand{
             Choice<bool>("fill_direction", w[1], {{"down", true}, {"right", false}}),
             ParseReference(w[2])};
       }},
      {{"copy", {"copier"}, Who::Learner},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "copy");
         return CopyCommand{ParseReference(w[1]), ParseReference(w[2])};
       }},
      {{"checkbox", {"cocher", "check", "tick"}, Who::Learner},
       [](const Words& w) -> Command {
         ArityOfText(w, 2, 2, "checkbox", 1, 1);
         return CheckboxCommand{
             NonEmpty("check_box_name", w[1]),
             Choice<std::int32_t>("state", w[2],
                                  {{"on", ss::xlOn}, {"off", ss::xlOff}, {"mixed", ss::xlMixed}})};
       }},
      {{"open", {"ouvrir"}, Who::Learner},
       [](const Words& w) -> Command {
         ArityOfText(w, 1, 1, "open", 1);
         return OpenCommand{NonEmpty("path", w[1])};
       }},
      Bare<SaveCommand>("save", {"enregistrer"}, Who::Learner),
      {{"save-as", {"enregistrer-sous"}, Who::Learner},
       [](const Words& w) -> Command {
         ArityOfText(w, 1, 1, "save-as", 1);
         return SaveAsCommand{NonEmpty("path", w[1])};
       }},
      {{"mkdir", {"créer-dossier", "nouveau-dossier"}, Who::Learner},
       [](const Words& w) -> Command {
         ArityOfText(w, 1, 1, "mkdir", 1);
         return MkdirCommand{NonEmpty("path", w[1])};
       }},
      {{"close", {"fermer"}, Who::Learner},
       [](const Words& w) -> Command {
         ArityOfText(w, 0, 2, "close", 1,
                     NamesKeyword(w.back(), "save") || NamesKeyword(w.back(), "discard"));
         CloseCommand c;
         std::size_t answer = 0;
         if (w.size() == 3) {
           c.workbook = NonEmpty("workbook_name", w[1]);
           answer = 2;
         } else if (w.size() == 2) {
           if (NamesKeyword(w[1], "save") || NamesKeyword(w[1], "discard")) {
             answer = 1;
           } else {
             c.workbook = NonEmpty("workbook_name", w[1]);
           }
         }
         if (answer) {
           c.save = Choice<bool>("answer", w[answer], {{"save", true}, {"discard", false}});
         }
         return c;
       }},
      {{"new", {"nouveau"}, Who::Learner},
       [](const Words& w) -> Command {
         ArityOfText(w, 0, 1, "new", 1);
         return NewCommand{w.size() == 2 ? std::optional(NonEmpty("path", w[1])) : std::nullopt};
       }},
      Bare<PrintCommand>("print", {"imprimer"}, Who::Learner),
      {{"activate", {"activer"}, Who::Learner},
       [](const Words& w) -> Command {
         ArityOfText(w, 1, 1, "activate", 1);
         return ActivateCommand{NonEmpty("workbook_name", w[1])};
       }},
      {{"taskpane", {"volet"}, Who::Learner},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "taskpane");
         return TaskPaneCommand{
             Choice<bool>("task_pane_action", w[1], {{"show", true}, {"hide", false}})};
       }},
      {{"key", {"touche"}, Who::Learner},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "key");
         return KeyCommand{KeyCode(w[1])};
       }},
      // --- less often needed ---
      {{"row-height", {"hauteur-ligne"}, Who::More},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "row-height");
         return RowHeightCommand{Integer("row", w[1], 1, 65536), Number("height", w[2], 0, 409)};
       }},
      {{"note", {"commentaire"}, Who::More},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "note");
         NoteCommand n{ParseCellReference(w[1]), {}};
         if (w[2] != "delete") n.text = w[2];
         return n;
       }},
      {{"name", {"nom"}, Who::More},
       [](const Words& w) -> Command {
         if (w.size() >= 2 && w[1] == "define") {
           Arity(w, 3, 3, "name");
           return NameCommand{NonEmpty("name", w[2]), NonEmpty("reference", w[3])};
         }
         if (w.size() >= 2 && w[1] == "delete") {
           Arity(w, 2, 2, "name");
           return NameCommand{NonEmpty("name", w[2]), {}};
         }
         BadForm("name");
       }},
      {{"shape", {"forme"}, Who::More},
       [](const Words& w) -> Command {
         using K = ShapeCommand::Kind;
         if (w.size() >= 2 && w[1] == "add") {
           Arity(w, 2, 3, "shape");
           return ShapeCommand{Choice<K>("shape_kind", w[2],
                                         {{"rectangle", K::Rectangle},
                                          {"oval", K::Oval},
                                          {"line", K::Line},
                                          {"textbox", K::TextBox},
                                          {"checkbox", K::CheckBox}}),
                               w.size() == 4 ? NonEmpty("shape_name", w[3]) : std::string()};
         }
         if (w.size() >= 2 && w[1] == "delete") {
           Arity(w, 2, 2, "shape");
           return ShapeCommand{std::nullopt, NonEmpty("shape_name", w[2])};
         }
         BadForm("shape");
       }},
      {{"sheets", {"feuilles"}, Who::More},
       [](const Words& w) -> Command {
         using A = SheetsCommand::Action;
         const std::string verb = w.size() >= 2 ? w[1] : "";
         if (verb == "add") {
           Arity(w, 1, 2, "sheets");
           return SheetsCommand{A::Add, w.size() == 3 ? NonEmpty("sheet_name", w[2]) : "", "", 0};
         }
         if (verb == "delete") {
           Arity(w, 2, 2, "sheets");
           return SheetsCommand{A::Delete, NonEmpty("sheet_name", w[2]), "", 0};
         }
         if (verb == "rename") {
           Arity(w, 3, 3, "sheets");
           return SheetsCommand{A::Rename, NonEmpty("sheet_name", w[2]),
                                NonEmpty("sheet_name", w[3]), 0};
         }
         if (verb == "move") {
           Arity(w, 3, 3, "sheets");
           return SheetsCommand{A::Move, NonEmpty("sheet_name", w[2]), "",
                                Integer("sheet_position", w[3], 1, 255)};
         }
         BadForm("sheets");
       }},
      {{"protect", {"protéger"}, Who::More},
       [](const Words& w) -> Command {
         Arity(w, 0, 1, "protect");
         return ProtectCommand{true, w.size() == 2 ? std::optional(w[1]) : std::nullopt};
       }},
      {{"unprotect", {"déprotéger"}, Who::More},
       [](const Words& w) -> Command {
         Arity(w, 0, 1, "unprotect");
         return ProtectCommand{false, w.size() == 2 ? std::optional(w[1]) : std::nullopt};
       }},
      {{"file", {"fichier"}, Who::More},
       [](const Words& w) -> Command {
         using A = FileCommand::Action;
         const std::string verb = w.size() >= 2 ? w[1] : "";
         if (verb == "copy") {
           Arity(w, 3, 3, "file");
           return FileCommand{A::Copy, NonEmpty("path", w[2]), NonEmpty("path", w[3]), 0, false};
         }
         if (verb == "delete") {
           Arity(w, 2, 2, "file");
           return FileCommand{A::Delete, NonEmpty("path", w[2]), "", 0, false};
         }
         if (verb == "attrib") {
           Arity(w, 3, 3, "file");
           FileCommand f{A::Attrib, NonEmpty("path", w[2]), "", 0, false};
           const int change =
               Choice<int>("attribute", w[3], {{"+r", 0}, {"-r", 1}, {"+h", 2}, {"-h", 3}});
           f.attribute = change < 2 ? 1 : 2;  // vbReadOnly, vbHidden
           f.set = change % 2 == 0;
           return f;
         }
         BadForm("file");
       }},
      {{"toolbar", {"barre"}, Who::More},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "toolbar");
         using A = ToolbarCommand::Action;
         return ToolbarCommand{Choice<A>("toolbar_action", w[2],
                                         {{"show", A::Show},
                                          {"hide", A::Hide},
                                          {"top", A::Top},
                                          {"bottom", A::Bottom},
                                          {"left", A::Left},
                                          {"right", A::Right},
                                          {"float", A::Float}}),
                               NonEmpty("toolbar_name", w[1])};
       }},
      {{"window", {"fenêtre"}, Who::More},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "window");
         using A = WindowCommand::Action;
         return WindowCommand{Choice<A>("window_action", w[1],
                                        {{"hide", A::Hide},
                                         {"show", A::Show},
                                         {"minimize", A::Minimize},
                                         {"maximize", A::Maximize}})};
       }},
      {{"edit", {"édition"}, Who::More},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "edit");
         return EditCommand{Choice<bool>("edit_action", w[1], {{"begin", true}, {"end", false}})};
       }},
      // --- scenario scripts ---
      Bare<CloseStepCommand>("close-step", {"fermer-étape"}, Who::Scenario),
      {{"expect", {}, Who::Scenario}, ParseExpect},
      {{"dialog", {"dialogue"}, Who::Scenario},
       [](const Words& w) -> Command {
         if (w.size() != 3 || w[1] != "open") BadForm("dialog");
         return DialogCommand{w[2]};
       }},
      Bare<BalloonCommand>("balloon", {"bulle"}, Who::Scenario),
      {{"app", {}, Who::Scenario},
       [](const Words& w) -> Command {
         if (w.size() != 2 || w[1] != "quit") BadForm("app");
         return AppQuitCommand{};
       }},
  };
  return table;
}

const Entry* FindEntry(std::string_view word) {
  const std::string folded = Folded(word);
  for (const auto& entry : Table()) {
    if (Folded(entry.usage.name) == folded) return &entry;
    for (const auto alias : entry.usage.aliases) {
      if (Folded(alias) == folded) return &entry;
    }
  }
  return nullptr;
}

// The command name nearest to an unknown word, when it is near enough to be a slip.
std::optional<std::string> Nearest(std::string_view word) {
  const std::string folded = Folded(word);
  std::optional<std::string> best;
  std::size_t best_distance = 0;
  auto consider = [&](std::string_view name) {
    const std::size_t d = EditDistance(folded, Folded(name));
    const std::size_t allowed = folded.size() <= 3 ? 1 : 2;
    if (d <= allowed && (!best || d < best_distance)) {
      best = std::string(name);
      best_distance = d;
    }
  };
  for (const auto& entry : Table()) {
    consider(entry.usage.name);
    for (const auto alias : entry.usage.aliases)
      consider(alias);
  }
  return best;
}

}  // namespace

Command ParseCommand(const Words& words) {
  if (words.empty()) Fail(Message("empty_command"));
  std::string name = words.front();
  // `next!` goes on without asking.
  const bool forced = name.size() > 1 && name.back() == '!';
  if (forced) name.pop_back();
  const Entry* entry = FindEntry(name);
  if (!entry) {
    // A formatting word typed as a command: "font A1 ..." means "format A1 font ...".
    if (const auto kind = FormatKindNamed(name)) {
      Fail(Message("unknown_command_format").With("text", words.front()).With("kind", *kind));
    }
    if (const auto near = Nearest(name)) {
      Fail(Message("unknown_command_near").With("text", words.front()).With("near", *near));
    }
    Fail(Message("unknown_command").With("text", words.front()));
  }
  if (forced && entry->usage.name != "next") {
    Fail(Message("unknown_command").With("text", words.front()));
  }
  Command c = entry->parse(words);
  if (forced) std::get<NextCommand>(c).force = true;
  return c;
}

const std::vector<Usage>& Usages() {
  static const std::vector<Usage> usages = [] {
    std::vector<Usage> u;
    for (const auto& entry : Table())
      u.push_back(entry.usage);
    return u;
  }();
  return usages;
}

const Usage* FindCommand(std::string_view word) {
  const Entry* entry = FindEntry(word);
  if (!entry) return nullptr;
  for (const auto& u : Usages()) {
    if (u.name == entry->usage.name) return &u;
  }
  return nullptr;
}

std::optional<std::string_view> FormatKeyword(std::string_view property, std::int32_t value) {
  const Keywords<std::int32_t>* keywords = nullptr;
  if (property == "HorizontalAlignment") {
    keywords = &HorizontalKeywords();
  } else if (property == "VerticalAlignment") {
    keywords = &VerticalKeywords();
  } else if (property.ends_with("Font.Underline")) {
    keywords = &UnderlineKeywords();
  } else if (property.ends_with(".LineStyle")) {
    keywords = &LineStyleKeywords();
  } else if (property.ends_with(".Weight")) {
    keywords = &WeightKeywords();
  } else if (property == "Interior.Pattern") {
    keywords = &PatternKeywords();
  }
  if (!keywords) return std::nullopt;
  for (const auto& [name, v] : *keywords) {
    if (v == value) return name;
  }
  return std::nullopt;
}

bool IsHostCall(const Command& c) {
  return std::holds_alternative<StepCommand>(c) || std::holds_alternative<CorrectCommand>(c) ||
         std::holds_alternative<CloseStepCommand>(c) || std::holds_alternative<QuitCommand>(c);
}

bool IsCourseOnly(const Command& c) {
  return std::holds_alternative<NextCommand>(c) || std::holds_alternative<TaskCommand>(c) ||
         std::holds_alternative<HintCommand>(c) || std::holds_alternative<ProgressCommand>(c) ||
         std::holds_alternative<HelpCommand>(c);
}

bool IsLearnerAction(const Command& c) {
  return !IsHostCall(c) && !IsCourseOnly(c) && !std::holds_alternative<ExpectOutcome>(c) &&
         !std::holds_alternative<ExpectFailure>(c) && !std::holds_alternative<ExpectValue>(c) &&
         !std::holds_alternative<GetCommand>(c) && !std::holds_alternative<ShowCommand>(c) &&
         !std::holds_alternative<ShapesCommand>(c);
}

}  // namespace host::script
