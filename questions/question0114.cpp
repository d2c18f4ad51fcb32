#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 114: bold italic coloured title.
class Question0114 final : public Question {
 public:
  explicit Question0114(platform::System& system) : Question(system, "Question0114") {
    EnregistreFichier("05280714.xls", std::string(kExpedition));
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0114(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0114>(system));
}

}  // namespace questions
