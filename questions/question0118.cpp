#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 118: saving a workbook.
class Question0118 final : public Question {
 public:
  explicit Question0118(platform::System& system) : Question(system, "Question0118") {
    EnregistreFichier("05280718.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0118(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0118>(system));
}

}  // namespace questions
