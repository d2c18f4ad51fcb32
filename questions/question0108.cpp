#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 108: product formulas.
class Question0108 final : public Question {
 public:
  explicit Question0108(platform::System& system) : Question(system, "Question0108") {
    EnregistreFichier("05280708.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0108(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0108>(system));
}

}  // namespace questions
