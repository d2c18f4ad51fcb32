#pragma once

#include <memory>

#include "platform/machine/machine.h"
#include "tableur/model/workbook_store.h"

namespace tableur {

// The application's class name in the machine's registry.
inline constexpr const char* kProgId = "Excel.application.11";

struct InstallOptions {
  // Reads and writes workbook files; without one, opening and saving fail with error 1004.
  std::shared_ptr<model::WorkbookStore> store;
};

// Registers the stand-in spreadsheet application on the machine. Each object created from the
// class is a new, hidden instance with its main window (class "XLMAIN"), in the machine's
// running-object table until it quits. Its language is the machine's Office language.
void Install(platform::Machine& machine, InstallOptions options = {});

}  // namespace tableur
