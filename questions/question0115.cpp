#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 115: cell formats of the second sheet.
class Question0115 final : public Question {
 public:
  explicit Question0115(platform::System& system) : Question(system, "Question0115") {
    EnregistreFichier("05280715.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0115(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0115>(system));
}

}  // namespace questions
