#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 106: sentence entry.
class Question0106 final : public Question {
 public:
  explicit Question0106(platform::System& system) : Question(system, "Question0106") {
    EnregistreFichier("05280706.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0106(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0106>(system));
}

}  // namespace questions
