#include <gtest/gtest.h>

#include <string>

#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"
#include "tests/engine/module_fixture.h"

namespace engine_test {
namespace {

namespace errc = automation::errc;
using tableur::app::ToolbarAction;

using ApplicationControl = ModuleTest;

TEST_F(ApplicationControl, AttachesToTheInstanceTheLearnerSees) {
  const auto by_hand = StartApplicationByHand();
  auto excel = automation::QueryInterface<spreadsheet::Application>(by_hand);
  excel->Workbooks()->Add();
  Step(104);
  EXPECT_TRUE(application_.Is(by_hand));
  // The learner's untouched workbook was closed on the way.
  EXPECT_EQ(excel->Workbooks()->Count(), 1);
  EXPECT_EQ(excel->ActiveWorkbook()->Name(), "Expédition.xls");
}

TEST_F(ApplicationControl, FillsTheLocalePropertiesFromTheRegionalSettings) {
  Step(104);
  EXPECT_EQ(module_->Symbole_Monetaire(), "€");
  EXPECT_EQ(module_->Separateur_Decimal_Monetaire(), ",");
  EXPECT_EQ(module_->Separateur_milliers(), "\u00A0");
  EXPECT_EQ(module_->Separateur_decimal(), ",");
  auto fresh = Excel()->Workbooks()->Add();
  EXPECT_EQ(module_->Format_Currency(), fresh->Styles()->Item("Currency")->NumberFormat());
  EXPECT_EQ(module_->Format_Currency_0(), fresh->Styles()->Item("Currency [0]")->NumberFormat());
  EXPECT_FALSE(module_->Format_Currency().empty());
}

TEST_F(ApplicationControl, TheCurrencyBufferHoldsFiveCharacters) {
  machine().Locale().Mutable().currency_symbol = "CHF F";
  Step(104);
  EXPECT_EQ(module_->Symbole_Monetaire(), "CHF F");
}

struct LocaleCase {
  std::string currency;
  std::string thousands;
};

class LocaleTooLong : public ModuleTest, public ::testing::WithParamInterface<LocaleCase> {};

TEST_P(LocaleTooLong, FailsToStartWithAnInvalidArgument) {
  machine().Locale().Mutable().currency_symbol = GetParam().currency;
  machine().Locale().Mutable().thousands = GetParam().thousands;
  const auto e = Failure([&] { Step(104); });
  EXPECT_EQ(e.Number(), errc::InvalidProcedureCall);
  EXPECT_EQ(e.Source().rfind(Report("Module", "GetApplication", ""), 0), 0u) << e.Source();
  // The instance it started keeps running; the fixture quits it.
  application_ = machine().Objects().GetObject("Excel.application.11");
}

INSTANTIATE_TEST_SUITE_P(Buffers, LocaleTooLong,
                         ::testing::Values(LocaleCase{"CHF Fr", "."}, LocaleCase{"€", "'."}));

TEST_F(ApplicationControl, TheLearnersSettingsComeBackAtTheEnd) {
  const auto by_hand = StartApplicationByHand();
  auto excel = automation::QueryInterface<spreadsheet::Application>(by_hand);
  const std::string folder = tableur::app::Learner(by_hand).CurrentFolder();
  excel->SetShowToolTips(false);
  excel->SetShowStartupDialog(false);
  excel->CommandBars()->SetAdaptiveMenus(false);
  tableur::app::Learner(by_hand).Toolbar("Standard", ToolbarAction::Hide);
  ASSERT_GT(excel->CommandBars()->Count(), 18);
  auto bar19 = excel->CommandBars()->Item(19);
  const bool bar19_visible = bar19->Visible();

  Step(104);
  EXPECT_TRUE(excel->CommandBars()->Item("Standard")->Visible());
  bar19->SetVisible(!bar19_visible);
  Learner().NewWorkbook();  // keeps the application open at the end
  Quit();

  EXPECT_FALSE(excel->ShowToolTips());
  EXPECT_FALSE(excel->ShowStartupDialog());
  EXPECT_FALSE(excel->CommandBars()->AdaptiveMenus());
  EXPECT_FALSE(excel->CommandBars()->Item("Standard")->Visible());
  // Only the first eighteen bars are given back.
  EXPECT_EQ(bar19->Visible(), !bar19_visible);
  EXPECT_EQ(tableur::app::Learner(by_hand).CurrentFolder(), folder);
  application_ = by_hand;
}

TEST_F(ApplicationControl, AFailureWhileRestoringNestsEveryReportOnTheWay) {
  Step(104);
  files().Kill(kModuleFolder + "\\X52807.xls");
  const auto e = Failure([&] { Quit(); });
  EXPECT_EQ(e.Number(), errc::ApplicationDefined);
  const std::string change_dir = Report("Module", "ChangeDir", "");
  const std::string restaure = Report("Module", "RestaureParamUser", change_dir);
  EXPECT_EQ(e.Source().rfind(Report("Module", "Quitter", restaure), 0), 0u) << e.Source();
}

TEST_F(ApplicationControl, AFailedStartInTheRestartIsTriedOnceMoreAndReported) {
  Step(104);
  int attempts = 0;
  machine().Objects().RegisterClass("Excel.application.11", [&attempts]() -> automation::ObjectRef {
    ++attempts;
    throw automation::AutomationError(errc::CannotCreateObject, "ActiveX",
                                      "ActiveX component can't create object");
  });
  Learner().Window(tableur::app::WindowAction::Hide);
  const auto e = Failure([&] { Step(105); });
  EXPECT_EQ(e.Number(), errc::CannotCreateObject);
  EXPECT_EQ(e.Source(), Report("Module", "GetApplication", "ActiveX"));
  EXPECT_EQ(attempts, 2);
  EXPECT_TRUE(application_.IsNothing());
}

}  // namespace
}  // namespace engine_test
