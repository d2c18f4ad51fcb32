#include <gtest/gtest.h>

#include <string>

#include "platform/api/files.h"
#include "platform/runtime/error_numbers.h"
#include "tests/engine/module_fixture.h"

namespace engine_test {
namespace {

namespace errc = automation::errc;

using WorkingFiles = ModuleTest;

TEST_F(WorkingFiles, TheDeliveredFileTakesItsExerciseName) {
  Step(104);
  EXPECT_TRUE(Exists(kWork + "Expédition.xls"));
  EXPECT_FALSE(Exists(kWork + "05280704.xls"));
  EXPECT_EQ(Excel()->ActiveWorkbook()->FullName(), kWork + "Expédition.xls");
}

TEST_F(WorkingFiles, AnEarlierCopyOpenUnderACapitalisedNameIsClosedAndReplaced) {
  Step(102);
  Learner().Type("A1", "brouillon");
  Learner().SaveAs(kWork + "EXPÉDITION.XLS");
  Learner().Type("A2", "pas enregistré");
  Step(104);
  ASSERT_EQ(Excel()->Workbooks()->Count(), 1);
  auto workbook = Excel()->ActiveWorkbook();
  EXPECT_EQ(workbook->Name(), "Expédition.xls");
  // The delivered workbook, not the learner's draft.
  EXPECT_EQ(workbook->Sheets()->Item(1)->Name(), "paris");
}

TEST_F(WorkingFiles, AnEarlierReadOnlyCopyIsDeleted) {
  CopyWorkbook("05280705.xls", kWork + "Expédition.xls");
  files().SetAttr(kWork + "Expédition.xls", platform::vbReadOnly);
  Step(104);
  EXPECT_FALSE(Exists(kWork + "05280704.xls"));
  EXPECT_EQ(files().GetAttr(kWork + "Expédition.xls") & platform::vbReadOnly, 0);
}

TEST_F(WorkingFiles, AStepWithoutFilesLeavesTheFolderAlone) {
  CopyWorkbook("05280705.xls", kWork + "Expédition.xls");
  Step(102);
  EXPECT_TRUE(Exists(kWork + "Expédition.xls"));
}

TEST_F(WorkingFiles, TheApplicationsCurrentFolderFollowsTheStep) {
  Step(104);
  EXPECT_EQ(Learner().CurrentFolder(), "C:\\Formation\\Exercices");
  Step(103);
  EXPECT_EQ(Learner().CurrentFolder(), "C:\\Formation");
}

TEST_F(WorkingFiles, ClosingAStepDeletesItsWorkingCopies) {
  Step(104);
  module_->Fermer();
  EXPECT_FALSE(Exists(kWork + "Expédition.xls"));
  EXPECT_EQ(Excel()->Workbooks()->Count(), 0);
}

TEST_F(WorkingFiles, AMissingAuxiliaryWorkbookIsReportedThroughTheSettingsItReads) {
  files().Kill(kModuleFolder + "\\X52807.xls");
  const auto e = Failure([&] { Step(104); });
  EXPECT_EQ(e.Number(), errc::ApplicationDefined);
  const std::string inner = Report("Module", "GetDir", "");
  const std::string outer = Report("Module", "SaveParamUser", inner);
  EXPECT_EQ(e.Source().rfind(outer, 0), 0u) << e.Source();
  EXPECT_NE(e.Description().find("X52807.xls"), std::string::npos) << e.Description();
}

}  // namespace
}  // namespace engine_test
