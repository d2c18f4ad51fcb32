#include "platform/machine/send_keys.h"

#include <cctype>
#include <utility>

#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"

namespace platform::machine {

namespace {

struct KeyName {
  std::string_view typed;
  std::string_view canonical;
};

constexpr KeyName kNames[] = {
    {"BACKSPACE", "BACKSPACE"},
    {"BS", "BACKSPACE"},
    {"BKSP", "BACKSPACE"},
    {"BREAK", "BREAK"},
    {"CAPSLOCK", "CAPSLOCK"},
    {"DELETE", "DELETE"},
    {"DEL", "DELETE"},
    {"DOWN", "DOWN"},
    {"END", "END"},
    {"ENTER", "ENTER"},
    {"ESC", "ESC"},
    {"ESCAPE", "ESC"},
    {"HELP", "HELP"},
    {"HOME", "HOME"},
    {"INSERT", "INSERT"},
    {"INS", "INSERT"},
    {"LEFT", "LEFT"},
    {"NUMLOCK", "NUMLOCK"},
    {"PGDN", "PGDN"},
    {"PGUP", "PGUP"},
    {"PRTSC", "PRTSC"},
    {"RIGHT", "RIGHT"},
    {"SCROLLLOCK", "SCROLLLOCK"},
    {"TAB", "TAB"},
    {"UP", "UP"},
    {"ADD", "ADD"},
    {"SUBTRACT", "SUBTRACT"},
    {"MULTIPLY", "MULTIPLY"},
    {"DIVIDE", "DIVIDE"},
    {"CLEAR", "CLEAR"},
};

[[noreturn]] void Invalid() {
  automation::RaiseRuntime(automation::errc::InvalidProcedureCall);
}

bool IsSpecial(char c) {
  switch (c) {
    case '+':
    case '^':
    case '%':
    case '~':
    case '(':
    case ')':
    case '{':
    case '}':
      return true;
    default:
      return false;
  }
}

// The key written inside braces: a name, a function key, or one character.
std::string BracedKey(std::string_view inner) {
  if (automation::text::Len(inner) == 1) {
    const std::string key(inner);
    return IsSpecial(inner[0]) || inner[0] == '[' || inner[0] == ']' ? "{" + key + "}" : key;
  }
  const std::string upper = automation::text::UCase(inner);
  for (const auto& name : kNames) {
    if (upper == name.typed) return "{" + std::string(name.canonical) + "}";
  }
  if (upper.size() >= 2 && upper.size() <= 3 && upper[0] == 'F') {
    int n = 0;
    for (std::size_t i = 1; i < upper.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(upper[i]))) Invalid();
      n = n * 10 + (upper[i] - '0');
    }
    if (n >= 1 && n <= 16) return "{" + upper + "}";
  }
  Invalid();
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::vector<std::string> Run() {
    while (at_ < text_.size())
      Item("", out_);
    return std::move(out_);
  }

 private:
  // One key, or a group in parentheses, with the modifiers typed before it.
  void Item(const std::string& modifiers, std::vector<std::string>& out) {
    std::string mods = modifiers;
    while (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '^' || text_[at_] == '%')) {
      const char m = text_[at_++];
      if (mods.find(m) == std::string::npos) mods += m;
    }
    if (at_ >= text_.size()) Invalid();  // a modifier with no key
    const char c = text_[at_];
    if (c == '(') {
      ++at_;
      while (at_ < text_.size() && text_[at_] != ')')
        Item(mods, out);
      if (at_ >= text_.size()) Invalid();
      ++at_;
      return;
    }
    if (c == ')' || c == '}') Invalid();
    std::string key;
    int repeat = 1;
    if (c == '~') {
      key = "{ENTER}";
      ++at_;
    } else if (c == '{') {
      // "{}}" and "{{}" name the braces themselves.
      std::size_t close = text_.find('}', at_ + 2);
      if (close == std::string_view::npos) Invalid();
      std::string_view inner = text_.substr(at_ + 1, close - at_ - 1);
      const std::size_t space = inner.rfind(' ');
      if (space != std::string_view::npos && space > 0 && space + 1 < inner.size()) {
        repeat = 0;
        for (char d : inner.substr(space + 1)) {
          if (!std::isdigit(static_cast<unsigned char>(d)) || repeat > 9999) Invalid();
          repeat = repeat * 10 + (d - '0');
        }
        inner = inner.substr(0, space);
      }
      key = BracedKey(inner);
      at_ = close + 1;
    } else {
      // One character, which may take several bytes.
      std::size_t end = at_ + 1;
      while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
        ++end;
      key = std::string(text_.substr(at_, end - at_));
      at_ = end;
    }
    std::string ordered;
    for (char m : {'+', '^', '%'}) {
      if (mods.find(m) != std::string::npos) ordered += m;
    }
    for (int i = 0; i < repeat; ++i)
      out.push_back(ordered + key);
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::vector<std::string> out_;
};

}  // namespace

std::vector<std::string> ParseKeys(std::string_view keys) {
  return Parser(keys).Run();
}

}  // namespace platform::machine
