#include "calc/office.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "calc/strings.h"

namespace calc {

namespace {

namespace fs = std::filesystem;
namespace uno = css::uno;
using namespace std::chrono_literals;

// soffice asks to be started again after it created a new profile.
constexpr int kRestartExitCode = 81;
constexpr auto kStartTimeout = 90s;
constexpr auto kQuitTimeout = 10s;
// An X server that resets when its last client leaves (Xvfb and xvfb-run by default) refuses
// the connections made meanwhile, and soffice, which is not the display's first client as it
// starts, may fall in that moment. It is started again, a few times.
constexpr int kDisplayRetries = 3;
constexpr auto kDisplayRetryPause = 200ms;

// The process groups of the offices running, for the signal handler: a fixed table of atomics
// that a handler may read.
constexpr std::size_t kMaxOffices = 64;
std::array<std::atomic<pid_t>, kMaxOffices> g_groups{};

void Register(pid_t pid) {
  for (auto& slot : g_groups) {
    pid_t empty = 0;
    if (slot.compare_exchange_strong(empty, pid)) return;
  }
}

void Unregister(pid_t pid) {
  for (auto& slot : g_groups) {
    pid_t expected = pid;
    if (slot.compare_exchange_strong(expected, 0)) return;
  }
}

constexpr std::array kFatalSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void OnFatalSignal(int signal) {
  EndEveryOffice();
  // The program's own disposition for the signal, as if we had not been there.
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Once per process: offices end with it, on exit or on the signals that end it. A program that
// set its own handler keeps it.
void InstallExitGuards() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::atexit([] { EndEveryOffice(); });
    for (int s : kFatalSignals) {
      struct sigaction current {};
      if (::sigaction(s, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
        struct sigaction action {};
        action.sa_handler = OnFatalSignal;
        sigemptyset(&action.sa_mask);
        ::sigaction(s, &action, nullptr);
      }
    }
  });
}

fs::path NewProfileFolder() {
  std::string pattern = (fs::temp_directory_path() / "d52807-office-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    throw std::runtime_error("cannot create a temporary folder for LibreOffice's profile");
  }
  return pattern;
}

std::string FileUrl(const fs::path& path) {
  std::string url = "file://";
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : path.string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += kHex[c >> 4];
      url += kHex[c & 15];
    }
  }
  return url;
}

// The profile's settings before the first start: the languages, and nothing that would stop
// an unattended run (no tip of the day, no recovery, no "what's new", no lock files).
void WriteProfileSettings(const fs::path& folder, const OfficeOptions& o) {
  fs::create_directories(folder / "user");
  std::ofstream xcu(folder / "user" / "registrymodifications.xcu");
  auto item = [&](const char* path, const char* prop, const char* type, const std::string& value) {
    xcu << "<item oor:path=\"" << path << "\"><prop oor:name=\"" << prop << "\" oor:op=\"fuse\""
        << " oor:type=\"" << type << "\"><value>" << value << "</value></prop></item>\n";
  };
  xcu << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
         "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";
  item("/org.openoffice.Office.Linguistic/General", "UILocale", "xs:string", o.ui_language);
  item("/org.openoffice.Setup/L10N", "ooLocale", "xs:string", o.ui_language);
  item("/org.openoffice.Setup/L10N", "ooSetupSystemLocale", "xs:string", o.locale);
  item("/org.openoffice.Office.Linguistic/General", "DefaultLocale", "xs:string", o.locale);
  item("/org.openoffice.Setup/Product", "ooSetupLastVersion", "xs:string", "7.4");
  item("/org.openoffice.Setup/Office", "FirstStartWizardCompleted", "xs:boolean", "true");
  item("/org.openoffice.Office.Common/Misc", "ShowTipOfTheDay", "xs:boolean", "false");
  item("/org.openoffice.Office.Common/Misc", "FirstRun", "xs:boolean", "false");
  // No lock files beside the workbooks: the course lists and deletes what is in its folders,
  // and a lock left by a killed office would keep the next one from the file.
  item("/org.openoffice.Office.Common/Misc", "UseDocumentSystemFileLocking", "xs:boolean", "false");
  item("/org.openoffice.Office.Common/Misc", "UseDocumentOOoLockFile", "xs:boolean", "false");
  item("/org.openoffice.Office.Recovery/AutoSave", "Enabled", "xs:boolean", "false");
  item("/org.openoffice.Office.Recovery/RecoveryInfo", "Enabled", "xs:boolean", "false");
  item("/org.openoffice.Office.Common/Save/Document", "WarnAlienFormat", "xs:boolean", "false");
  item("/org.openoffice.Office.Common/Save/Document", "LoadPrinter", "xs:boolean", "false");
  item("/org.openoffice.Office.Common/Security/Scripting", "MacroSecurityLevel", "xs:int", "3");
  item("/org.openoffice.Office.Calc/Formula/Syntax", "EnglishFunctionName", "xs:boolean", "false");
  xcu << "</oor:items>\n";
}

// The component context of our own process, from the office's type libraries: the bridge needs
// the descriptions of every type it carries.
uno::Reference<uno::XComponentContext> LocalContext(const fs::path& program) {
  static uno::Reference<uno::XComponentContext> context = [&] {
    const std::string rc = "vnd.sun.star.pathname:" + (program / "fundamentalrc").string();
    ::setenv("URE_BOOTSTRAP", rc.c_str(), 0);
    return cppu::defaultBootstrap_InitialComponentContext();
  }();
  return context;
}

bool WaitExit(pid_t pid, std::chrono::milliseconds timeout, int* status) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const pid_t r = ::waitpid(pid, status, WNOHANG);
    if (r == pid || (r < 0 && errno == ECHILD)) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(20ms);
  }
}

std::atomic<int> g_counter{0};

// How a process ended, for a message.
std::string ExitText(int status) {
  if (WIFEXITED(status)) return "status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

// The last lines of a log, for a message: the profile folder that holds it goes with the
// office.
std::string LogTail(const fs::path& log) {
  constexpr std::streamoff kTail = 600;
  std::ifstream in(log, std::ios::binary);
  if (!in) return {};
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(size > kTail ? size - kTail : 0);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
    text.pop_back();
  return text;
}

}  // namespace

void EndEveryOffice() noexcept {
  for (auto& slot : g_groups) {
    const pid_t group = slot.exchange(0);
    if (group > 0) ::kill(-group, SIGKILL);
  }
}

Office::Office(const OfficeOptions& options) : options_(options) {
  if (::access((options_.program / "soffice.bin").c_str(), X_OK) != 0) {
    throw OfficeMissing("LibreOffice is not installed: " +
                        (options_.program / "soffice.bin").string() + " is missing");
  }
  InstallExitGuards();
  folder_ = NewProfileFolder();
  pipe_ = "d52807_" + std::to_string(::getpid()) + "_" + std::to_string(g_counter++);
  try {
    WriteProfileSettings(folder_, options_);
    Launch();
    Connect();
  } catch (...) {
    Stop();
    throw;
  }
}

Office::~Office() {
  Stop();
}

void Office::Launch() {
  const std::string program = (options_.program / "soffice.bin").string();
  std::vector<std::string> args = {
      program,
      "-env:UserInstallation=" + FileUrl(folder_),
      "--accept=pipe,name=" + pipe_ + ";urp;StarOffice.ComponentContext",
      "--norestore",
      "--nologo",
      "--nodefault",
      "--nolockcheck",
      "--nofirststartwizard",
  };
  if (!options_.visible) {
    args.push_back("--headless");
    args.push_back("--invisible");
  }
  std::vector<char*> argv;
  for (auto& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string log = (folder_ / "soffice.log").string();
  const pid_t parent = ::getpid();

  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("cannot start LibreOffice: fork failed");
  if (pid == 0) {
    // A process group of its own, so that everything soffice starts ends with it; and it ends
    // when we do, whatever the way.
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);
    const int null = ::open("/dev/null", O_RDONLY);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (null >= 0) ::dup2(null, STDIN_FILENO);
    if (out >= 0) {
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::setpgid(pid, pid);
  pid_ = pid;
  Register(pid_);
}

void Office::Connect() {
  auto local = LocalContext(options_.program);
  auto resolver = css::bridge::UnoUrlResolver::create(local);
  const auto url = Utf16("uno:pipe,name=" + pipe_ + ";urp;StarOffice.ComponentContext");
  const auto until = std::chrono::steady_clock::now() + kStartTimeout;
  int display_retries = options_.visible ? kDisplayRetries : 0;
  for (;;) {
    try {
      context_.set(resolver->resolve(url), uno::UNO_QUERY_THROW);
      break;
    } catch (const uno::Exception&) {
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      Unregister(pid_);
      pid_ = -1;
      if (WIFEXITED(status) && WEXITSTATUS(status) == kRestartExitCode) {
        Launch();
        continue;
      }
      const std::string tail = LogTail(folder_ / "soffice.log");
      if (display_retries > 0 && tail.find("Can't open display") != std::string::npos) {
        --display_retries;
        std::this_thread::sleep_for(kDisplayRetryPause);
        std::error_code ec;
        fs::remove(folder_ / "soffice.log", ec);
        Launch();
        continue;
      }
      throw std::runtime_error("LibreOffice ended as it started, with " + ExitText(status) +
                               (tail.empty() ? std::string(", and wrote nothing") : ":\n" + tail));
    }
    if (std::chrono::steady_clock::now() >= until) {
      throw std::runtime_error("LibreOffice did not answer within " +
                               std::to_string(kStartTimeout.count()) + " seconds");
    }
    std::this_thread::sleep_for(25ms);
  }
  desktop_ = css::frame::Desktop::create(context_);
}

bool Office::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    // The group may hold what soffice started.
    ::kill(-pid_, SIGKILL);
    Unregister(pid_);
    pid_ = -1;
    return false;
  }
  return true;
}

void Office::Stop() {
  if (pid_ > 0) {
    if (desktop_.is()) {
      try {
        desktop_->terminate();
      } catch (const uno::Exception&) {
        // Gone already, or it refuses: it is ended below.
      }
    }
    int status = 0;
    if (!WaitExit(pid_, kQuitTimeout, &status)) {
      ::kill(-pid_, SIGTERM);
      if (!WaitExit(pid_, 2s, &status)) ::kill(-pid_, SIGKILL);
      WaitExit(pid_, 5s, &status);
    }
    ::kill(-pid_, SIGKILL);
    Unregister(pid_);
    pid_ = -1;
  }
  desktop_.clear();
  context_.clear();
  if (!folder_.empty()) {
    std::error_code ec;
    fs::remove_all(folder_, ec);
    folder_.clear();
  }
}

}  // namespace calc

// The UNO runtime keeps its type descriptions, its bridge and its context for the whole
// process, past the leak checker's look at the end.
#if defined(__SANITIZE_ADDRESS__)
#define D52807_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define D52807_LEAK_CHECKED 1
#endif
#endif
#if defined(D52807_LEAK_CHECKED)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libuno_\nleak:libgcc3_uno\nleak:libreglo\nleak:libstorelo\nleak:libunoidllo\n"
         "leak:libbinaryurplo\nleak:libiolo\nleak:libbootstraplo\nleak:libintrospectionlo\n";
}
#endif
