#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/machine/machine.h"

namespace platform::machine {

// The windows of the stand-in machine. Top-level windows keep one z-order, each parent the
// order of its children; a window stays above the window that owns it.
class WindowManagerImpl final : public WindowManager {
 public:
  HWND FindWindowA(const char* class_name, const char* window_name) override;
  HWND FindWindowExA(HWND parent, HWND child_after, const char* class_name,
                     const char* window_name) override;
  bool IsWindowVisible(HWND hwnd) override;
  bool ShowWindow(HWND hwnd, int cmd_show) override;
  bool SetForegroundWindow(HWND hwnd) override;
  bool LockWindowUpdate(HWND hwnd) override;
  HWND GetWindow(HWND hwnd, unsigned cmd) override;
  int GetWindowTextA(HWND hwnd, char* buffer, int max_count) override;
  std::int32_t GetWindowLongA(HWND hwnd, int index) override;
  HWND GetParent(HWND hwnd) override;
  std::intptr_t SendMessageA(HWND hwnd, unsigned msg, std::uintptr_t wparam,
                             std::intptr_t lparam) override;
  void SendKeys(std::string_view keys, bool wait) override;
  void DoEvents() override;

  HWND Create(const WindowSpec& desc, WindowOwner* owner) override;
  void Destroy(HWND hwnd) override;
  bool Exists(HWND hwnd) const override;
  void SetTitle(HWND hwnd, std::string_view title) override;
  HWND Foreground() const override { return foreground_; }
  HWND Locked() const override { return locked_; }
  int ShowState(HWND hwnd) const override;
  std::vector<HWND> ZOrder() const override { return z_order_; }
  void Post(std::function<void()> task) override;
  int AddIdleHook(std::function<void()> hook) override;
  void RemoveIdleHook(int id) override;

 private:
  struct Window {
    std::string class_name;
    std::string title;
    HWND parent = 0;
    HWND owner = 0;
    std::int32_t ex_style = 0;
    bool visible = true;
    int show_state = SW_SHOWNORMAL;
    WindowOwner* handler = nullptr;
    std::vector<HWND> children;  // topmost first
  };

  const Window* Find(HWND hwnd) const;
  Window* Find(HWND hwnd);
  // The windows at the same level as `w`: its parent's children, or the top-level windows.
  std::vector<HWND>& SiblingsOf(const Window& w);
  HWND RootOf(HWND hwnd) const;
  // Moves a top-level window, with the windows it owns above it, to the top of the z-order.
  void BringToTop(HWND hwnd);
  void CollectForDestroy(HWND hwnd, std::vector<HWND>& order) const;
  // The window that becomes the foreground window when `leaving` no longer can be.
  HWND NextForeground(HWND leaving, HWND owner) const;
  HWND NewHandle();
  void DeliverPendingKeys();

  std::unordered_map<HWND, Window> windows_;
  std::vector<HWND> z_order_;  // top-level windows, topmost first
  HWND foreground_ = 0;
  HWND locked_ = 0;
  HWND next_handle_ = 0x00010010;
  std::deque<std::string> pending_keys_;
  std::vector<std::function<void()>> posted_;
  std::map<int, std::function<void()>> hooks_;
  int next_hook_ = 1;
};

}  // namespace platform::machine
