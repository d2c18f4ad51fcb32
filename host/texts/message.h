#pragma once

#include <map>
#include <string>
#include <utility>

namespace host::texts {

// Something the host tells its user, kept as the key of a text under "messages" and the
// values of its placeholders, so that it is worded in the session's language only when it
// is shown.
struct Message {
  struct Value {
    enum class Kind {
      Text,    // shown as it is
      Term,    // a word of the texts' "terms" ("step_number")
      Syntax,  // a command's syntax as `help` shows it ("type")
    } kind = Kind::Text;
    std::string text;
  };

  std::string key;
  std::map<std::string, Value> values;

  Message() = default;
  explicit Message(std::string k) : key(std::move(k)) {}

  Message& With(const std::string& name, std::string text) & {
    values[name] = {Value::Kind::Text, std::move(text)};
    return *this;
  }
  Message&& With(const std::string& name, std::string text) && {
    return std::move(With(name, std::move(text)));
  }
  Message&& Term(const std::string& name, std::string term) && {
    values[name] = {Value::Kind::Term, std::move(term)};
    return std::move(*this);
  }
  Message&& Syntax(const std::string& name, std::string command) && {
    values[name] = {Value::Kind::Syntax, std::move(command)};
    return std::move(*this);
  }

  // The key and the values, for logs and tests that need no language.
  std::string Raw() const {
    std::string s = key;
    for (const auto& [name, v] : values)
      s += " " + name + "=" + v.text;
    return s;
  }
};

}  // namespace host::texts
