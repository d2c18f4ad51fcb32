#include "host/play/play.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "host/play/interpreter.h"
#include "host/script/lexer.h"

namespace host::play {

namespace {

std::string FirstWord(const std::string& text) {
  const auto words = script::SplitWords(text);
  return words.empty() ? std::string() : words.front();
}

}  // namespace

int PlayScript(const script::Script& script, const session::SessionOptions& options, bool terminal,
               std::ostream& out, std::ostream& err) {
  int status = kAllHeld;
  std::unique_ptr<session::Session> session;
  try {
    session = std::make_unique<session::Session>(options);
  } catch (const std::exception& e) {
    err << script.file << ": the machine cannot be set up: " << e.what() << "\n";
    return kScriptError;
  }
  Interpreter interpreter(*session, terminal);
  const auto& lines = script.lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& line = lines[i];
    const std::string where = line.where.ToString() + ": ";
    if (std::holds_alternative<script::NextCommand>(line.command) ||
        std::holds_alternative<script::TaskCommand>(line.command) ||
        std::holds_alternative<script::HelpCommand>(line.command)) {
      err << where << "\"" << FirstWord(line.text)
          << "\" is a command of the course's prompt, not of scripts\n";
      return kScriptError;
    }
    const Result r = interpreter.Run(line.command, FirstWord(line.text));
    if (const std::string text = interpreter.Line(line.command, r); !text.empty()) {
      out << text << (text.ends_with('\n') ? "" : "\n");
    }
    switch (r.kind) {
      case Result::Kind::ScriptError:
        err << where << r.text << "\n";
        return kScriptError;
      case Result::Kind::ExpectFailed:
        err << where << "expect failed: " << r.text << "\n";
        status = kSomethingFailed;
        break;
      case Result::Kind::Failed: {
        const bool expected = i + 1 < lines.size() &&
                              std::holds_alternative<script::ExpectFailure>(lines[i + 1].command);
        if (!expected) {
          err << where << "unexpected failure of " << r.op << " (error " << r.failure->Number()
              << ": " << r.failure->Description() << ")\n";
          status = kSomethingFailed;
        }
        break;
      }
      default:
        break;
    }
  }
  out.flush();
  return status;
}

int PlayFiles(const std::vector<std::string>& files, const session::SessionOptions& options,
              bool terminal, std::istream& in, std::ostream& out, std::ostream& err) {
  std::vector<script::Script> scripts;
  bool unreadable = false;
  for (const auto& file : files) {
    if (file == "-") {
      scripts.push_back(script::ReadScript(in, "-"));
      continue;
    }
    // A folder opens as a stream that reads nothing: it would pass for an empty script.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
      err << file << ": is a folder, not a script\n";
      unreadable = true;
      continue;
    }
    std::ifstream f(file, std::ios::binary);
    if (!f) {
      err << file << ": cannot be read\n";
      unreadable = true;
      continue;
    }
    scripts.push_back(script::ReadScript(f, file));
  }
  for (const auto& s : scripts) {
    for (const auto& p : s.problems) {
      err << p.ToString() << "\n";
      unreadable = true;
    }
  }
  if (unreadable) return kScriptError;
  int status = kAllHeld;
  for (const auto& s : scripts)
    status = std::max(status, PlayScript(s, options, terminal, out, err));
  return status;
}

}  // namespace host::play
