#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 105: date, label and number entry.
class Question0105 final : public Question {
 public:
  explicit Question0105(platform::System& system) : Question(system, "Question0105") {
    EnregistreFichier("05280705.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0105(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0105>(system));
}

}  // namespace questions
