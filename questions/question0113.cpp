#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 113: title font.
class Question0113 final : public Question {
 public:
  explicit Question0113(platform::System& system) : Question(system, "Question0113") {
    EnregistreFichier("05280713.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0113(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0113>(system));
}

}  // namespace questions
