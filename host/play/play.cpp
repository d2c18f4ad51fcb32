#include "host/play/play.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "host/play/interpreter.h"
#include "host/script/lexer.h"

namespace host::play {

namespace {

std::string FirstWord(const std::string& text) {
  const auto words = script::SplitWords(text);
  return words.empty() ? std::string() : words.front();
}

}  // namespace

int CaughtSignal(process::SignalWatch* signals) {
  if (!signals) return 0;
  const auto caught = signals->Take();
  return caught.empty() ? 0 : caught.front();
}

std::string Interrupted(const texts::Catalogue& texts, int signal) {
  return texts.Say(
      texts::Message("interrupted_by_signal").With("signal", process::SignalName(signal)));
}

namespace {}  // namespace

int PlayScript(const script::Script& script, const session::SessionOptions& options,
               const texts::Catalogue& texts, bool terminal, std::ostream& out, std::ostream& err,
               process::SignalWatch* signals) {
  int status = kAllHeld;
  std::unique_ptr<session::Session> session;
  try {
    session = std::make_unique<session::Session>(options);
  } catch (const std::exception& e) {
    err << script.file << ": "
        << texts.Say(texts::Message("machine_not_set_up").With("text", e.what())) << "\n";
    return kScriptError;
  }
  Interpreter interpreter(*session, terminal);
  const auto& lines = script.lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const int signal = CaughtSignal(signals)) {
      out.flush();
      session.reset();
      err << script.file << ": " << Interrupted(texts, signal) << "\n";
      return process::StatusForSignal(signal);
    }
    const auto& line = lines[i];
    const std::string where = line.where.ToString() + ": ";
    if (script::IsCourseOnly(line.command)) {
      err << where
          << texts.Say(texts::Message("course_only_command").With("text", FirstWord(line.text)))
          << "\n";
      return kScriptError;
    }
    const Result r = interpreter.Run(line.command, FirstWord(line.text));
    if (const std::string text = interpreter.Line(line.command, r); !text.empty()) {
      out << text << (text.ends_with('\n') ? "" : "\n");
    }
    switch (r.kind) {
      case Result::Kind::ScriptError:
        err << where << texts.Say(r.messages) << "\n";
        return kScriptError;
      case Result::Kind::ExpectFailed:
        err << where
            << texts.Say(texts::Message("expect_failed").With("details", texts.Say(r.messages)))
            << "\n";
        status = kSomethingFailed;
        break;
      case Result::Kind::Failed: {
        const bool expected = i + 1 < lines.size() &&
                              std::holds_alternative<script::ExpectFailure>(lines[i + 1].command);
        if (!expected) {
          err << where
              << texts.Say(texts::Message("unexpected_failure")
                               .With("op", r.op)
                               .With("number", std::to_string(r.failure->Number()))
                               .With("description", r.failure->Description()))
              << "\n";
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
              const texts::Catalogue& texts, bool terminal, std::istream& in, std::ostream& out,
              std::ostream& err, bool catch_signals) {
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
      err << texts.Say(texts::Message("folder_not_script").With("file", file)) << "\n";
      unreadable = true;
      continue;
    }
    std::ifstream f(file, std::ios::binary);
    if (!f) {
      err << texts.Say(texts::Message("cannot_read").With("file", file)) << "\n";
      unreadable = true;
      continue;
    }
    scripts.push_back(script::ReadScript(f, file));
  }
  for (const auto& s : scripts) {
    for (const auto& p : s.problems) {
      err << p.where.ToString() << ": " << texts.Say(p.message) << "\n";
      unreadable = true;
    }
  }
  if (unreadable) return kScriptError;
  // Caught once the scripts are read: a signal while reading standard input ends the program
  // as usual, before any drive exists.
  const auto signals =
      catch_signals ? std::make_unique<process::SignalWatch>(process::SignalWatch::Calls::Restarted)
                    : nullptr;
  int status = kAllHeld;
  for (const auto& s : scripts) {
    const int played = PlayScript(s, options, texts, terminal, out, err, signals.get());
    if (played >= process::StatusForSignal(0)) return played;
    status = std::max(status, played);
  }
  return status;
}

}  // namespace host::play
