#include "host/process/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace host::process {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

volatile sig_atomic_t g_write_fd = -1;
struct sigaction g_previous[3];

extern "C" void OnSignal(int signal) {
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(signal);
  if (g_write_fd >= 0) (void)!::write(g_write_fd, &byte, 1);
  errno = saved;
}

}  // namespace

SignalWatch::SignalWatch(Calls calls) {
  if (g_write_fd >= 0) throw std::logic_error("one SignalWatch at a time");
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot create a pipe");
  read_fd_ = fds[0];
  write_fd_ = fds[1];
  g_write_fd = write_fd_;
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // Without SA_RESTART a blocked read returns, so that a plain read of the input sees it.
  action.sa_flags = calls == Calls::Restarted ? SA_RESTART : 0;
  for (int i = 0; i < 3; ++i)
    ::sigaction(kSignals[i], &action, &g_previous[i]);
}

SignalWatch::~SignalWatch() {
  for (int i = 0; i < 3; ++i)
    ::sigaction(kSignals[i], &g_previous[i], nullptr);
  g_write_fd = -1;
  ::close(read_fd_);
  ::close(write_fd_);
}

std::vector<int> SignalWatch::Take() {
  std::vector<int> signals;
  unsigned char byte = 0;
  while (::read(read_fd_, &byte, 1) == 1)
    signals.push_back(byte);
  return signals;
}

const char* SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "?";
  }
}

}  // namespace host::process
