#include "platform/machine/window_manager.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/machine/send_keys.h"
#include "platform/runtime/automation_error.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"

namespace platform::machine {

namespace {

constexpr int GWL_HWNDPARENT = -8;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_MAX_COMMAND = 11;  // SW_FORCEMINIMIZE

// A class or title given to a search: ANSI, compared without regard to letter case as the
// platform compares them; null matches every window.
bool Matches(const char* wanted_ansi, const std::string& actual) {
  if (wanted_ansi == nullptr) return true;
  return automation::text::LCase(automation::text::FromAnsi(wanted_ansi)) ==
         automation::text::LCase(actual);
}

[[noreturn]] void InvalidWindow(const std::string& why) {
  throw automation::AutomationError(automation::errc::InvalidProcedureCall,
                                    automation::kRuntimeSource, "Invalid window: " + why);
}

}  // namespace

const WindowManagerImpl::Window* WindowManagerImpl::Find(HWND hwnd) const {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

WindowManagerImpl::Window* WindowManagerImpl::Find(HWND hwnd) {
  const auto it = windows_.find(hwnd);
  return it == windows_.end() ? nullptr : &it->second;
}

std::vector<HWND>& WindowManagerImpl::SiblingsOf(const Window& w) {
  return w.parent != 0 ? windows_.at(w.parent).children : z_order_;
}

HWND WindowManagerImpl::RootOf(HWND hwnd) const {
  const Window* w = Find(hwnd);
  while (w != nullptr && w->parent != 0) {
    hwnd = w->parent;
    w = Find(hwnd);
  }
  return hwnd;
}

bool WindowManagerImpl::Exists(HWND hwnd) const {
  return Find(hwnd) != nullptr;
}

HWND WindowManagerImpl::NewHandle() {
  // Handles are even, never 0, and not given twice while the machine runs.
  do {
    if (next_handle_ >= std::numeric_limits<HWND>::max() - 2) next_handle_ = 0x00010010;
    next_handle_ += 2;
  } while (windows_.count(next_handle_) != 0);
  return next_handle_;
}

HWND WindowManagerImpl::Create(const WindowSpec& desc, WindowOwner* owner) {
  if (desc.parent != 0 && desc.owner != 0) InvalidWindow("a child window has no owner");
  if (desc.parent != 0 && !Exists(desc.parent)) InvalidWindow("the parent does not exist");
  if (desc.owner != 0 && !Exists(desc.owner)) InvalidWindow("the owner does not exist");
  const HWND hwnd = NewHandle();
  Window w;
  w.class_name = desc.class_name;
  w.title = desc.title;
  w.parent = desc.parent;
  // A window owned by a child window is owned by that child's top-level window.
  w.owner = desc.owner != 0 ? RootOf(desc.owner) : 0;
  w.ex_style = desc.ex_style;
  w.visible = desc.visible;
  w.show_state = desc.visible ? SW_SHOWNORMAL : SW_HIDE;
  w.handler = owner;
  auto& siblings = SiblingsOf(w);
  siblings.insert(siblings.begin(), hwnd);
  windows_.emplace(hwnd, std::move(w));
  return hwnd;
}

void WindowManagerImpl::CollectForDestroy(HWND hwnd, std::vector<HWND>& order) const {
  const Window* w = Find(hwnd);
  if (w == nullptr) return;
  for (HWND top : z_order_) {
    const Window* candidate = Find(top);
    if (candidate->owner == hwnd) CollectForDestroy(top, order);
  }
  for (HWND child : w->children)
    CollectForDestroy(child, order);
  order.push_back(hwnd);
}

HWND WindowManagerImpl::NextForeground(HWND leaving, HWND owner) const {
  if (owner != 0 && owner != leaving) {
    const Window* o = Find(owner);
    if (o != nullptr && o->visible) return owner;
  }
  for (HWND top : z_order_) {
    if (top != leaving && Find(top)->visible) return top;
  }
  return 0;
}

void WindowManagerImpl::Destroy(HWND hwnd) {
  if (!Exists(hwnd)) return;
  const HWND owner = Find(hwnd)->owner;
  std::vector<HWND> order;
  CollectForDestroy(hwnd, order);
  std::vector<std::pair<HWND, WindowOwner*>> notify;
  bool lost_foreground = false;
  for (HWND h : order) {
    const Window& w = windows_.at(h);
    auto& siblings = SiblingsOf(w);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), h), siblings.end());
    if (w.handler != nullptr) notify.emplace_back(h, w.handler);
    if (foreground_ == h) lost_foreground = true;
    if (locked_ == h) locked_ = 0;
    windows_.erase(h);
  }
  if (lost_foreground) foreground_ = NextForeground(0, owner);
  // The owners hear of it once the windows are gone, so that they may create or destroy others.
  for (const auto& [h, handler] : notify)
    handler->OnDestroy(h);
}

void WindowManagerImpl::SetTitle(HWND hwnd, std::string_view title) {
  if (Window* w = Find(hwnd)) w->title = std::string(title);
}

int WindowManagerImpl::ShowState(HWND hwnd) const {
  const Window* w = Find(hwnd);
  return w != nullptr ? w->show_state : 0;
}

HWND WindowManagerImpl::FindWindowA(const char* class_name, const char* window_name) {
  for (HWND top : z_order_) {
    const Window& w = windows_.at(top);
    if (Matches(class_name, w.class_name) && Matches(window_name, w.title)) return top;
  }
  return 0;
}

HWND WindowManagerImpl::FindWindowExA(HWND parent, HWND child_after, const char* class_name,
                                      const char* window_name) {
  const std::vector<HWND>* list = &z_order_;
  if (parent != 0) {
    const Window* p = Find(parent);
    if (p == nullptr) return 0;
    list = &p->children;
  }
  auto it = list->begin();
  if (child_after != 0) {
    it = std::find(list->begin(), list->end(), child_after);
    if (it == list->end()) return 0;
    ++it;
  }
  for (; it != list->end(); ++it) {
    const Window& w = windows_.at(*it);
    if (Matches(class_name, w.class_name) && Matches(window_name, w.title)) return *it;
  }
  return 0;
}

bool WindowManagerImpl::IsWindowVisible(HWND hwnd) {
  const Window* w = Find(hwnd);
  if (w == nullptr) return false;
  // Visible only when every window it sits in is visible too.
  for (; w != nullptr; w = w->parent != 0 ? Find(w->parent) : nullptr) {
    if (!w->visible) return false;
  }
  return true;
}

bool WindowManagerImpl::ShowWindow(HWND hwnd, int cmd_show) {
  Window* w = Find(hwnd);
  if (w == nullptr || cmd_show < SW_HIDE || cmd_show > SW_MAX_COMMAND) return false;
  const bool was_visible = w->visible;
  w->visible = cmd_show != SW_HIDE;
  w->show_state = cmd_show;
  const bool gives_up_focus =
      cmd_show == SW_HIDE || cmd_show == SW_MINIMIZE || cmd_show == SW_MAX_COMMAND;
  if (gives_up_focus && foreground_ == hwnd) foreground_ = NextForeground(hwnd, w->owner);
  return was_visible;
}

void WindowManagerImpl::BringToTop(HWND hwnd) {
  // The owned windows come along, in their order, and stay above it.
  std::vector<HWND> group;
  for (HWND top : z_order_) {
    for (HWND o = top; o != 0; o = Find(o)->owner) {
      if (o == hwnd) {
        group.push_back(top);
        break;
      }
    }
  }
  std::erase_if(z_order_,
                [&](HWND h) { return std::find(group.begin(), group.end(), h) != group.end(); });
  z_order_.insert(z_order_.begin(), group.begin(), group.end());
}

bool WindowManagerImpl::SetForegroundWindow(HWND hwnd) {
  if (!Exists(hwnd)) return false;
  const HWND top = RootOf(hwnd);
  // Its owners come forward with it, as the platform raises a whole group of windows.
  std::vector<HWND> chain;
  for (HWND o = top; o != 0; o = Find(o)->owner)
    chain.push_back(o);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    BringToTop(*it);
  foreground_ = top;
  return true;
}

bool WindowManagerImpl::LockWindowUpdate(HWND hwnd) {
  if (hwnd == 0) {
    locked_ = 0;
    return true;
  }
  if (!Exists(hwnd) || (locked_ != 0 && locked_ != hwnd)) return false;
  locked_ = hwnd;
  return true;
}

HWND WindowManagerImpl::GetWindow(HWND hwnd, unsigned cmd) {
  const Window* w = Find(hwnd);
  if (w == nullptr) return 0;
  if (cmd == GW_OWNER) return w->owner;
  if (cmd == GW_CHILD) return w->children.empty() ? 0 : w->children.front();
  const std::vector<HWND>& siblings = SiblingsOf(*w);
  const auto at = std::find(siblings.begin(), siblings.end(), hwnd);
  switch (cmd) {
    case GW_HWNDFIRST:
      return siblings.front();
    case GW_HWNDLAST:
      return siblings.back();
    case GW_HWNDNEXT:
      return at + 1 != siblings.end() ? *(at + 1) : 0;
    case GW_HWNDPREV:
      return at != siblings.begin() ? *(at - 1) : 0;
    default:
      return 0;
  }
}

int WindowManagerImpl::GetWindowTextA(HWND hwnd, char* buffer, int max_count) {
  if (buffer == nullptr || max_count <= 0) return 0;
  const Window* w = Find(hwnd);
  if (w == nullptr) {
    buffer[0] = '\0';
    return 0;
  }
  const std::string ansi = automation::text::ToAnsi(w->title);
  const std::size_t n = std::min(ansi.size(), static_cast<std::size_t>(max_count - 1));
  std::memcpy(buffer, ansi.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

std::int32_t WindowManagerImpl::GetWindowLongA(HWND hwnd, int index) {
  const Window* w = Find(hwnd);
  if (w == nullptr) return 0;
  if (index == GWL_EXSTYLE) return w->ex_style;
  if (index == GWL_HWNDPARENT) return w->owner;
  return 0;
}

HWND WindowManagerImpl::GetParent(HWND hwnd) {
  const Window* w = Find(hwnd);
  if (w == nullptr) return 0;
  return w->parent != 0 ? w->parent : w->owner;
}

std::intptr_t WindowManagerImpl::SendMessageA(HWND hwnd, unsigned msg, std::uintptr_t wparam,
                                              std::intptr_t lparam) {
  (void)wparam;
  (void)lparam;
  Window* w = Find(hwnd);
  if (w == nullptr || msg != WM_CLOSE) return 0;
  if (w->handler != nullptr) {
    w->handler->OnClose(hwnd);
  } else {
    Destroy(hwnd);
  }
  return 0;
}

void WindowManagerImpl::DeliverPendingKeys() {
  while (!pending_keys_.empty()) {
    const std::string key = std::move(pending_keys_.front());
    pending_keys_.pop_front();
    // Each key reaches the window in front when it is processed: an earlier key may have
    // closed a dialog.
    if (const Window* w = Find(foreground_); w != nullptr && w->handler != nullptr) {
      w->handler->OnKey(foreground_, key);
    }
  }
}

void WindowManagerImpl::SendKeys(std::string_view keys, bool wait) {
  for (auto& key : ParseKeys(keys))
    pending_keys_.push_back(std::move(key));
  if (wait) DeliverPendingKeys();
}

void WindowManagerImpl::DoEvents() {
  DeliverPendingKeys();
  // What is posted while these run waits for the next call.
  std::vector<std::function<void()>> tasks;
  tasks.swap(posted_);
  for (auto& task : tasks)
    task();
  std::vector<int> ids;
  for (const auto& [id, hook] : hooks_)
    ids.push_back(id);
  for (int id : ids) {
    const auto it = hooks_.find(id);
    if (it == hooks_.end()) continue;  // removed by an earlier hook
    auto hook = it->second;
    hook();
  }
}

void WindowManagerImpl::Post(std::function<void()> task) {
  posted_.push_back(std::move(task));
}

int WindowManagerImpl::AddIdleHook(std::function<void()> hook) {
  const int id = next_hook_++;
  hooks_.emplace(id, std::move(hook));
  return id;
}

void WindowManagerImpl::RemoveIdleHook(int id) {
  hooks_.erase(id);
}

}  // namespace platform::machine
