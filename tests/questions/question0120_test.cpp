#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/runtime/error_numbers.h"
#include "tests/questions/step_test.h"

namespace engine_test {
namespace {

using Person = tableur::app::Learner;
using tableur::app::SaveAnswer;

class Question0120 : public StepTest {};

TEST_F(Question0120, TheDeliveredWorkbookLeftOpenGivesA) {
  Step(120);
  EXPECT_EQ(Judge(), Code("A"));
}

TEST_F(Question0120, NoWorkbookOfThatNameMayBeOpen) {
  const Attempt attempts[] = {
      {"closed", [](Person l) { l.Close("Expédition.xls"); }, ""},
      {"closed with another workbook left",
       [](Person l) {
         l.NewWorkbook();
         l.Close("Expédition.xls");
       },
       ""},
      {"closed and opened again",
       [](Person l) {
         l.Close("Expédition.xls");
         l.Open("C:\\Formation\\Exercices\\Expédition.xls");
       },
       "A"},
      {"saved under another name",
       [](Person l) { l.SaveAs("C:\\Formation\\Exercices\\Livraison.xls"); }, ""},
      {"a copy in another folder",
       [](Person l) { l.SaveAs("C:\\Formation\\Copies\\Expédition.xls"); }, "A"},
      {"a name in other letters",
       [](Person l) { l.SaveAs("C:\\Formation\\Copies\\EXPÉDITION.XLS"); }, "A"},
  };
  files().MkDir("C:\\Formation\\Copies");
  PlayEach(120, attempts);
}

TEST_F(Question0120, PrepareReportsItsFailureAsQuestion) {
  // A delivered file that is no workbook: opening it fails.
  std::ofstream(files().HostPath(kWork + "05280720.xls")) << "pas un classeur";
  const auto e = Failure([&] { module_->InitQuestion(120, kWork, application_, handle_); });
  EXPECT_EQ(e.Number(), automation::errc::ApplicationDefined);
  EXPECT_EQ(e.Source().rfind(Report("Question", "Prepare", ""), 0), 0u) << e.Source();
}

}  // namespace
}  // namespace engine_test
