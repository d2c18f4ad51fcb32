#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 107: clearing a cell.
class Question0107 final : public Question {
 public:
  explicit Question0107(platform::System& system) : Question(system, "Question0107") {
    EnregistreFichier("05280707.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0107(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0107>(system));
}

}  // namespace questions
