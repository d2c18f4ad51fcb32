#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 111: thousands-separator number format.
class Question0111 final : public Question {
 public:
  explicit Question0111(platform::System& system) : Question(system, "Question0111") {
    EnregistreFichier("05280711.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0111(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0111>(system));
}

}  // namespace questions
