#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 110: column total.
class Question0110 final : public Question {
 public:
  explicit Question0110(platform::System& system) : Question(system, "Question0110") {
    EnregistreFichier("05280710.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0110(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0110>(system));
}

}  // namespace questions
