#include <string>

#include "platform/runtime/failure.h"
#include "platform/runtime/text.h"
#include "tableur/numfmt/code.h"

namespace tableur::numfmt {

namespace {

constexpr const char* kNoBreakSpace = "\u00A0";

bool IsPlaceholder(char c) {
  return c == '0' || c == '#' || c == '?';
}

bool IsFrench(const Locale& locale) {
  return locale.language == 1036;
}

// The separators a code shows in the user's notation: the settings' own, a no-break space
// written as an ordinary space.
std::string LocalThousands(const Locale& locale) {
  const std::string& t = locale.settings.thousands;
  return t == kNoBreakSpace ? std::string(" ") : t;
}

// Copies what needs no translation at `at` (a quoted text, an escape, a space or fill
// character); false when the character there is something else.
bool CopyVerbatim(std::string_view s, std::size_t& at, std::string& out) {
  const char c = s[at];
  if (c == '"') {
    const std::size_t close = s.find('"', at + 1);
    const std::size_t end = close == std::string_view::npos ? s.size() : close + 1;
    out += s.substr(at, end - at);
    at = end;
    return true;
  }
  if ((c == '\\' || c == '_' || c == '*') && at + 1 < s.size()) {
    const std::size_t n = 1 + CharLength(s, at + 1);
    out += s.substr(at, n);
    at += n;
    return true;
  }
  return false;
}

// A bracket's contents in the other notation: colour words, the decimal mark of conditions.
std::string Bracket(std::string_view inside, std::uint32_t from, std::uint32_t to,
                    std::string_view from_decimal, std::string_view to_decimal) {
  if (auto color = ColorIndex(inside, from)) {
    const std::string prefix = from == 1036 ? "COULEUR" : "COLOR";
    const bool numbered = automation::text::UCase(inside).rfind(prefix, 0) == 0;
    if (numbered) return (to == 1036 ? "Couleur" : "Color") + std::to_string(*color);
    return ColorWord(*color, to);
  }
  if (!inside.empty() && (inside[0] == '<' || inside[0] == '>' || inside[0] == '=')) {
    std::string out(inside);
    if (const std::size_t p = out.find(from_decimal); p != std::string::npos) {
      out.replace(p, from_decimal.size(), to_decimal);
    }
    return out;
  }
  return std::string(inside);
}

// Whether the section of `s` holding `at` shows a date: then "." is a plain character.
bool SectionHasDateLetters(std::string_view s, std::size_t at, std::string_view letters) {
  std::size_t begin = s.rfind(';', at == 0 ? 0 : at - 1);
  begin = begin == std::string_view::npos ? 0 : begin + 1;
  std::size_t end = s.find(';', at);
  if (end == std::string_view::npos) end = s.size();
  bool quoted = false;
  for (std::size_t i = begin; i < end; ++i) {
    if (s[i] == '"') quoted = !quoted;
    if (!quoted && letters.find(Lower(s[i])) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::string ToLocal(std::string_view code, const Locale& locale) {
  const Format::Parsed parsed = ParseCode(code);
  const bool french = IsFrench(locale);
  const std::string thousands = LocalThousands(locale);
  const std::string& decimal = locale.settings.decimal;
  std::string out;
  std::size_t section = 0;
  for (std::size_t at = 0; at < code.size();) {
    if (CopyVerbatim(code, at, out)) continue;
    const char c = code[at];
    const Section::Kind kind = parsed.sections[std::min(section, parsed.sections.size() - 1)].kind;
    const bool date = kind == Section::Kind::Date;
    if (c == ';') {
      ++section;
    } else if (c == '[') {
      // The parse found every bracket closed; should this scan see one open all the same, the
      // rest is copied as it is rather than read again from the start.
      const std::size_t close = code.find(']', at);
      if (close == std::string_view::npos) {
        out += code.substr(at);
        break;
      }
      out += "[" +
             Bracket(code.substr(at + 1, close - at - 1), 1033, locale.language, ".", decimal) +
             "]";
      at = close + 1;
      continue;
    } else if (Lower(c) == 'g' && StartsWithNoCase(code, at, "general")) {
      out += french ? "Standard" : "General";
      at += 7;
      continue;
    } else if (StartsWithNoCase(code, at, "am/pm") || StartsWithNoCase(code, at, "a/p")) {
      const std::size_t n = StartsWithNoCase(code, at, "am/pm") ? 5 : 3;
      out += code.substr(at, n);
      at += n;
      continue;
    } else if (c == '.' && (!date || (at + 1 < code.size() && code[at + 1] == '0'))) {
      out += decimal;
      ++at;
      continue;
    } else if (c == ',' && !date) {
      out += thousands;
      ++at;
      continue;
    } else if (french && date && (Lower(c) == 'y' || Lower(c) == 'd')) {
      out.push_back(Lower(c) == 'y' ? (c == 'y' ? 'a' : 'A') : (c == 'd' ? 'j' : 'J'));
      ++at;
      continue;
    }
    const std::size_t n = CharLength(code, at);
    out += code.substr(at, n);
    at += n;
  }
  return out;
}

std::string FromLocal(std::string_view local, const Locale& locale) {
  const bool french = IsFrench(locale);
  const std::string thousands = LocalThousands(locale);
  const std::string& decimal = locale.settings.decimal;
  const bool space_thousands = thousands == " ";
  const std::string_view date_letters = french ? "jmahs" : "dmyhs";
  std::string out;
  // The last character that was not a literal, to tell a thousands space from a plain one.
  char last = 0;
  for (std::size_t at = 0; at < local.size();) {
    if (CopyVerbatim(local, at, out)) {
      last = 0;
      continue;
    }
    const char c = local[at];
    if (c == '[') {
      const std::size_t close = local.find(']', at);
      if (close == std::string_view::npos) FailCode(local);
      out += "[" +
             Bracket(local.substr(at + 1, close - at - 1), locale.language, 1033, decimal, ".") +
             "]";
      at = close + 1;
      continue;
    }
    if (french && Lower(c) == 's' && StartsWithNoCase(local, at, "standard")) {
      out += "General";
      at += 8;
      last = 0;
      continue;
    }
    if (!french && Lower(c) == 'g' && StartsWithNoCase(local, at, "general")) {
      out += "General";
      at += 7;
      last = 0;
      continue;
    }
    if (StartsWithNoCase(local, at, "am/pm") || StartsWithNoCase(local, at, "a/p")) {
      const std::size_t n = StartsWithNoCase(local, at, "am/pm") ? 5 : 3;
      out += local.substr(at, n);
      at += n;
      last = 0;
      continue;
    }
    const bool is_space = c == ' ' || local.compare(at, 2, kNoBreakSpace) == 0;
    if (space_thousands && is_space) {
      const std::size_t n = c == ' ' ? 1 : 2;
      const bool next_placeholder = at + n < local.size() && IsPlaceholder(local[at + n]);
      out += IsPlaceholder(last) && next_placeholder ? "," : " ";
      at += n;
      continue;
    }
    if (!thousands.empty() && !space_thousands &&
        local.compare(at, thousands.size(), thousands) == 0 && thousands != decimal) {
      out += ",";
      at += thousands.size();
      last = ',';
      continue;
    }
    if (local.compare(at, decimal.size(), decimal) == 0) {
      out += ".";
      at += decimal.size();
      last = '.';
      continue;
    }
    if (c == '.') {
      // Not the decimal mark here: a plain dot, escaped where it would read as one.
      out += SectionHasDateLetters(local, at, date_letters) ? "." : "\\.";
      ++at;
      last = 0;
      continue;
    }
    if (french && (Lower(c) == 'j' || Lower(c) == 'a')) {
      out.push_back(Lower(c) == 'j' ? (c == 'j' ? 'd' : 'D') : (c == 'a' ? 'y' : 'Y'));
      ++at;
      last = 0;
      continue;
    }
    const std::size_t n = CharLength(local, at);
    out += local.substr(at, n);
    last = c;
    at += n;
  }
  // The result must be a code; a fault names what the user wrote.
  if (!automation::Succeeds([&] { (void)ParseCode(out); })) FailCode(local);
  return out;
}

}  // namespace tableur::numfmt
