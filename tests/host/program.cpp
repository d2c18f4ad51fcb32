#include "tests/host/program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace host_test {

namespace {

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (auto& s : strings)
    p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

std::vector<std::string> Command(const std::vector<std::string>& arguments) {
  std::vector<std::string> command = {D52807_PROGRAM};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

int StatusOf(int wait_status) {
  if (WIFEXITED(wait_status)) return WEXITSTATUS(wait_status);
  if (WIFSIGNALED(wait_status)) return 128 + WTERMSIG(wait_status);
  return -1;
}

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

std::vector<std::string> Environment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (!changes.count(name)) env.push_back(entry);
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) env.push_back(name + "=" + value);
  }
  return env;
}

TemporaryFolder::TemporaryFolder()
    : path_(std::filesystem::temp_directory_path() /
            ("d52807-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::filesystem::remove_all(path_);
}

std::map<std::string, std::string> Environment(const TemporaryFolder& tmp,
                                               const std::string& lang) {
  // The drive goes to XDG_RUNTIME_DIR before /dev/shm and TMPDIR.
  return {{"TMPDIR", tmp.path()}, {"XDG_RUNTIME_DIR", tmp.path()},
          {"LANG", lang},         {"LC_ALL", ""},
          {"LC_CTYPE", ""},       {"TERM", "xterm"},
          {"NO_COLOR", "1"},      {"COLUMNS", ""}};
}

Finished RunProgram(const std::vector<std::string>& arguments,
                    const std::map<std::string, std::string>& environment,
                    const std::string& input) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("d52807-run-" + std::to_string(::getpid()) + "-" +
                       std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "in", std::ios::binary) << input;
  auto command = Command(arguments);
  auto env = Environment(environment);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int in = ::open((folder / "in").c_str(), O_RDONLY);
    const int out = ::open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open((folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execve(command[0].c_str(), Pointers(command).data(), Pointers(env).data());
    ::_exit(127);
  }
  int wait_status = 0;
  ::waitpid(pid, &wait_status, 0);
  Finished f{StatusOf(wait_status), Slurp(folder / "out"), Slurp(folder / "err")};
  std::filesystem::remove_all(folder);
  return f;
}

Terminal::Terminal(const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment, unsigned short columns) {
  auto command = Command(arguments);
  auto env = Environment(environment);
  winsize size{};
  size.ws_row = 40;
  size.ws_col = columns;
  pid_ = ::forkpty(&fd_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    ::execve(command[0].c_str(), Pointers(command).data(), Pointers(env).data());
    ::_exit(127);
  }
}

Terminal::~Terminal() {
  if (!status_) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  ::close(fd_);
}

void Terminal::Press(const std::string& keys) {
  // Slowly enough that the line editor reads what it echoes, as a person types.
  for (std::size_t i = 0; i < keys.size();) {
    const std::size_t n = std::min<std::size_t>(64, keys.size() - i);
    if (::write(fd_, keys.data() + i, n) < 0) return;
    i += n;
    ReadSome(10);
  }
}

bool Terminal::ReadSome(int timeout_ms) {
  pollfd p{fd_, POLLIN, 0};
  if (::poll(&p, 1, timeout_ms) <= 0) return false;
  char buffer[4096];
  const ssize_t n = ::read(fd_, buffer, sizeof buffer);
  if (n <= 0) return false;
  screen_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool Terminal::WaitFor(const std::string& text, std::chrono::seconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (true) {
    const auto at = screen_.find(text, consumed_);
    if (at != std::string::npos) {
      consumed_ = at + text.size();
      return true;
    }
    if (std::chrono::steady_clock::now() > end) return false;
    if (!ReadSome(200)) {
      // The program may have ended: then nothing more will come.
      int wait_status = 0;
      if (!status_ && ::waitpid(pid_, &wait_status, WNOHANG) == pid_) {
        status_ = StatusOf(wait_status);
      }
      if (status_ && !ReadSome(0)) return screen_.find(text, consumed_) != std::string::npos;
    }
  }
}

void Terminal::Signal(int signal) {
  ::kill(pid_, signal);
}

int Terminal::Wait() {
  if (!status_) {
    // Drain what it still writes, so that it never blocks on a full terminal.
    int wait_status = 0;
    while (::waitpid(pid_, &wait_status, WNOHANG) != pid_)
      ReadSome(100);
    status_ = StatusOf(wait_status);
    while (ReadSome(0)) {
    }
  }
  return *status_;
}

}  // namespace host_test
