// LibreOffice on a display (the test runs on a virtual X server of its own): the machine's main
// window and LibreOffice's frame follow each other.

#include <gtest/gtest.h>
#include <unistd.h>

#include <com/sun/star/awt/XTopWindow2.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/frame/XController.hpp>

#include "calc/install.h"
#include "calc/instance.h"
#include "calc/objects.h"
#include "platform/runtime/failure.h"

namespace calc_test {
namespace {

namespace fs = std::filesystem;
namespace uno = css::uno;

TEST(OnTheDisplay, TheFrameAndTheMachinesWindowFollowEachOther) {
  ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under tests/support/with-xvfb";
  const fs::path drive = fs::temp_directory_path() / ("calc-display-" + std::to_string(::getpid()));
  fs::create_directories(drive);
  {
    platform::MachineOptions m;
    m.drive_c = drive;
    auto machine = platform::Machine::Create(m);
    calc::InstallOptions o;
    o.drive_c = drive;
    o.visible = true;
    calc::Install(*machine, o);
    auto object = machine->Objects().CreateObject(calc::kProgId);
    auto app = automation::QueryInterface<spreadsheet::Application>(object);
    auto book = app->Workbooks()->Add();
    auto& windows = machine->Windows();
    const auto main_window = windows.FindWindowA("XLMAIN", nullptr);
    ASSERT_NE(main_window, 0);

    // The module shows the window maximised: LibreOffice's frame follows at the next call.
    windows.ShowWindow(main_window, platform::SW_SHOWMAXIMIZED);
    app->Workbooks()->Count();
    auto document = calc::InstanceOf(object)->Active();
    auto container = document->model->getCurrentController()->getFrame()->getContainerWindow();
    uno::Reference<css::awt::XWindow2> frame(container, uno::UNO_QUERY_THROW);
    uno::Reference<css::awt::XTopWindow2> top(container, uno::UNO_QUERY_THROW);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(top->getIsMaximized());

    // The person minimises LibreOffice: the machine's window follows.
    top->setIsMinimized(true);
    for (int i = 0; i < 50 && windows.ShowState(main_window) != platform::SW_SHOWMINIMIZED; ++i) {
      ::usleep(20000);
      app->Workbooks()->Count();
    }
    EXPECT_EQ(windows.ShowState(main_window), platform::SW_SHOWMINIMIZED);
    EXPECT_TRUE(windows.IsWindowVisible(main_window));

    book->Close(false);
    app->Quit();
  }
  std::error_code ec;
  fs::remove_all(drive, ec);
}

}  // namespace
}  // namespace calc_test
