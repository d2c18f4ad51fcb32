#include <gtest/gtest.h>

#include "app_fixture.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"

namespace tableur::testing {
namespace {

namespace xl = spreadsheet;
namespace errc = automation::errc;
using automation::Variant;

class Application : public AppTest {
 protected:
  platform::HWND MainWindow() { return machine().Windows().FindWindowA("XLMAIN", nullptr); }
};

TEST_F(Application, StartsHiddenWithItsMainWindowAndJoinsTheRunningTable) {
  const platform::HWND main = MainWindow();
  ASSERT_NE(main, 0);
  EXPECT_FALSE(machine().Windows().IsWindowVisible(main));
  EXPECT_FALSE(app().Visible());
  EXPECT_EQ(app().Workbooks()->Count(), 0);
  auto running = machine().Objects().GetObject(kProgId);
  EXPECT_TRUE(running.Is(app_ref()));

  app().SetVisible(true);
  EXPECT_TRUE(machine().Windows().IsWindowVisible(main));
  EXPECT_TRUE(app().Visible());
  app().SetVisible(false);
  EXPECT_FALSE(machine().Windows().IsWindowVisible(main));
}

TEST_F(Application, QuitClosesTheWindowLeavesTheTableAndAnswersNoMore) {
  app().Quit();
  EXPECT_EQ(MainWindow(), 0);
  EXPECT_EQ(ErrorOf([&] { machine().Objects().GetObject(kProgId); }), errc::CannotCreateObject);
  EXPECT_EQ(ErrorOf([&] { app().Workbooks(); }), errc::ServerUnavailable);
}

TEST_F(Application, QuitKeepsUnsavedWorkOpen) {
  NewBook();
  Range("A1")->SetValue(Variant(1.0));
  app().Quit();
  EXPECT_NE(MainWindow(), 0);
  EXPECT_EQ(app().Workbooks()->Count(), 1);
  app().Workbooks()->Item(Variant(1))->Close(false);
  app().Quit();
  EXPECT_EQ(MainWindow(), 0);
}

TEST_F(Application, QuittingClosesTheBalloonButNotThroughAnOpenDialog) {
  learner().ShowBalloon();
  learner().OpenDialog("Options");
  EXPECT_EQ(ErrorOf([&] { learner().Quit(); }), errc::ApplicationDefined);
  learner().PressKey("{ESC}");
  EXPECT_TRUE(learner().Quit());
  EXPECT_EQ(machine().Windows().FindWindowA("MSOBALLOON", nullptr), 0);
  EXPECT_EQ(MainWindow(), 0);
}

TEST_F(Application, EachCreationIsANewInstance) {
  auto second = machine().Objects().CreateObject(kProgId);
  EXPECT_FALSE(second.Is(app_ref()));
  EXPECT_TRUE(machine().Objects().GetObject(kProgId).Is(app_ref()) ||
              machine().Objects().GetObject(kProgId).Is(second));
  automation::QueryInterface<spreadsheet::Application>(second)->Quit();
  EXPECT_TRUE(machine().Objects().GetObject(kProgId).Is(app_ref()));
}

TEST_F(Application, SettingsReadBackAndTheTemplatesFolderExists) {
  EXPECT_TRUE(app().ShowToolTips());
  app().SetShowToolTips(false);
  EXPECT_FALSE(app().ShowToolTips());
  EXPECT_EQ(app().DisplayCommentIndicator(), xl::xlCommentIndicatorOnly);
  app().SetDisplayCommentIndicator(xl::xlNoIndicator);
  EXPECT_EQ(app().DisplayCommentIndicator(), xl::xlNoIndicator);
  EXPECT_EQ(ErrorOf([&] { app().SetDisplayCommentIndicator(7); }), errc::ApplicationDefined);
  app().SetShowStartupDialog(false);
  EXPECT_FALSE(app().ShowStartupDialog());
  app().SetDisplayFullScreen(true);
  EXPECT_TRUE(app().DisplayFullScreen());

  const std::string templates = app().TemplatesPath();
  ASSERT_GE(templates.size(), 4u);
  EXPECT_EQ(templates.substr(0, 3), "C:\\");
  EXPECT_EQ(templates.back(), '\\');
  EXPECT_TRUE(std::filesystem::is_directory(Host(templates)));
}

TEST_F(Application, ActivePrinterNamesTheDefaultPrinterOrSaysThereIsNone) {
  struct Case {
    std::uint32_t language;
    bool printer;
    std::string expected;
  };
  const Case cases[] = {
      {1036, true, "HP LaserJet 4050 sur Ne00:"},
      {1033, true, "HP LaserJet 4050 on Ne00:"},
      {1036, false, "Imprimante non définie. Vérifiez le panneau de configuration."},
  };
  for (const Case& c : cases) {
    Start({c.language, c.printer});
    EXPECT_EQ(app().ActivePrinter(), c.expected);
  }
}

TEST_F(Application, NothingIsActiveWithoutAWorkbook) {
  EXPECT_TRUE(app().ActiveWorkbook().IsNothing());
  EXPECT_TRUE(app().ActiveSheet().IsNothing());
  EXPECT_TRUE(app().ActiveCell().IsNothing());
  EXPECT_TRUE(app().ActiveWindow().IsNothing());
  EXPECT_TRUE(app().Selection().IsNothing());
  EXPECT_EQ(ErrorOf([&] { app().Sheets(); }), errc::ApplicationDefined);
  EXPECT_EQ(ErrorOf([&] { app().Range("A1"); }), errc::ApplicationDefined);
}

TEST_F(Application, ActiveCellAndSelectionFollowTheSheet) {
  NewBook();
  Range("B2:C4")->Select();
  EXPECT_EQ(app().ActiveCell()->Address(), "$B$2");
  auto selection = automation::QueryInterface<spreadsheet::Range>(app().Selection());
  ASSERT_TRUE(selection);
  EXPECT_EQ(selection->Address(), "$B$2:$C$4");
  Range("C3")->Activate();  // inside the selection: only the active cell moves
  EXPECT_EQ(app().ActiveCell()->Address(), "$C$3");
  EXPECT_EQ(app().Selection().Get().GetProperty("Address"), Variant("$B$2:$C$4"));
  app().Sheets()->Item(Variant(2))->Select();
  EXPECT_EQ(app().ActiveCell()->Address(), "$A$1");
  EXPECT_EQ(app().ActiveSheet()->Name(), "Feuil2");
  EXPECT_EQ(ErrorOf([&] { app().Sheets()->Item(Variant(1))->Range("A1")->Select(); }),
            errc::ApplicationDefined);
}

TEST_F(Application, WindowsCountTheOpenWorkbooksAndKeepTheirState) {
  EXPECT_EQ(app().Windows()->Count(), 0);
  NewBook();
  NewBook();
  EXPECT_EQ(app().Windows()->Count(), 2);
  app().ActiveWindow()->SetWindowState(xl::xlMaximized);
  EXPECT_EQ(app().ActiveWindow()->WindowState(), xl::xlMaximized);
  app().ActiveWindow()->SetWindowState(xl::xlNormal);
  EXPECT_EQ(app().Windows()->Item(Variant(1))->WindowState(), xl::xlNormal);
  EXPECT_EQ(ErrorOf([&] { app().ActiveWindow()->SetWindowState(3); }), errc::ApplicationDefined);
}

// --- Refusing calls while busy ---------------------------------------------------------

TEST_F(Application, AModalDialogRefusesCallsUntilItIsClosed) {
  NewBook();
  auto& windows = machine().Windows();
  const platform::HWND main = MainWindow();
  const platform::HWND first = learner().OpenDialog("Format de cellule");
  const platform::HWND second = learner().OpenDialog("Couleurs");
  EXPECT_EQ(windows.GetParent(first), main);
  EXPECT_EQ(windows.GetParent(second), first);
  EXPECT_TRUE(windows.GetWindowLongA(first, platform::GWL_EXSTYLE) & platform::WS_EX_DLGMODALFRAME);
  char title[64];
  windows.GetWindowTextA(first, title, sizeof title);
  EXPECT_STREQ(title, "Format de cellule");

  EXPECT_EQ(ErrorOf([&] { app().Windows()->Count(); }), errc::CallRejected);
  EXPECT_EQ(ErrorOf([&] { app().Workbooks()->Count(); }), errc::CallRejected);
  // What the person sees on the screen can still be read.
  EXPECT_EQ(learner().Inspect()->Workbooks()->Count(), 1);

  windows.SendMessageA(second, platform::WM_CLOSE, 0, 0);
  EXPECT_FALSE(windows.Exists(second));
  EXPECT_EQ(ErrorOf([&] { app().Windows()->Count(); }), errc::CallRejected);
  windows.SendMessageA(first, platform::WM_CLOSE, 0, 0);
  EXPECT_EQ(app().Windows()->Count(), 1);
}

TEST_F(Application, ClosingTheLowerDialogClosesTheOneOverIt) {
  const platform::HWND first = learner().OpenDialog("Enregistrer sous");
  const platform::HWND second = learner().OpenDialog("Nouveau dossier");
  machine().Windows().SendMessageA(first, platform::WM_CLOSE, 0, 0);
  EXPECT_FALSE(machine().Windows().Exists(second));
  EXPECT_EQ(learner().OpenDialogCount(), 0);
  EXPECT_EQ(app().Workbooks()->Count(), 0);
}

TEST_F(Application, EditModeRefusesCallsAndEscapeEndsIt) {
  NewBook();
  learner().BeginEdit();
  EXPECT_EQ(ErrorOf([&] { app().Windows()->Count(); }), errc::CallRejected);
  auto& windows = machine().Windows();
  windows.SetForegroundWindow(MainWindow());
  windows.SendKeys("{ESC}", true);
  EXPECT_FALSE(learner().EditMode());
  EXPECT_EQ(app().Windows()->Count(), 1);
}

TEST_F(Application, EscapeCancelsTheTopmostDialog) {
  learner().OpenDialog("Options");
  learner().PressKey("{ESC}");
  EXPECT_EQ(learner().OpenDialogCount(), 0);
  EXPECT_EQ(app().Workbooks()->Count(), 0);
}

TEST_F(Application, TheAssistantBalloonHasChildWindowsThatClose) {
  learner().ShowBalloon();
  auto& windows = machine().Windows();
  const platform::HWND balloon = windows.FindWindowA("MSOBALLOON", nullptr);
  ASSERT_NE(balloon, 0);
  platform::HWND child = windows.FindWindowExA(balloon, 0, nullptr, nullptr);
  ASSERT_NE(child, 0);
  windows.SendMessageA(child, platform::WM_CLOSE, 0, 0);
  EXPECT_FALSE(windows.Exists(child));
  windows.SendMessageA(balloon, platform::WM_CLOSE, 0, 0);
  EXPECT_EQ(windows.FindWindowA("MSOBALLOON", nullptr), 0);
  // The balloon never kept the application from answering.
  EXPECT_EQ(app().Workbooks()->Count(), 0);
}

TEST_F(Application, TheCloseMessageToTheMainWindowQuitsUnlessWorkIsUnsaved) {
  NewBook();
  Range("A1")->SetValue(Variant("x"));
  machine().Windows().SendMessageA(MainWindow(), platform::WM_CLOSE, 0, 0);
  ASSERT_NE(MainWindow(), 0);
  EXPECT_EQ(app().Workbooks()->Count(), 1);
  app().ActiveWorkbook()->SetSaved(true);
  machine().Windows().SendMessageA(MainWindow(), platform::WM_CLOSE, 0, 0);
  EXPECT_EQ(MainWindow(), 0);
}

}  // namespace
}  // namespace tableur::testing
