#pragma once

// The stand-in machine: what Windows and its services are for the module, on Linux. Tests and
// the host create one Machine each; the stand-in spreadsheet application lives on it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api/system.h"
#include "platform/machine/host_file.h"
#include "platform/runtime/regional_settings.h"

namespace platform {

// Who receives the messages of a window: the application, a dialog, the assistant balloon.
class WindowOwner {
 public:
  virtual ~WindowOwner() = default;
  // The close message reached `hwnd`. An owner that closes calls WindowManager::Destroy; one
  // that ignores the message does nothing.
  virtual void OnClose(HWND hwnd) = 0;
  // A key typed while `hwnd` (or one of its children) is the foreground window, such as "{ESC}".
  virtual void OnKey(HWND hwnd, std::string_view key) {
    (void)hwnd;
    (void)key;
  }
  // `hwnd` was destroyed, by its owner or with its parent or owner window; the handle is stale.
  virtual void OnDestroy(HWND hwnd) { (void)hwnd; }
};

struct WindowSpec {
  std::string class_name{};
  std::string title{};  // UTF-8; GetWindowTextA hands it out in ANSI
  HWND parent = 0;      // a child window of `parent`
  HWND owner = 0;       // a top-level window owned by `owner` (a dialog over the main window)
  std::int32_t ex_style = 0;
  bool visible = true;
};

// The window manager: handles, classes, titles, visibility, styles, parents and owners,
// children, the z-order, the foreground window and the update lock.
class WindowManager : public WindowServices {
 public:
  // Creates a window at the top of the z-order (a child window at the top of its siblings);
  // `owner` receives its messages (may be null: the window then closes on the close message).
  // The foreground window does not change. A parent or owner that does not exist, or both
  // given, fails with error 5. `owner` must destroy its windows before it goes itself.
  virtual HWND Create(const WindowSpec& desc, WindowOwner* owner) = 0;
  // Destroys a window with its children and the windows it owns, those first.
  virtual void Destroy(HWND hwnd) = 0;
  virtual bool Exists(HWND hwnd) const = 0;
  virtual void SetTitle(HWND hwnd, std::string_view title) = 0;
  virtual HWND Foreground() const = 0;
  virtual HWND Locked() const = 0;
  // The last ShowWindow command applied (SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED, ...).
  virtual int ShowState(HWND hwnd) const = 0;
  // The top-level windows, topmost first.
  virtual std::vector<HWND> ZOrder() const = 0;

  // Work that runs at the next DoEvents, once (a message arriving while the module waits).
  virtual void Post(std::function<void()> task) = 0;
  // Work that runs at every DoEvents until removed; returns its id for RemoveIdleHook.
  virtual int AddIdleHook(std::function<void()> hook) = 0;
  virtual void RemoveIdleHook(int id) = 0;
};

// Files with Windows semantics on the real disk: drive letters mapped to host folders.
class FileSystem : public FileServices {
 public:
  virtual void MapDrive(char letter, const std::filesystem::path& host_folder) = 0;
  // The host path behind a Windows path. A path that would leave its drive (".." above the
  // root, a symbolic link that leads out, whether what it names exists or not), a host path
  // ("/tmp/x") or an unmapped drive fails with error 76; never followed.
  virtual std::filesystem::path HostPath(const std::string& windows_path) = 0;
  // The full Windows path with the letter case as created for the folders and file that exist
  // ("c:\FORMATION\new.xls" gives "C:\Formation\new.xls"); fails as HostPath does.
  virtual std::string CanonicalPath(const std::string& windows_path) = 0;
  virtual void SetModuleFolder(const std::string& windows_folder) = 0;
  // Makes a mapped drive the current one ("D", "D:" or "D:\..."); ChDir changes the current
  // folder of its path's drive only.
  virtual void ChDrive(const std::string& drive) = 0;
  // Marks a file as open by an application: deleting it fails with 70 and renaming it (or a
  // folder above it) with 75 until it is released.
  virtual void SetInUse(const std::string& windows_path, bool in_use) = 0;

  // What applications and the host read and write files through. No link that leads out of
  // the drive is followed, whether its target exists or not (76).

  // Opens an existing file for reading. Only a regular file opens: a folder, a FIFO, a device
  // or a socket fails with 75 at once, never waiting on it; a missing file fails with 53 or 76.
  virtual HostFile OpenForReading(const std::string& windows_path) = 0;
  // A new file beside `windows_path`, which takes its place at Commit; created without
  // following any link (a link in its place is replaced, never written through). Fails with 76
  // when the folder does not exist, 75 when a folder or a read-only file has the name or the
  // file cannot be created. Committed on a temporary drive, it is not flushed to disk.
  virtual FileReplacement CreateReplacing(const std::string& windows_path) = 0;
  // Copies a file's content and permissions onto `to`, which it replaces as CreateReplacing
  // does; fails as OpenForReading and CreateReplacing do.
  virtual void CopyFile(const std::string& from, const std::string& to) = 0;
  // The same from a file already open, such as one of the host outside the drives.
  virtual void CopyFile(const HostFile& source, const std::string& to) = 0;
};

// The registry of classes and the running-object table.
class Registry : public ObjectRegistry {
 public:
  // An object joins the table when it starts and leaves it when it quits.
  virtual void EnterRunning(std::string_view prog_id, const automation::ObjectRef& object) = 0;
  virtual void LeaveRunning(std::string_view prog_id, const automation::Object* object) = 0;
};

class Regional : public LocaleServices {
 public:
  virtual automation::RegionalSettings& Mutable() = 0;
};

// Today's date and time as a serial (days since 30 December 1899). Unset, it follows the
// real local time; once set (for tests), it stands at the time set.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
  virtual void Set(double serial) = 0;
};

// The printers installed: one default printer, or none.
class Printers {
 public:
  virtual ~Printers() = default;
  virtual std::optional<std::string> Default() const = 0;
  virtual void SetDefault(std::optional<std::string> name) = 0;
};

struct MachineOptions {
  automation::RegionalSettings regional = automation::RegionalSettings::French();
  // The language of the installed Office: 1036 French, 1033 English.
  std::uint32_t office_language = 1036;
  // The host folder behind drive C:.
  std::filesystem::path drive_c{};
  std::optional<std::string> printer = std::string("HP LaserJet 4050");
  // The time the clock stands at; none: the real date and time.
  std::optional<double> now{};
  // False keeps the files' attributes in memory only, as on a file system that refuses
  // extended attributes.
  bool extended_attributes = true;
  // Drive C: holds a throwaway run's files, removed at its end: nothing written there is
  // flushed to disk.
  bool temporary_drive = false;
};

class Machine : public System {
 public:
  static std::unique_ptr<Machine> Create(MachineOptions options);

  WindowManager& Windows() override = 0;
  Regional& Locale() override = 0;
  FileSystem& Files() override = 0;
  platform::Registry& Objects() override = 0;
  virtual platform::Clock& Clock() = 0;
  virtual platform::Printers& Printers() = 0;
  virtual std::uint32_t OfficeLanguage() const = 0;
};

}  // namespace platform
