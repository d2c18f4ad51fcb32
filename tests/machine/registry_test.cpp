#include <gtest/gtest.h>

#include <memory>

#include "platform/machine/machine.h"
#include "tests/support/failure.h"

namespace platform {
namespace {

using test_support::ErrorOf;

class Application : public automation::Object {};

TEST(Registry, CreatesObjectsOfRegisteredClassesWhateverTheCase) {
  auto machine = Machine::Create({});
  auto& objects = machine->Objects();
  EXPECT_EQ(ErrorOf([&] { objects.CreateObject("Excel.application.11"); }), 429);
  int created = 0;
  objects.RegisterClass("Excel.application.11", [&] {
    ++created;
    return automation::ObjectRef(std::make_shared<Application>());
  });
  const auto a = objects.CreateObject("EXCEL.APPLICATION.11");
  const auto b = objects.CreateObject("excel.application.11");
  EXPECT_EQ(created, 2);
  EXPECT_TRUE(a && b);
  EXPECT_FALSE(a.Is(b));  // a new object each time
  EXPECT_EQ(ErrorOf([&] { objects.CreateObject("Word.Application"); }), 429);
}

TEST(Registry, AFactoryThatGivesNothingFailsAsAnUnknownClass) {
  auto machine = Machine::Create({});
  machine->Objects().RegisterClass("Broken.Class", [] { return automation::ObjectRef(); });
  EXPECT_EQ(ErrorOf([&] { machine->Objects().CreateObject("Broken.Class"); }), 429);
}

TEST(Registry, TheRunningObjectTableGivesTheFirstRunningInstance) {
  auto machine = Machine::Create({});
  auto& objects = machine->Objects();
  EXPECT_EQ(ErrorOf([&] { objects.GetObject("Excel.application.11"); }), 429);
  const automation::ObjectRef first(std::make_shared<Application>());
  const automation::ObjectRef second(std::make_shared<Application>());
  objects.EnterRunning("Excel.application.11", first);
  objects.EnterRunning("Excel.Application.11", second);
  EXPECT_TRUE(objects.GetObject("excel.application.11").Is(first));
  objects.LeaveRunning("EXCEL.application.11", first.shared().get());
  EXPECT_TRUE(objects.GetObject("Excel.application.11").Is(second));
  objects.LeaveRunning("Excel.application.11", second.shared().get());
  EXPECT_EQ(ErrorOf([&] { objects.GetObject("Excel.application.11"); }), 429);
  objects.LeaveRunning("Excel.application.11", second.shared().get());  // harmless
}

TEST(Registry, TheTableKeepsARunningObjectAliveUntilItLeaves) {
  auto machine = Machine::Create({});
  std::weak_ptr<Application> watch;
  {
    auto app = std::make_shared<Application>();
    watch = app;
    machine->Objects().EnterRunning("Excel.application.11", automation::ObjectRef(app));
  }
  ASSERT_FALSE(watch.expired());
  machine->Objects().LeaveRunning("Excel.application.11", watch.lock().get());
  EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace platform
