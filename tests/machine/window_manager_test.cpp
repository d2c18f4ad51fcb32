#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "tests/support/failure.h"

namespace platform {
namespace {

using test_support::ErrorOf;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A window owner that records what reaches it and closes when told to, or not.
class Recorder : public WindowOwner {
 public:
  explicit Recorder(WindowManager& windows, bool closes_when_told = true)
      : windows_(windows), closes_(closes_when_told) {}

  void OnClose(HWND hwnd) override {
    closes.push_back(hwnd);
    if (closes_) windows_.Destroy(hwnd);
  }
  void OnKey(HWND hwnd, std::string_view key) override {
    keys.push_back(std::to_string(hwnd) + ":" + std::string(key));
    if (key == "{ESC}" && escape_closes) windows_.Destroy(hwnd);
  }
  void OnDestroy(HWND hwnd) override { destroyed.push_back(hwnd); }

  std::vector<HWND> closes;
  std::vector<std::string> keys;
  std::vector<HWND> destroyed;
  bool escape_closes = false;

 private:
  WindowManager& windows_;
  bool closes_;
};

class Windows : public ::testing::Test {
 protected:
  Windows() : machine_(Machine::Create({})), windows_(machine_->Windows()) {}

  HWND Main() {
    return windows_.Create({.class_name = "XLMAIN", .title = "Microsoft Excel - Classeur1"}, &app_);
  }
  // A modal dialog over `owner`, as the application opens one.
  HWND Dialog(HWND owner, const std::string& title, WindowOwner* handler) {
    return windows_.Create({.class_name = "bosa_sdm_XL9",
                            .title = title,
                            .owner = owner,
                            .ex_style = WS_EX_DLGMODALFRAME},
                           handler);
  }
  std::string Text(HWND hwnd, int max_count = 256) {
    std::vector<char> buffer(static_cast<std::size_t>(max_count) + 1, '#');
    const int n = windows_.GetWindowTextA(hwnd, buffer.data(), max_count);
    EXPECT_EQ(buffer[static_cast<std::size_t>(n)], '\0');
    return std::string(buffer.data(), static_cast<std::size_t>(n));
  }

  std::unique_ptr<Machine> machine_;
  WindowManager& windows_;
  Recorder app_{windows_};
};

TEST_F(Windows, NewWindowsGoOnTopAndTheWalkUpwardFindsTheDialogOwnedByTheMain) {
  const HWND main = Main();
  const HWND other = windows_.Create({.class_name = "Shell_TrayWnd"}, nullptr);
  Recorder dialog_owner(windows_);
  const HWND dialog = Dialog(main, "Format de cellule", &dialog_owner);
  EXPECT_NE(main, 0);
  EXPECT_NE(main, other);
  EXPECT_THAT(windows_.ZOrder(), ElementsAre(dialog, other, main));
  // Bringing the main window forward keeps its dialog above it.
  ASSERT_TRUE(windows_.SetForegroundWindow(main));
  EXPECT_EQ(windows_.Foreground(), main);
  EXPECT_THAT(windows_.ZOrder(), ElementsAre(dialog, main, other));
  // The walk the module makes: up from the main window to a titled, visible, modal window it owns.
  HWND found = 0;
  for (HWND w = windows_.GetWindow(main, GW_HWNDPREV); w != 0;
       w = windows_.GetWindow(w, GW_HWNDPREV)) {
    if (!Text(w, 255).empty() && windows_.IsWindowVisible(w) &&
        (windows_.GetWindowLongA(w, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME) &&
        windows_.GetParent(w) == main) {
      found = w;
      break;
    }
  }
  EXPECT_EQ(found, dialog);
  EXPECT_EQ(windows_.GetWindow(main, GW_HWNDNEXT), other);
  EXPECT_EQ(windows_.GetWindow(dialog, GW_HWNDPREV), 0);
  EXPECT_EQ(windows_.GetWindow(dialog, GW_OWNER), main);
}

TEST_F(Windows, TheCloseMessageClosesADialogAfterItsOwnDialogsAndChildren) {
  const HWND main = Main();
  Recorder dialogs(windows_);
  const HWND dialog = Dialog(main, "Format de cellule", &dialogs);
  const HWND over = Dialog(dialog, "Couleurs", &dialogs);
  const HWND button =
      windows_.Create({.class_name = "Button", .title = "OK", .parent = dialog}, &dialogs);
  windows_.SetForegroundWindow(over);

  windows_.SendMessageA(dialog, WM_CLOSE, 0, 0);

  EXPECT_THAT(dialogs.closes, ElementsAre(dialog));
  EXPECT_THAT(dialogs.destroyed, ElementsAre(over, button, dialog));
  for (HWND h : {dialog, over, button})
    EXPECT_FALSE(windows_.Exists(h));
  EXPECT_TRUE(windows_.Exists(main));
  EXPECT_THAT(windows_.ZOrder(), ElementsAre(main));
  EXPECT_EQ(windows_.Foreground(), main);  // the owner takes the foreground back
}

TEST_F(Windows, AWindowMayIgnoreTheCloseMessageAndOneWithNoOwnerSimplyCloses) {
  Recorder stubborn(windows_, false);
  const HWND kept = windows_.Create({.class_name = "MSOBALLOON", .title = "x"}, &stubborn);
  windows_.SendMessageA(kept, WM_CLOSE, 0, 0);
  windows_.SendMessageA(kept, WM_CLOSE, 0, 0);
  EXPECT_TRUE(windows_.Exists(kept));
  EXPECT_THAT(stubborn.closes, ElementsAre(kept, kept));

  const HWND plain = windows_.Create({.class_name = "Static"}, nullptr);
  windows_.SendMessageA(plain, WM_CLOSE, 0, 0);
  EXPECT_FALSE(windows_.Exists(plain));
  windows_.SendMessageA(kept, 0x0001, 0, 0);  // any other message changes nothing
  EXPECT_THAT(stubborn.closes, ElementsAre(kept, kept));
}

TEST_F(Windows, DestroyingTheMainWindowTakesItsDialogsWithIt) {
  const HWND main = Main();
  Recorder dialogs(windows_);
  const HWND dialog = Dialog(main, "Enregistrer sous", &dialogs);
  windows_.LockWindowUpdate(main);
  windows_.Destroy(main);
  EXPECT_FALSE(windows_.Exists(dialog));
  EXPECT_THAT(app_.destroyed, ElementsAre(main));
  EXPECT_THAT(dialogs.destroyed, ElementsAre(dialog));
  EXPECT_EQ(windows_.Locked(), 0);  // the lock goes with its window
  EXPECT_THAT(windows_.ZOrder(), IsEmpty());
}

TEST_F(Windows, FindsTopLevelWindowsByClassAndTitleWithoutRegardToCase) {
  const HWND main = Main();
  const HWND balloon = windows_.Create({.class_name = "MSOBALLOON", .visible = false}, nullptr);
  EXPECT_EQ(windows_.FindWindowA("XLMAIN", nullptr), main);
  EXPECT_EQ(windows_.FindWindowA("xlmain", nullptr), main);
  EXPECT_EQ(windows_.FindWindowA("MSOBALLOON", nullptr), balloon);  // hidden windows too
  EXPECT_EQ(windows_.FindWindowA("XLMAIN", "microsoft excel - classeur1"), main);
  EXPECT_EQ(windows_.FindWindowA("XLMAIN", "Autre"), 0);
  EXPECT_EQ(windows_.FindWindowA("Nothing", nullptr), 0);
  EXPECT_EQ(windows_.FindWindowA(nullptr, nullptr), balloon);  // the topmost
  // A title searched for in ANSI: "é" is the byte 0xE9.
  windows_.SetTitle(main, "Expédition.xls");
  EXPECT_EQ(windows_.FindWindowA("XLMAIN",
                                 "Exp\xE9"
                                 "dition.xls"),
            main);
}

TEST_F(Windows, FindsChildrenInOrderAndTopLevelWindowsUnderTheNullParent) {
  const HWND main = Main();
  const HWND first = windows_.Create({.class_name = "XLDESK", .parent = main}, nullptr);
  const HWND second = windows_.Create({.class_name = "EXCEL7", .parent = main}, nullptr);
  // The child created last is on top of its siblings and found first.
  EXPECT_EQ(windows_.FindWindowExA(main, 0, nullptr, nullptr), second);
  EXPECT_EQ(windows_.FindWindowExA(main, second, nullptr, nullptr), first);
  EXPECT_EQ(windows_.FindWindowExA(main, first, nullptr, nullptr), 0);
  EXPECT_EQ(windows_.FindWindowExA(main, 0, "xldesk", nullptr), first);
  EXPECT_EQ(windows_.FindWindowExA(main, main, nullptr, nullptr), 0);  // not a child of main
  EXPECT_EQ(windows_.FindWindowExA(0, 0, "XLMAIN", nullptr), main);
  EXPECT_EQ(windows_.GetParent(first), main);
  EXPECT_EQ(windows_.GetWindow(main, GW_CHILD), second);
  EXPECT_EQ(windows_.GetWindow(second, GW_HWNDNEXT), first);
  // A window owned by a child window is owned by that child's top-level window.
  const HWND dialog = windows_.Create({.class_name = "#32770", .owner = second}, nullptr);
  EXPECT_EQ(windows_.GetParent(dialog), main);
}

TEST_F(Windows, TextsFollowTheBufferContractInAnsi) {
  const HWND main = Main();
  windows_.SetTitle(main, "Coût € – été");
  EXPECT_EQ(Text(main), "Co\xFBt \x80 \x96 \xE9t\xE9");
  EXPECT_EQ(Text(main, 4), "Co\xFB");  // at most max_count - 1 characters, then the NUL
  EXPECT_EQ(Text(main, 1), "");
  char untouched = '#';
  EXPECT_EQ(windows_.GetWindowTextA(main, &untouched, 0), 0);
  EXPECT_EQ(untouched, '#');
}

TEST_F(Windows, StaleHandlesFailSoftly) {
  const HWND main = Main();
  windows_.Destroy(main);
  windows_.Destroy(main);  // twice is harmless
  EXPECT_FALSE(windows_.Exists(main));
  EXPECT_FALSE(windows_.IsWindowVisible(main));
  EXPECT_FALSE(windows_.ShowWindow(main, SW_SHOWMAXIMIZED));
  EXPECT_FALSE(windows_.SetForegroundWindow(main));
  EXPECT_FALSE(windows_.LockWindowUpdate(main));
  EXPECT_EQ(windows_.GetWindow(main, GW_HWNDPREV), 0);
  EXPECT_EQ(Text(main), "");
  EXPECT_EQ(windows_.GetWindowLongA(main, GWL_EXSTYLE), 0);
  EXPECT_EQ(windows_.GetParent(main), 0);
  EXPECT_EQ(windows_.SendMessageA(main, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(windows_.FindWindowExA(main, 0, nullptr, nullptr), 0);
  EXPECT_EQ(windows_.ShowState(main), 0);
  windows_.SetTitle(main, "x");
  EXPECT_THAT(app_.closes, IsEmpty());
  // A handle is not given twice.
  EXPECT_NE(Main(), main);
}

TEST_F(Windows, RefusesAnImpossibleWindow) {
  const HWND main = Main();
  EXPECT_EQ(ErrorOf([&] { windows_.Create({.parent = 12345}, nullptr); }), 5);
  EXPECT_EQ(ErrorOf([&] { windows_.Create({.owner = 12345}, nullptr); }), 5);
  EXPECT_EQ(ErrorOf([&] { windows_.Create({.parent = main, .owner = main}, nullptr); }), 5);
  EXPECT_THAT(windows_.ZOrder(), ElementsAre(main));
}

TEST_F(Windows, VisibilityFollowsShowWindowAndTheParents) {
  const HWND main = Main();
  const HWND child = windows_.Create({.class_name = "EXCEL7", .parent = main}, nullptr);
  EXPECT_TRUE(windows_.IsWindowVisible(child));
  EXPECT_EQ(windows_.ShowState(main), SW_SHOWNORMAL);
  EXPECT_TRUE(windows_.ShowWindow(main, SW_SHOWMINIMIZED));  // it was visible
  EXPECT_EQ(windows_.ShowState(main), SW_SHOWMINIMIZED);
  EXPECT_TRUE(windows_.ShowWindow(main, SW_HIDE));
  EXPECT_FALSE(windows_.IsWindowVisible(main));
  EXPECT_FALSE(windows_.IsWindowVisible(child));              // hidden with its parent
  EXPECT_FALSE(windows_.ShowWindow(main, SW_SHOWMAXIMIZED));  // it was hidden
  EXPECT_TRUE(windows_.IsWindowVisible(child));
  EXPECT_EQ(windows_.ShowState(main), SW_SHOWMAXIMIZED);
  EXPECT_FALSE(windows_.ShowWindow(main, 42));
}

TEST_F(Windows, TheForegroundMovesOnWhenItsWindowHidesOrGoes) {
  const HWND main = Main();
  const HWND other = windows_.Create({.class_name = "Notepad"}, nullptr);
  EXPECT_EQ(windows_.Foreground(), 0);  // creating a window does not bring it forward
  windows_.SetForegroundWindow(main);
  windows_.ShowWindow(main, SW_HIDE);
  EXPECT_EQ(windows_.Foreground(), other);
  windows_.SetForegroundWindow(other);
  windows_.Destroy(other);
  EXPECT_EQ(windows_.Foreground(), 0);  // the only window left is hidden
  // A child window brings its top-level window forward.
  windows_.ShowWindow(main, SW_SHOW);
  const HWND child = windows_.Create({.class_name = "EXCEL7", .parent = main}, nullptr);
  windows_.SetForegroundWindow(child);
  EXPECT_EQ(windows_.Foreground(), main);
}

TEST_F(Windows, OneWindowAtATimeMayBeLocked) {
  const HWND main = Main();
  const HWND other = windows_.Create({.class_name = "Notepad"}, nullptr);
  EXPECT_TRUE(windows_.LockWindowUpdate(main));
  EXPECT_FALSE(windows_.LockWindowUpdate(other));
  EXPECT_EQ(windows_.Locked(), main);
  EXPECT_TRUE(windows_.LockWindowUpdate(0));
  EXPECT_EQ(windows_.Locked(), 0);
  EXPECT_TRUE(windows_.LockWindowUpdate(other));
}

TEST_F(Windows, KeysReachTheForegroundWindowOneAfterTheOther) {
  const HWND main = Main();
  Recorder dialog_owner(windows_);
  dialog_owner.escape_closes = true;
  const HWND dialog = Dialog(main, "Format de cellule", &dialog_owner);
  windows_.SetForegroundWindow(dialog);
  // The first Escape closes the dialog; the second reaches the main window.
  windows_.SendKeys("{ESC}{ESC}", true);
  EXPECT_THAT(dialog_owner.keys, ElementsAre(std::to_string(dialog) + ":{ESC}"));
  EXPECT_THAT(app_.keys, ElementsAre(std::to_string(main) + ":{ESC}"));
  EXPECT_FALSE(windows_.Exists(dialog));
}

TEST_F(Windows, KeysSentWithoutWaitingArriveAtTheNextDoEvents) {
  const HWND main = Main();
  windows_.SetForegroundWindow(main);
  windows_.SendKeys("ab", false);
  EXPECT_THAT(app_.keys, IsEmpty());
  windows_.DoEvents();
  EXPECT_THAT(app_.keys, ElementsAre(std::to_string(main) + ":a", std::to_string(main) + ":b"));
  // Unreadable keys are refused before any is typed.
  EXPECT_EQ(ErrorOf([&] { windows_.SendKeys("x{NOPE}", true); }), 5);
  EXPECT_EQ(app_.keys.size(), 2u);
}

TEST_F(Windows, KeysWithNoForegroundWindowAreLost) {
  Main();
  windows_.SendKeys("{ESC}", true);
  EXPECT_THAT(app_.keys, IsEmpty());
}

TEST_F(Windows, DoEventsRunsPostedWorkOnceAndHooksEachTime) {
  int posted = 0;
  int hooked = 0;
  windows_.Post([&] {
    ++posted;
    windows_.Post([&] { ++posted; });  // waits for the next round
  });
  const int id = windows_.AddIdleHook([&] { ++hooked; });
  windows_.DoEvents();
  EXPECT_EQ(posted, 1);
  windows_.DoEvents();
  EXPECT_EQ(posted, 2);
  EXPECT_EQ(hooked, 2);
  windows_.RemoveIdleHook(id);
  windows_.DoEvents();
  EXPECT_EQ(hooked, 2);
  // A hook may remove itself, and another.
  int second = 0;
  int second_id = 0;
  int first_id = 0;
  first_id = windows_.AddIdleHook([&] {
    windows_.RemoveIdleHook(first_id);
    windows_.RemoveIdleHook(second_id);
  });
  second_id = windows_.AddIdleHook([&] { ++second; });
  windows_.DoEvents();
  windows_.DoEvents();
  EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace platform
