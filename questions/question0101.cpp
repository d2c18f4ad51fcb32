#include <memory>
#include <string>

#include "questions/catalog.h"
#include "questions/question.h"

namespace questions {

namespace {

// Step 101: the check-box answer form.
class Question0101 final : public Question {
 public:
  explicit Question0101(platform::System& system) : Question(system, "Question0101") {
    EnregistreFichier("05280701.xls", "Réponses.xls");
  }

  // Every failure of the test is reported: this step never answers "AA".
  void TestePoint() override {
    Rapporte("TestePoint", [this] {
      Prologue();
      Controle();
    });
  }

 private:
  void Controle() override {
    // The checks of this step are not written yet: the test judges nothing.
  }
};

}  // namespace

automation::Ref<Question> CreeQuestion0101(platform::System& system) {
  return automation::Ref<Question>(std::make_shared<Question0101>(system));
}

}  // namespace questions
