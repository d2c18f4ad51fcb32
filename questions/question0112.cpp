#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 112: right alignment.
class Question0112 final : public Question {
 public:
  explicit Question0112(platform::System& system) : Question(system, "Question0112") {
    EnregistreFichier("05280712.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0112(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0112>(system));
}

}  // namespace questions
