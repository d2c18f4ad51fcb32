#include "platform/machine/machine.h"

#include <utility>

#include "platform/machine/clock.h"
#include "platform/machine/file_system.h"
#include "platform/machine/printers.h"
#include "platform/machine/regional.h"
#include "platform/machine/registry.h"
#include "platform/machine/window_manager.h"
#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"

namespace platform {

namespace {

class MachineImpl final : public Machine {
 public:
  explicit MachineImpl(MachineOptions options)
      : clock_(options.now),
        regional_(std::move(options.regional), clock_),
        files_(options.extended_attributes),
        printers_(std::move(options.printer)),
        office_language_(options.office_language) {
    if (!options.drive_c.empty()) files_.MapDrive('C', options.drive_c, options.temporary_drive);
  }

  // The running applications go first, while the windows and files they may still use on
  // their way out are there.
  ~MachineImpl() override { registry_.Clear(); }

  WindowManager& Windows() override { return windows_; }
  Regional& Locale() override { return regional_; }
  FileSystem& Files() override { return files_; }
  platform::Registry& Objects() override { return registry_; }
  platform::Clock& Clock() override { return clock_; }
  platform::Printers& Printers() override { return printers_; }
  std::uint32_t OfficeLanguage() const override { return office_language_; }

 private:
  machine::ClockImpl clock_;
  machine::RegionalImpl regional_;
  machine::WindowManagerImpl windows_;
  machine::FileSystemImpl files_;
  machine::PrintersImpl printers_;
  machine::RegistryImpl registry_;
  std::uint32_t office_language_;
};

}  // namespace

std::unique_ptr<Machine> Machine::Create(MachineOptions options) {
  if (options.office_language != 1036 && options.office_language != 1033) {
    throw automation::AutomationError(automation::errc::InvalidProcedureCall,
                                      automation::kRuntimeSource,
                                      "The office language must be 1036 (French) or 1033 "
                                      "(English), not " +
                                          std::to_string(options.office_language));
  }
  return std::make_unique<MachineImpl>(std::move(options));
}

}  // namespace platform
