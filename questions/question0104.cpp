#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 104: sheet and cell navigation.
class Question0104 final : public Question {
 public:
  explicit Question0104(platform::System& system) : Question(system, "Question0104") {
    EnregistreFichier("05280704.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0104(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0104>(system));
}

}  // namespace questions
