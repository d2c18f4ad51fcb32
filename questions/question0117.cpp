#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 117: frame around a range.
class Question0117 final : public Question {
 public:
  explicit Question0117(platform::System& system) : Question(system, "Question0117") {
    EnregistreFichier("05280717.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0117(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0117>(system));
}

}  // namespace questions
