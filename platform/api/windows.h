#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// A window handle as the module keeps it: 32 bits, 0 for none.
using HWND = std::int32_t;

inline constexpr unsigned GW_HWNDFIRST = 0;
inline constexpr unsigned GW_HWNDLAST = 1;
inline constexpr unsigned GW_HWNDNEXT = 2;  // the window just below in the z-order
inline constexpr unsigned GW_HWNDPREV = 3;  // the window just above in the z-order
inline constexpr unsigned GW_OWNER = 4;
inline constexpr unsigned GW_CHILD = 5;  // the topmost child
inline constexpr int GWL_EXSTYLE = -20;
inline constexpr std::int32_t WS_EX_DLGMODALFRAME = 0x1;
inline constexpr unsigned WM_CLOSE = 0x10;
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_RESTORE = 9;

// The user-interface services of the system, with their calling conventions: texts are ANSI
// (Windows-1252) byte buffers, handles may be stale (calls on them fail softly, as the system's
// do: 0, false or an empty text).
class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // A top-level window of that class (and title, when not null).
  virtual HWND FindWindowA(const char* class_name, const char* window_name) = 0;
  // The next child of `parent` after `child_after` (0: the first) of that class and title,
  // each ignored when null.
  virtual HWND FindWindowExA(HWND parent, HWND child_after, const char* class_name,
                             const char* window_name) = 0;
  virtual bool IsWindowVisible(HWND hwnd) = 0;
  virtual bool ShowWindow(HWND hwnd, int cmd_show) = 0;
  virtual bool SetForegroundWindow(HWND hwnd) = 0;
  // Locks drawing in a window; 0 releases the lock. Only one window may be locked at a time.
  virtual bool LockWindowUpdate(HWND hwnd) = 0;
  virtual HWND GetWindow(HWND hwnd, unsigned cmd) = 0;
  // Copies at most max_count - 1 characters of the title and a terminating NUL; returns the
  // number of characters copied, without the NUL.
  virtual int GetWindowTextA(HWND hwnd, char* buffer, int max_count) = 0;
  virtual std::int32_t GetWindowLongA(HWND hwnd, int index) = 0;
  // The parent of a child window, or the owner of a top-level window.
  virtual HWND GetParent(HWND hwnd) = 0;
  virtual std::intptr_t SendMessageA(HWND hwnd, unsigned msg, std::uintptr_t wparam,
                                     std::intptr_t lparam) = 0;
  // The keystroke service: types the keys ("{ESC}") into the foreground window; with `wait`,
  // returns once they have been processed.
  virtual void SendKeys(std::string_view keys, bool wait) = 0;
  // Lets the pending window messages be processed.
  virtual void DoEvents() = 0;
};

}  // namespace platform
