// Every soffice the backend starts ends with it: at a normal end, after a failure, on a
// signal, and when soffice itself is killed in the middle of a step the module says so and
// nothing waits for it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "calc/install.h"
#include "calc/instance.h"
#include "calc/objects.h"
#include "calc/office.h"
#include "host/session/session.h"
#include "platform/runtime/error_numbers.h"
#include "tests/calc/office_fixture.h"
#include "tests/support/failure.h"

namespace calc_test {
namespace {

namespace fs = std::filesystem;

bool ProcessExists(pid_t pid) {
  return ::kill(pid, 0) == 0 || errno != ESRCH;
}

calc::OfficeOptions Headless() {
  calc::OfficeOptions o;
  o.program = D52807_OFFICE_PROGRAM_DIR;
  return o;
}

TEST(OfficeProcess, EndsWithItsOwnerAndTakesItsProfileAlong) {
  pid_t pid = 0;
  fs::path profile;
  {
    calc::Office office(Headless());
    pid = office.Pid();
    profile = office.ProfileFolder();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(ProcessExists(pid));
    EXPECT_TRUE(fs::is_directory(profile));
    // Never the user's own profile.
    EXPECT_TRUE(profile.string().starts_with(fs::temp_directory_path().string())) << profile;
  }
  EXPECT_FALSE(ProcessExists(pid));
  EXPECT_FALSE(fs::exists(profile));
}

TEST(OfficeProcess, EndsWhenAFailureUnwindsPastIt) {
  pid_t pid = 0;
  try {
    calc::Office office(Headless());
    pid = office.Pid();
    throw std::runtime_error("a failure while the office runs");
  } catch (const std::runtime_error&) {
  }
  ASSERT_GT(pid, 0);
  EXPECT_FALSE(ProcessExists(pid));
}

TEST(OfficeProcess, AMissingProgramIsSaidSoAndLeavesNothing) {
  calc::OfficeOptions o = Headless();
  o.program = "/nonexistent/libreoffice/program";
  EXPECT_THROW(calc::Office office(o), calc::OfficeMissing);
  calc::InstallOptions install;
  install.program = o.program;
  EXPECT_FALSE(calc::OfficeInstalled(install));
}

// A program that is ended by a signal while its office runs takes the office along.
TEST(OfficeProcess, EndsWhenTheProgramIsEndedByASignal) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    int pipe_fds[2];
    ASSERT_EQ(::pipe(pipe_fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipe_fds[0]);
      calc::Office office(Headless());
      const pid_t pid = office.Pid();
      (void)!::write(pipe_fds[1], &pid, sizeof pid);
      ::raise(signal);
      ::_exit(0);
    }
    ::close(pipe_fds[1]);
    pid_t office_pid = 0;
    ASSERT_EQ(::read(pipe_fds[0], &office_pid, sizeof office_pid),
              static_cast<ssize_t>(sizeof office_pid));
    ::close(pipe_fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    // The office's own end may take a moment after the kill.
    for (int i = 0; i < 100 && ProcessExists(office_pid); ++i)
      ::usleep(20000);
    EXPECT_FALSE(ProcessExists(office_pid)) << "signal " << signal;
  }
}

// A course run against LibreOffice, as the host plays it.
class CourseRun : public ::testing::Test {
 protected:
  CourseRun() {
    host::session::SessionOptions o;
    o.application = host::session::ApplicationKind::LibreOffice;
    o.workbooks = D52807_WORKBOOKS_DIR;
    session_ = std::make_unique<host::session::Session>(o);
  }
  pid_t OfficePid() {
    auto app = calc::InstanceOf(session_->Application());
    return app ? app->office().Pid() : -1;
  }

  std::unique_ptr<host::session::Session> session_;
};

TEST_F(CourseRun, TheModuleReportsTheApplicationGoneWhenSofficeIsKilledMidStep) {
  session_->Step(110);
  const pid_t pid = OfficePid();
  ASSERT_GT(pid, 0);
  ::kill(pid, SIGKILL);
  for (int i = 0; i < 100 && ProcessExists(pid); ++i)
    ::usleep(20000);

  // The application no longer answers: a module-level outcome, not a hang.
  const auto outcome = session_->Correct();
  EXPECT_TRUE(outcome.general);
  EXPECT_TRUE(outcome.cause == "%AL" || outcome.cause == "AM") << outcome.cause;
  // The person cannot act in it either; the next step starts a new one.
  EXPECT_EQ(test_support::ErrorOf([&] { session_->Learner().Type("D11", "=SOMME(D5:D10)"); }),
            automation::errc::ServerUnavailable);
  session_->Step(104);
  const pid_t second = OfficePid();
  EXPECT_GT(second, 0);
  EXPECT_NE(second, pid);
  EXPECT_FALSE(session_->Correct().general);
  session_.reset();
  EXPECT_FALSE(ProcessExists(second));
}

TEST_F(CourseRun, QuittingTheCourseEndsTheOffice) {
  session_->Step(104);
  const pid_t pid = OfficePid();
  ASSERT_GT(pid, 0);
  session_->Learner().Close(std::nullopt, spreadsheet::SaveAnswer::Discard);
  session_->Quit();
  // With no workbook left the module quits the application.
  EXPECT_FALSE(ProcessExists(pid));
  session_.reset();
}

TEST_F(CourseRun, AFailedStepLeavesNoOfficeBehind) {
  session_->Step(110);
  const pid_t pid = OfficePid();
  ASSERT_GT(pid, 0);
  // A reference the application cannot take fails; the run goes on and ends cleanly.
  EXPECT_EQ(test_support::ErrorOf([&] { session_->Learner().Type("IW1", "x"); }),
            automation::errc::ApplicationDefined);
  session_.reset();
  EXPECT_FALSE(ProcessExists(pid));
}

}  // namespace
}  // namespace calc_test
