#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 116: fill colour and font.
class Question0116 final : public Question {
 public:
  explicit Question0116(platform::System& system) : Question(system, "Question0116") {
    EnregistreFichier("05280716.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0116(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0116>(system));
}

}  // namespace questions
