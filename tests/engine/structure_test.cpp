#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/runtime/variant.h"
#include "tests/engine/module_fixture.h"

namespace engine_test {
namespace {

using automation::VbTrue;
using Person = tableur::app::Learner;

class Structure : public ModuleTest {
 protected:
  // The outcome after the learner did `act` to the practice workbook of `step`.
  std::string After(std::int32_t step, const std::function<void(Person)>& act) {
    Step(step);
    act(Learner());
    Correct();
    return module_->ErreurGenerale() == VbTrue ? module_->CauseErreur() : "";
  }
};

TEST_F(Structure, TheDeliveredPracticeWorkbookPasses) {
  EXPECT_EQ(After(104, [](Person) {}), "");
  EXPECT_EQ(After(101, [](Person) {}), "");
}

TEST_F(Structure, Step104Codes) {
  using tableur::app::SaveAnswer;
  EXPECT_EQ(After(104, [](Person l) { l.Close("Expédition.xls", SaveAnswer::Discard); }), "C");
  EXPECT_EQ(After(104, [](Person l) { l.NewWorkbook(); }), "A");
  EXPECT_EQ(After(104, [](Person l) { l.AddSheet(); }), "G");
  EXPECT_EQ(After(104, [](Person l) { l.RenameSheet("paris", "Paris"); }), "");
  EXPECT_EQ(After(104, [](Person l) { l.RenameSheet("paris", "lyon"); }), "O");
  EXPECT_EQ(After(104, [](Person l) { l.RenameSheet("marseille", "lyon"); }), "O");
  EXPECT_EQ(After(104, [](Person l) { l.MoveSheet("marseille", 1); }), "O");
  EXPECT_EQ(After(104, [](Person l) { l.DeleteNote("paris!D11"); }), "D");
  EXPECT_EQ(After(104, [](Person l) { l.WriteNote("paris!D11", "Cette annotation"); }), "D");
}

TEST_F(Structure, Step101Codes) {
  using tableur::app::SaveAnswer;
  EXPECT_EQ(After(101, [](Person l) { l.Close("Réponses.xls", SaveAnswer::Discard); }), "C");
  EXPECT_EQ(After(101, [](Person l) { l.NewWorkbook(); }), "A");
  EXPECT_EQ(After(101,
                  [](Person l) {
                    l.AddSheet();
                    l.MoveSheet("Réponses", 2);
                  }),
            "B");
  EXPECT_EQ(After(101, [](Person l) { l.RenameSheet("Réponses", "Questions"); }), "B");
  EXPECT_EQ(After(101,
                  [](Person l) {
                    l.Unprotect();
                    l.AddShape(tableur::app::ShapeKind::Rectangle);
                  }),
            "D");
}

TEST_F(Structure, Step119WithoutAPrinterGivesBA) {
  machine().Printers().SetDefault(std::nullopt);
  EXPECT_EQ(After(119, [](Person) {}), "#BA");
  EXPECT_FALSE(module_->Complement());
}

TEST_F(Structure, StepsWithoutAStructureRulePassWhateverIsOpen) {
  for (std::int32_t step : {102, 103, 120, 121, 122}) {
    EXPECT_EQ(After(step, [](Person l) { l.NewWorkbook(); }), "") << step;
  }
}

}  // namespace
}  // namespace engine_test
