#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Runs the d52807 program as a user does: from a shell, or at a terminal.
namespace host_test {

// The environment of the test's own process, with `changes` (an empty value removes the
// variable).
std::vector<std::string> Environment(const std::map<std::string, std::string>& changes);

struct Finished {
  int status = -1;  // the exit status, or 128 plus the signal that ended it
  std::string out, err;
};

// Runs the program with `arguments`, `input` on its standard input, and waits for its end.
Finished RunProgram(const std::vector<std::string>& arguments,
                    const std::map<std::string, std::string>& environment = {},
                    const std::string& input = "");

// A folder of its own for the program's temporary drives, to see that none stays behind;
// removed with what it holds at its end.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  std::string path() const { return path_.string(); }
  bool Empty() const { return std::filesystem::is_empty(path_); }

 private:
  std::filesystem::path path_;
};

// The environment of a learner at a terminal: the locale of `lang`, no colour, no COLUMNS,
// and the temporary drives in `tmp`.
std::map<std::string, std::string> Environment(const TemporaryFolder& tmp,
                                               const std::string& lang = "C");

// The program at a pseudo-terminal of `columns` columns.
class Terminal {
 public:
  Terminal(const std::vector<std::string>& arguments,
           const std::map<std::string, std::string>& environment, unsigned short columns = 100);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Keys as typed (no Enter); a line and Enter.
  void Press(const std::string& keys);
  void Type(const std::string& line) { Press(line + "\r"); }
  // Waits until `text` shows after what earlier waits consumed; true when it did.
  bool WaitFor(const std::string& text, std::chrono::seconds timeout = std::chrono::seconds(30));
  void Signal(int signal);
  // Waits for the program's end: its exit status, or 128 plus the signal that ended it.
  int Wait();
  // Everything the terminal showed so far.
  const std::string& Screen() const { return screen_; }

 private:
  bool ReadSome(int timeout_ms);

  int pid_ = -1;
  int fd_ = -1;
  std::string screen_;
  std::size_t consumed_ = 0;
  std::optional<int> status_;
};

}  // namespace host_test
