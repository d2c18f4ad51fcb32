// `play` and `demo` stopped by a signal end as the course does: what they say, their exit
// status, and no temporary drive left behind.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <thread>

#include "tests/host/program.h"

namespace {

using host_test::Environment;
using host_test::TemporaryFolder;
using host_test::Terminal;

// Waits until the program has made its drive in `tmp`.
bool DriveMade(const TemporaryFolder& tmp) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (tmp.Empty()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(Signals, StopPlayAndDemoCleanly) {
  // Far more output than a terminal holds unread: the program cannot end before the signal,
  // since the test reads nothing until it has sent it.
  const auto script = std::filesystem::temp_directory_path() /
                      ("d52807-signals-" + std::to_string(::getpid()) + ".scn");
  {
    std::ofstream out(script);
    out << "step 103\n";
    for (int i = 0; i < 20000; ++i)
      out << "get A1 Value\n";
  }
  struct Case {
    std::vector<std::string> arguments;
    int signal;
    std::string said;
  };
  const Case cases[] = {
      {{"play", script.string()}, SIGTERM, "interrompu par SIGTERM : la suite n'est pas jouée."},
      {{"--lang", "en", "play", script.string()},
       SIGINT,
       "interrupted by SIGINT: the rest is not played."},
      {{"demo"}, SIGHUP, "interrompu par SIGHUP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front() + " " + std::to_string(c.signal));
    TemporaryFolder tmp;
    Terminal t(c.arguments, Environment(tmp));
    ASSERT_TRUE(DriveMade(tmp));
    t.Signal(c.signal);
    EXPECT_TRUE(t.WaitFor(c.said)) << t.Screen();
    EXPECT_EQ(t.Wait(), 128 + c.signal);
    EXPECT_TRUE(tmp.Empty());
  }
  std::filesystem::remove(script);
}

}  // namespace
