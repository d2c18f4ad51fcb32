#include "host/script/commands.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "engine/spreadsheet/constants.h"
#include "host/script/lexer.h"
#include "platform/runtime/convert.h"

namespace host::script {

namespace {

namespace ss = spreadsheet;
using Words = std::vector<std::string>;

[[noreturn]] void Fail(const std::string& message) {
  throw SyntaxError(message);
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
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

std::int32_t Integer(std::string_view what, std::string_view s, long long min, long long max) {
  const auto n = ToInteger(s);
  if (!n || *n < min || *n > max) {
    Fail("bad " + std::string(what) + " " + Quoted(s) + ": a whole number from " +
         std::to_string(min) + " to " + std::to_string(max) + " expected");
  }
  return static_cast<std::int32_t>(*n);
}

double Number(std::string_view what, std::string_view s, double min, double max) {
  const auto d = ToNumber(s);
  if (!d || *d < min || *d > max) {
    Fail("bad " + std::string(what) + " " + Quoted(s) + ": a number expected");
  }
  return *d;
}

template <class T>
T Choice(std::string_view what, std::string_view s,
         std::initializer_list<std::pair<std::string_view, T>> choices) {
  std::string names;
  for (const auto& [name, value] : choices) {
    if (name == s) return value;
    names += names.empty() ? "" : "|";
    names += name;
  }
  Fail("bad " + std::string(what) + " " + Quoted(s) + ": " + names + " expected");
}

bool OnOff(std::string_view what, std::string_view s) {
  return Choice<bool>(what, s, {{"on", true}, {"off", false}});
}

bool TrueFalse(std::string_view what, std::string_view s) {
  return Choice<bool>(what, s, {{"True", true}, {"False", false}});
}

std::int32_t ColorIndex(std::string_view what, std::string_view s, std::string_view none_word,
                        std::int32_t none_value) {
  if (s == none_word) return none_value;
  return Integer(what, s, 1, 56);
}

// The words from `first` on as KEY=VALUE pairs, each key at most once (or repeated, when
// `repeatable` says so), each handled by its entry in `handlers`.
void Options(const Words& w, std::size_t first,
             const std::map<std::string, std::function<void(const std::string&)>>& handlers,
             const std::set<std::string>& repeatable = {}) {
  std::set<std::string> seen;
  for (std::size_t i = first; i < w.size(); ++i) {
    const auto eq = w[i].find('=');
    const std::string key = w[i].substr(0, eq);
    const auto h = handlers.find(key);
    if (eq == std::string::npos || h == handlers.end()) {
      std::string keys;
      for (const auto& [k, unused] : handlers)
        keys += (keys.empty() ? "" : ", ") + k + "=";
      Fail("unknown option " + Quoted(w[i]) + " (expected " + keys + ")");
    }
    if (!seen.insert(key).second && !repeatable.count(key)) Fail("option " + key + "= given twice");
    h->second(w[i].substr(eq + 1));
  }
}

void Arity(const Words& w, std::size_t min, std::size_t max, std::string_view syntax) {
  const std::size_t n = w.size() - 1;
  if (n < min) Fail("missing argument: " + std::string(syntax));
  if (n > max) Fail("too many arguments: " + std::string(syntax));
}

FontOptions ParseFont(const Words& w, std::size_t first) {
  FontOptions f;
  Options(w, first,
          {{"name",
            [&](const std::string& v) {
              if (v.empty()) Fail("empty font name");
              f.name = v;
            }},
           {"size", [&](const std::string& v) { f.size = Number("font size", v, 1, 409); }},
           {"bold", [&](const std::string& v) { f.bold = OnOff("bold", v); }},
           {"italic", [&](const std::string& v) { f.italic = OnOff("italic", v); }},
           {"strike", [&](const std::string& v) { f.strikethrough = OnOff("strike", v); }},
           {"super", [&](const std::string& v) { f.superscript = OnOff("super", v); }},
           {"sub", [&](const std::string& v) { f.subscript = OnOff("sub", v); }},
           {"underline",
            [&](const std::string& v) {
              f.underline = Choice<std::int32_t>("underline", v,
                                                 {{"none", ss::xlUnderlineStyleNone},
                                                  {"single", ss::xlUnderlineStyleSingle},
                                                  {"double", ss::xlUnderlineStyleDouble}});
            }},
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

Target ParseTarget(const std::string& word) {
  Target t;
  t.text = word;
  if (word == "app") {
    t.kind = Target::Kind::Application;
  } else if (word == "workbook") {
    t.kind = Target::Kind::Workbook;
  } else if (word.starts_with("workbook=")) {
    t.kind = Target::Kind::Workbook;
    t.name = word.substr(9);
    if (t.name.empty()) Fail("empty workbook name in " + Quoted(word));
  } else if (word.starts_with("toolbar=")) {
    t.kind = Target::Kind::Toolbar;
    t.name = word.substr(8);
    if (t.name.empty()) Fail("empty toolbar name in " + Quoted(word));
  } else {
    t.kind = Target::Kind::Range;
    t.range = ParseReference(word);
  }
  return t;
}

// The properties `get` knows for each kind of target.
bool IsRangeProperty(std::string_view p) {
  static const std::set<std::string_view> plain = {"Value",
                                                   "Text",
                                                   "Formula",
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
                                                   "Interior.PatternColorIndex"};
  static const std::set<std::string_view> font = {
      "Name",       "Size",      "Bold",          "Italic",      "Underline",
      "ColorIndex", "FontStyle", "Strikethrough", "Superscript", "Subscript"};
  static const std::set<std::string_view> border = {"LineStyle", "Weight", "ColorIndex"};
  if (plain.count(p)) return true;
  if (p.starts_with("Font.")) return font.count(p.substr(5)) > 0;
  if (p.starts_with("Borders(")) {
    const auto close = p.find(").");
    if (close == std::string_view::npos) return false;
    const auto index = ToInteger(p.substr(8, close - 8));
    return index && border.count(p.substr(close + 2)) > 0;
  }
  if (p.starts_with("Characters(")) {
    const auto close = p.find(").");
    if (close == std::string_view::npos) return false;
    const auto args = p.substr(11, close - 11);
    const auto comma = args.find(',');
    if (comma == std::string_view::npos || !ToInteger(args.substr(0, comma)) ||
        !ToInteger(args.substr(comma + 1))) {
      return false;
    }
    const auto member = p.substr(close + 2);
    return member == "Caption" || (member.starts_with("Font.") && font.count(member.substr(5)));
  }
  return false;
}

void CheckProperty(const Target& t, const std::string& p) {
  static const std::set<std::string_view> toolbar = {"Visible", "Enabled", "Position", "Name"};
  static const std::set<std::string_view> workbook = {"Name",  "FullName",     "Path",
                                                      "Saved", "Sheets.Count", "ActiveSheet.Name"};
  static const std::set<std::string_view> app = {"Workbooks.Count",
                                                 "ActiveWorkbook.Name",
                                                 "ActiveSheet.Name",
                                                 "ActiveCell.Address",
                                                 "DisplayCommentIndicator",
                                                 "ShowToolTips",
                                                 "ActiveWindow.WindowState",
                                                 "CurrentFolder",
                                                 "TemplatesPath",
                                                 "ActivePrinter",
                                                 "Visible",
                                                 "Selection.Address"};
  bool known = false;
  switch (t.kind) {
    case Target::Kind::Range:
      known = IsRangeProperty(p);
      break;
    case Target::Kind::Toolbar:
      known = toolbar.count(p) > 0;
      break;
    case Target::Kind::Workbook:
      known = workbook.count(p) > 0;
      break;
    case Target::Kind::Application:
      known = app.count(p) > 0;
      break;
  }
  if (!known) Fail("unknown property " + Quoted(p) + " of " + Quoted(t.text));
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
    e.number = Integer("error value", word.substr(6), 2000, 2042);
  } else if (word.starts_with("date=")) {
    e.kind = K::Date;
    const std::string d = word.substr(5);
    const auto y =
        d.size() == 10 && d[4] == '-' && d[7] == '-' ? ToInteger(d.substr(0, 4)) : std::nullopt;
    const auto m = y ? ToInteger(d.substr(5, 2)) : std::nullopt;
    const auto day = m ? ToInteger(d.substr(8, 2)) : std::nullopt;
    if (!day || *y < 1900 || *m < 1 || *m > 12 || *day < 1 || *day > 31) {
      Fail("bad date " + Quoted(d) + ": YYYY-MM-DD expected");
    }
    e.number =
        automation::DateSerial(static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*day));
    const auto back = automation::CivilFromSerial(e.number);
    if (back.day != *day) Fail("bad date " + Quoted(d) + ": no such day");
  } else {
    Fail("bad expected value " + Quoted(word) +
         ": text=TEXT, number=N, bool=True|False, null, empty, error=N or date=YYYY-MM-DD");
  }
  return e;
}

std::string NonEmpty(std::string_view what, const std::string& s) {
  if (s.empty()) Fail("empty " + std::string(what));
  return s;
}

using Parser = std::function<Command(const Words&)>;

struct Entry {
  Usage usage;
  Parser parse;
};

// A command that takes no argument.
template <class T>
Entry Bare(std::string_view name) {
  return {{name, name}, [name](const Words& w) -> Command {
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
                e.number = Integer("error number", v, INT32_MIN, INT32_MAX);
              }},
             {"source", [&](const std::string& v) { e.source_prefix = v; }}});
    return e;
  }
  if (w.size() >= 2 && w[1] == "value") {
    if (w.size() != 5) Fail("expect value TARGET PROPERTY EXPECTED: three arguments expected");
    ExpectValue e;
    e.target = ParseTarget(w[2]);
    e.property = w[3];
    CheckProperty(e.target, e.property);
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

Command ParseFormat(const Words& w) {
  if (w.size() < 3)
    Fail(
        "missing argument: format REF number|number-local|font|align|border|fill|protection|style "
        "...");
  const Reference ref = ParseReference(w[1]);
  const std::string& kind = w[2];
  if (kind == "number" || kind == "number-local") {
    if (w.size() != 4) Fail("format REF " + kind + " CODE: one code expected");
    return NumberFormatCommand{ref, w[3], kind == "number-local"};
  }
  if (kind == "font") return FontCommand{ref, ParseFont(w, 3)};
  if (kind == "align") {
    AlignCommand a{ref, {}, {}, {}, {}};
    Options(w, 3,
            {{"horizontal",
              [&](const std::string& v) {
                a.horizontal = Choice<std::int32_t>("horizontal alignment", v,
                                                    {{"general", ss::xlGeneral},
                                                     {"left", ss::xlLeft},
                                                     {"center", ss::xlCenter},
                                                     {"right", ss::xlRight},
                                                     {"fill", ss::xlFill},
                                                     {"justify", ss::xlJustify}});
              }},
             {"vertical",
              [&](const std::string& v) {
                a.vertical = Choice<std::int32_t>(
                    "vertical alignment", v,
                    {{"top", ss::xlTop}, {"center", ss::xlCenter}, {"bottom", ss::xlBottom}});
              }},
             {"wrap", [&](const std::string& v) { a.wrap = OnOff("wrap", v); }},
             {"orientation", [&](const std::string& v) {
                if (const auto n = ToInteger(v)) {
                  a.orientation = Integer("orientation", v, -90, 90);
                  (void)n;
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
    if (w.size() < 4) Fail("missing argument: format REF border EDGES [style=] [weight=] [color=]");
    BorderCommand b{ref, ParseEdges(w[3]), {}, {}, {}};
    Options(w, 4,
            {{"style",
              [&](const std::string& v) {
                b.style = Choice<std::int32_t>("line style", v,
                                               {{"continuous", ss::xlContinuous},
                                                {"dash", ss::xlDash},
                                                {"dot", ss::xlDot},
                                                {"double", ss::xlDouble},
                                                {"none", ss::xlLineStyleNone}});
              }},
             {"weight",
              [&](const std::string& v) {
                b.weight = Choice<std::int32_t>("weight", v,
                                                {{"hairline", ss::xlHairline},
                                                 {"thin", ss::xlThin},
                                                 {"medium", ss::xlMedium},
                                                 {"thick", ss::xlThick}});
              }},
             {"color", [&](const std::string& v) {
                b.color = ColorIndex("colour", v, "auto", ss::xlColorIndexAutomatic);
              }}});
    if (w[3].find("none") != std::string::npos) {
      if (w[3] != "none") Fail("edges \"none\" cannot be joined with others");
      b.style = ss::xlLineStyleNone;
    }
    return b;
  }
  if (kind == "fill") {
    FillCommand f{ref, {}, {}, {}};
    Options(w, 3,
            {{"color",
              [&](const std::string& v) {
                f.color = ColorIndex("colour", v, "none", ss::xlColorIndexNone);
              }},
             {"pattern",
              [&](const std::string& v) {
                f.pattern = Choice<std::int32_t>("pattern", v,
                                                 {{"solid", ss::xlSolid},
                                                  {"none", ss::xlPatternNone},
                                                  {"gray50", ss::xlGray50},
                                                  {"gray25", ss::xlGray25}});
              }},
             {"pattern-color", [&](const std::string& v) {
                f.pattern_color =
                    ColorIndex("pattern colour", v, "auto", ss::xlColorIndexAutomatic);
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
    if (w.size() != 4) Fail("format REF style NAME: one style name expected");
    return StyleCommand{ref, NonEmpty("style name", w[3])};
  }
  Fail("bad format kind " + Quoted(kind) +
       ": number|number-local|font|align|border|fill|protection|style expected");
}

const std::vector<Entry>& Table() {
  static const std::vector<Entry> table = {
      {{"step", "step N"},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "step N");
         return StepCommand{Integer("step number", w[1], INT32_MIN, INT32_MAX)};
       }},
      Bare<CorrectCommand>("correct"),
      Bare<CloseStepCommand>("close-step"),
      Bare<QuitCommand>("quit"),
      {{"expect",
        "expect [general=True|False] [cause=TEXT] [bravo=True|False] [complements=N] "
        "[complement=TEXT]... | expect failure [number=N] [source=PREFIX] | expect value "
        "TARGET PROPERTY EXPECTED"},
       ParseExpect},
      {{"get", "get TARGET PROPERTY"},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "get TARGET PROPERTY");
         GetCommand g{ParseTarget(w[1]), w[2]};
         CheckProperty(g.target, g.property);
         return g;
       }},
      {{"show", "show [REF]"},
       [](const Words& w) -> Command {
         Arity(w, 0, 1, "show [REF]");
         ShowCommand s;
         if (w.size() == 2) s.range = ParseReference(w[1]);
         return s;
       }},
      {{"sheet", "sheet NAME|POSITION"},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "sheet NAME|POSITION");
         SheetCommand s{NonEmpty("sheet name", w[1]), {}};
         if (ToInteger(w[1])) s.position = Integer("sheet position", w[1], 1, 255);
         return s;
       }},
      {{"select", "select REF [CELL]"},
       [](const Words& w) -> Command {
         Arity(w, 1, 2, "select REF [CELL]");
         SelectCommand s{ParseReference(w[1]), {}};
         if (w.size() == 3) s.active_cell = ParseCellReference(w[2]);
         return s;
       }},
      {{"type", "type CELL TEXT"},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "type CELL TEXT");
         return TypeCommand{ParseCellReference(w[1]), w[2]};
       }},
      {{"format", "format REF number|number-local|font|align|border|fill|protection|style ..."},
       ParseFormat},
      {{"chars", "chars CELL START LENGTH font [name=X] [size=N] [bold=on|off] ..."},
       [](const Words& w) -> Command {
         if (w.size() < 5 || w[4] != "font") {
           Fail("missing argument: chars CELL START LENGTH font [options]");
         }
         return CharactersFontCommand{ParseCellReference(w[1]), Integer("start", w[2], 1, 32767),
                                      Integer("length", w[3], 0, 32767), ParseFont(w, 5)};
       }},
      {{"row-height", "row-height ROW POINTS"},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "row-height ROW POINTS");
         return RowHeightCommand{Integer("row", w[1], 1, 65536), Number("height", w[2], 0, 409)};
       }},
      {{"clear", "clear REF all|formats|contents|notes"},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "clear REF all|formats|contents|notes");
         using W = ClearCommand::What;
         return ClearCommand{Choice<W>("clear kind", w[2],
                                       {{"all", W::All},
                                        {"formats", W::Formats},
                                        {"contents", W::Contents},
                                        {"notes", W::Notes}}),
                             ParseReference(w[1])};
       }},
      {{"fill", "fill down|right REF"},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "fill down|right REF");
         return FillSeriesCommand{
             Choice<bool>("fill direction", w[1], {{"down", true}, {"right", false}}),
             ParseReference(w[2])};
       }},
      {{"copy", "copy FROM TO"},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "copy FROM TO");
         return CopyCommand{ParseReference(w[1]), ParseReference(w[2])};
       }},
      {{"note", "note CELL TEXT|delete"},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "note CELL TEXT|delete");
         NoteCommand n{ParseCellReference(w[1]), {}};
         if (w[2] != "delete") n.text = w[2];
         return n;
       }},
      {{"name", "name define NAME REFERS-TO | name delete NAME"},
       [](const Words& w) -> Command {
         if (w.size() >= 2 && w[1] == "define") {
           Arity(w, 3, 3, "name define NAME REFERS-TO");
           return NameCommand{NonEmpty("name", w[2]), NonEmpty("reference", w[3])};
         }
         if (w.size() >= 2 && w[1] == "delete") {
           Arity(w, 2, 2, "name delete NAME");
           return NameCommand{NonEmpty("name", w[2]), {}};
         }
         Fail("name define NAME REFERS-TO | name delete NAME expected");
       }},
      {{"checkbox", "checkbox NAME on|off|mixed"},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "checkbox NAME on|off|mixed");
         return CheckboxCommand{
             NonEmpty("check-box name", w[1]),
             Choice<std::int32_t>("state", w[2],
                                  {{"on", ss::xlOn}, {"off", ss::xlOff}, {"mixed", ss::xlMixed}})};
       }},
      {{"shape", "shape add rectangle|oval|line|textbox|checkbox [NAME] | shape delete NAME"},
       [](const Words& w) -> Command {
         using K = ShapeCommand::Kind;
         if (w.size() >= 2 && w[1] == "add") {
           Arity(w, 2, 3, "shape add KIND [NAME]");
           return ShapeCommand{Choice<K>("shape kind", w[2],
                                         {{"rectangle", K::Rectangle},
                                          {"oval", K::Oval},
                                          {"line", K::Line},
                                          {"textbox", K::TextBox},
                                          {"checkbox", K::CheckBox}}),
                               w.size() == 4 ? NonEmpty("shape name", w[3]) : std::string()};
         }
         if (w.size() >= 2 && w[1] == "delete") {
           Arity(w, 2, 2, "shape delete NAME");
           return ShapeCommand{std::nullopt, NonEmpty("shape name", w[2])};
         }
         Fail("shape add KIND [NAME] | shape delete NAME expected");
       }},
      {{"sheets", "sheets add [NAME] | delete NAME | rename OLD NEW | move NAME POSITION"},
       [](const Words& w) -> Command {
         using A = SheetsCommand::Action;
         const std::string verb = w.size() >= 2 ? w[1] : "";
         if (verb == "add") {
           Arity(w, 1, 2, "sheets add [NAME]");
           return SheetsCommand{A::Add, w.size() == 3 ? NonEmpty("sheet name", w[2]) : "", "", 0};
         }
         if (verb == "delete") {
           Arity(w, 2, 2, "sheets delete NAME");
           return SheetsCommand{A::Delete, NonEmpty("sheet name", w[2]), "", 0};
         }
         if (verb == "rename") {
           Arity(w, 3, 3, "sheets rename OLD NEW");
           return SheetsCommand{A::Rename, NonEmpty("sheet name", w[2]),
                                NonEmpty("sheet name", w[3]), 0};
         }
         if (verb == "move") {
           Arity(w, 3, 3, "sheets move NAME POSITION");
           return SheetsCommand{A::Move, NonEmpty("sheet name", w[2]), "",
                                Integer("sheet position", w[3], 1, 255)};
         }
         Fail("sheets add|delete|rename|move expected");
       }},
      {{"protect", "protect [PASSWORD]"},
       [](const Words& w) -> Command {
         Arity(w, 0, 1, "protect [PASSWORD]");
         return ProtectCommand{true, w.size() == 2 ? std::optional(w[1]) : std::nullopt};
       }},
      {{"unprotect", "unprotect [PASSWORD]"},
       [](const Words& w) -> Command {
         Arity(w, 0, 1, "unprotect [PASSWORD]");
         return ProtectCommand{false, w.size() == 2 ? std::optional(w[1]) : std::nullopt};
       }},
      {{"new", "new [TEMPLATE-PATH]"},
       [](const Words& w) -> Command {
         Arity(w, 0, 1, "new [TEMPLATE-PATH]");
         return NewCommand{w.size() == 2 ? std::optional(NonEmpty("path", w[1])) : std::nullopt};
       }},
      {{"open", "open PATH"},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "open PATH");
         return OpenCommand{NonEmpty("path", w[1])};
       }},
      Bare<SaveCommand>("save"),
      {{"save-as", "save-as PATH"},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "save-as PATH");
         return SaveAsCommand{NonEmpty("path", w[1])};
       }},
      {{"close", "close [NAME] [save|discard]"},
       [](const Words& w) -> Command {
         Arity(w, 0, 2, "close [NAME] [save|discard]");
         CloseCommand c;
         std::size_t answer = 0;
         if (w.size() == 3) {
           c.workbook = NonEmpty("workbook name", w[1]);
           answer = 2;
         } else if (w.size() == 2) {
           if (w[1] == "save" || w[1] == "discard") {
             answer = 1;
           } else {
             c.workbook = NonEmpty("workbook name", w[1]);
           }
         }
         if (answer) {
           c.save = Choice<bool>("answer", w[answer], {{"save", true}, {"discard", false}});
         }
         return c;
       }},
      {{"activate", "activate NAME"},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "activate NAME");
         return ActivateCommand{NonEmpty("workbook name", w[1])};
       }},
      Bare<PrintCommand>("print"),
      {{"mkdir", "mkdir PATH"},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "mkdir PATH");
         return MkdirCommand{NonEmpty("path", w[1])};
       }},
      {{"file", "file copy FROM TO | file delete PATH | file attrib PATH +r|-r|+h|-h"},
       [](const Words& w) -> Command {
         using A = FileCommand::Action;
         const std::string verb = w.size() >= 2 ? w[1] : "";
         if (verb == "copy") {
           Arity(w, 3, 3, "file copy FROM TO");
           return FileCommand{A::Copy, NonEmpty("path", w[2]), NonEmpty("path", w[3]), 0, false};
         }
         if (verb == "delete") {
           Arity(w, 2, 2, "file delete PATH");
           return FileCommand{A::Delete, NonEmpty("path", w[2]), "", 0, false};
         }
         if (verb == "attrib") {
           Arity(w, 3, 3, "file attrib PATH +r|-r|+h|-h");
           FileCommand f{A::Attrib, NonEmpty("path", w[2]), "", 0, false};
           const int change =
               Choice<int>("attribute", w[3], {{"+r", 0}, {"-r", 1}, {"+h", 2}, {"-h", 3}});
           f.attribute = change < 2 ? 1 : 2;  // vbReadOnly, vbHidden
           f.set = change % 2 == 0;
           return f;
         }
         Fail("file copy|delete|attrib expected");
       }},
      {{"toolbar", "toolbar NAME show|hide|top|bottom|left|right|float"},
       [](const Words& w) -> Command {
         Arity(w, 2, 2, "toolbar NAME show|hide|top|bottom|left|right|float");
         using A = ToolbarCommand::Action;
         return ToolbarCommand{Choice<A>("toolbar action", w[2],
                                         {{"show", A::Show},
                                          {"hide", A::Hide},
                                          {"top", A::Top},
                                          {"bottom", A::Bottom},
                                          {"left", A::Left},
                                          {"right", A::Right},
                                          {"float", A::Float}}),
                               NonEmpty("toolbar name", w[1])};
       }},
      {{"taskpane", "taskpane show|hide"},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "taskpane show|hide");
         return TaskPaneCommand{
             Choice<bool>("task-pane action", w[1], {{"show", true}, {"hide", false}})};
       }},
      {{"dialog", "dialog open TITLE"},
       [](const Words& w) -> Command {
         if (w.size() != 3 || w[1] != "open") Fail("dialog open TITLE expected");
         return DialogCommand{w[2]};
       }},
      Bare<BalloonCommand>("balloon"),
      {{"edit", "edit begin|end"},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "edit begin|end");
         return EditCommand{Choice<bool>("edit action", w[1], {{"begin", true}, {"end", false}})};
       }},
      {{"key", "key ESC|ENTER|TAB"},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "key ESC|ENTER|TAB");
         return KeyCommand{Choice<std::string>(
             "key", w[1], {{"ESC", "{ESC}"}, {"ENTER", "{ENTER}"}, {"TAB", "{TAB}"}})};
       }},
      {{"window", "window hide|show|minimize|maximize"},
       [](const Words& w) -> Command {
         Arity(w, 1, 1, "window hide|show|minimize|maximize");
         using A = WindowCommand::Action;
         return WindowCommand{Choice<A>("window action", w[1],
                                        {{"hide", A::Hide},
                                         {"show", A::Show},
                                         {"minimize", A::Minimize},
                                         {"maximize", A::Maximize}})};
       }},
      {{"app", "app quit"},
       [](const Words& w) -> Command {
         if (w.size() != 2 || w[1] != "quit") Fail("app quit expected");
         return AppQuitCommand{};
       }},
      Bare<NextCommand>("next"),
      Bare<TaskCommand>("task"),
      Bare<HelpCommand>("help"),
  };
  return table;
}

}  // namespace

Command ParseCommand(const Words& words) {
  if (words.empty()) Fail("empty command");
  for (const auto& entry : Table()) {
    if (entry.usage.name == words.front()) return entry.parse(words);
  }
  Fail("unknown command " + Quoted(words.front()));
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

bool IsHostCall(const Command& c) {
  return std::holds_alternative<StepCommand>(c) || std::holds_alternative<CorrectCommand>(c) ||
         std::holds_alternative<CloseStepCommand>(c) || std::holds_alternative<QuitCommand>(c);
}

bool IsLearnerAction(const Command& c) {
  return !IsHostCall(c) && !std::holds_alternative<ExpectOutcome>(c) &&
         !std::holds_alternative<ExpectFailure>(c) && !std::holds_alternative<ExpectValue>(c) &&
         !std::holds_alternative<GetCommand>(c) && !std::holds_alternative<ShowCommand>(c) &&
         !std::holds_alternative<NextCommand>(c) && !std::holds_alternative<TaskCommand>(c) &&
         !std::holds_alternative<HelpCommand>(c);
}

}  // namespace host::script
