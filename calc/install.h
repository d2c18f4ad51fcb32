#pragma once

#include <filesystem>

#include "platform/machine/machine.h"

namespace calc {

// The class name the module creates the spreadsheet application by: the same as the
// stand-in's, so that the module finds whichever application is installed.
inline constexpr const char* kProgId = "Excel.application.11";

struct InstallOptions {
  // LibreOffice's program folder.
  std::filesystem::path program = D52807_OFFICE_PROGRAM_DIR;
  // The host folder behind the machine's drive C:, where the office opens and saves.
  std::filesystem::path drive_c;
  // On the display (DISPLAY must be set) instead of headless.
  bool visible = false;
};

// True when soffice.bin is where the options say.
bool OfficeInstalled(const InstallOptions& options);

// The Debian packages that give LibreOffice Calc and its French interface, for the message
// of a machine without them.
inline constexpr const char* kOfficePackages = "libreoffice-calc libreoffice-l10n-fr";

// Registers LibreOffice Calc on the machine under the application's class name. Each object
// created from the class starts a soffice of its own (a private profile, a named pipe) with
// its main window (class "XLMAIN") in the machine's window list, in the machine's
// running-object table until it quits. Creating one fails with error 429 when soffice cannot
// start.
void Install(platform::Machine& machine, InstallOptions options);

}  // namespace calc
