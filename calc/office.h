#pragma once

#include <sys/types.h>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace calc {

// LibreOffice is not installed where the backend looks for it.
class OfficeMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OfficeOptions {
  // The program folder holding soffice.bin.
  std::filesystem::path program;
  // On the display (DISPLAY set) or headless.
  bool visible = false;
  // The user interface's language ("fr", "en-US") and the locale of numbers and dates
  // ("fr-FR", "en-US").
  std::string ui_language = "fr";
  std::string locale = "fr-FR";
};

// One soffice process of our own: a private user profile in a new temporary folder, a named
// pipe for the UNO connection, no network port. It ends with this object, and also when our
// process ends on a signal or on exit (see EndEveryOffice).
class Office {
 public:
  // Starts soffice and connects; fails with OfficeMissing when soffice.bin is not there and
  // with std::runtime_error when it does not answer in time.
  explicit Office(const OfficeOptions& options);
  ~Office();
  Office(const Office&) = delete;
  Office& operator=(const Office&) = delete;

  const css::uno::Reference<css::uno::XComponentContext>& Context() const { return context_; }
  const css::uno::Reference<css::frame::XDesktop2>& Desktop() const { return desktop_; }
  const OfficeOptions& Options() const { return options_; }
  pid_t Pid() const { return pid_; }
  const std::filesystem::path& ProfileFolder() const { return folder_; }

  // False once soffice has exited or been killed; reaps it then.
  bool Running();
  // Asks soffice to quit, then ends it and everything it started; removes the profile.
  void Stop();

 private:
  void Launch();
  void Connect();

  OfficeOptions options_;
  std::filesystem::path folder_;
  std::string pipe_;
  pid_t pid_ = -1;
  css::uno::Reference<css::uno::XComponentContext> context_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
};

// Kills every soffice still running that an Office started (each in a process group of its
// own). Safe in a signal handler.
void EndEveryOffice() noexcept;

}  // namespace calc
