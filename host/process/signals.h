#pragma once

#include <vector>

namespace host::process {

// Catches Ctrl-C (SIGINT) and the signals that ask the program to end (SIGTERM, SIGHUP)
// while it lives, so that the program can end cleanly; the previous handlers come back at its
// end. A caught signal makes Fd() readable, which a blocked read can watch. One at a time.
class SignalWatch {
 public:
  // How a system call that a signal interrupts goes on.
  enum class Calls {
    Interrupted,  // it fails with EINTR, so that a plain blocked read returns
    Restarted,    // it goes on, for a program that looks at Take() between its steps
  };
  explicit SignalWatch(Calls calls = Calls::Interrupted);
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  int Fd() const noexcept { return read_fd_; }
  // The signals caught since the last call, oldest first.
  std::vector<int> Take();

 private:
  int read_fd_ = -1;
  int write_fd_ = -1;
};

// The exit status of a program that a signal ended, as shells report it.
inline int StatusForSignal(int signal) {
  return 128 + signal;
}

// "SIGINT", "SIGTERM", "SIGHUP", as people name the signals caught.
const char* SignalName(int signal);

}  // namespace host::process
