#include <gtest/gtest.h>

#include "app_fixture.h"
#include "engine/spreadsheet/constants.h"
#include "platform/runtime/error_numbers.h"
#include "platform/runtime/text.h"

namespace tableur::testing {
namespace {

namespace xl = spreadsheet;
namespace errc = automation::errc;
using automation::Variant;

using CommandBars = AppTest;

TEST_F(CommandBars, MoreThanAHundredFoundByNameWhateverTheCaseAndByIndex) {
  auto bars = app().CommandBars();
  EXPECT_GT(bars->Count(), 100);
  for (const char* name : {"standard", "Standard", "FORMATTING", "drawing", "Task Pane",
                           "Task pane", "Worksheet Menu Bar"}) {
    auto bar = bars->Item(Variant(name));
    EXPECT_EQ(automation::text::LCase(bar->Name()), automation::text::LCase(name));
    EXPECT_EQ(bars->Item(Variant(bar->Index()))->Name(), bar->Name());
  }
  EXPECT_EQ(bars->Item(Variant(1))->Name(), "Worksheet Menu Bar");
  EXPECT_EQ(ErrorOf([&] { bars->Item(Variant("No such bar")); }), errc::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { bars->Item(Variant(0)); }), errc::InvalidProcedureCall);
  EXPECT_EQ(ErrorOf([&] { bars->Item(Variant(bars->Count() + 1)); }), errc::InvalidProcedureCall);
}

TEST_F(CommandBars, StartAsExcel2003Does) {
  auto bars = app().CommandBars();
  EXPECT_TRUE(bars->Item(Variant("Standard"))->Visible());
  EXPECT_EQ(bars->Item(Variant("Standard"))->Position(), xl::msoBarTop);
  EXPECT_TRUE(bars->Item(Variant("Formatting"))->Visible());
  EXPECT_FALSE(bars->Item(Variant("Drawing"))->Visible());
  EXPECT_EQ(bars->Item(Variant("Drawing"))->Position(), xl::msoBarBottom);
  auto pane = bars->Item(Variant("Task Pane"));
  EXPECT_TRUE(pane->Enabled());
  EXPECT_EQ(pane->Position(), xl::msoBarRight);
  EXPECT_TRUE(bars->AdaptiveMenus());
}

TEST_F(CommandBars, VisibleEnabledAndPositionChange) {
  auto bars = app().CommandBars();
  auto formatting = bars->Item(Variant("formatting"));
  formatting->SetVisible(false);
  formatting->SetPosition(xl::msoBarLeft);
  EXPECT_FALSE(bars->Item(Variant("Formatting"))->Visible());
  EXPECT_EQ(bars->Item(Variant("Formatting"))->Position(), xl::msoBarLeft);
  for (std::int32_t p = xl::msoBarLeft; p <= xl::msoBarFloating; ++p) {
    formatting->SetPosition(p);
    EXPECT_EQ(formatting->Position(), p);
  }
  EXPECT_EQ(ErrorOf([&] { formatting->SetPosition(7); }), errc::InvalidProcedureCall);

  auto pane = bars->Item(Variant("Task Pane"));
  pane->SetVisible(true);
  EXPECT_TRUE(pane->Visible());
  pane->SetEnabled(false);
  EXPECT_FALSE(pane->Visible());
  EXPECT_NE(ErrorOf([&] { pane->SetVisible(true); }), 0);
  pane->SetEnabled(true);
  pane->SetVisible(true);
  EXPECT_TRUE(pane->Visible());

  bars->SetAdaptiveMenus(false);
  EXPECT_FALSE(app().CommandBars()->AdaptiveMenus());
}

TEST_F(CommandBars, TheFirstEighteenBarsCanBeShownAndHidden) {
  auto bars = app().CommandBars();
  for (int i = 1; i <= 18; ++i) {
    auto bar = bars->Item(Variant(i));
    const bool was = bar->Visible();
    bar->SetVisible(!was);
    EXPECT_EQ(bar->Visible(), !was) << bar->Name();
    bar->SetVisible(was);
  }
}

TEST_F(CommandBars, TheLearnerMovesToolbarsAndShowsTheTaskPane) {
  learner().Toolbar("Formatting", app::ToolbarAction::Left);
  learner().Toolbar("standard", app::ToolbarAction::Hide);
  learner().TaskPane(true);
  auto bars = app().CommandBars();
  EXPECT_EQ(bars->Item(Variant("Formatting"))->Position(), xl::msoBarLeft);
  EXPECT_FALSE(bars->Item(Variant("Standard"))->Visible());
  EXPECT_TRUE(bars->Item(Variant("Task Pane"))->Visible());
  EXPECT_EQ(ErrorOf([&] { learner().Toolbar("Cell", app::ToolbarAction::Show); }),
            errc::ApplicationDefined);
}

}  // namespace
}  // namespace tableur::testing
