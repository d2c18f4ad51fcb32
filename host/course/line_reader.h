#pragma once

#include <iosfwd>
#include <memory>
#include <string>

namespace host::process {
class SignalWatch;
}

namespace host::course {

using process::SignalWatch;

// What reading a line gave.
struct Line {
  enum class Kind {
    Text,         // `text`, without its line end
    End,          // the end of the input (Ctrl-D)
    Interrupted,  // Ctrl-C: the line typed so far is dropped
    Signal,       // a signal asking the program to end: `signal`
  } kind = Kind::End;
  std::string text;
  int signal = 0;
};

// Reads the learner's lines: with line editing and history on a terminal, plainly otherwise.
// Text arrives as the UTF-8 the terminal sends, accents included, whatever the locale.
class LineReader {
 public:
  // `signals` (may be null) are watched while a line is awaited.
  LineReader(std::istream& in, std::ostream& out, bool interactive, SignalWatch* signals);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  Line Read(const std::string& prompt);

 private:
  struct Editor;
  Line ReadPlainly(const std::string& prompt);
  // The signal that came, as a Line; End when none did.
  Line FromSignals();

  std::istream& in_;
  std::ostream& out_;
  SignalWatch* signals_;
  std::unique_ptr<Editor> editor_;
};

}  // namespace host::course
